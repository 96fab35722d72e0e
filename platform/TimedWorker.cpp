#include "platform/TimedWorker.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace Platform {
namespace {

bool Later(const auto& a, const auto& b) {
    return a.dueSeconds > b.dueSeconds || (a.dueSeconds == b.dueSeconds && a.sequence > b.sequence);
}

// The stepped clock is one for the process: the services of one run share one game time.
std::atomic<bool> g_stepped{false};
std::atomic<double> g_steppedNow{0.0};
std::atomic<uint64_t> g_step{0};
std::atomic<uint64_t> g_activity{0};
std::mutex g_registryMutex;
std::vector<TimedWorker*>& Registry() {
    // Never destroyed: services held by globals stop their workers during exit.
    static auto* workers = new std::vector<TimedWorker*>;
    return *workers;
}

}  // namespace

TimedWorker::TimedWorker() {
    {
        std::lock_guard registry(g_registryMutex);
        Registry().push_back(this);
    }
    thread_ = std::thread([this] { Loop(); });
}

TimedWorker::~TimedWorker() {
    {
        std::lock_guard registry(g_registryMutex);
        std::erase(Registry(), this);
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    idle_.notify_all();
    if (thread_.joinable()) thread_.join();
}

double TimedWorker::Now() const {
    if (g_stepped.load()) return g_steppedNow.load();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool TimedWorker::Due(const Task& task) const {
    // Tasks of this step wait for the next advance: none runs beside the frame that asked.
    if (g_stepped.load()) return task.dueSeconds <= Now() && task.step < g_step.load();
    return task.dueSeconds <= Now();
}

void TimedWorker::Schedule(double delaySeconds, std::function<void()> run) {
    g_activity.fetch_add(1, std::memory_order_relaxed);
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back({Now() + std::max(0.0, delaySeconds), nextSequence_++, g_step.load(), std::move(run)});
        std::push_heap(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) { return Later(a, b); });
    }
    wake_.notify_all();
}

void TimedWorker::Loop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (tasks_.empty()) {
            idle_.notify_all();
            wake_.wait(lock);
            continue;
        }
        if (!Due(tasks_.front())) {
            // The stepped clock moves only when AdvanceAllTo wakes us.
            if (g_stepped.load())
                wake_.wait(lock);
            else
                wake_.wait_for(lock, std::chrono::duration<double>(tasks_.front().dueSeconds - Now()));
            continue;
        }
        std::pop_heap(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) { return Later(a, b); });
        Task task = std::move(tasks_.back());
        tasks_.pop_back();
        running_ = true;
        g_activity.fetch_add(1, std::memory_order_relaxed);
        lock.unlock();
        task.run();
        task.run = nullptr;  // what it captured dies on this thread, outside the lock
        lock.lock();
        running_ = false;
        idle_.notify_all();
    }
}

bool TimedWorker::WaitIdle(double timeoutSeconds) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), [&] {
        if (running_) return false;
        if (tasks_.empty()) return true;
        return g_stepped.load() ? !Due(tasks_.front()) : tasks_.front().dueSeconds > Now() + 3600;
    });
}

void TimedWorker::WaitQuiet() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return stopping_ || (!running_ && (tasks_.empty() || !Due(tasks_.front()))); });
}

void TimedWorker::UseSteppedClock(double nowSeconds) {
    g_steppedNow.store(nowSeconds);
    g_stepped.store(true);
    std::lock_guard registry(g_registryMutex);
    for (TimedWorker* worker : Registry()) {
        std::lock_guard lock(worker->mutex_);  // no worker misses the switch between its check and its wait
        worker->wake_.notify_all();
    }
}

void TimedWorker::UseSteadyClock() {
    g_stepped.store(false);
    std::lock_guard registry(g_registryMutex);
    for (TimedWorker* worker : Registry()) {
        std::lock_guard lock(worker->mutex_);
        worker->wake_.notify_all();
    }
}

uint64_t TimedWorker::Activity() { return g_activity.load(std::memory_order_relaxed); }

void TimedWorker::AdvanceAllTo(double nowSeconds) {
    g_steppedNow.store(nowSeconds);
    g_step.fetch_add(1);
    std::lock_guard registry(g_registryMutex);
    // Most frames have nothing due: only a worker with work is woken and waited for, so a fast
    // run does not pay two thread switches per worker per frame.
    bool anyBusy = false;
    for (TimedWorker* worker : Registry()) {
        std::lock_guard lock(worker->mutex_);
        worker->busy_ = worker->running_ || (!worker->tasks_.empty() && worker->Due(worker->tasks_.front()));
        if (!worker->busy_) continue;
        anyBusy = true;
        worker->wake_.notify_all();
    }
    if (!anyBusy) return;
    for (TimedWorker* worker : Registry())
        if (worker->busy_) worker->WaitQuiet();
}

}  // namespace Platform
