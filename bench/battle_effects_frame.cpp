// The heaviest battle frame: a level-5 boss battle with three XXX guns of different firing types
// and the effects at their caps (48 shots and beams, 96 trail images, 144 impact images, 48
// popups with glyph numbers, 96 cash notes),
// drawn offscreen at 1080x1920 with the battle prefab's recipes and art. Measured: the whole
// frame (simulation, view, canvas, drawing), the engine's render phase alone, and a bare SDL
// loop drawing the same quads on the same renderer in the same run; heap allocations per frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/anim_allocations.h"
#include "bench/battle_effects_topup.h"
#include "bench/battle_world.h"
#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Screen.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasRenderList.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "game/Art/ArtLibrary.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/StageManager.h"
#include "game/Scenes/BattleEffectsProperties.h"
#include "game/Scenes/BattleShotsProperties.h"
#include "game/UI/BattleVisualsController.h"

namespace {

using namespace Quillfen;
using Engine::RectTransform;
using Data::GunFiringType;

using BattleBench::NewRect;

// The scene and every resource the four benchmarks below share. The member names battle,
// EnsureSteadyBattle, TopUpEffects and StepFrame are also what the TimeSteadyBattleFrames template
// calls on its world, so renaming one breaks that template.
struct HeavyBattle {
    std::filesystem::path data;
    Combat::AutoBattleManager* battle = nullptr;
    UI::BattleVisualsController* view = nullptr;
    // Set only on the constructor's last line. While it is false, battle and view may still be
    // null, so a benchmark must test it before calling Warm.
    bool ok = false;

    explicit HeavyBattle(benchmark::State& state) {
        data = BattleBench::OpenDataFolder("quillfen-bench-effects-");
        // An early return still leaves a constructed object, so the destructor runs on this path
        // too: Uninstall and Close must accept that no art was installed and no renderer opened.
        if (!Engine::Renderer::Open(Engine::RenderBackend::Offscreen, 1080, 1920)) {
            state.SkipWithError("no offscreen renderer");
            return;
        }
        state.SetLabel(Engine::Renderer::rendererName());
        Art::ArtLibrary::Install({Engine::Resources::Root() / "Art", {}});
        auto* root = BattleBench::StartGamePlay();
        root->GunManager()->EquipGun(0, Data::GunTier::XXX, GunFiringType::Single);
        root->GunManager()->EquipGun(1, Data::GunTier::XXX, GunFiringType::Missile);
        root->GunManager()->EquipGun(2, Data::GunTier::XXX, GunFiringType::BlastPierce);
        root->StageManager()->SetProgress(40, 5);
        battle = root->AutoBattleManager();
        battle->SetAutoRun(false);

        auto* canvas = NewRect("Gameplay Canvas", nullptr, {1080, 1920}, false);
        canvas->gameObject()->AddComponent<Engine::Canvas>();
        canvas->gameObject()->AddComponent<Engine::CanvasScaler>()->matchWidthOrHeight = 0.5f;
        auto* visual = NewRect("Battle", canvas, {}, true);
        auto* world = NewRect("World Container", visual, {}, true);
        auto* trees = NewRect("Trees", world, {}, true);
        auto* hero = NewRect("Player", visual, {260, 260}, false);
        hero->SetAnchoredPosition({0, -600});
        auto* heroImage = hero->gameObject()->AddComponent<Engine::Image>();
        heroImage->sprite = Art::ArtLibrary::FindSprite("Hero_Default_Idle_0");
        auto* gun = NewRect("Weapon Image", hero, {150, 75}, false);
        gun->SetAnchoredPosition({40, -30});
        gun->gameObject()->AddComponent<Engine::Image>()->sprite = Art::ArtLibrary::FindSprite("Gun_Default");
        view = visual->gameObject()->AddComponent<UI::BattleVisualsController>([&](UI::BattleVisualsController& v) {
            v.treeContainer = trees;
            v.playerImage = heroImage;
            v.treeT1Sprite = Art::ArtLibrary::FindSprite("Enemy_Meadow_T1");
            v.treeT2Sprite = Art::ArtLibrary::FindSprite("Enemy_Meadow_T2");
            v.treeT3Sprite = Art::ArtLibrary::FindSprite("Enemy_Meadow_T3");
            v.activeBossSprite = Art::ArtLibrary::FindSprite("Enemy_Meadow_Boss");
            // The prefab's values go in before the two assignments below. In the other order, a
            // cooldown or logging flag stored in the prefab would overwrite them.
            ApplyPrefabShotProperties(v);
            // Every burst shows, so the impact images reach their cap.
            v.shots.hitImpactVisualCooldownSeconds = 0;
            v.shots.logProjectileDiagnostics = false;
        });
        view->popupLayer = NewRect("Popup Layer", visual, {}, true);
        Engine::Application::RunFrame(1.0 / 60.0);
        ok = true;
    }
    ~HeavyBattle() {
        Art::ArtLibrary::Uninstall();
        Engine::Renderer::Close();
        Engine::Application::Shutdown();
        BattleBench::CloseDataFolder(data);
    }

    // Copies the shot and effect settings the prefab stores onto the controller. If the file does
    // not open, the controller keeps the values it has, and so does any single property the JSON
    // leaves out.
    static void ApplyPrefabShotProperties(UI::BattleVisualsController& v) {
        std::ifstream in(Engine::Resources::Root() / "Scenes" / "Prefabs" / "GamePlay.Battle.json");
        if (!in) return;
        const auto doc = Engine::SceneJson::parse(in);
        Engine::ReadContext ctx;
        // Sprites are stored by name in the JSON and looked up in the art library, so
        // ArtLibrary::Install has to come before this call.
        ctx.loadSprite = [](const std::string& name) { return Art::ArtLibrary::FindSprite(name); };
        for (const auto& c : doc["objects"][0]["components"]) {
            if (c["type"] != "BattleVisualsController") continue;
            for (const auto& property : Scenes::BattleShotsProperties())
                if (c.contains(property.name)) property.set(v, c[property.name], ctx);
            for (const auto& property : Scenes::BattleEffectsProperties())
                if (c.contains(property.name)) property.set(v, c[property.name], ctx);
        }
    }

    // Keeps a battle running past its first second.
    void EnsureSteadyBattle() {
        // A battle already running for a second or more returns here without stepping a frame. A
        // younger one is not restarted, only run on until its timer reaches 1.0. The loop also
        // stops if the battle ends early, so callers that count per battle frame still check
        // IsRunning afterwards.
        if (battle->IsRunning() && battle->Timer() >= 1.0) return;
        if (!battle->IsRunning()) battle->StartBattle();
        while (battle->Timer() < 1.0 && battle->IsRunning()) Engine::Application::RunFrame(1.0 / 60.0);
    }

    // Kept as a member because it remembers which firing type and popup come next. After 8 shots
    // the next one uses kTypes[8 % 6], the Shotgun; a fresh object on each call would start again
    // at Single.
    BattleBench::EffectsTopUp topUp;
    void TopUpEffects() { topUp(*view); }

    // Separate from Frame so that the timed loop can top up the effects while the clock is paused
    // and then time this step alone.
    void StepFrame() { Engine::Application::RunFrame(1.0 / 60.0); }
    void Frame() {
        TopUpEffects();
        StepFrame();
    }
};

// Runs 120 topped-up frames, two seconds of game time, before anything is measured. Needs a world
// whose ok is true.
void Warm(HeavyBattle& world) {
    world.EnsureSteadyBattle();
    // Pools, lists and meshes reach their steady size.
    for (int i = 0; i < 120; ++i) {
        // Checked on every pass, since the battle can end during the warm-up and would otherwise
        // stay stopped for the remaining frames.
        world.EnsureSteadyBattle();
        world.Frame();
    }
    // Waits for the warm-up's drawing, so that its cost does not fall into the first timed
    // iteration.
    BattleBench::FinishDrawing();
}

// The whole frame, every effect at its cap: the simulation, the view, the canvas and the draw.
void BM_HeaviestFrame(benchmark::State& state) {
    HeavyBattle world(state);
    if (!world.ok) return;
    Warm(world);
    BattleBench::TimeSteadyBattleFrames(state, world);
    // The counts are read once, after the last timed frame. That frame ran after its top-up, so
    // effects that ended in it can leave a count below its cap.
    state.counters["shots"] = double(world.view->projectileVisuals.size());
    state.counters["trails"] = double(world.view->shots.projectileTrailImages.size());
    state.counters["impacts"] = double(world.view->shots.generatedHitImpactImages.size());
    state.counters["popups"] = double(world.view->effects.popups.size());
    state.counters["cash_notes"] = double(world.view->effects.cashParticles.size());
    state.counters["draws"] = Engine::Renderer::lastDrawCalls();
}

// The engine's render phase of that frame alone: canvas update, draw list, meshes, batching
// and the draw (what the bare loop below replaces).
void BM_HeaviestFrameRenderPhase(benchmark::State& state) {
    HeavyBattle world(state);
    if (!world.ok) return;
    Warm(world);
    long long allocations = 0;
    // No game frame is stepped in this loop, so the battle stands still and each iteration draws
    // the state the warm-up left. For the same reason every iteration counts, with no IsRunning
    // test.
    for (auto _ : state) {
        const long long before = AnimBench::allocations.load();
        Engine::Canvas::ForceUpdateCanvases();
        // The same picture again would not be drawn; this measures the drawing of it.
        Engine::Renderer::RedrawNextFrame();
        Engine::Renderer::RenderFrame();
        BattleBench::FinishDrawing();
        allocations += AnimBench::allocations.load() - before;
    }
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
}

// One batch copied out of the engine, ready to hand to SDL. The texture pointer is borrowed and
// nothing here destroys it, so a Captured must not outlive the world it was taken from.
struct Captured {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

// The heavy frame's quads in screen space, one entry per texture batch.
std::vector<Captured> Capture() {
    std::vector<Captured> quads;
    const float h = float(Engine::Screen::height());
    for (const Engine::CanvasDrawEntry& e : Engine::CanvasRenderList::Build()) {
        // The tint is multiplied into each vertex colour below, because SDL_RenderGeometry takes
        // its colours from the vertices.
        const Engine::Color tint = e.graphic->material()->color() * e.graphic->currentTint();
        const bool additive = e.graphic->material()->blendMode() == Engine::BlendMode::Additive;
        for (const Engine::MeshBatch& b : e.graphic->GetMesh()) {
            Captured q{b.texture ? b.texture->Native(Engine::Renderer::sdlRenderer(), Engine::Renderer::generation())
                                 : nullptr,
                       additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND, {}, b.mesh.indices};
            for (const Engine::UIVertex& v : b.mesh.vertices) {
                const Engine::Vector3 p = e.localToScreen.MultiplyPoint3x4(v.position);
                const Engine::Color32 c = (v.color * tint).ToColor32();
                // Both vertical axes are flipped, since SDL counts y and v from the top. With a
                // height of 1920, a point at y 1800 lands at 120, and a v of 0.25 becomes 0.75.
                q.vertices.push_back({{p.x, h - p.y}, {c.r, c.g, c.b, c.a}, {v.uv.x, 1.f - v.uv.y}});
            }
            quads.push_back(std::move(q));
        }
    }
    return quads;
}

// A bare SDL loop drawing the same quads with the same textures and blending, one call each.
void BM_HeaviestFrameBareSdl(benchmark::State& state) {
    HeavyBattle world(state);
    if (!world.ok) return;
    Warm(world);
    // Brings the canvases up to date before Capture reads their draw list. The capture is made
    // once, outside the timed loop.
    Engine::Canvas::ForceUpdateCanvases();
    const std::vector<Captured> quads = Capture();
    SDL_Renderer* r = Engine::Renderer::sdlRenderer();
    long long quadCount = 0;
    // A quad is two triangles, so six indices: a batch with 600 indices adds 100.
    for (const Captured& q : quads) quadCount += static_cast<long long>(q.indices.size() / 6);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        // Without the clear, additive quads would pile up on the picture of the previous
        // iteration.
        SDL_RenderClear(r);
        for (const Captured& q : quads) {
            // SDL keeps the blend mode on the texture, so it is set again before each draw in case
            // two batches share a texture but blend differently.
            if (q.texture) SDL_SetTextureBlendMode(q.texture, q.blend);
            SDL_RenderGeometry(r, q.texture, q.vertices.data(), int(q.vertices.size()), q.indices.data(),
                               int(q.indices.size()));
        }
        // SDL may hold draw calls in a queue. The flush passes them on before the pixel read waits
        // for the result.
        SDL_RenderFlush(r);
        BattleBench::FinishDrawing();
    }
    state.counters["quads"] = double(quadCount);
    state.counters["batches"] = double(quads.size());
}

// Real time is used so that waiting for drawing done on other threads is counted, which the main
// thread's CPU time would miss.
BENCHMARK(BM_HeaviestFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_HeaviestFrameRenderPhase)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_HeaviestFrameBareSdl)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

}  // namespace

namespace {
// Where a steady frame's allocations come from.
void BM_HeaviestFrameAllocationSplit(benchmark::State& state) {
    HeavyBattle world(state);
    if (!world.ok) return;
    Warm(world);
    long long topUp = 0, frame = 0, frames = 0;
    for (auto _ : state) {
        world.EnsureSteadyBattle();
        // Read after EnsureSteadyBattle, so restarting a battle is in neither sum. With readings
        // of 1000, 1040 and 1045, the top-up gets 40 and the frame 5.
        const long long a = AnimBench::allocations.load();
        world.TopUpEffects();
        const long long b = AnimBench::allocations.load();
        Engine::Application::RunFrame(1.0 / 60.0);
        const long long c = AnimBench::allocations.load();
        // A frame in which the battle ended is left out of both sums and of the divisor: one such
        // frame in 60 iterations leaves 59.
        if (world.battle->IsRunning()) {
            topUp += b - a;
            frame += c - b;
            ++frames;
        }
    }
    state.counters["topup_allocs"] = frames ? double(topUp) / double(frames) : 0;
    state.counters["frame_allocs"] = frames ? double(frame) / double(frames) : 0;
}
BENCHMARK(BM_HeaviestFrameAllocationSplit)->Iterations(60);
}  // namespace
