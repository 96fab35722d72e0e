#pragma once
#include "engine/Core/Application.h"

namespace Engine::Detail {

// A frame hook that comes back after Application::Shutdown cleared the hook list.
// Ensure() returns true when the hook had to be (re)installed, so owners can drop stale state.
class PersistentFrameHook {
public:
    using Fn = void (*)();
    PersistentFrameHook(FramePhase phase, Fn fn) : phase_(phase), fn_(fn) {}
    bool Ensure();

private:
    FramePhase phase_;
    Fn fn_;
    int id_ = 0;
};

}  // namespace Engine::Detail
