#include "engine/UI/RectTransform.h"

#include <cmath>

namespace Engine {

namespace {
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

void RectTransform::SetAnchorMin(Vector2 v) {
    if (!Finite(v)) return;
    anchorMin_ = v;
    Touch();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (!Finite(v)) return;
    anchorMax_ = v;
    Touch();
}
void RectTransform::SetPivot(Vector2 v) {
    if (!Finite(v)) return;
    pivot_ = v;
    Touch();
}
void RectTransform::SetAnchoredPosition(Vector2 v) { SetAnchoredPosition3D({v.x, v.y, anchored_.z}); }
void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return;
    anchored_ = v;
    Touch();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (!Finite(v)) return;
    sizeDelta_ = v;
    Touch();
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    SetSizeDelta(sizeDelta_ - offset);
    SetAnchoredPosition(anchoredPosition() + Vector2::Scale(offset, Vector2::one - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(anchoredPosition() + Vector2::Scale(offset, pivot_));
}

Rect RectTransform::parentRect() const {
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return Rect{};
}

Rect RectTransform::rect() const {
    Rect p = parentRect();
    Vector2 size = Vector2::Scale(p.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vector2 d = sizeDelta_;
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
    pos[axis] = fromEnd ? -inset - size * (1.f - pivot_[axis]) : inset + size * pivot_[axis];
    anchorMin_ = amin;
    anchorMax_ = amax;
    SetSizeDelta(d);
    SetAnchoredPosition3D(pos);
}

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
