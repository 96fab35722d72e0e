// The battle view's popups and cash notes held at their caps (48 popups drawn from glyph sheets,
// 96 notes), refilled every frame as old ones end: the time of a frame and the allocations per
// frame once the pools are warm (target: none), with those made while new popups and notes are
// started counted apart (the number text of a popup is formatted afresh).
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/SceneManager.h"
#include "engine/Render/Texture2D.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/GameManager.h"
#include "game/UI/BattleVisualsController.h"
#include "bench/anim_allocations.h"
#include "bench/battle_world.h"

namespace {

using namespace Quillfen;
using Engine::RectTransform;

using BattleBench::NewRect;

struct EffectsWorld {
    std::filesystem::path data;
    UI::BattleVisualsController* view = nullptr;
    std::vector<UI::BattleVisualsController::TreePtr> enemies;

    EffectsWorld() {
        data = BattleBench::OpenDataFolder("quillfen-bench-effects-");
        auto* root = BattleBench::StartGamePlay();
        root->AutoBattleManager()->SetAutoRun(false);
        auto* canvas = NewRect("Gameplay Canvas", nullptr, {1080, 1920}, false);
        canvas->gameObject()->AddComponent<Engine::Canvas>();
        auto* visual = NewRect("Battle", canvas, {}, true);
        auto* world = NewRect("World Container", visual, {}, true);
        auto* trees = NewRect("Trees", world, {}, true);
        view = visual->gameObject()->AddComponent<UI::BattleVisualsController>(
            [&](UI::BattleVisualsController& v) { v.treeContainer = trees; });
        view->popupLayer = NewRect("Popup Layer", visual, {}, true);
        auto sheet = std::make_shared<Engine::Texture2D>(640, 640);
        view->effects.damageNumberSpriteSheet = sheet;
        view->effects.criticalDamageNumberSpriteSheet = sheet;
        view->effects.moneyNumberSpriteSheet = sheet;
        for (int i = 0; i < 8; ++i) {
            auto entry = std::make_shared<UI::TreeVisualEntry>();
            auto* rect = NewRect("Enemy", trees, {200, 200}, false);
            rect->SetAnchoredPosition({-350.0f + 100.0f * i, 200.0f * (i % 3)});
            entry->Rect = rect;
            entry->Image = rect->gameObject()->AddComponent<Engine::Image>();
            entry->TargetId = i + 1;
            view->trees.push_back(entry);
            enemies.push_back(entry);
        }
        Engine::Application::RunFrame(1.0 / 60.0);
    }
    ~EffectsWorld() {
        Engine::Application::Shutdown();
        BattleBench::CloseDataFolder(data);
    }

    // Tops popups and notes up to their caps, the way a heavy battle keeps them full.
    void Refill(int frame) {
        for (size_t i = 0; view->effects.popups.size() < 48; ++i) {
            const auto& enemy = enemies[(static_cast<size_t>(frame) + i) % enemies.size()];
            if (i % 3 == 2)
                view->ShowMoneyPopup(enemy, 1250.0 * static_cast<double>(frame % 97), 1, 0);
            else
                view->ShowDamagePopup(enemy, 37.5 * static_cast<double>(frame % 89 + 1), i % 3 == 1);
        }
        for (size_t i = 0; view->effects.cashParticles.size() < 96; ++i)
            view->SpawnCashParticles(enemies[(static_cast<size_t>(frame) + i) % enemies.size()], 5);
    }
};

void EffectsAtTheirCaps(benchmark::State& state) {
    EffectsWorld world;
    int frame = 0;
    // Warm the pools: every object a full set of popups and notes needs exists afterwards.
    for (; frame < 240; ++frame) {
        world.Refill(frame);
        Engine::Application::RunFrame(1.0 / 60.0);
    }
    long long allocations = 0, spawnAllocations = 0, frames = 0;
    for (auto _ : state) {
        const long long before = AnimBench::allocations.load(std::memory_order_relaxed);
        world.Refill(frame++);
        const long long spawned = AnimBench::allocations.load(std::memory_order_relaxed);
        Engine::Application::RunFrame(1.0 / 60.0);
        allocations += AnimBench::allocations.load(std::memory_order_relaxed) - before;
        spawnAllocations += spawned - before;
        ++frames;
    }
    state.counters["spawn_allocations_per_frame"] = frames ? static_cast<double>(spawnAllocations) / static_cast<double>(frames) : 0;
    state.counters["popups"] = static_cast<double>(world.view->effects.popups.size());
    state.counters["cash_notes"] = static_cast<double>(world.view->effects.cashParticles.size());
    state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}
BENCHMARK(EffectsAtTheirCaps)->Unit(benchmark::kMicrosecond);

}  // namespace
