#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Core/Object.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"

namespace Engine {

class GameObject;
class Transform;

// A behaviour attached to a GameObject. Override the hooks you need; the frame loop calls them.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Bumped whenever any component's enabled flag changes.
    static uint64_t enabledRevision() { return enabledRevision_; }
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T, typename... A>
    T* AddComponent(A&&... args);

    // Routines: C++20 coroutines that resume on later frames. They stop with their component,
    // and when its object is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Named delayed calls on game time.
    void Invoke(const std::string& name, double delaySeconds, std::function<void()> call);
    void InvokeRepeating(const std::string& name, double delaySeconds, double repeatSeconds, std::function<void()> call);
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;
    void CancelInvoke(const std::string& name);
    void CancelInvoke();

    // The hooks, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    // The frame drops a component from its Update or LateUpdate list the first time it reaches
    // these empty bodies, so types that don't override them cost nothing per frame.
    virtual void Start() {}
    virtual void Update() { unusedHooks_ |= kUpdateHook; }
    virtual void LateUpdate() { unusedHooks_ |= kLateUpdateHook; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnGUI() {}

    // Components whose hooks do not belong in the update lists (Transform) say so.
    virtual bool IsBehaviour() const { return true; }

    bool started() const { return started_; }

protected:
    void DestroyNow() override;
    // Called from a constructor: this component's type keeps what it works out from the names and
    // parents above it, so renames and re-parents there bump Transform::watchedAncestryRevision().
    void WatchAncestry() { watchesAncestry_ = true; }

private:
    friend class GameObject;
    friend class World;
    struct DelayedCall {
        std::string name;
        double dueTime;
        double repeatSeconds;  // <= 0: once
        std::function<void()> call;
        bool cancelled = false;
    };
    static constexpr uint8_t kUpdateHook = 1, kLateUpdateHook = 2;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    static inline uint64_t enabledRevision_ = 0;
    bool merged_ = false;        // in the world's sorted behaviour list (not waiting to be merged)
    uint8_t unusedHooks_ = 0;    // hooks found to be the empty base ones
    uint8_t listed_ = 0;         // the frame's phase lists this component is in
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyCalled_ = false;
    bool watchesAncestry_ = false;
    int executionOrder_ = 0;
    uint64_t sequence_ = 0;
    std::type_index type_ = typeid(void);
    std::vector<DelayedCall> delayedCalls_;
};

// Per-type execution order: lower runs first; equal orders run in creation order.
void SetExecutionOrder(std::type_index type, int order);
int GetExecutionOrder(std::type_index type);
template <typename T>
void SetExecutionOrder(int order) {
    SetExecutionOrder(std::type_index(typeid(T)), order);
}

}  // namespace Engine
