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
    // Blocks until nothing is running or due within an hour; false on timeout.
    bool WaitIdle(double timeoutSeconds = kIdleCeilingSeconds);

private:
    struct Task {
        double dueSeconds;
        uint64_t sequence;
        std::function<void()> run;
    };
    static double Now();
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Task> tasks_;  // a heap: earliest due first
    uint64_t nextSequence_ = 1;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace Platform
