#pragma once
#include "engine/Core/Component.h"

namespace Engine {

class RectTransform;

// Overrides the sizes a layout group reads from an object; values below 0 are unset.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1.f, minHeight = -1.f;
    float preferredWidth = -1.f, preferredHeight = -1.f;
    float flexibleWidth = -1.f, flexibleHeight = -1.f;
};

// Sizes of an object as layout groups see them: its layout group, text or image, overridden by
// an enabled LayoutElement.
class LayoutUtility {
public:
    static float GetMinSize(RectTransform* rect, int axis);
    static float GetPreferredSize(RectTransform* rect, int axis);
    static float GetFlexibleSize(RectTransform* rect, int axis);
    static bool IgnoresLayout(RectTransform* rect);
};

}  // namespace Engine
