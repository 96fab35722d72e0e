#include "platform/MainThreadDispatcher.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>

#include "engine/Core/Debug.h"

namespace Platform {
namespace {

struct Queue {
    std::mutex mutex;
    std::condition_variable posted;
    std::deque<std::function<void()>> actions;
};

// Never destroyed: the simulated services' worker threads may still post while the process
// exits, after function-local statics are gone.
Queue& TheQueue() {
    static Queue* const queue = new Queue;
    return *queue;
}

}  // namespace

void MainThreadDispatcher::Post(std::function<void()> action) {
    if (!action) return;
    auto& q = TheQueue();
    {
        std::lock_guard lock(q.mutex);
        q.actions.push_back(std::move(action));
    }
    q.posted.notify_all();
}

std::size_t MainThreadDispatcher::RunPending() {
    auto& q = TheQueue();
    std::unique_lock lock(q.mutex);
    // Most frames post nothing: then no batch is made (a deque allocates even when empty).
    if (q.actions.empty()) return 0;
    std::deque<std::function<void()>> batch;
    batch.swap(q.actions);
    lock.unlock();
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("A posted action failed: ") + e.what());
        } catch (...) {
            Engine::Debug::LogError("A posted action failed: unknown error");
        }
    }
    return batch.size();
}

std::size_t MainThreadDispatcher::PendingCount() {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.actions.size();
}

bool MainThreadDispatcher::WaitForPending(double timeoutSeconds) {
    auto& q = TheQueue();
    std::unique_lock lock(q.mutex);
    return q.posted.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), [&] { return !q.actions.empty(); });
}

void MainThreadDispatcher::Clear() {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.actions.clear();
}

}  // namespace Platform
