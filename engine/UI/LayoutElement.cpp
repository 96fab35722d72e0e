/*
 * Works out the minimum, preferred and flexible size of an object on one axis, 0 for width and 1
 * for height. A size starts from what the object's components report and gives way to a value set
 * on an enabled LayoutElement. A layout group reports totals stored by its last
 * CalculateLayoutInput, so that must have run for the axis before these are asked.
 */
#include "engine/UI/LayoutElement.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/UI/Image.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Engine {

namespace {
LayoutElement* Element(RectTransform* rect) {
    if (!rect) return nullptr;
    auto* e = rect->GetComponent<LayoutElement>();
    return e && e->enabled() ? e : nullptr;
}
LayoutGroup* Group(RectTransform* rect) {
    for (const auto& c : rect->gameObject()->components())
        if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && !g->IsDestroyed() && g->enabled()) return g;
    return nullptr;
}

// The first source found wins: group, then text, then image.
float BasePreferred(RectTransform* rect, int axis) {
    if (LayoutGroup* g = Group(rect)) return g->preferredSize(axis);
    if (auto* t = rect->GetComponent<Text>(); t && t->enabled()) return axis == 0 ? t->preferredWidth() : t->preferredHeight();
    if (auto* img = rect->GetComponent<Image>(); img && img->enabled() && img->sprite) {
        if (img->type == Image::Type::Sliced) {
            Vector4 b = img->sprite->border();
            // Units per pixel, recovered from the native size. A sliced image asks only for its
            // borders, as its middle can shrink to nothing: 10 and 10 at 2 units per pixel give
            // 40.
            float k = img->sprite->rect().width > 0 ? img->nativeSize().x / img->sprite->rect().width : 1.f;
            return (axis == 0 ? b.x + b.z : b.y + b.w) * k;
        }
        return img->nativeSize()[axis];
    }
    return 0.f;
}

// The layout element's value for the axis when it sets one (0 or more), else the fallback.
float Override(RectTransform* rect, int axis, float LayoutElement::*width, float LayoutElement::*height, float fallback) {
    if (LayoutElement* e = Element(rect)) {
        float v = axis == 0 ? e->*width : e->*height;
        if (v >= 0) return v;
    }
    return fallback;
}
}  // namespace

bool LayoutUtility::IgnoresLayout(RectTransform* rect) {
    LayoutElement* e = Element(rect);
    return e && e->ignoreLayout;
}

float LayoutUtility::GetMinSize(RectTransform* rect, int axis) {
    if (!rect) return 0.f;
    LayoutGroup* g = Group(rect);
    // Only a group supplies a minimum of its own; text and images fall back to 0.
    return Override(rect, axis, &LayoutElement::minWidth, &LayoutElement::minHeight, g ? g->minSize(axis) : 0.f);
}

float LayoutUtility::GetPreferredSize(RectTransform* rect, int axis) {
    if (!rect) return 0.f;
    float pref = Override(rect, axis, &LayoutElement::preferredWidth, &LayoutElement::preferredHeight,
                          BasePreferred(rect, axis));
    // The preferred size never falls below the minimum: minWidth 80 with preferredWidth 50 gives
    // 80.
    return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(RectTransform* rect, int axis) {
    if (!rect) return 0.f;
    LayoutGroup* g = Group(rect);
    return Override(rect, axis, &LayoutElement::flexibleWidth, &LayoutElement::flexibleHeight,
                    g ? g->flexibleSize(axis) : 0.f);
}

}  // namespace Engine
