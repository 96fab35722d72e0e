#pragma once
#include "engine/Core/GameObject.h"
#include "engine/UI/EventHandlers.h"

namespace Engine {

// Sends an event to the handlers on an object, or to the nearest object up the hierarchy with one.
class ExecuteEvents {
public:
    // Calls fn(handler) for every active, enabled component of the object implementing T.
    template <typename T, typename Fn>
    static bool Execute(GameObject* go, Fn&& fn) {
        if (!go || go->IsDestroyed()) return false;
        bool any = false;
        std::vector<Ref<Component>> targets;
        for (const auto& c : go->components())
            if (c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) targets.emplace_back(c.get());
        for (auto& ref : targets)
            if (Component* c = ref.get(); c && c->isActiveAndEnabled()) {
                fn(*dynamic_cast<T*>(c));
                any = true;
            }
        return any;
    }
    template <typename T>
    static bool CanHandle(const GameObject* go) {
        if (!go || go->IsDestroyed()) return false;
        for (const auto& c : go->components())
            if (c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) return true;
        return false;
    }
    // The object itself or its nearest ancestor with a handler for T.
    template <typename T>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            if (CanHandle<T>(t->gameObject())) return t->gameObject();
        return nullptr;
    }
    // Sends to GetEventHandler<T>(go) and returns it.
    template <typename T, typename Fn>
    static GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn) {
        GameObject* target = GetEventHandler<T>(go);
        if (target) Execute<T>(target, fn);
        return target;
    }
};

}  // namespace Engine
