#pragma once
#include <array>

#include "engine/Core/Transform.h"
#include "engine/Math/Rect.h"
#include "engine/Math/Vector2.h"

namespace Engine {

// A Transform with the canvas model: anchors in the parent's rectangle, a pivot, an anchored
// position and a size delta. The local position follows from those and the parent's rectangle.
class RectTransform : public Transform {
public:
    RectTransform() { isRect_ = true; }

    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max) {
        SetAnchorMin(min);
        SetAnchorMax(max);
    }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);

    Vector2 anchoredPosition() const { return {anchored_.x, anchored_.y}; }
    void SetAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const { return anchored_; }
    void SetAnchoredPosition3D(const Vector3& v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);

    Vector2 offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const { return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one - pivot_); }
    void SetOffsetMax(Vector2 v);

    // The rectangle in local space, the pivot at the origin. Remembered until this rectangle's
    // values or a parent's rectangle change, so a call costs nothing in a frame where none did.
    Rect rect() const;
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Pins the anchors of one axis to an edge of the parent and places the rectangle inset from it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    Vector3 localPosition() const override;
    void SetLocalPosition(const Vector3& p) override;

    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // The parent's rectangle, or an empty one at the origin without a rectangle parent.
    Rect parentRect() const;

protected:
    void OnParentChanged(Transform* oldParent, bool worldPositionStays) override;
    uint64_t LocalInputsStamp() const override;

private:
    const RectTransform* RectParent() const {
        const Transform* p = parent();
        return p && p->isRectTransform() ? static_cast<const RectTransform*>(p) : nullptr;
    }
    Vector2 AnchorReference(const Rect& parent) const;
    // A value the rectangle is made from changed.
    void TouchRect();
    // Bumped by every change anywhere that can move a rectangle; a cache seen at the current
    // value is still good.
    static inline uint64_t rectGeneration_ = 1;
    uint64_t localRectVersion_ = 1;
    mutable uint64_t seenGeneration_ = 0;
    mutable uint64_t builtLocalVersion_ = 0;
    mutable uint64_t builtParentStamp_ = 0;
    mutable const RectTransform* builtParent_ = nullptr;
    mutable uint64_t rectStamp_ = NextStamp();  // renewed when the computed rectangle changes
    mutable Rect cachedRect_{};
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector3 anchored_{};
    Vector2 sizeDelta_{100.f, 100.f};
};

}  // namespace Engine
