#include <benchmark/benchmark.h>

#include <vector>

#include "bench/anim_allocations.h"
#include "engine/Animation/Tween.h"
#include "engine/Core/Application.h"

namespace {

// Running tweens, each frame advanced once: the steady state of a busy screen.
void BM_TweenFrame(benchmark::State& state) {
    Engine::Application::Shutdown();
    const auto count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        Engine::Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 1e9f)
            .SetEase(i % 2 ? Engine::Ease::OutBack : Engine::Ease::OutQuad)
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
    Engine::Tweens::Update(1.0 / 60, 1.0 / 60);  // first step captures the start values
    long long before = AnimBench::allocations.load();
    for (auto _ : state) {
        Engine::Tweens::Update(1.0 / 60, 1.0 / 60);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(AnimBench::allocations.load() - before) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * count);
    Engine::Tweens::KillAll();
}
BENCHMARK(BM_TweenFrame)->Arg(10)->Arg(1000);

// Starting and finishing a short tween: what a walk or a button press costs.
void BM_TweenCreateAndComplete(benchmark::State& state) {
    Engine::Application::Shutdown();
    float v = 0.f;
    for (auto _ : state) {
        Engine::Tween t = Engine::Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.f, 0.1f);
        t.Complete();
        Engine::Tweens::Update(0.0, 0.0);
    }
    benchmark::DoNotOptimize(v);
}
BENCHMARK(BM_TweenCreateAndComplete);

}  // namespace
