#include "platform/TimedWorker.h"

#include <algorithm>
#include <chrono>

namespace Platform {
namespace {

bool Later(const auto& a, const auto& b) {
    return a.dueSeconds > b.dueSeconds || (a.dueSeconds == b.dueSeconds && a.sequence > b.sequence);
}

}  // namespace

TimedWorker::TimedWorker() { thread_ = std::thread([this] { Loop(); }); }

TimedWorker::~TimedWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

double TimedWorker::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void TimedWorker::Schedule(double delaySeconds, std::function<void()> run) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back({Now() + std::max(0.0, delaySeconds), nextSequence_++, std::move(run)});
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
        const double wait = tasks_.front().dueSeconds - Now();
        if (wait > 0) {
            wake_.wait_for(lock, std::chrono::duration<double>(wait));
            continue;
        }
        std::pop_heap(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) { return Later(a, b); });
        Task task = std::move(tasks_.back());
        tasks_.pop_back();
        running_ = true;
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
        return !running_ && (tasks_.empty() || tasks_.front().dueSeconds > Now() + 3600);
    });
}

}  // namespace Platform
