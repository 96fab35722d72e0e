/*
 * Keeps the parent-child tree and derives world values from the stored local ones. World setters
 * convert through the parent and finish in the local setters, which call Touch after a write.
 * Matrices are rebuilt only when read: version_ and the inputs stamp guard the local one, while
 * ChainStamp guards the world matrix and its inverse. A change to an ancestor is therefore noticed
 * at the next read, not pushed down to the children.
 */
#include "engine/Core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"

namespace Engine {

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (IsDestroyed() || parent == parent_) return;
    // A cycle would make the upward walks, such as root(), run forever.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Debug::LogError("Can't make '" + name() + "' a child of its own descendant '" + parent->name() + "'.");
        return;
    }
    // A destroyed parent counts as none, so the object becomes a root.
    if (parent && parent->IsDestroyed()) parent = nullptr;
    World& world = World::Get();
    Transform* old = parent_;
    // World values are read before detaching, because they are computed through the old parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    world.DetachFromParent(this);
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
        // A transform's count includes the watchers beneath it, so a subtree with 3 adds 3 to the
        // new parent and to each of its ancestors.
        if (watchersBelow_ > 0) {
            parent->AddWatchers(watchersBelow_);
            ++watchedAncestryRevision_;
        }
        world.SetSceneOfSubtree(gameObject(), parent->gameObject()->sceneId_);
    } else {
        world.roots().push_back(gameObject());
    }
    world.UpdateActiveInHierarchy(gameObject());
    // Without this step the local values stay as they are, and the object shifts to wherever they
    // place it under the new parent.
    if (worldPositionStays) {
        SetRotation(worldRot);
        // lossyScale multiplies axis by axis, so division undoes it: world scale 6 under a parent
        // scale of 2 gives local scale 3.
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3{1.f, 1.f, 1.f};
        Vector3 s = localScale_;
        // A zero parent scale can't be undone; that axis keeps its local scale.
        for (int i = 0; i < 3; ++i)
            if (std::fabs(parentScale[i]) > 1e-12f) s[i] = worldScale[i] / parentScale[i];
        SetLocalScale(s);
        SetPosition(worldPos);
    }
    Touch();
    OnParentChanged(old, worldPositionStays);
    // Comes last, once parent, scene and local values are settled and OnParentChanged has run.
    world.RefreshActivation(gameObject());
}

// Starts at this transform itself. The sum is made in signed 64 bits so that a negative count can
// lower the unsigned field: 5 and -2 give 3.
void Transform::AddWatchers(int64_t count) {
    for (Transform* t = this; t; t = t->parent_)
        t->watchersBelow_ = static_cast<uint32_t>(static_cast<int64_t>(t->watchersBelow_) + count);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Takes a path such as "Panel/Title", matching direct children at each level. If the first "Panel"
// has no "Title", the search goes on to the next child called "Panel".
Transform* Transform::Find(const std::string& name) const {
    auto slash = name.find('/');
    std::string first = slash == std::string::npos ? name : name.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject()->name() != first) continue;
        if (slash == std::string::npos) return child;
        if (Transform* deeper = child->Find(name.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

// Depth first: a match deep under the first child wins over a second child of that name. The
// transform itself is not tested, and a slash has no special meaning.
Transform* Transform::FindDeep(const std::string& name) const {
    for (Transform* child : children_) {
        if (child->gameObject()->name() == name) return child;
        if (Transform* deeper = child->FindDeep(name)) return deeper;
    }
    return nullptr;
}

// A transform counts as its own child here; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        // Read in place: a conditional with an empty temporary would copy the children list.
        const auto& list = parent_->children_;
        auto it = std::find(list.begin(), list.end(), this);
        return static_cast<int>(it - list.begin());
    }
    auto& roots = World::Get().roots();
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    return static_cast<int>(it - roots.begin());
}

namespace {
// The index is the item's final position. Moving A to 2 in A B C D first leaves B C D, then gives
// B C A D. The clamp to size - 1 keeps the insertion within the shortened list.
template <typename T>
void MoveTo(std::vector<T>& list, T item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (it - list.begin() == index) return;  // already there: nothing moves
    list.erase(it);
    list.insert(list.begin() + index, item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
    if (parent_)
        MoveTo(parent_->children_, this, index);
    else
        MoveTo(World::Get().roots(), gameObject(), index);
}

// Relies on the clamp in MoveTo to turn the huge index into the last position.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void Transform::SetLocalPosition(const Vector3& p) {
    if (!Finite(p)) return;  // a NaN would poison every child's world values
    localPosition_ = p;
    Touch();
}

// Stores a unit quaternion: (0, 0, 0, 2) becomes (0, 0, 0, 1), and one of almost no length becomes
// the identity instead of being divided by zero.
void Transform::SetLocalRotation(const Quaternion& q) {
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) return;
    float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    localRotation_ = len > 1e-12f ? Quaternion{q.x / len, q.y / len, q.z / len, q.w / len} : Quaternion::identity;
    Touch();
}

void Transform::SetLocalScale(const Vector3& s) {
    if (!Finite(s)) return;
    localScale_ = s;
    Touch();
}

// The converted point also passes the finite check, so a conversion that yields NaN or infinity
// leaves the position unchanged.
void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    // Each ancestor multiplies from the left, as its rotation applies after those below it.
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

// Cancels the parent's rotation P: the local value is inverse(P) * q, so P times it gives q again.
void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

// Ignores rotation, so under rotated parents with uneven scales it only approximates the real
// world scale.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
    return s;
}

Matrix4x4 Transform::localMatrix() const {
    const uint64_t inputs = LocalInputsStamp();
    if (localBuiltVersion_ != version_ || localBuiltInputs_ != inputs) {
        localCache_ = Matrix4x4::TRS(localPosition(), localRotation_, localScale_);
        localBuiltVersion_ = version_;
        localBuiltInputs_ = inputs;
    }
    return localCache_;
}

// Returns a number standing for the state of this transform and all its ancestors. When a
// grandparent changes, it takes a new stamp; the parent then sees a different parent stamp and
// renews its own, and so does this one. Zero means no stamp has been taken yet.
uint64_t Transform::ChainStamp() const {
    // Nothing anywhere changed since the last look.
    if (chainSeenGeneration_ == generation_ && chainStamp_ != 0) return chainStamp_;
    const uint64_t parentStamp = parent_ ? parent_->ChainStamp() : 0;
    const uint64_t inputs = LocalInputsStamp();
    if (chainStamp_ == 0 || chainParent_ != parent_ || chainParentStamp_ != parentStamp ||
        chainLocalVersion_ != version_ || chainLocalInputs_ != inputs) {
        chainStamp_ = NextStamp();
        chainParent_ = parent_;
        chainParentStamp_ = parentStamp;
        chainLocalVersion_ = version_;
        chainLocalInputs_ = inputs;
    }
    // Recorded even when the stamp is kept, so further reads in this generation skip the walk up
    // the chain.
    chainSeenGeneration_ = generation_;
    return chainStamp_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    const uint64_t stamp = ChainStamp();
    if (worldBuiltStamp_ == stamp) return worldCache_;
    Matrix4x4 m = localMatrix();
    // Parents multiply from the left, so a point passes through the local matrix first and the
    // root's last.
    for (const Transform* t = parent_; t; t = t->parent_) m = t->localMatrix() * m;
    worldCache_ = m;
    worldBuiltStamp_ = stamp;
    return m;
}

// Has its own built stamp, so the inversion is done only when the inverse is asked for, and once
// per chain state.
Matrix4x4 Transform::worldToLocalMatrix() const {
    const uint64_t stamp = ChainStamp();
    if (inverseBuiltStamp_ != stamp) {
        inverseCache_ = localToWorldMatrix().inverse();
        inverseBuiltStamp_ = stamp;
    }
    return inverseCache_;
}

}  // namespace Engine
