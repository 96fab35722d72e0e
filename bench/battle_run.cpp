// One main battle from start to end on the fallback schedule (no view bound), reported as game
// seconds simulated per wall second, with the allocations made per hit once the battle runs.
#include <atomic>
#include <cstdlib>
#include <new>
#include <optional>

#include <benchmark/benchmark.h>

#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Data/GunTier.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/FishManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/RebirthManager.h"
#include "game/Managers/StageManager.h"
#include "game/Managers/StatManager.h"
#include "bench/battle_world.h"

namespace {
std::atomic<long long> g_allocations{0};
}

// Counting replacements of the global allocation functions; GCC cannot see they pair up.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace Quillfen;

struct World {
    Combat::AutoBattleManager* battle = nullptr;
    long long hits = 0;

    World(int stage, int level, Data::GunTier tier, int gunCount) {
        Engine::Application::Shutdown();
        Engine::Debug::SetConsoleEnabled(false);
        battle = BattleBench::StartBattleManagers(stage, level, tier, gunCount).battle;
        // A listener on every hit, so each hit builds and sends its event.
        battle->MonsterHitRegistered().Add([this](const Data::AutoBattleMonsterEvent& e) { hits += e.HitCount; });
    }
    ~World() { Engine::Application::Shutdown(); }
};

void RunBattle(benchmark::State& state, int stage, int level, Data::GunTier tier, int gunCount) {
    double gameSeconds = 0;
    long long hits = 0, steadyAllocations = 0, steadyHits = 0;
    std::optional<World> slot;
    for (auto _ : state) {
        state.PauseTiming();
        slot.reset();
        World& world = slot.emplace(stage, level, tier, gunCount);
        state.ResumeTiming();
        world.battle->StartBattle();
        int frame = 0;
        // Steady state: from the second second to the frame before the battle ends (which
        // does its analytics and the stage advance).
        long long allocationsAtWarm = 0, hitsAtWarm = 0, allocationsBeforeFrame = 0, hitsBeforeFrame = 0;
        while (world.battle->IsRunning()) {
            allocationsBeforeFrame = g_allocations.load();
            hitsBeforeFrame = world.hits;
            Engine::Application::RunFrame(1.0 / 60.0);
            if (++frame == 60) {
                allocationsAtWarm = g_allocations.load();
                hitsAtWarm = world.hits;
            }
        }
        if (frame > 61) {
            steadyAllocations += allocationsBeforeFrame - allocationsAtWarm;
            steadyHits += hitsBeforeFrame - hitsAtWarm;
        }
        gameSeconds += world.battle->Timer();
        hits += world.hits;
    }
    slot.reset();
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["hits_per_battle"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.counters["allocs_per_hit"] = steadyHits ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyHits) : 0;
}

void BM_BattleStarterLoadout(benchmark::State& state) { RunBattle(state, 1, 1, Data::GunTier::D, 1); }
void BM_BattleThreeXXXStage40(benchmark::State& state) { RunBattle(state, 40, 1, Data::GunTier::XXX, 3); }

BENCHMARK(BM_BattleStarterLoadout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleThreeXXXStage40)->Unit(benchmark::kMillisecond);

}  // namespace
