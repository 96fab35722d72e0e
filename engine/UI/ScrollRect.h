#pragma once
#include "engine/Core/Ref.h"
#include "engine/UI/EventHandlers.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIEvent.h"

namespace Engine {

// Moves its content inside the viewport by dragging, with elastic edges and inertia.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // its own rectangle when unset
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Canvas units one wheel notch moves; 0 or less moves about three rows of the content.
    float scrollSensitivity = 0.f;
    UIEvent<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vector2::zero; }
    // What one wheel notch moves along an axis (0 horizontal, 1 vertical), in canvas units.
    float WheelStep(int axis) const;
    bool isDragging() const { return dragging_; }

    // 0 at the bottom of the content, 1 at the top; 0 or 1 when the content fits the view.
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    Vector2 normalizedPosition() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }

    void OnInitializePotentialDrag(PointerEventData&) override { velocity_ = Vector2::zero; }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* viewRect() const;
    // Content and view bounds in the view's local space.
    void Bounds(Rect& contentBounds, Rect& viewBounds) const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 velocity_;
    Vector2 prevPosition_;
};

}  // namespace Engine
