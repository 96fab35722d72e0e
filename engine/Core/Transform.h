#pragma once
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Math/Matrix4x4.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector3.h"

namespace Engine {

// Place in the hierarchy, and the spatial values relative to the parent.
class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override = default;

    bool IsBehaviour() const override { return false; }

    Transform* parent() const { return parent_; }
    Transform* root() const;
    // Re-parents; a null parent makes the object a root of its scene. Cycles are refused.
    // worldPositionStays keeps the world position, rotation and scale; otherwise the local values stay.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }

    // A direct child by exact name; "a/b" walks a path of direct children.
    Transform* Find(const std::string& name) const;
    // A descendant by exact name, depth-first in sibling order, inactive ones included.
    Transform* FindDeep(const std::string& name) const;
    bool IsChildOf(const Transform* ancestor) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Local values. A RectTransform derives its local position from its anchors.
    virtual Vector3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);

    // World values.
    Vector3 position() const { return localToWorldMatrix().GetPosition(); }
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // Product of the local scales up the chain (exact without rotated, non-uniformly scaled parents).
    Vector3 lossyScale() const;

    Matrix4x4 localMatrix() const { return Matrix4x4::TRS(localPosition(), localRotation_, localScale_); }
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }

    // Bumped whenever a local value of this transform changes; caches compare it.
    uint64_t version() const { return version_; }

protected:
    // Called after the parent changed (and world values were kept when asked).
    virtual void OnParentChanged(Transform* /*oldParent*/, bool /*worldPositionStays*/) {}
    void Touch() { ++version_; }
    Vector3 localPosition_{};

private:
    friend class GameObject;
    friend class World;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Quaternion localRotation_{};
    Vector3 localScale_{1.f, 1.f, 1.f};
    uint64_t version_ = 0;
};

}  // namespace Engine
