#pragma once
#include "engine/Core/Component.h"

namespace Engine {

// Alpha, interactivity and hit blocking for an object and everything under it.
class CanvasGroup : public Component {
public:
    float alpha = 1.f;  // multiplied down the subtree
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace Engine
