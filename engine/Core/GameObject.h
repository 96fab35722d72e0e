#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/ComponentCast.h"
#include "engine/Core/Object.h"
#include "engine/Core/Transform.h"

namespace Engine {

// A node of the scene: a name, an active flag, a Transform and components.
class GameObject final : public Object {
public:
    // Creates an active object under parent (a root of the active scene when parent is null).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Same, with a Transform subclass such as RectTransform.
    template <typename TTransform>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr) {
        static_assert(std::is_base_of_v<Transform, TTransform>);
        return CreateInternal(std::move(name), parent, std::make_unique<TTransform>());
    }

    Transform* transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    // Kept up to date by every change of an active flag or a parent, so asking costs no walk.
    bool activeInHierarchy() const { return activeInHierarchy_ && !IsDestroyed(); }
    void SetActive(bool active);
    void SetName(std::string name) override;

    // Bumped whenever any object's name changes, so that what was worked out from names can be
    // kept until then.
    static uint64_t namesRevision() { return namesRevision_; }
    // Bumped whenever any object's own active flag changes.
    static uint64_t activeSelfRevision() { return activeSelfRevision_; }

    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned), std::type_index(typeid(T)));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first in sibling order, this object first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitDepthFirst(includeInactive, [&](const GameObject* go) {
            found = go->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitDepthFirst(includeInactive, [&](const GameObject* go) {
            for (T* t : go->GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    template <typename T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Bumped whenever a component is added to or removed from this object.
    uint32_t componentsRevision() const { return componentsRevision_; }

    // The first active object with this exact name in the loaded scenes.
    static GameObject* Find(const std::string& name);
    // Objects of the loaded scenes (and the kept-across-loads ones) in hierarchy order.
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        VisitAll(includeInactive, [&](const GameObject* go) {
            for (const auto& c : go->components_) {
                if (c->IsDestroyed()) continue;
                if (auto* t = ComponentCast<T>(c.get())) {
                    if (!includeInactive && !c->enabled() && c->IsBehaviour()) continue;
                    found = t;
                    return false;
                }
            }
            return true;
        });
        return found;
    }
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        FindObjectsOfType(out, includeInactive);
        return out;
    }
    // The same into a kept list (cleared first), for scans that run often.
    template <typename T>
    static void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
        out.clear();
        VisitAll(includeInactive, [&](const GameObject* go) {
            for (const auto& c : go->components_) {
                if (c->IsDestroyed()) continue;
                if (auto* t = ComponentCast<T>(c.get())) {
                    if (!includeInactive && !c->enabled() && c->IsBehaviour()) continue;
                    out.push_back(t);
                }
            }
            return true;
        });
    }

    // Name of the scene the object belongs to ("DontDestroyOnLoad" once kept across loads).
    const std::string& sceneName() const;
    int layer = 0;

protected:
    void DestroyNow() override;

private:
    friend class Component;
    friend class Transform;
    friend class World;
    GameObject() = default;
    static GameObject* CreateInternal(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    void Attach(std::unique_ptr<Component> component, std::type_index type);
    template <typename Visit>
    void VisitDepthFirst(bool includeInactive, Visit&& visit) const;
    template <typename Visit>
    static void VisitAll(bool includeInactive, Visit&& visit);
    static std::vector<GameObject*> RootsInOrder();

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // this object's and every ancestor's active flag
    uint32_t componentsRevision_ = 0;
    int sceneId_ = 0;
    static inline uint64_t namesRevision_ = 0;
    static inline uint64_t activeSelfRevision_ = 0;
};

template <typename Visit>
void GameObject::VisitDepthFirst(bool includeInactive, Visit&& visit) const {
    struct Walker {
        bool includeInactive;
        Visit& visit;
        bool Go(const GameObject* go) {
            if (go->IsDestroyed()) return true;
            if (!includeInactive && !go->activeInHierarchy()) return true;
            if (!visit(go)) return false;
            Transform* t = go->transform();
            for (int i = 0; i < t->childCount(); ++i)
                if (!Go(t->GetChild(i)->gameObject())) return false;
            return true;
        }
    } walker{includeInactive, visit};
    walker.Go(this);
}

template <typename Visit>
void GameObject::VisitAll(bool includeInactive, Visit&& visit) {
    for (GameObject* root : RootsInOrder()) {
        bool keepGoing = true;
        root->VisitDepthFirst(includeInactive, [&](const GameObject* go) {
            keepGoing = visit(go);
            return keepGoing;
        });
        if (!keepGoing) return;
    }
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (Transform* t = transform_; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}
template <typename T, typename... A>
T* Component::AddComponent(A&&... args) {
    return gameObject_ ? gameObject_->AddComponent<T>(std::forward<A>(args)...) : nullptr;
}

}  // namespace Engine
