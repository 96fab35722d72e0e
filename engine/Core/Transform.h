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
    // Changes whenever an object with a watching component (Component::WatchAncestry) at or below
    // it is renamed or changes parent, and when a watching component comes or goes; moves and
    // renames elsewhere leave it alone. A scan that keyed what it found on the names above its
    // components knows from it when to look again.
    static uint64_t watchedAncestryRevision() { return watchedAncestryRevision_; }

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

    Matrix4x4 localMatrix() const;
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }

    // Bumped whenever a local value of this transform changes; caches compare it.
    uint64_t version() const { return version_; }
    bool isRectTransform() const { return isRect_; }
    // Stands for the local values of this transform and every ancestor: it changes when any does,
    // and no other transform ever has it, so what was worked out from world values can be kept.
    uint64_t ChainStamp() const;

protected:
    // Called after the parent changed (and world values were kept when asked).
    virtual void OnParentChanged(Transform* /*oldParent*/, bool /*worldPositionStays*/) {}
    void Touch() {
        ++version_;
        ++generation_;
    }
    // What the local matrix reads besides this transform's own values (a RectTransform's parent
    // rectangle); a new value means the local matrix is built again.
    virtual uint64_t LocalInputsStamp() const { return 0; }
    // Unique across all transforms, so a stamp never matches one seen on another object.
    static uint64_t NextStamp() { return ++stampCounter_; }
    // A place in the hierarchy changed without a local value changing.
    static void HierarchyChanged() { ++generation_; }
    Vector3 localPosition_{};
    bool isRect_ = false;

private:
    friend class GameObject;
    friend class World;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Quaternion localRotation_{};
    Vector3 localScale_{1.f, 1.f, 1.f};
    uint64_t version_ = 0;

    // Matrices are remembered until a value they were made from changes. The world matrix is
    // still made leaf to root as before, so a remembered one is the same to the last bit.
    static inline uint64_t stampCounter_ = 0;
    static inline uint64_t generation_ = 1;  // bumped by every change to any transform
    // Watching components on this object and its descendants.
    uint32_t watchersBelow_ = 0;
    // Adds count to this transform's and every ancestor's watchers.
    void AddWatchers(int64_t count);
    static inline uint64_t watchedAncestryRevision_ = 0;
    mutable uint64_t chainSeenGeneration_ = 0;
    mutable uint64_t chainStamp_ = 0;
    mutable uint64_t chainParentStamp_ = 0;
    mutable uint64_t chainLocalVersion_ = ~uint64_t{0};
    mutable uint64_t chainLocalInputs_ = 0;
    mutable const Transform* chainParent_ = nullptr;
    mutable uint64_t localBuiltVersion_ = ~uint64_t{0};
    mutable uint64_t localBuiltInputs_ = 0;
    mutable Matrix4x4 localCache_;
    mutable uint64_t worldBuiltStamp_ = 0;
    mutable Matrix4x4 worldCache_;
    mutable uint64_t inverseBuiltStamp_ = 0;
    mutable Matrix4x4 inverseCache_;
};

}  // namespace Engine
