// The real game, driven the way the executable drives it: the session's own loop over the
// GamePlay scene from its documents, the real managers and the scripted player, headless on the
// fast virtual clock. The headless hour as a whole, one of its frames, and the allocations per
// frame of an ordinary and of a heavy battle.
#include <algorithm>
#include <chrono>
#include <cmath>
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
#include "game/Managers/GooglePlayGamesCloudSaveManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/StageManager.h"
#include "game/Managers/StatManager.h"
#include "game/Utils/SaveSystem.h"
#include "platform/TimedWorker.h"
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

// What one frame of a battle did, read before and after it. A frame of a running battle is
// steady unless it started or ended the battle, bought an upgrade, took or synced a checkpoint, or
// printed the headless executable's progress line; those are allowed to allocate and are counted
// apart. Kills, shots, popups and walks are all part of steady frames.
struct FrameProbe {
    bool running = false;
    int levels = 0;
    int64_t savedTicks = 0;
    bool saving = false;
    double seconds = 0;
    uint64_t serviceActivity = 0;

    static FrameProbe Read() {
        FrameProbe p;
        p.seconds = Engine::Time::unscaledTime;
        p.serviceActivity = Platform::TimedWorker::Activity();
        GameManager* root = GameManager::Instance();
        if (!root) return p;
        if (auto* battle = root->AutoBattleManager()) p.running = battle->IsRunning();
        if (auto* stats = root->StatManager())
            for (auto type : {Quillfen::Data::StatType::Power, Quillfen::Data::StatType::Speed, Quillfen::Data::StatType::Money})
                p.levels += stats->GetLevel(type);
        if (auto* save = root->SaveSystem()) {
            p.savedTicks = save->LastSavedUtcTicks();
            p.saving = save->WriteInFlight();
        }
        if (auto* cloud = Quillfen::Managers::GooglePlayGamesCloudSaveManager::Instance()) p.saving = p.saving || cloud->Busy();
        return p;
    }
};

enum class FrameKind { Steady, BattleStartOrEnd, Upgrade, Checkpoint, ProgressLine, Service, Idle };

FrameKind Classify(const FrameProbe& before, const FrameProbe& after) {
    constexpr double kProgressEvery = 10.0;  // the session's progress line
    if (!before.running && !after.running) return FrameKind::Idle;
    if (before.running != after.running) return FrameKind::BattleStartOrEnd;
    if (before.levels != after.levels) return FrameKind::Upgrade;
    if (before.saving || after.saving || before.savedTicks != after.savedTicks) return FrameKind::Checkpoint;
    if (std::floor(after.seconds / kProgressEvery + 1e-9) != std::floor(before.seconds / kProgressEvery + 1e-9))
        return FrameKind::ProgressLine;
    // An ad asked for or answered (the app-open ad retries its load every few seconds).
    if (before.serviceActivity != after.serviceActivity) return FrameKind::Service;
    return FrameKind::Steady;
}

// A heavy battle in the real scene: late stage, three top guns, the scripted player still
// playing. Steady frames must allocate nothing; the others are reported by kind.
void BM_HeavyBattleFrame(benchmark::State& state) {
    HeadlessRun run(7200);
    run.RunFor(60.0);
    if (GameManager* root = GameManager::Instance()) {
        for (int slot = 0; slot < 3; ++slot)
            root->GunManager()->EquipGun(slot, Quillfen::Data::GunTier::XXX, Quillfen::Data::GunFiringType::Single);
        root->StageManager()->SetProgress(40, 5);
    }
    run.RunFor(30.0);
    AllocationTally steady;
    constexpr const char* kNames[] = {"steady", "start_end", "upgrade", "checkpoint", "progress_line", "service", "idle"};
    long long frames[std::size(kNames)] = {}, allocations[std::size(kNames)] = {};
    long long worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const FrameProbe before = FrameProbe::Read();
        state.ResumeTiming();
        const long long start = AnimBench::allocations.load();
        run.Step();
        const long long made = AnimBench::allocations.load() - start;
        state.PauseTiming();
        const auto kind = static_cast<size_t>(Classify(before, FrameProbe::Read()));
        ++frames[kind];
        allocations[kind] += made;
        if (kind == static_cast<size_t>(FrameKind::Steady)) {
            steady.perFrame.push_back(made);
            worst = std::max(worst, made);
        }
        state.ResumeTiming();
    }
    steady.Report(state);
    for (size_t k = 1; k < std::size(kNames); ++k) {
        state.counters[std::string(kNames[k]) + "_frames"] = static_cast<double>(frames[k]);
        if (frames[k] > 0)
            state.counters[std::string(kNames[k]) + "_allocs_per_frame"] =
                static_cast<double>(allocations[k]) / static_cast<double>(frames[k]);
    }
    if (steady.perFrame.empty()) {
        state.SkipWithError("no steady battle frame was measured");
    } else if (worst > 0) {
        const std::string message = "a steady battle frame allocated (at most " + std::to_string(worst) + " in one frame, " +
                                    std::to_string(allocations[0]) + " over " + std::to_string(frames[0]) + " frames)";
        state.SkipWithError(message.c_str());
    }
}

BENCHMARK(BM_HeadlessHour)->Arg(3600)->Iterations(1)->MeasureProcessCPUTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_HeadlessHourFrame)->Arg(5)->Arg(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeavyBattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
