/*
 * Draws SVG documents into pixels on a pool of threads that share one queue, looking in the disk
 * cache before rendering. Submit queues a job, then either Loop or a caller in Claim takes it off,
 * and both go through RunUnlocked, which runs the drawing without the lock and Finish with it. One
 * mutex guards the queue, the counters and the state of each job. Results are written outside that
 * mutex, so read them only once the job is Done.
 */
#include "game/Art/ArtWorkers.h"

#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "game/Art/ArtCache.h"

namespace Quillfen::Art {

void DrawJob::Run() {
    std::ifstream in(svg, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        error = "it can't be read";
        return;
    }
    const std::string document = text.str();
    ArtCache cache(cacheDir);
    const uint64_t key = ArtCache::Key(document, width, height);
    // With keep off, a cache hit ends the job here without decoding the image; image stays empty
    // and that is not an error.
    if (!keep && cache.Has(stem, key)) return;
    std::optional<RasterImage> drawn = cache.Read(stem, key, width, height);
    if (!drawn) {
        drawn = SvgRasterizer::Rasterize(document, width, height, &error);
        if (!drawn) return;
        rasterized = true;
        cache.Write(stem, key, *drawn);
    }
    if (!keep) return;
    // The drawing's rows run from the top, the texture's from the bottom.
    auto& pixels = drawn->pixels;
    // Swaps in place, so no second buffer is needed: with height 5, rows 0 and 4 trade places,
    // then 1 and 3, and row 2 stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels.begin() + long(top) * width, pixels.begin() + long(top + 1) * width,
                         pixels.begin() + long(bottom) * width);
    image = std::move(drawn);
}

ArtWorkers::ArtWorkers(int threads) {
    // Drawings are megabytes each and made on several threads: a fixed threshold keeps them in
    // their own mappings, handed back when freed, instead of stranding them in per-thread arenas.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { Loop(); });
}

ArtWorkers::~ArtWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        // Others may still hold these jobs. Left as Queued, they would make a later Submit return
        // early although no queue contains them.
        for (auto& job : queue_) job->state = DrawJob::State::Idle;
        queue_.clear();
    }
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();
}

void ArtWorkers::Loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Tested before the queue is touched, since the wait also ends with an empty queue when
        // stopping.
        if (stopping_) return;
        auto job = std::move(queue_.front());
        queue_.pop_front();
        RunUnlocked(lock, *job);
        if (queue_.empty() && running_ == 0) {
            // All drawn: what librsvg and the decoders freed on every thread goes back to the system.
            lock.unlock();
            malloc_trim(0);
            lock.lock();
        }
    }
}

// Expects the lock held and the job already off the queue. Running is set before the lock is
// released, so a concurrent Claim waits and a concurrent Submit does nothing.
void ArtWorkers::RunUnlocked(std::unique_lock<std::mutex>& lock, DrawJob& job) {
    job.state = DrawJob::State::Running;
    ++running_;
    lock.unlock();
    job.Run();
    lock.lock();
    Finish(job);
}

void ArtWorkers::Finish(DrawJob& job) {
    job.state = DrawJob::State::Done;
    --running_;
    ++finished_count_;
    rasterized_ += job.rasterized;
    // Claimers of different jobs share this condition, so all are woken and each checks its own
    // job.
    finished_.notify_all();
}

void ArtWorkers::Submit(std::shared_ptr<DrawJob> job, bool urgent) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (job->state == DrawJob::State::Queued || job->state == DrawJob::State::Running) return;
        job->state = DrawJob::State::Queued;
        ++submitted_;
        if (urgent) queue_.push_front(std::move(job));
        else queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

bool ArtWorkers::Claim(const std::shared_ptr<DrawJob>& job) {
    std::unique_lock<std::mutex> lock(mutex_);
    switch (job->state) {
        case DrawJob::State::Idle: return false;
        case DrawJob::State::Done: return true;
        case DrawJob::State::Running:
            finished_.wait(lock, [&] { return job->state != DrawJob::State::Running; });
            // Another thread may have submitted the job again before this one got the lock back,
            // so the state is checked once more.
            return job->state == DrawJob::State::Done;
        // State and queue change under the same lock, so a Queued job is certain to be found by
        // the erase below.
        case DrawJob::State::Queued: break;
    }
    // Needed now: cheaper to draw it here than to wait for the queue ahead of it.
    queue_.erase(std::find(queue_.begin(), queue_.end(), job));
    RunUnlocked(lock, *job);
    return true;
}

bool ArtWorkers::IsPending(const std::shared_ptr<DrawJob>& job) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return job->state == DrawJob::State::Queued || job->state == DrawJob::State::Running;
}

void ArtWorkers::Hurry(const std::shared_ptr<DrawJob>& job) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (job->state != DrawJob::State::Queued) return;
    auto it = std::find(queue_.begin(), queue_.end(), job);
    if (it == queue_.end() || it == queue_.begin()) return;
    // Taken out first because the erase invalidates the iterator; the other jobs keep their order,
    // so A, B, C becomes C, A, B.
    auto held = std::move(*it);
    queue_.erase(it);
    queue_.push_front(std::move(held));
}

bool ArtWorkers::IsDone(const std::shared_ptr<DrawJob>& job) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return job->state == DrawJob::State::Done;
}

int ArtWorkers::rasterizedCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return rasterized_;
}

int ArtWorkers::finishedCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return finished_count_;
}

int ArtWorkers::submittedCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return submitted_;
}

}  // namespace Quillfen::Art
