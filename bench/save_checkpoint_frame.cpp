// The frame of the 30 s checkpoint save in the real game (the GamePlay scene from its documents,
// every manager and the cloud save's own autosave), late in a game: the snapshot built and handed
// to the worker, against the same frame waiting for the write as the main thread once did. The
// data folder is on disk, so the write pays its real fsync. The checkpoint's own allocations are
// every heap allocation of the main thread (malloc, so SQLite's own count too), none of the worker's.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/live_game.h"
#include "game/Data/GunState.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/StageManager.h"
#include "game/Managers/StatManager.h"
#include "game/Utils/SaveSystem.h"

namespace {
thread_local bool t_counting = false;
long long g_allocations = 0;  // the main thread's only
}  // namespace

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* malloc(std::size_t size) {
    if (t_counting) ++g_allocations;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    if (t_counting) ++g_allocations;
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    if (t_counting) ++g_allocations;
    return __libc_realloc(p, size);
}
}

namespace {

using namespace Quillfen;

// A player some hours in: high stats, a far stage, a full gun line-up and money in the wallet.
void MakeLateGame(Managers::GameManager& root) {
    Data::StatUpgradeState levels(180, 160, 170);
    root.StatManager()->LoadState(&levels);
    root.StageManager()->SetMaxProgress(48, 4);
    root.StageManager()->SetProgress(48, 4);
    for (int slot = 0; slot < 3; ++slot) root.GunManager()->EquipGun(slot, Data::GunTier::XXX, Data::GunFiringType::Single);
    root.CurrencyManager()->Add(Data::CurrencyType::Money, 4.5e15);
}

void RunCheckpoints(benchmark::State& state, bool waitInFrame) {
    LiveGame::Session game("checkpoint");
    if (!game.root) {
        state.SkipWithError("the game did not reach GamePlay");
        return;
    }
    MakeLateGame(*game.root);
    Utils::SaveSystem& saves = *game.root->SaveSystem();
    std::vector<double> after;
    for (auto _ : state) {
        // The frames up to the next checkpoint, untimed; the checkpoint's is the one that hands a write over.
        double ms = 0;
        for (int guard = 0; guard < 60 * 40; ++guard) {
            const bool before = saves.WriteInFlight();
            const auto start = std::chrono::steady_clock::now();
            game.Frame();
            const bool started = !before && saves.WriteInFlight();
            if (started && waitInFrame) saves.FinishPendingWrite();
            const auto end = std::chrono::steady_clock::now();
            if (started) {
                ms = std::chrono::duration<double, std::milli>(end - start).count();
                break;
            }
        }
        state.SetIterationTime(ms / 1000.0);
        // The frames while the worker writes, up to the one that takes its outcome: none may stall.
        double worst = 0;
        while (saves.WriteInFlight()) {
            const auto start = std::chrono::steady_clock::now();
            game.Frame();
            worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        after.push_back(worst);
    }
    std::sort(after.begin(), after.end());
    state.counters["later_frame_worst_ms"] = after.empty() ? 0 : after[after.size() / 2];
    state.counters["snapshot_bytes"] = saves.LastPersistedSnapshot() ? saves.LastPersistedSnapshot()->size() : 0;
}

// What the checkpoint adds to its frame: gathering, stamping and writing the snapshot's text, and
// handing it to the worker (whose write is waited for outside the timing).
void RunSnapshot(benchmark::State& state, bool writeHere) {
    LiveGame::Session game("snapshot");
    if (!game.root) {
        state.SkipWithError("the game did not reach GamePlay");
        return;
    }
    MakeLateGame(*game.root);
    Utils::SaveSystem& saves = *game.root->SaveSystem();
    long long allocations = 0;
    for (auto _ : state) {
        g_allocations = 0;
        t_counting = true;
        const bool handed = writeHere ? saves.Save() : saves.SaveInBackground();
        t_counting = false;
        allocations = g_allocations;
        state.PauseTiming();
        if (!handed) state.SkipWithError("the checkpoint was refused");
        saves.FinishPendingWrite();
        game.Frame();
        state.ResumeTiming();
    }
    state.counters["allocations"] = static_cast<double>(allocations);
}

void BM_CheckpointSnapshotOnTheMainThread(benchmark::State& state) { RunSnapshot(state, false); }
// The same checkpoint written on the main thread, as the autosave once did.
void BM_CheckpointSavedOnTheMainThread(benchmark::State& state) { RunSnapshot(state, true); }

void BM_CheckpointFrame(benchmark::State& state) { RunCheckpoints(state, false); }
void BM_CheckpointFrameWaitingForTheDisk(benchmark::State& state) { RunCheckpoints(state, true); }

BENCHMARK(BM_CheckpointSnapshotOnTheMainThread)->Unit(benchmark::kMicrosecond)->Iterations(50)->Repetitions(3);
BENCHMARK(BM_CheckpointSavedOnTheMainThread)->Unit(benchmark::kMicrosecond)->Iterations(50)->Repetitions(3);
BENCHMARK(BM_CheckpointFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK(BM_CheckpointFrameWaitingForTheDisk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

}  // namespace
