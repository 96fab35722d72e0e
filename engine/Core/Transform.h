#pragma once
#include <string>
#include <vector>

#include "engine/Core/Component.h"

namespace Engine {

// Place in the hierarchy. Spatial values (position, rotation, scale) live here too.
class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override = default;

    bool IsBehaviour() const override { return false; }

    Transform* parent() const { return parent_; }
    Transform* root() const;
    // Re-parents; a null parent makes the object a root of its scene. Cycles are refused.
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

protected:
    // Called after the parent changed (and world values were kept when asked).
    virtual void OnParentChanged(Transform* /*oldParent*/, bool /*worldPositionStays*/) {}

private:
    friend class GameObject;
    friend class World;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace Engine
