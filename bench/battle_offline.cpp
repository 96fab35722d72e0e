// Offline earnings for the full 3 h cap: a fresh player and a late-game player.
#include <benchmark/benchmark.h>

#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/OfflineEarningManager.h"
#include "game/Managers/StageManager.h"
#include "game/Managers/StatManager.h"

namespace {

using namespace Quillfen;

// In ticks of 100 ns, 10,000,000 to the second: 3 x 3600 x 10,000,000 = 108,000,000,000. That is
// too large for 32 bits, hence the LL.
constexpr int64_t ThreeHours = 3LL * 3600 * 10000000;
constexpr int64_t Now = 638712864000000000;

// Rebuilds the managers for every iteration with the clock paused, so that only
// ApplyOfflineEarnings is timed. Reusing them would let upgrades applied in one iteration change
// where the next one starts.
void RunOffline(benchmark::State& state, int maxStage, int levels) {
    Engine::Debug::SetConsoleEnabled(false);
    int upgrades = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Application::Shutdown();
        auto config = Data::GameConfig::CreateRuntimeDefaults();
        auto* go = Engine::GameObject::Create("Managers");
        auto* wallet = go->AddComponent<Managers::CurrencyManager>();
        wallet->InitializeIfNeeded();
        auto* stats = go->AddComponent<Managers::StatManager>();
        stats->Initialize(config, wallet);
        // The same level goes to all three upgrades, so the late-game case has each at 200 and the
        // fresh one at 0.
        Data::StatUpgradeState late(levels, levels, levels);
        stats->LoadState(&late);
        auto* stages = go->AddComponent<Managers::StageManager>();
        stages->Initialize(config, nullptr);
        stages->SetProgress(maxStage, 3);
        auto* offline = go->AddComponent<Managers::OfflineEarningManager>();
        offline->Initialize(config, wallet, stats, stages);
        state.ResumeTiming();
        const auto result = offline->ApplyOfflineEarnings(Now - ThreeHours, Now, false);
        // Overwritten rather than summed: each iteration starts from the same state and covers the
        // same three hours, so the counter shows one run's upgrades.
        upgrades = result.UpgradesApplied;
        benchmark::DoNotOptimize(result);
    }
    state.counters["upgrades"] = upgrades;
    // Clears the last iteration's objects; earlier ones are cleared by the Shutdown that opens the
    // next iteration.
    Engine::Application::Shutdown();
}

void BM_OfflineFreshPlayer(benchmark::State& state) { RunOffline(state, 1, 0); }
void BM_OfflineLateGamePlayer(benchmark::State& state) { RunOffline(state, 60, 200); }

BENCHMARK(BM_OfflineFreshPlayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OfflineLateGamePlayer)->Unit(benchmark::kMicrosecond);

}  // namespace
