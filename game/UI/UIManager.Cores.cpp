#include "game/UI/UIManager.h"

namespace Quillfen::UI {

void UIManager::CancelCoreDrag() { draggingCoreIndex = -1; }

}  // namespace Quillfen::UI
