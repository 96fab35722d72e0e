/*
 * Moves a content rectangle behind a view by drags, wheel steps and normalized positions, and lets
 * it glide or spring back afterwards. The limits are worked out in the view's local space: Bounds
 * measures both rectangles and CalculateOffset gives the correction that closes a gap at an edge,
 * which the callers apply in full or in part depending on the movement type. OnBeginDrag stores
 * the start that OnDrag measures from. LateUpdate turns the movement seen during a drag into a
 * velocity and spends it once the drag is over.
 */
#include "engine/UI/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/UI/LayoutElement.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/RectTransformUtility.h"

namespace Engine {

namespace {
// How far a pull beyond the edge shows: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0.f;
    // Approaches viewSize but never reaches it, and keeps the sign. A pull of 100 in a view of 100
    // shows as (1 - 1 / 1.55) * 100, about 35.5.
    return (1.f - 1.f / (std::fabs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) const {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    viewBounds = view ? view->rect() : Rect{};
    contentBounds = Rect{};
    if (!view || !c) return;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // Going through world space takes scale and rotation into account; the result is the upright
    // box around the four corners.
    for (const Vector3& w : c->GetWorldCorners()) {
        Vector3 p = view->InverseTransformPoint(w);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    contentBounds = Rect::MinMaxRect(x0, y0, x1, y1);
    // A content smaller than the view behaves as if it filled it, anchored at its pivot.
    Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // With a view 100 high, content 60 high and pivot y 1, the excess of 40 is all added
        // below, so the content rests at the top edge.
        float excess = viewBounds.size()[axis] - contentBounds.size()[axis];
        if (excess <= 0) continue;
        if (axis == 0) {
            contentBounds.x -= excess * pivot.x;
            contentBounds.width += excess;
        } else {
            contentBounds.y -= excess * pivot.y;
            contentBounds.height += excess;
        }
    }
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Rect cb, vb;
    Bounds(cb, vb);
    Vector2 min = cb.min(), max = cb.max();
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        // With a view from 0 to 100 and content from -50 to 150, a delta of 60 puts the low edge
        // at 10 and gives an offset of -10. Bounds makes the content at least as large as the
        // view, so a shift opens a gap on one side at most. The 0.001 of slack ignores rounding.
        float lo = min[axis] + delta[axis], hi = max[axis] + delta[axis];
        if (lo > vb.min()[axis] + 0.001f)
            offset[axis] = vb.min()[axis] - lo;
        else if (hi < vb.max()[axis] - 0.001f)
            offset[axis] = vb.max()[axis] - hi;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 current = c->anchoredPosition();
    // A locked axis keeps its present value, whatever the caller worked out for it.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    // Listeners hear only of real changes; LateUpdate comes through here even when the content
    // rests.
    if (position == current) return;
    c->SetAnchoredPosition(position);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* view = viewRect();
    if (!view || !content || !isActiveAndEnabled()) return;
    // From the press point, so the content stays under the finger despite the drag threshold.
    RectTransformUtility::ScreenPointToLocalPointInRectangle(view, e.pressPosition, e.pressEventCamera(), pointerStart_);
    // OnDrag computes each position from this fixed start, so corrections at an edge do not add up
    // over the drag.
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* view = viewRect();
    if (!dragging_ || !view || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(view, e.position, e.pressEventCamera(), local)) return;
    Vector2 position = contentStart_ + (local - pointerStart_);
    // Adding the offset puts the content exactly at the edge. The offset points against the pull,
    // so subtracting its RubberDelta lets part of the pull show again: 100 too far in a view of
    // 100 ends about 35.5 past the edge.
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        Rect cb, vb;
        Bounds(cb, vb);
        if (offset.x != 0) position.x -= RubberDelta(offset.x, vb.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, vb.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

float ScrollRect::WheelStep(int axis) const {
    // A positive sensitivity is used as the step itself; otherwise the step is measured from the
    // content's rows.
    if (scrollSensitivity > 0) return scrollSensitivity;
    constexpr float kRowsPerNotch = 3.f;
    const RectTransform* view = viewRect();
    const float viewSize = view ? view->rect().size()[axis] : 0.f;
    float row = 0.f;
    if (RectTransform* c = content.get()) {
        if (auto* grid = c->gameObject()->GetComponent<GridLayoutGroup>())
            row = grid->cellSize[axis] + grid->spacing[axis];
        else
            for (int i = 0; i < c->childCount() && row <= 0; ++i) {
                // The search ends at the first child that gives a positive row; inactive children
                // and those that ignore the layout are passed over, as they take up no row.
                auto* child = dynamic_cast<RectTransform*>(c->GetChild(i));
                if (!child || !child->gameObject()->activeSelf()) continue;
                if (auto* element = child->gameObject()->GetComponent<LayoutElement>(); element && element->ignoreLayout)
                    continue;
                row = child->rect().size()[axis];
                if (auto* list = c->gameObject()->GetComponent<HorizontalOrVerticalLayoutGroup>()) row += list->spacing;
            }
    }
    // Without rows to measure, a quarter of the view; never more than the view at once.
    float step = row > 0 ? row * kRowsPerNotch : viewSize * 0.25f;
    // A row of 30 with spacing 10 asks for 120, which a view of 100 limits to 100, so no row is
    // jumped over unseen.
    if (viewSize > 0) step = std::min(step, viewSize);
    return step > 0 ? step : 40.f;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content) return;
    Vector2 d = e.scrollDelta;
    d.y = -d.y;  // wheel up moves the content down
    // With one free axis the stronger wheel direction drives it, so a plain vertical wheel also
    // scrolls a horizontal list.
    if (vertical && !horizontal && std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
    if (horizontal && !vertical && std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
    d.x *= WheelStep(0);
    d.y *= WheelStep(1);
    Vector2 position = content->anchoredPosition() + d;
    // A wheel does not pull past the edge: there is no finger to let go and spring it back.
    if (movementType != MovementType::Unrestricted) position = position + CalculateOffset(position - content->anchoredPosition());
    StopMovement();
    SetContentPosition(position);
}

// A drag cut short by disabling would otherwise still count as running, and the old velocity would
// carry on when enabled again.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2::zero;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    float dt = float(Time::unscaledDeltaTime);
    Vector2 position = c->anchoredPosition();
    if (!dragging_ && dt > 0) {
        // Zero on an axis whose edges are in order, so only an axis with a gap springs back.
        Vector2 offset = CalculateOffset(Vector2::zero);
        Vector2 target = position;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                // Spring back towards the edge.
                float k = std::min(1.f, dt / std::max(elasticity, 1e-3f));
                // With elasticity 0.1 and a frame of 0.02 s, k is 0.2 and a fifth of the remaining
                // gap closes. The limit of 1 keeps a long frame from overshooting the edge.
                target[axis] = position[axis] + offset[axis] * k;
                velocity_[axis] = 0.f;
            } else if (inertia) {
                // The rate is the share of velocity left after one second, whatever the frame
                // rate: at 0.135 a speed of 1000 falls to 135.
                velocity_[axis] *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
                // The decay alone would only creep towards zero, so slow movement is cut off.
                if (std::fabs(velocity_[axis]) < 1.f) velocity_[axis] = 0.f;
                target[axis] = position[axis] + velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.f;
            }
        }
        // The glide may have carried the target past an edge; clamped movement takes that back
        // before it is shown.
        if (movementType == MovementType::Clamped) target = target + CalculateOffset(target - position);
        SetContentPosition(target);
    }
    if (dragging_ && inertia && dt > 0) {
        // Blends in the latest speed, by 0.2 for a frame of 0.02 s, so one uneven frame does not
        // decide how fast the content glides on release.
        Vector2 v = (position - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, v, std::min(1.f, dt * 10.f));
    }
    // Read afresh because the content may have moved above, and stored without a drag too, so the
    // first frame of a drag measures only its own movement.
    prevPosition_ = c->anchoredPosition();
}

float ScrollRect::NormalizedPosition(int axis) const {
    Rect cb, vb;
    Bounds(cb, vb);
    float hidden = cb.size()[axis] - vb.size()[axis];
    // With nothing hidden there is no range to divide by, so the answer is one of the two ends.
    if (hidden <= 0.001f) return vb.min()[axis] > cb.min()[axis] + 0.001f ? 1.f : 0.f;
    // A view from 0 to 100 over content from -50 to 250 hides 200, giving 50 / 200 = 0.25.
    return (vb.min()[axis] - cb.min()[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.get();
    if (!c || !std::isfinite(value)) return;
    Rect cb, vb;
    Bounds(cb, vb);
    float hidden = cb.size()[axis] - vb.size()[axis];
    // The inverse of NormalizedPosition: 0.25 with 200 hidden wants the content's low edge 50
    // below the view's. Values outside 0 to 1 are not limited here.
    float wantedMin = vb.min()[axis] - value * hidden;
    float delta = wantedMin - cb.min()[axis];
    if (std::fabs(delta) < 0.001f) return;
    Vector2 p = c->anchoredPosition();
    p[axis] += delta;
    c->SetAnchoredPosition(p);
    // Stops a glide in progress from carrying the content away from the position just set.
    velocity_[axis] = 0.f;
    onValueChanged.Invoke(normalizedPosition());
}

}  // namespace Engine
