// What one hit costs in a late-game battle with a listener on the hit events (as the battle view
// has), without and with critical hits, beside a bare loop that does the same
// arithmetic and one handler call per hit. Only the battle's frames are timed, not its setup.
// Figures: ns_per_hit of each; the battle's target is at most 10 ns in both cases.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Data/FishManagerState.h"
#include "game/Data/GunTier.h"
#include "game/Data/StatUpgradeState.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/FishManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/RebirthManager.h"
#include "game/Managers/StageManager.h"
#include "game/Managers/StatManager.h"
#include "bench/battle_world.h"

namespace {

using namespace Quillfen;
using Clock = std::chrono::steady_clock;

// Stage 40 with three XXX guns at these levels: lost at the time limit after some 70 million hits
// (240 million with the cores), so the per-hit work is what the battle costs.
constexpr int kStage = 40;
constexpr int kPowerLevel = 120;
constexpr int kSpeedLevel = 60;

struct World {
    Combat::AutoBattleManager* battle = nullptr;
    Managers::FishManager* fish = nullptr;
    long long hits = 0;
    double damage = 0;

    explicit World(bool crits) {
        Engine::Application::Shutdown();
        Engine::Debug::SetConsoleEnabled(false);
        Data::StatUpgradeState levels;
        levels.PowerLevel = kPowerLevel;
        levels.SpeedLevel = kSpeedLevel;
        const Data::FishManagerState tank({Data::FishState(Data::FishGrade::S), Data::FishState(Data::FishGrade::A)});
        const auto managers =
            BattleBench::StartBattleManagers(kStage, 1, Data::GunTier::XXX, 3, &levels, crits ? &tank : nullptr);
        fish = managers.fish;
        battle = managers.battle;
        battle->MonsterHitRegistered().Add([this](const Data::AutoBattleMonsterEvent& e) {
            hits += e.HitCount;
            damage += e.DamageAmount;
        });
    }
    ~World() { Engine::Application::Shutdown(); }
};

void BattleHits(benchmark::State& state, bool crits) {
    long long hits = 0, passed = 0, battles = 0;
    double seconds = 0, critRate = 0;
    std::optional<World> slot;
    for (auto _ : state) {
        slot.reset();
        World& world = slot.emplace(crits);
        critRate = world.fish->GetCritRate();
        const auto start = Clock::now();
        world.battle->StartBattle();
        while (world.battle->IsRunning()) Engine::Application::RunFrame(1.0 / 60.0);
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(elapsed);
        benchmark::DoNotOptimize(world.damage);
        seconds += elapsed;
        hits += world.hits;
        passed += world.battle->LastOutcome() == Combat::AutoBattleOutcome::Pass;
        ++battles;
    }
    slot.reset();
    state.counters["ns_per_hit"] = hits ? seconds * 1e9 / static_cast<double>(hits) : 0;
    state.counters["hits_per_battle"] = static_cast<double>(hits) / static_cast<double>(std::max(1LL, battles));
    state.counters["passed"] = static_cast<double>(passed) / static_cast<double>(std::max(1LL, battles));
    state.counters["crit_rate"] = critRate;
}

void BM_BattleHitsNoCrits(benchmark::State& state) { BattleHits(state, false); }
void BM_BattleHitsWithCrits(benchmark::State& state) { BattleHits(state, true); }

// The floor: per hit the hash, the crit compare, the damage, the event and one handler call.
void BM_BareHitLoop(benchmark::State& state) {
    constexpr int64_t kHits = 1 << 16;
    const uint32_t threshold = Combat::AutoBattleManager::CritThreshold(state.range(0) / 1000.0);
    const double damages[2] = {1e30, 2.5e30};
    long long seen = 0;
    double damage = 0;
    const std::function<void(const Data::AutoBattleMonsterEvent&)> handler = [&](const Data::AutoBattleMonsterEvent& e) {
        seen += e.HitCount;
        damage += e.DamageAmount;
    };
    long long hits = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int64_t hit = 1; hit <= kHits; ++hit) {
            const int target = static_cast<int>(hit & 63) + 1;
            const bool critical = Combat::AutoBattleManager::HashBits(target, 3, hit) < threshold;
            const Data::AutoBattleMonsterEvent e(target, Data::StageTreeType::T3, Engine::Vector2(1.f, 2.f), 1, 1, 5.0,
                                                 damages[critical], critical, Data::GunFiringType::Single, 0, 1);
            handler(e);
        }
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        hits += kHits;
    }
    benchmark::DoNotOptimize(damage);
    benchmark::DoNotOptimize(seen);
    state.counters["ns_per_hit"] = seconds * 1e9 / static_cast<double>(hits);
}

BENCHMARK(BM_BattleHitsNoCrits)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BattleHitsWithCrits)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BareHitLoop)->Arg(0)->Arg(547)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace
