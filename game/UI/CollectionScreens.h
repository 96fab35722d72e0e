#pragma once
// What the collection screens' block of UIManager needs declared before the class.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/GraphicRaycaster.h"
#include "game/Data/GunState.h"
#include "game/Data/PetState.h"
#include "game/Data/RebirthUpgradeType.h"

namespace Engine {
class Camera;
class AudioClip;
class Animator;
class Canvas;
class GraphicRaycaster;
}  // namespace Engine

namespace Quillfen::Managers {
class RebirthManager;
}
namespace Quillfen::UI {
class GunInventoryCardDragHandler;
class GunSlotDragHandler;
}  // namespace Quillfen::UI
