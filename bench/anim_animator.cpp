/*
 * Measures what one 60 Hz step costs for sprite animators and for a particle emitter, in time and
 * in heap allocations. Both benchmarks build their scene through the engine, step it untimed until
 * it is past its start-up work, then time UpdateAll alone. Allocations come from the process-wide
 * counter in the included header, read just before and just after the timed loop.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/anim_allocations.h"
#include "engine/Animation/Animator.h"
#include "engine/Animation/UIParticleEmitter.h"
#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture2D.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace {

// The 80-wide sheet holds exactly eight 10-wide frames, the last spanning x 70 to 80. Both states
// share those frames, and one controller serves every animator.
std::shared_ptr<Engine::AnimatorController> WalkController() {
    auto sheet = std::make_shared<Engine::Texture2D>(80, 10);
    std::vector<std::shared_ptr<Engine::Sprite>> frames;
    for (int i = 0; i < 8; ++i) frames.push_back(Engine::Sprite::Create(sheet, Engine::Rect(i * 10.f, 0.f, 10.f, 10.f)));
    auto controller = Engine::AnimatorController::Create("Hero");
    controller->AddState("Idle", Engine::AnimationClip::Create("idle", frames, 6.f, true));
    controller->AddState("Walk", Engine::AnimationClip::Create("walk", frames, 12.f, true));
    return controller;
}

// Animators on images, each frame advanced and written to their image: heroes, supports, enemies.
void BM_AnimatorFrame(benchmark::State& state) {
    // The library may call this function several times while settling on an iteration count, so
    // each call starts from a shut-down engine.
    Engine::Application::Shutdown();
    auto controller = WalkController();
    for (int i = 0; i < state.range(0); ++i) {
        auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Character");
        go->AddComponent<Engine::Image>();
        auto* animator = go->AddComponent<Engine::Animator>();
        animator->SetRuntimeAnimatorController(controller);
        // Alternates the states: with 3 animators, 0 and 2 idle while 1 walks.
        animator->Play(i % 2 ? "Walk" : "Idle");
    }
    // One step outside the count keeps first-frame allocations out of the average.
    Engine::Animator::UpdateAll(1.0 / 60, 1.0 / 60);
    long long before = AnimBench::allocations.load();
    for (auto _ : state) Engine::Animator::UpdateAll(1.0 / 60, 1.0 / 60);
    // An average: 600 allocations over 300 iterations would read 2.
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(AnimBench::allocations.load() - before) / static_cast<double>(state.iterations()));
    // Makes the reported rate count animator updates, not frames.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::Application::Shutdown();
}
BENCHMARK(BM_AnimatorFrame)->Arg(3)->Arg(200);

// A looping emitter at its particle limit: births and deaths every frame, storage reused.
void BM_ParticleSimulationFrame(benchmark::State& state) {
    Engine::Application::Shutdown();
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Sparks");
    auto* e = go->AddComponent<Engine::UIParticleEmitter>();
    e->maxParticles = static_cast<int>(state.range(0));
    // Rate equals the limit: 500 births a second living about 1 s on average would keep about 500
    // alive.
    e->emissionRate = static_cast<float>(state.range(0));
    e->startLifetime = {0.8f, 1.2f};
    e->spread = 360.f;
    e->gravity = {0.f, -300.f};
    e->Play();
    // 120 steps cover 2 s, longer than the 1.2 s maximum lifetime, so deaths are under way before
    // counting starts.
    for (int i = 0; i < 120; ++i) Engine::UIParticleEmitter::UpdateAll(1.0 / 60, 1.0 / 60);
    long long before = AnimBench::allocations.load();
    for (auto _ : state) Engine::UIParticleEmitter::UpdateAll(1.0 / 60, 1.0 / 60);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(AnimBench::allocations.load() - before) / static_cast<double>(state.iterations()));
    // Read before the shutdown, while the emitter still exists.
    state.counters["particles"] = e->particleCount();
    Engine::Application::Shutdown();
}
BENCHMARK(BM_ParticleSimulationFrame)->Arg(500);

}  // namespace
