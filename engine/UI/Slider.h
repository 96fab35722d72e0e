#pragma once
#include "engine/UI/RectTransform.h"
#include "engine/UI/Selectable.h"
#include "engine/UI/UIEvent.h"

namespace Engine {

// A value between minValue and maxValue, set by dragging along its rectangle (left to right).
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Ref<RectTransform> fillRect;    // stretched from the left to the value
    Ref<RectTransform> handleRect;  // placed at the value
    UIEvent<float> onValueChanged;
    bool wholeNumbers = false;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetRange(float min, float max);
    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void FollowPointer(const PointerEventData& e);
    float min_ = 0.f, max_ = 1.f, value_ = 0.f;
};

}  // namespace Engine
