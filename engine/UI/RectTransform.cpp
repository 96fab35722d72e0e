/*
 * Derives a rectangle and its local position from anchors, pivot, anchored position, size delta
 * and the parent's rectangle. The setters drop values that are not finite or not new, and those
 * that can change the rectangle go through TouchRect, which raises this object's version and a
 * generation shared by all rectangles. rect() uses both, together with the parent's stamp, to
 * decide whether its cached result still holds.
 */
#include "engine/UI/RectTransform.h"

#include <cmath>

namespace Engine {

namespace {
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
// Exact: a change below the approximate equality still moves the rectangle.
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
}  // namespace

// The shared generation makes each rectangle check its cache once more, while the local version
// makes this one compute again.
void RectTransform::TouchRect() {
    Touch();
    ++localRectVersion_;
    ++rectGeneration_;
}

// The anchors are fractions of the parent, so a new parent can mean a new size with no field
// changed.
void RectTransform::OnParentChanged(Transform* /*oldParent*/, bool /*worldPositionStays*/) { TouchRect(); }

void RectTransform::SetAnchorMin(Vector2 v) {
    if (!Finite(v) || Same(v, anchorMin_)) return;
    anchorMin_ = v;
    TouchRect();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (!Finite(v) || Same(v, anchorMax_)) return;
    anchorMax_ = v;
    TouchRect();
}
void RectTransform::SetPivot(Vector2 v) {
    if (!Finite(v) || Same(v, pivot_)) return;
    pivot_ = v;
    TouchRect();
}
void RectTransform::SetAnchoredPosition(Vector2 v) { SetAnchoredPosition3D({v.x, v.y, anchored_.z}); }
void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return;
    if (v.x == anchored_.x && v.y == anchored_.y && v.z == anchored_.z) return;
    anchored_ = v;
    // Touch alone is enough: rect() is relative to the pivot, so moving the object leaves its
    // rectangle and those of its children valid.
    Touch();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (!Finite(v) || Same(v, sizeDelta_)) return;
    sizeDelta_ = v;
    TouchRect();
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the lower left corner and keeps the opposite one. With size 100, pivot 0.5 and
    // position 0, going from -50 to -30 gives offset 20, size 80 and position 10, so the far edge
    // stays at 50. The offset must be taken first, since the new size changes offsetMin().
    Vector2 offset = v - offsetMin();
    SetSizeDelta(sizeDelta_ - offset);
    SetAnchoredPosition(anchoredPosition() + Vector2::Scale(offset, Vector2::one - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    // The mirror case: the size grows by the offset and the position moves by the pivot's share,
    // which holds the lower left corner.
    Vector2 offset = v - offsetMax();
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(anchoredPosition() + Vector2::Scale(offset, pivot_));
}

Rect RectTransform::parentRect() const {
    if (auto* p = RectParent()) return p->rect();
    return Rect{};
}

uint64_t RectTransform::LocalInputsStamp() const {
    const RectTransform* p = RectParent();
    if (!p) return 0;
    // Called for its effect: it brings the parent's stamp up to date before that is read.
    p->rect();
    return p->rectStamp_;
}

Rect RectTransform::rect() const {
    if (seenGeneration_ == rectGeneration_) return cachedRect_;
    const auto* parent = RectParent();
    // The parent's rect() has to run before its stamp is read, or a change further up would be
    // missed.
    Rect p = parent ? parent->rect() : Rect{};
    uint64_t parentStamp = parent ? parent->rectStamp_ : 0;
    if (parent != builtParent_ || parentStamp != builtParentStamp_ || localRectVersion_ != builtLocalVersion_) {
        // A parent 200 wide, anchors 0.25 and 0.75 and a size delta of 20 give 200 * 0.5 + 20 =
        // 120; with pivot 0.5 the rectangle starts at -60.
        Vector2 size = Vector2::Scale(p.size(), anchorMax_ - anchorMin_) + sizeDelta_;
        Rect r{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
        // An unchanged result keeps its stamp, so the children need not compute again.
        if (!(r == cachedRect_)) rectStamp_ = NextStamp();
        cachedRect_ = r;
        builtParent_ = parent;
        builtParentStamp_ = parentStamp;
        builtLocalVersion_ = localRectVersion_;
    }
    seenGeneration_ = rectGeneration_;
    return cachedRect_;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vector2 d = sizeDelta_;
    // Solves the size formula in rect() for the delta: size 150 in a parent of 200 with anchors 0
    // and 1 needs -50.
    d[i] = size - parentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(d);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.f : 0.f;
    Vector2 amin = anchorMin_, amax = anchorMax_, d = sizeDelta_;
    Vector3 pos = anchored_;
    amin[axis] = anchor;
    amax[axis] = anchor;
    d[axis] = size;
    // For the right edge, inset 10, size 40 and pivot 0.5 give -10 - 20 = -30, so the rectangle
    // spans -50 to -10 from that edge.
    pos[axis] = fromEnd ? -inset - size * (1.f - pivot_[axis]) : inset + size * pivot_[axis];
    SetAnchorMin(amin);
    SetAnchorMax(amax);
    SetSizeDelta(d);
    SetAnchoredPosition3D(pos);
}

// The point in the parent's space that the anchored position counts from: between the anchors, at
// the pivot's fraction.
Vector2 RectTransform::AnchorReference(const Rect& p) const {
    Vector2 a = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return p.position() + Vector2::Scale(p.size(), a);
}

Vector3 RectTransform::localPosition() const {
    Vector2 ref = AnchorReference(parentRect());
    return {ref.x + anchored_.x, ref.y + anchored_.y, anchored_.z};
}

void RectTransform::SetLocalPosition(const Vector3& p) {
    Vector2 ref = AnchorReference(parentRect());
    SetAnchoredPosition3D({p.x - ref.x, p.y - ref.y, p.z});
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0.f}, Vector3{r.xMin(), r.yMax(), 0.f}, Vector3{r.xMax(), r.yMax(), 0.f},
            Vector3{r.xMax(), r.yMin(), 0.f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    Matrix4x4 m = localToWorldMatrix();
    for (auto& c : corners) c = m.MultiplyPoint3x4(c);
    return corners;
}

}  // namespace Engine
