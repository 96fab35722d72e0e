/*
 * Keeps a component's enabled state and its list of delayed calls, and forwards routines,
 * destruction and execution order to the World. Invoke only records an entry and enrols the
 * component with the World, and CancelInvoke only marks entries.
 */
#include "engine/Core/Component.h"

#include <unordered_map>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"

namespace Engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !IsDestroyed();
}

void Component::SetEnabled(bool enabled) {
    if (IsDestroyed() || enabled_ == enabled) return;
    enabled_ = enabled;
    // Counts the change even when no hook follows, such as for a component without an object.
    ++enabledRevision_;
    if (!gameObject_ || !IsBehaviour()) return;
    // Before Awake, or under an inactive object, only the flag changes and OnEnable is not called
    // here.
    if (enabled && !enabledCalled_ && awoken_ && gameObject_->activeInHierarchy()) {
        // Set before the hook runs, so an OnEnable that calls SetEnabled(false) reaches the branch
        // below and gets its matching OnDisable.
        enabledCalled_ = true;
        World::Get().Enlist(this);
        CallSafely(this, "OnEnable", [this] { OnEnable(); });
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        World::Get().NoteDelisted();
        CallSafely(this, "OnDisable", [this] { OnDisable(); });
    }
}


RoutineHandle Component::StartRoutine(Routine routine) { return World::Get().StartRoutine(this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) {
    if (handle) World::Get().StopRoutine(handle.id);
}
void Component::StopAllRoutines() { World::Get().StopRoutinesOf(this); }
bool Component::IsRoutineRunning(RoutineHandle handle) const { return World::Get().IsRoutineRunning(handle.id); }

void Component::Invoke(const std::string& name, double delaySeconds, std::function<void()> call) {
    InvokeRepeating(name, delaySeconds, 0.0, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, double delaySeconds, double repeatSeconds,
                                std::function<void()> call) {
    if (IsDestroyed() || !call) return;
    // A negative delay counts as zero: at time 10, a delay of 2.5 is due at 12.5 and one of -1 at
    // 10. Reusing a name adds another entry and leaves the earlier ones pending.
    delayedCalls_.push_back({name, Time::time + std::max(0.0, delaySeconds), repeatSeconds, std::move(call)});
    World::Get().AddInvoker(this);
}

bool Component::IsInvoking(const std::string& name) const {
    for (const auto& d : delayedCalls_)
        if (!d.cancelled && d.name == name) return true;
    return false;
}

bool Component::IsInvoking() const {
    for (const auto& d : delayedCalls_)
        if (!d.cancelled) return true;
    return false;
}

void Component::CancelInvoke(const std::string& name) {
    // Marks every entry with this name. Nothing is erased, so a delayed call that cancels itself
    // or others does not shift the vector's elements; IsInvoking skips marked entries.
    for (auto& d : delayedCalls_)
        if (d.name == name) d.cancelled = true;
}

void Component::CancelInvoke() {
    for (auto& d : delayedCalls_) d.cancelled = true;
}

void Component::DestroyNow() { World::Get().DestroyComponentNow(this); }

void SetExecutionOrder(std::type_index type, int order) { World::Get().SetExecutionOrder(type, order); }

int GetExecutionOrder(std::type_index type) { return World::Get().ExecutionOrder(type); }

}  // namespace Engine
