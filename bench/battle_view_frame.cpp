// One frame of a level-5 boss battle with three XXX guns while the battle view replays it: the
// view's own per-frame step, the whole frame without drawing, and allocations per frame once
// the battle runs and its pools are warm. The view is the game's own battle prefab: enemies
// along its path, the hero walking, the world scrolling and the range lock.
#include <atomic>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <new>
#include <optional>

#include <benchmark/benchmark.h>

#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/SceneManager.h"
#include "engine/Scene/SceneDocuments.h"
#include "engine/Core/Time.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "game/Art/ArtLibrary.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/StageManager.h"
#include "game/Scenes/BattleViewComponents.h"
#include "game/UI/BattleVisualsController.h"
#include "bench/anim_allocations.h"
#include "bench/battle_world.h"

namespace {

using namespace Quillfen;
using Engine::RectTransform;

using BattleBench::NewRect;

// Ten seconds of battle: what the popups, shots and impacts pools need to reach their steady size.
constexpr int kWarmFrames = 600;

struct BattleWorld {
    std::filesystem::path data;
    Combat::AutoBattleManager* battle = nullptr;
    UI::BattleVisualsController* view = nullptr;
    bool art = false;

    explicit BattleWorld(bool withView) {
        data = BattleBench::OpenDataFolder("quillfen-bench-view-");
        auto* root = BattleBench::StartGamePlay();
        for (int slot = 0; slot < 3; ++slot)
            root->GunManager()->EquipGun(slot, Data::GunTier::XXX, Data::GunFiringType::Single);
        root->StageManager()->SetProgress(40, 5);
        battle = root->AutoBattleManager();
        battle->SetAutoRun(false);
        if (withView) {
            Art::ArtLibrary::Install({});
            art = true;
            Scenes::RegisterBattleViewComponents();
            auto* canvas = NewRect("Gameplay Canvas", nullptr, {1080, 1920}, false);
            canvas->gameObject()->AddComponent<Engine::Canvas>();
            if (auto* root = Engine::Prefabs::Instantiate("GamePlay.Battle", canvas))
                view = root->GetComponent<UI::BattleVisualsController>();
        }
        Engine::Application::RunFrame(1.0 / 60.0);
    }
    ~BattleWorld() {
        Engine::Application::Shutdown();
        if (art) Art::ArtLibrary::Uninstall();
        BattleBench::CloseDataFolder(data);
    }
    // Runs battles until the pools and lists have reached their steady size.
    void Warm() {
        for (int i = 0; i < kWarmFrames; ++i) {
            EnsureSteadyBattle();
            Engine::Application::RunFrame(1.0 / 60.0);
        }
    }
    // Keeps a battle running and past its first second, so the frames measured are steady ones.
    void EnsureSteadyBattle() {
        if (battle->IsRunning() && battle->Timer() >= 1.0) return;
        if (!battle->IsRunning()) battle->StartBattle();
        while (battle->Timer() < 1.0 && battle->IsRunning()) Engine::Application::RunFrame(1.0 / 60.0);
    }
};

// The whole frame but the pixel fill (no drawing backend is open). With a view the scene has a
// canvas, so the engine's input and canvas hooks run as well.
void FrameBody(benchmark::State& state, bool withView) {
    BattleWorld world(withView);
    world.Warm();
    long long allocations = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.EnsureSteadyBattle();
        const long long before = AnimBench::allocations.load();
        state.ResumeTiming();
        Engine::Application::RunFrame(1.0 / 60.0);
        state.PauseTiming();
        // The frame that ends a battle does its analytics and stage advance; it is not steady.
        if (world.battle->IsRunning()) {
            allocations += AnimBench::allocations.load() - before;
            ++frames;
        }
        state.ResumeTiming();
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}

void BM_BossFrameWithView(benchmark::State& state) { FrameBody(state, true); }
void BM_BossFrameFallbackNoView(benchmark::State& state) { FrameBody(state, false); }

// The battle's and the view's steps alone, without the engine's input and canvas hooks: the
// simulation's Update (which raises every hit and kill into the view's handlers), then the
// view's Update and LateUpdate.
void BM_BossSimulationAndViewSteps(benchmark::State& state) {
    BattleWorld world(true);
    world.Warm();
    long long allocations = 0, frames = 0, hits = 0;
    const auto counted = world.battle->MonsterHitRegistered().Add([&](const Data::AutoBattleMonsterEvent&) { ++hits; });
    for (auto _ : state) {
        state.PauseTiming();
        world.EnsureSteadyBattle();
        const long long before = AnimBench::allocations.load();
        state.ResumeTiming();
        Engine::Time::Advance(1.0 / 60.0);
        world.battle->Update();
        world.view->Update();
        world.view->LateUpdate();
        state.PauseTiming();
        if (world.battle->IsRunning()) {
            allocations += AnimBench::allocations.load() - before;
            ++frames;
        }
        state.ResumeTiming();
    }
    world.battle->MonsterHitRegistered().Remove(counted);
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    state.counters["hit_events_per_frame"] =
        static_cast<double>(hits) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

// Clocks the stretch of each phase between a probe that runs just before the view and one that
// runs just after it, so the view's own step is timed where the frame calls it.
struct ViewStepClock {
    std::chrono::steady_clock::time_point started;
    double seconds = 0;
};
template <bool Closes>
class ViewStepProbe : public Engine::Component {
public:
    ViewStepClock* clock = nullptr;
    void Update() override { Tick(); }
    void LateUpdate() override { Tick(); }

private:
    void Tick() {
        const auto now = std::chrono::steady_clock::now();
        if (!clock) return;
        if (Closes)
            clock->seconds += std::chrono::duration<double>(now - clock->started).count();
        else
            clock->started = now;
    }
};

// The view's own per-frame step: its Update and LateUpdate as the real frame runs them, with the
// hits the battle raised into it that frame. The view runs after every other behaviour here
// (it is the last of the default order anyway), between the two probes.
void BM_BossViewStepOnly(benchmark::State& state) {
    BattleWorld world(true);
    constexpr int kViewOrder = 1'000'000;
    Engine::SetExecutionOrder<UI::BattleVisualsController>(kViewOrder);
    Engine::SetExecutionOrder<ViewStepProbe<false>>(kViewOrder - 1);
    Engine::SetExecutionOrder<ViewStepProbe<true>>(kViewOrder + 1);
    ViewStepClock clock;
    auto* probes = Engine::GameObject::Create("View Step Probes");
    probes->AddComponent<ViewStepProbe<false>>()->clock = &clock;
    probes->AddComponent<ViewStepProbe<true>>()->clock = &clock;
    world.Warm();
    long long allocations = 0, frames = 0;
    for (auto _ : state) {
        world.EnsureSteadyBattle();
        const long long before = AnimBench::allocations.load();
        clock.seconds = 0;
        Engine::Application::RunFrame(1.0 / 60.0);
        if (world.battle->IsRunning()) {
            allocations += AnimBench::allocations.load() - before;
            ++frames;
        }
        state.SetIterationTime(clock.seconds);
    }
    state.counters["frame_allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    state.counters["enemies"] = world.view->InstantiatedTreeVisualCount();
}

BENCHMARK(BM_BossFrameWithView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BossFrameFallbackNoView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BossSimulationAndViewSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BossViewStepOnly)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
