/*
 * Keeps a number inside a range and mirrors it in the anchors of the fill and handle rectangles.
 * Pointer input becomes a 0 to 1 fraction of the rectangle's width; that and the setters end in
 * Set, which stores, redraws and notifies.
 */
#include "engine/UI/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/UI/RectTransformUtility.h"

namespace Engine {

void Slider::SetRange(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) return;
    min_ = min;
    max_ = max;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works: with 10 to 0, value 7.5 gives
    // -2.5 / -10 = 0.25.
    if (std::fabs(max_ - min_) < 1e-12f) return 0.f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t) {
    if (!std::isfinite(t)) return;
    SetValue(min_ + (max_ - min_) * std::clamp(t, 0.f, 1.f));
}

void Slider::Set(float v, bool notify) {
    if (!std::isfinite(v)) return;
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    // Stored before the event fires, so listeners that read value() see the new number. The
    // visuals update even when it is unchanged, because SetRange can move its fraction.
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->SetAnchorMin({0.f, fill->anchorMin().y});
        fill->SetAnchorMax({t, fill->anchorMax().y});
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->SetAnchorMin({t, handle->anchorMin().y});
        handle->SetAnchorMax({t, handle->anchorMax().y});
    }
}

void Slider::FollowPointer(const PointerEventData& e) {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    Vector2 local;
    if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, e.position, e.pressEventCamera(), local))
        return;
    Rect r = rt->rect();
    if (r.width <= 0) return;
    // With xMin -50 and width 200, local x 0 gives 0.25.
    SetNormalizedValue((local.x - r.xMin()) / r.width);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FollowPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) FollowPointer(e);
}

}  // namespace Engine
