// Calls into the characters, weapons and effects families. Until those families exist each one
// does the least it may: nothing is drawn, no shot is spawned, and no result is made up.
#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "game/UI/BattleVisualsController.h"

namespace Quillfen::UI {


}  // namespace Quillfen::UI
