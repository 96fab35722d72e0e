#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform {

// One worker thread that runs tasks once their delay has passed, in due order and, for equal due
// times, in scheduling order: how the simulated services answer from a thread of their own.
//
// Delays are measured on the steady clock, or, once UseSteppedClock is called, on a clock that
// moves only with AdvanceAllTo: a run on a virtual clock then hears every answer at the same game
// time whatever the machine's speed, so one seed plays one game.
class TimedWorker {
public:
    TimedWorker();
    ~TimedWorker();
    TimedWorker(const TimedWorker&) = delete;
    TimedWorker& operator=(const TimedWorker&) = delete;

    // How long WaitIdle waits at most by default: only a safety net, since the wait ends as soon
    // as the worker is idle, however busy the machine is.
    static constexpr double kIdleCeilingSeconds = 120.0;

    void Schedule(double delaySeconds, std::function<void()> run);
    // Blocks until nothing is running or due within an hour (on the stepped clock: due by now);
    // false on timeout.
    bool WaitIdle(double timeoutSeconds = kIdleCeilingSeconds);

    // Every worker, those alive and those made later, measures delays on the stepped clock from
    // here on, starting at `nowSeconds`.
    static void UseSteppedClock(double nowSeconds);
    // Back to the steady clock (what a process starts with).
    static void UseSteadyClock();
    // Moves the stepped clock to `nowSeconds` and returns once every task due by then has run on
    // its worker. On the stepped clock a task runs only here, never while the caller's frame runs;
    // one scheduled by a task in the middle of this call waits for the next.
    static void AdvanceAllTo(double nowSeconds);
    // How many tasks every worker has been given and has run so far: a measurement can tell the
    // frames in which a service was asked or answered from the others.
    static uint64_t Activity();

private:
    struct Task {
        double dueSeconds;
        uint64_t sequence;
        uint64_t step;  // the stepped clock's step it was scheduled in
        std::function<void()> run;
    };
    double Now() const;
    bool Due(const Task& task) const;
    void Loop();
    // Waits until nothing is running or due.
    void WaitQuiet();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Task> tasks_;  // a heap: earliest due first
    uint64_t nextSequence_ = 1;
    bool running_ = false;
    bool stopping_ = false;
    bool busy_ = false;  // AdvanceAllTo's mark, read and written under the registry lock
    std::thread thread_;
};

}  // namespace Platform
