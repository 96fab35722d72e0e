// The real game, driven the way the executable drives it: the session's own loop over the
// GamePlay scene from its documents, the real managers and the scripted player, headless on the
// fast virtual clock. The headless hour as a whole, one of its frames, and the allocations per
// frame of an ordinary and of a heavy battle.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/Options.h"
#include "app/Session.h"
#include "engine/Core/Time.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/StageManager.h"
#include "bench/anim_allocations.h"

namespace {

using Quillfen::Managers::GameManager;

// A headless autoplay run of its own: a fresh data folder and cloud, one seed.
struct HeadlessRun {
    std::filesystem::path folder;
    App::Options options;
    std::unique_ptr<App::Session> session;
    App::Signals signals;

    explicit HeadlessRun(double seconds) {
        folder = std::filesystem::temp_directory_path() / ("quillfen-bench-game-" + std::to_string(::getpid()));
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        options.headless = options.fast = options.autoplay = true;
        options.seed = 1;
        options.seconds = seconds;
        options.dataDir = folder / "data";
        options.cloudDir = folder / "cloud";
        session = std::make_unique<App::Session>(options);
        if (!session->Open()) std::fprintf(stderr, "bench: the session did not open\n");
    }
    ~HeadlessRun() {
        session->Close();
        session.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    bool Step() { return session->Step(signals); }
    void RunFor(double gameSeconds) {
        const double until = Engine::Time::unscaledTime + gameSeconds;
        while (Engine::Time::unscaledTime < until && Step()) {
        }
    }
};

// The whole hour, start-up and quit included: what `--headless --fast --autoplay --seconds 3600`
// costs. 1000x real time is 3.6 s of CPU, the art workers' threads counted in.
void BM_HeadlessHour(benchmark::State& state) {
    const double seconds = static_cast<double>(state.range(0));
    int64_t frames = 0;
    for (auto _ : state) {
        HeadlessRun run(seconds);
        while (run.Step()) {
        }
        frames = Engine::Time::frameCount;
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["speed_x_real_time"] = benchmark::Counter(seconds * static_cast<double>(state.iterations()),
                                                             benchmark::Counter::kIsRate);
}

// Allocations of one frame, kept per frame for the median and the share of frames that allocate.
struct AllocationTally {
    std::vector<long long> perFrame;
    void Report(benchmark::State& state) {
        if (perFrame.empty()) return;
        long long total = 0, allocating = 0;
        for (long long n : perFrame) {
            total += n;
            allocating += n > 0;
        }
        std::vector<long long> sorted = perFrame;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
        const double frames = static_cast<double>(perFrame.size());
        state.counters["allocs_per_frame"] = static_cast<double>(total) / frames;
        state.counters["allocs_median"] = static_cast<double>(sorted[sorted.size() / 2]);
        state.counters["frames_allocating_pct"] = 100.0 * static_cast<double>(allocating) / frames;
    }
};

// One frame of the headless hour, `range(0)` minutes into it (the tutorial and the first screens
// behind it), with its allocations.
void BM_HeadlessHourFrame(benchmark::State& state) {
    HeadlessRun run(7200);
    run.RunFor(60.0 * static_cast<double>(state.range(0)));
    AllocationTally tally;
    for (auto _ : state) {
        const long long before = AnimBench::allocations.load();
        run.Step();
        tally.perFrame.push_back(AnimBench::allocations.load() - before);
    }
    tally.Report(state);
}

// A heavy battle in the real scene: late stage, three top guns, the scripted player still
// playing; the frames of running battles past their first second.
void BM_HeavyBattleFrame(benchmark::State& state) {
    HeadlessRun run(7200);
    run.RunFor(60.0);
    if (GameManager* root = GameManager::Instance()) {
        for (int slot = 0; slot < 3; ++slot)
            root->GunManager()->EquipGun(slot, Quillfen::Data::GunTier::XXX, Quillfen::Data::GunFiringType::Single);
        root->StageManager()->SetProgress(40, 5);
    }
    run.RunFor(30.0);
    AllocationTally tally;
    for (auto _ : state) {
        const long long before = AnimBench::allocations.load();
        run.Step();
        const long long made = AnimBench::allocations.load() - before;
        state.PauseTiming();
        GameManager* root = GameManager::Instance();
        auto* battle = root ? root->AutoBattleManager() : nullptr;
        if (battle && battle->IsRunning() && battle->Timer() >= 1.0) tally.perFrame.push_back(made);
        state.ResumeTiming();
    }
    tally.Report(state);
}

BENCHMARK(BM_HeadlessHour)->Arg(3600)->Iterations(1)->MeasureProcessCPUTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_HeadlessHourFrame)->Arg(5)->Arg(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeavyBattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
