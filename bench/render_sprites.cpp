// The 2,000-sprite frame through the engine on the accelerated offscreen renderer, against bare
// SDL loops drawing the same quads with the same renderer, and the heap allocations per frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/anim_allocations.h"
#include "bench/sprite_field.h"
#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Screen.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasRenderList.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace {

using namespace Engine;

constexpr int kSprites = 2000;

// 2,000 rotated, translucent 48x48 sprites over one texture on a 1080x1920 frame.
bool BuildScene(benchmark::State& state) {
    Application::Shutdown();
    if (!Renderer::Open(RenderBackend::Offscreen, 1080, 1920)) {
        state.SkipWithError("no offscreen renderer");
        return false;
    }
    state.SetLabel(Renderer::rendererName());
    RenderBench::Scatter scatter;
    RenderBench::BuildSpriteField(kSprites, scatter);
    Canvas::ForceUpdateCanvases();
    return true;
}

void TearDown() {
    Renderer::Close();
    Application::Shutdown();
}

// Waits until the frame is rasterised: a one-pixel read, the same in every loop.
void Finish() {
    uint8_t px[4];
    SDL_Rect r{0, 0, 1, 1};
    SDL_RenderReadPixels(Renderer::sdlRenderer(), &r, SDL_PIXELFORMAT_RGBA32, px, 4);
    benchmark::DoNotOptimize(px);
}

// Runs the loop body, counting the heap allocations of the timed frames.
template <typename Frame>
void Measure(benchmark::State& state, Frame frame) {
    for (int i = 0; i < 3; ++i) frame();  // uploads and buffers reach their steady size
    Finish();
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = AnimBench::allocations.load();
        frame();
        allocations += AnimBench::allocations.load() - before;
        Finish();
    }
    state.counters["allocs/frame"] = benchmark::Counter(double(allocations) / double(state.iterations()));
}

// The engine's render phase: canvas update, draw list, meshes, batching and the draw.
void BM_EngineSpriteFrame(benchmark::State& state) {
    if (!BuildScene(state)) return;
    Measure(state, [] {
        Canvas::ForceUpdateCanvases();
        // The same picture again would not be drawn; this measures the drawing of it.
        Renderer::RedrawNextFrame();
        Renderer::RenderFrame();
    });
    state.counters["draws"] = Renderer::lastDrawCalls();
    TearDown();
}

// The same frame on SDL's software renderer, for scale.
void BM_EngineSpriteFrameSoftware(benchmark::State& state) {
    Renderer::allowAccelerated = false;
    if (BuildScene(state))
        Measure(state, [] {
            Canvas::ForceUpdateCanvases();
            Renderer::RedrawNextFrame();
            Renderer::RenderFrame();
        });
    Renderer::allowAccelerated = true;
    TearDown();
}

// The renderer's own share: a prepared draw list turned into batches and drawn.
void BM_EngineDrawListOnly(benchmark::State& state) {
    if (!BuildScene(state)) return;
    const std::vector<CanvasDrawEntry> entries = CanvasRenderList::Build();
    SDL_Renderer* r = Renderer::sdlRenderer();
    Measure(state, [&] {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        Renderer::DrawEntries(entries);
        SDL_RenderFlush(r);
    });
    state.counters["draws"] = Renderer::lastDrawCalls();
    TearDown();
}

struct Captured {
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

// The same quads, captured once from the canvas in screen space.
std::vector<Captured> Capture() {
    std::vector<Captured> quads;
    const float h = float(Screen::height());
    for (const CanvasDrawEntry& e : CanvasRenderList::Build()) {
        const Color tint = e.graphic->material()->color() * e.graphic->currentTint();
        for (const MeshBatch& b : e.graphic->GetMesh()) {
            Captured q{b.texture ? b.texture->Native(Renderer::sdlRenderer(), Renderer::generation()) : nullptr, {}, b.mesh.indices};
            for (const UIVertex& v : b.mesh.vertices) {
                Vector3 p = e.localToScreen.MultiplyPoint3x4(v.position);
                Color32 c = (v.color * tint).ToColor32();
                q.vertices.push_back({{p.x, h - p.y}, {c.r, c.g, c.b, c.a}, {v.uv.x, 1.f - v.uv.y}});
            }
            quads.push_back(std::move(q));
        }
    }
    return quads;
}

// A hand-written SDL loop at its best: every quad in one prepared SDL_RenderGeometry call.
void BM_BareSdlOneCall(benchmark::State& state) {
    if (!BuildScene(state)) return;
    std::vector<Captured> quads = Capture();
    Captured all{quads.front().texture, {}, {}};
    for (const Captured& q : quads) {
        const int base = int(all.vertices.size());
        all.vertices.insert(all.vertices.end(), q.vertices.begin(), q.vertices.end());
        for (int i : q.indices) all.indices.push_back(base + i);
    }
    SDL_Renderer* r = Renderer::sdlRenderer();
    SDL_SetTextureBlendMode(all.texture, SDL_BLENDMODE_BLEND);
    Measure(state, [&] {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderGeometry(r, all.texture, all.vertices.data(), int(all.vertices.size()), all.indices.data(),
                           int(all.indices.size()));
        SDL_RenderFlush(r);
    });
    TearDown();
}

// The naive hand-written loop: one SDL_RenderGeometry call per quad.
void BM_BareSdlPerQuad(benchmark::State& state) {
    if (!BuildScene(state)) return;
    std::vector<Captured> quads = Capture();
    SDL_Renderer* r = Renderer::sdlRenderer();
    Measure(state, [&] {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Captured& q : quads)
            SDL_RenderGeometry(r, q.texture, q.vertices.data(), int(q.vertices.size()), q.indices.data(),
                               int(q.indices.size()));
        SDL_RenderFlush(r);
    });
    TearDown();
}

// Each loop gets its own fresh scene; medians over repetitions, wall time since the GPU works apart.
BENCHMARK(BM_EngineSpriteFrame)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_EngineDrawListOnly)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_BareSdlOneCall)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_EngineSpriteFrameSoftware)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_BareSdlPerQuad)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true)->UseRealTime();

}  // namespace
