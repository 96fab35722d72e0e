#pragma once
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
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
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
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyCalled_ = false;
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
