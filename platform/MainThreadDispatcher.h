#pragma once
#include <cstddef>
#include <functional>

namespace Platform {

// The services' per-frame executor: any thread posts, the main thread runs what was posted once per
// frame, in posting order. Actions posted while a drain runs wait for the next frame.
class MainThreadDispatcher {
public:
    static void Post(std::function<void()> action);
    // Main thread. Runs the actions posted before this call; returns how many ran.
    static std::size_t RunPending();
    static std::size_t PendingCount();
    // Blocks until something is pending or the timeout passes; true when something is pending.
    static bool WaitForPending(double timeoutSeconds);
    // Forgets what is pending (a relaunch in tests).
    static void Clear();
};

}  // namespace Platform
