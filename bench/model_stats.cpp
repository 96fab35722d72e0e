/*
 * Times reads of three effective stats on a newly created StatManager with five multiplier
 * callbacks attached, shutting the application down before and after.
 */
#include <benchmark/benchmark.h>

#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "game/Managers/StatManager.h"

namespace {

// Effective reads ask every provider afresh; five providers is the game's start-up chain.
void BM_StatEffectiveReadsFiveProviders(benchmark::State& state) {
    Engine::Application::Shutdown();
    auto* stats = Engine::GameObject::Create("Stats")->AddComponent<Quillfen::Managers::StatManager>();
    // Captures i by value, since the callbacks outlive the loop variable; they return 1.00, 1.01
    // and so on to 1.04.
    for (int i = 0; i < 5; ++i)
        stats->MultiplierRequested().Add([i](Quillfen::Data::StatType) { return 1.0 + 0.01 * i; });
    for (auto _ : state) {
        benchmark::DoNotOptimize(stats->GetEffectivePower());
        benchmark::DoNotOptimize(stats->GetEffectiveSpeed());
        benchmark::DoNotOptimize(stats->GetEffectiveMoney());
    }
    // Each iteration makes three reads, so the items rate counts single reads.
    state.SetItemsProcessed(state.iterations() * 3);
    Engine::Application::Shutdown();
}
BENCHMARK(BM_StatEffectiveReadsFiveProviders);

}  // namespace
