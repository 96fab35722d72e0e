#pragma once
#include <atomic>
#include <chrono>
#include <memory>

#include "app/Options.h"

namespace Engine {
class VirtualClock;
}

namespace App {

// What the process's signal handlers ask of the loop.
struct Signals {
    std::atomic<bool>* stop = nullptr;
    std::atomic<int>* pauseRequest = nullptr;  // -1 nothing, 1 pause, 0 resume
};

// One run of the game: Open sets up the data folder, clock and game; each Step runs one turn of
// the frame loop (window or headless); Close quits the way the game does. The benchmarks drive
// the same steps the executable does.
class Session {
public:
    explicit Session(const Options& options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // False (with the reason printed) when the data folder or the renderer can't be had; the
    // exit code is then 1.
    bool Open();
    // One turn of the loop; false once the run should end (a quit, a stop, its frames or seconds).
    bool Step(const Signals& signals);
    // Quits, prints the summary, writes the screenshot; returns the process exit code.
    int Close();

    bool headless() const { return headless_; }

private:
    void PrintProgress();

    Options options_;
    bool headless_ = false;
    bool opened_ = false;
    bool paused_ = false;
    double nextProgress_ = 0;
    std::shared_ptr<Engine::VirtualClock> virtualClock_;
    double serviceSeconds_ = 0;  // the simulated services' clock in a fast run
    std::chrono::steady_clock::time_point wallStart_, lastFrame_;
};

// Open, Step until done, Close. Returns the process exit code.
int RunSession(const Options& options, const Signals& signals);

}  // namespace App
