// The real heaviest frame: the game booted from its own documents (boot scene, splash, then
// "GamePlay" with its composition root, HUD and battle prefab) at 1080x1920, then put at its
// heaviest battle moment: a level-5 boss with three XXX guns (the hero and two support
// characters), three drones and every effect at its cap. Measured: the whole frame (the game's
// own frame, simulation to draw), the render phase alone, and a bare SDL loop drawing the same
// quads with the same textures, blending and clipping, flushed and presented the way the engine
// does it. Every side waits for the driver to finish the frame. Argument 1 draws offscreen,
// 2 into a window (skipped without a display).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/anim_allocations.h"
#include "bench/battle_effects_topup.h"
#include "bench/battle_world.h"
#include "engine/Core/Application.h"
#include "engine/Core/Clock.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Screen.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasRenderList.h"
#include "engine/UI/Graphic.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/PetManager.h"
#include "game/Managers/StageManager.h"
#include "game/Scenes/GameRegistration.h"
#include "game/UI/BattleVisualsController.h"
#include "game/UI/UIManager.h"

namespace {

using namespace Quillfen;
using Data::GunFiringType;

constexpr double kFrame = 1.0 / 60.0;

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    return x && *x;
}

struct RealHeavyBattle {
    std::filesystem::path data;
    std::shared_ptr<Engine::VirtualClock> clock = std::make_shared<Engine::VirtualClock>();
    Managers::GameManager* root = nullptr;
    Combat::AutoBattleManager* battle = nullptr;
    UI::BattleVisualsController* view = nullptr;
    BattleBench::EffectsTopUp topUp;
    bool ok = false;

    // Boots the game on the offscreen renderer.
    RealHeavyBattle() {
        data = BattleBench::OpenDataFolder("quillfen-bench-real-frame-");
        Engine::Clock::SetCurrent(clock);
        if (!Engine::Renderer::Open(Engine::RenderBackend::Offscreen, 1080, 1920)) return;
        GameSettings settings;
        settings.cloudDir = data / "cloud";
        RegisterGame(settings);
        Engine::Application::Boot(FirstSceneName());
        // Through the splash into the gameplay scene, as a player's first launch goes.
        for (int i = 0; i < 60 * 30 && !(Engine::SceneManager::activeSceneName() == "GamePlay" &&
                                          Managers::GameManager::Instance() && UI::UIManager::Instance());
             ++i)
            Step();
        root = Managers::GameManager::Instance();
        view = Engine::GameObject::FindObjectOfType<UI::BattleVisualsController>();
        if (!root || !view || !UI::UIManager::Instance()) return;
        UI::UIManager::Instance()->SetTutorialStep(UI::UIManager::TutorialComplete);
        root->GunManager()->EquipGun(0, Data::GunTier::XXX, GunFiringType::Single);
        root->GunManager()->EquipGun(1, Data::GunTier::XXX, GunFiringType::Missile);
        root->GunManager()->EquipGun(2, Data::GunTier::XXX, GunFiringType::BlastPierce);
        for (int slot = 0; slot < 3; ++slot) root->PetManager()->EquipPet(slot, Data::PetGrade::S);
        battle = root->AutoBattleManager();
        battle->SetAutoRun(false);
        // Every burst shows, so the impact images reach their cap.
        view->shots.hitImpactVisualCooldownSeconds = 0;
        view->shots.logProjectileDiagnostics = false;
        // Pools, lists, meshes and text runs reach their steady size.
        for (int i = 0; i < 180; ++i) {
            EnsureSteadyBattle();
            Frame();
        }
        ok = true;
    }
    ~RealHeavyBattle() {
        Engine::Application::Shutdown();
        Engine::Renderer::Close();
        Engine::Clock::SetCurrent(nullptr);
        if (!data.empty()) BattleBench::CloseDataFolder(data);
    }

    void Step() {
        clock->AdvanceSeconds(kFrame);
        Engine::Application::RunFrame(kFrame);
    }

    // Keeps the boss battle running past its first second, with every effect back at its cap:
    // the refill is the bench's doing, not the game's, so it stays outside the timed frame.
    void EnsureSteadyBattle() {
        if (!battle->IsRunning() || battle->Timer() < 1.0) {
            if (!battle->IsRunning()) {
                root->StageManager()->SetProgress(40, 5);
                battle->StartBattle();
            }
            for (int guard = 0; guard < 600 && battle->Timer() < 1.0 && battle->IsRunning(); ++guard) Step();
        }
        topUp(*view);
    }

    void Frame() { Step(); }
};

// Booting the game and reaching the heaviest moment takes far longer than the measurements, so
// one world serves every benchmark and repetition; each draws with the backend it asks for.
RealHeavyBattle* World(benchmark::State& state) {
    static RealHeavyBattle* world = [] {
        auto* w = new RealHeavyBattle();
        std::atexit([] { delete world; });
        return w;
    }();
    if (!world->ok) {
        state.SkipWithError("the gameplay scene did not come up");
        return nullptr;
    }
    const auto backend = state.range(0) == 2 ? Engine::RenderBackend::Window : Engine::RenderBackend::Offscreen;
    if (backend == Engine::RenderBackend::Window && !HasDisplay()) {
        state.SkipWithError("no display for a window");
        return nullptr;
    }
    if (Engine::Renderer::backend() != backend && !Engine::Renderer::Open(backend, 1080, 1920)) {
        state.SkipWithError("no renderer");
        return nullptr;
    }
    state.SetLabel(Engine::Renderer::rendererName());
    // The new backend's uploads and buffers reach their steady size.
    for (int i = 0; i < 10; ++i) {
        world->EnsureSteadyBattle();
        world->Frame();
    }
    BattleBench::FinishDrawing();
    return world;
}

// The game's whole frame at that moment: the effects' spawns, the simulation, the view, the
// HUD, the canvas and the draw.
void BM_RealHeaviestFrame(benchmark::State& state) {
    RealHeavyBattle* w = World(state);
    if (!w) return;
    RealHeavyBattle& world = *w;
    BattleBench::TimeSteadyBattleFrames(state, world);
    state.counters["draws"] = Engine::Renderer::lastDrawCalls();
    state.counters["entries"] = double(Engine::CanvasRenderList::Build().size());
}

// The render phase of that frame alone: canvas update, draw list, meshes, batching and the draw.
void BM_RealHeaviestFrameRenderPhase(benchmark::State& state) {
    if (!World(state)) return;
    long long allocations = 0;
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
    state.counters["draws"] = Engine::Renderer::lastDrawCalls();
}

struct Captured {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    bool clipped = false;
    SDL_Rect clip{};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

// The frame's quads in screen space, one entry per mesh batch, as the engine would draw them.
std::vector<Captured> Capture() {
    std::vector<Captured> quads;
    const float h = float(Engine::Screen::height());
    for (const Engine::CanvasDrawEntry& e : Engine::CanvasRenderList::Build()) {
        Engine::Graphic* g = e.graphic.get();
        if (!g || !g->isActiveAndEnabled() || e.alpha <= 0.f) continue;
        const Engine::Color tint = g->material()->color() * g->currentTint();
        const bool additive = g->material()->blendMode() == Engine::BlendMode::Additive;
        SDL_Rect clip{};
        if (e.clipped) {
            const int x0 = int(std::floor(e.clip.xMin())), x1 = int(std::ceil(e.clip.xMax()));
            const int y0 = int(std::floor(h - e.clip.yMax())), y1 = int(std::ceil(h - e.clip.yMin()));
            if (x1 <= x0 || y1 <= y0) continue;
            clip = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
        }
        for (const Engine::MeshBatch& b : g->GetMesh()) {
            if (b.mesh.vertices.empty() || b.mesh.indices.empty()) continue;
            Captured q{b.texture ? b.texture->Native(Engine::Renderer::sdlRenderer(), Engine::Renderer::generation())
                                 : nullptr,
                       additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND, e.clipped, clip, {}, b.mesh.indices};
            for (const Engine::UIVertex& v : b.mesh.vertices) {
                const Engine::Vector3 p = e.localToScreen.MultiplyPoint3x4(v.position);
                Engine::Color c = v.color * tint;
                c.a *= e.alpha;
                const Engine::Color32 c32 = c.ToColor32();
                q.vertices.push_back({{p.x, h - p.y}, {c32.r, c32.g, c32.b, c32.a}, {v.uv.x, 1.f - v.uv.y}});
            }
            quads.push_back(std::move(q));
        }
    }
    return quads;
}

// What the engine does at a frame's end: a window presents, an offscreen frame flushes to the driver.
void PresentLikeTheEngine(SDL_Renderer* r) {
    if (Engine::Renderer::window()) {
        SDL_RenderPresent(r);
        return;
    }
    SDL_RenderFlush(r);
    static auto glFlush = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
    if (glFlush && Engine::Renderer::isAccelerated()) glFlush();
}

// A bare SDL loop drawing the same quads: the engine's batches merged wherever texture, blend
// and clip agree in a row (what a hand-written loop over this scene would do), one call each.
void BM_RealHeaviestFrameBareSdl(benchmark::State& state) {
    if (!World(state)) return;
    Engine::Canvas::ForceUpdateCanvases();
    std::vector<Captured> runs;
    long long quadCount = 0;
    for (Captured& q : Capture()) {
        quadCount += static_cast<long long>(q.indices.size() / 6);
        Captured* last = runs.empty() ? nullptr : &runs.back();
        const bool same = last && last->texture == q.texture && last->blend == q.blend && last->clipped == q.clipped &&
                          (!q.clipped || SDL_RectEquals(&last->clip, &q.clip));
        if (!same) {
            runs.push_back(std::move(q));
            continue;
        }
        const int base = int(last->vertices.size());
        last->vertices.insert(last->vertices.end(), q.vertices.begin(), q.vertices.end());
        for (int i : q.indices) last->indices.push_back(base + i);
    }
    SDL_Renderer* r = Engine::Renderer::sdlRenderer();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Captured& q : runs) {
            SDL_RenderSetClipRect(r, q.clipped ? &q.clip : nullptr);
            if (q.texture) SDL_SetTextureBlendMode(q.texture, q.blend);
            else SDL_SetRenderDrawBlendMode(r, q.blend);
            SDL_RenderGeometry(r, q.texture, q.vertices.data(), int(q.vertices.size()), q.indices.data(),
                               int(q.indices.size()));
        }
        SDL_RenderSetClipRect(r, nullptr);
        PresentLikeTheEngine(r);
        BattleBench::FinishDrawing();
    }
    state.counters["quads"] = double(quadCount);
    state.counters["draws"] = double(runs.size());
}

BENCHMARK(BM_RealHeaviestFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_RealHeaviestFrameRenderPhase)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_RealHeaviestFrameBareSdl)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

}  // namespace
