#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/Art/SvgRasterizer.h"

namespace Quillfen::Art {

// One document to draw at one size: from the disk cache when it holds it, else with librsvg (and
// the drawing goes to the cache). Touches no engine object, so any thread may run it.
struct DrawJob {
    std::filesystem::path svg;
    std::string stem;
    int width = 0;
    int height = 0;
    std::filesystem::path cacheDir;  // empty: no disk cache
    // False: only make sure the disk cache holds the drawing (a first launch draws every document
    // once, but keeps in memory only what is shown soon).
    bool keep = true;
    // A texture has shown this drawing before (it comes back after the renderer let its copy go).
    bool shownBefore = false;

    // Results, set by whoever ran it.
    std::optional<RasterImage> image;  // rows from the bottom, as textures hold them
    std::string error;
    bool rasterized = false;  // librsvg drew it (not a cache hit)

    void Run();

private:
    friend class ArtWorkers;
    enum class State { Idle, Queued, Running, Done };
    State state = State::Idle;  // guarded by the workers' lock
};

// A fixed set of threads that run draw jobs in order. The main thread may claim a job it needs
// now: a queued one it runs itself, a running one it waits for.
class ArtWorkers {
public:
    explicit ArtWorkers(int threads);
    ~ArtWorkers();  // drops what is still queued and waits for the running jobs
    ArtWorkers(const ArtWorkers&) = delete;
    ArtWorkers& operator=(const ArtWorkers&) = delete;

    void Submit(std::shared_ptr<DrawJob> job, bool urgent = false);
    // Until it returns the job may still be running elsewhere; afterwards its results are settled.
    // False when the job was never submitted (or already claimed).
    bool Claim(const std::shared_ptr<DrawJob>& job);
    // Queued or running.
    bool IsPending(const std::shared_ptr<DrawJob>& job) const;
    bool IsDone(const std::shared_ptr<DrawJob>& job) const;
    // Moves a queued job to the front.
    void Hurry(const std::shared_ptr<DrawJob>& job);

    int threadCount() const { return int(threads_.size()); }
    int finishedCount() const;
    int submittedCount() const;
    int rasterizedCount() const;

private:
    void Loop();
    mutable std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<std::shared_ptr<DrawJob>> queue_;
    std::vector<std::thread> threads_;
    // Runs a job taken off the queue with the lock released, then marks it done.
    void RunUnlocked(std::unique_lock<std::mutex>& lock, DrawJob& job);
    void Finish(DrawJob& job);
    int submitted_ = 0, finished_count_ = 0, rasterized_ = 0, running_ = 0;
    bool stopping_ = false;
};

}  // namespace Quillfen::Art
