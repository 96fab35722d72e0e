#pragma once
// What a frame of the heaviest battle moment adds: shots of every firing type up to their cap,
// bursts up to the impact images' cap, damage and money popups and cash notes to theirs, at the
// live enemies in turn. Shared by the benchmarks of the heaviest frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/anim_allocations.h"
#include "engine/Render/Renderer.h"
#include "game/UI/BattleVisualsController.h"

namespace BattleBench {

struct EffectsTopUp {
    int nextType = 0;
    int nextPopup = 0;

    void operator()(Quillfen::UI::BattleVisualsController& view) {
        using Quillfen::Data::GunFiringType;
        static constexpr GunFiringType kTypes[] = {GunFiringType::Single,  GunFiringType::Pierce,
                                                   GunFiringType::Shotgun, GunFiringType::Missile,
                                                   GunFiringType::Blast,   GunFiringType::BlastPierce};
        int guard = 0;
        size_t enemy = 0;
        const auto nextEnemy = [&]() -> Quillfen::UI::BattleVisualsController::TreePtr {
            for (size_t n = 0; n < view.trees.size(); ++n) {
                const auto& t = view.trees[(enemy++) % view.trees.size()];
                if (t && t->IsAlive && t->Rect) return t;
            }
            return nullptr;
        };
        while (view.projectileVisuals.size() < 48 && guard++ < 64) {
            const auto target = nextEnemy();
            if (!target) break;
            int shooter = 0;
            view.SpawnProjectileVisuals(target, 1, 1, 1, kTypes[nextType++ % 6], 0, 0, shooter);
        }
        guard = 0;
        while (view.shots.generatedHitImpactImages.size() + 8 <= 144 && guard++ < 32) {
            const auto target = nextEnemy();
            if (!target) break;
            view.SpawnHitImpactParticles(target, {1, 0.8f, 0.4f, 1});
        }
        // Damage numbers (every third a critical one) and kill money, then notes, to their caps.
        guard = 0;
        while (view.effects.popups.size() < 48 && guard++ < 64) {
            const auto target = nextEnemy();
            if (!target) break;
            const int k = nextPopup++;
            if (k % 4 == 3)
                view.ShowMoneyPopup(target, 1250.0 * (k % 97 + 1), 1, 0);
            else
                view.ShowDamagePopup(target, 3.75e6 * (k % 89 + 1), k % 3 == 0);
        }
        guard = 0;
        while (view.effects.cashParticles.size() < 96 && guard++ < 32) {
            const auto target = nextEnemy();
            if (!target) break;
            view.SpawnCashParticles(target, 5);
        }
    }
};

// Waits until the frame is rasterised: a one-pixel read, the same on every side.
inline void FinishDrawing() {
    uint8_t px[4];
    SDL_Rect r{0, 0, 1, 1};
    SDL_RenderReadPixels(Engine::Renderer::sdlRenderer(), &r, SDL_PIXELFORMAT_RGBA32, px, 4);
    benchmark::DoNotOptimize(px);
}

// Times whole frames of the world's steady heavy battle and reports the allocations of the frames
// that ran while the battle was on. The top-up that puts every effect back at its cap is the
// bench's doing, not the game's, so it runs between frames, outside the timing and the count.
template <typename HeavyWorld>
void TimeSteadyBattleFrames(benchmark::State& state, HeavyWorld& world) {
    long long allocations = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.EnsureSteadyBattle();
        world.TopUpEffects();
        const long long before = AnimBench::allocations.load();
        state.ResumeTiming();
        world.StepFrame();
        FinishDrawing();
        state.PauseTiming();
        if (world.battle->IsRunning()) {
            allocations += AnimBench::allocations.load() - before;
            ++frames;
        }
        state.ResumeTiming();
    }
    state.counters["allocs/frame"] = frames ? double(allocations) / double(frames) : 0;
}

}  // namespace BattleBench
