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
    for (auto* g : rect->gameObject()->GetComponents<LayoutGroup>())
        if (g->enabled()) return g;
    return nullptr;
}

float BasePreferred(RectTransform* rect, int axis) {
    if (LayoutGroup* g = Group(rect)) return g->preferredSize(axis);
    if (auto* t = rect->GetComponent<Text>(); t && t->enabled()) return axis == 0 ? t->preferredWidth() : t->preferredHeight();
    if (auto* img = rect->GetComponent<Image>(); img && img->enabled() && img->sprite) {
        if (img->type == Image::Type::Sliced) {
            Vector4 b = img->sprite->border();
            float k = img->sprite->rect().width > 0 ? img->nativeSize().x / img->sprite->rect().width : 1.f;
            return (axis == 0 ? b.x + b.z : b.y + b.w) * k;
        }
        return img->nativeSize()[axis];
    }
    return 0.f;
}
}  // namespace

bool LayoutUtility::IgnoresLayout(RectTransform* rect) {
    LayoutElement* e = Element(rect);
    return e && e->ignoreLayout;
}

float LayoutUtility::GetMinSize(RectTransform* rect, int axis) {
    if (!rect) return 0.f;
    if (LayoutElement* e = Element(rect)) {
        float v = axis == 0 ? e->minWidth : e->minHeight;
        if (v >= 0) return v;
    }
    LayoutGroup* g = Group(rect);
    return g ? g->minSize(axis) : 0.f;
}

float LayoutUtility::GetPreferredSize(RectTransform* rect, int axis) {
    if (!rect) return 0.f;
    float pref = BasePreferred(rect, axis);
    if (LayoutElement* e = Element(rect)) {
        float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
        if (v >= 0) pref = v;
    }
    return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(RectTransform* rect, int axis) {
    if (!rect) return 0.f;
    if (LayoutElement* e = Element(rect)) {
        float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (v >= 0) return v;
    }
    LayoutGroup* g = Group(rect);
    return g ? g->flexibleSize(axis) : 0.f;
}

}  // namespace Engine
