#pragma once
#include <functional>

#include "engine/Core/Event.h"

namespace Engine {

// A widget's callback list. Scene listeners are the ones a scene wires when it is built; they run
// first and survive RemoveAllListeners, like the listeners an editor would have saved.
template <typename... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    Connection AddListener(Listener fn) { return runtime_.Add(std::move(fn)); }
    bool RemoveListener(Connection c) { return runtime_.Remove(c) || scene_.Remove(c); }
    void RemoveAllListeners() { runtime_.Clear(); }

    Connection AddSceneListener(Listener fn) { return scene_.Add(std::move(fn)); }
    int GetPersistentEventCount() const { return int(scene_.Count()); }
    void RemoveSceneListeners() { scene_.Clear(); }
    // Runtime and scene listeners together.
    int listenerCount() const { return int(runtime_.Count() + scene_.Count()); }

    void Invoke(Args... args) {
        scene_.Raise(args...);
        runtime_.Raise(args...);
    }

private:
    Event<Args...> scene_;
    Event<Args...> runtime_;
};

}  // namespace Engine
