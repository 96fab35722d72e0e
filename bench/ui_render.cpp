// Frame cost of the canvas renderer against a bare SDL loop drawing the same quads; both wait
// for the driver to finish each frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Screen.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasRenderList.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "bench/sprite_field.h"

namespace {

using namespace Engine;

constexpr int kSprites = 2000;
constexpr int kTexts = 50;

// Waits until the frame is rasterised: a one-pixel read, the same on both sides.
void Finish() {
    uint8_t px[4];
    SDL_Rect r{0, 0, 1, 1};
    SDL_RenderReadPixels(Renderer::sdlRenderer(), &r, SDL_PIXELFORMAT_RGBA32, px, 4);
    benchmark::DoNotOptimize(px);
}

RectTransform* MakeRect(const char* name, Transform* parent, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    rt->SetSizeDelta(size);
    return rt;
}

// 2,000 rotated sprites over one texture and 50 outlined texts, on a 1080x1920 offscreen surface.
void BuildScene() {
    Application::Shutdown();
    Renderer::Open(RenderBackend::Offscreen, 1080, 1920);
    RenderBench::Scatter scatter;
    GameObject* canvasGo = RenderBench::BuildSpriteField(kSprites, scatter);
    for (int i = 0; i < kTexts; ++i) {
        RectTransform* rt = MakeRect("Label", canvasGo->transform(), {300.f, 60.f});
        rt->SetAnchoredPosition({(scatter.Next() - 0.5f) * 700.f, (scatter.Next() - 0.5f) * 1700.f});
        auto* text = rt->gameObject()->AddComponent<Text>();
        text->SetText("<color=#FFD114FF>+</color>" + std::to_string(1000 + i * 37) + "a");
        text->fontSize = 40.f;
        text->bold = true;
        text->SetOutlineWidth(0.5f);
    }
    Canvas::ForceUpdateCanvases();
}

void BM_CanvasFrame(benchmark::State& state) {
    BuildScene();
    for (auto _ : state) {
        Canvas::ForceUpdateCanvases();
        // The same picture again would not be drawn; this measures the drawing of it.
        Renderer::RedrawNextFrame();
        Renderer::RenderFrame();
        Finish();
    }
    state.counters["quads"] = double(kSprites + kTexts * 18);
    Renderer::Close();
    Application::Shutdown();
}

// The engine's own share of a frame: layout, the draw list and the meshes, without rasterising.
void BM_CanvasPrepare(benchmark::State& state) {
    BuildScene();
    for (auto _ : state) {
        Canvas::ForceUpdateCanvases();
        size_t vertices = 0;
        for (const CanvasDrawEntry& e : CanvasRenderList::Build())
            for (const MeshBatch& b : e.graphic->GetMesh()) vertices += b.mesh.vertices.size();
        benchmark::DoNotOptimize(vertices);
    }
    Renderer::Close();
    Application::Shutdown();
}

// The same geometry, captured once from the canvas, replayed with nothing but SDL calls.
void BM_BareSdlFrame(benchmark::State& state) {
    BuildScene();
    struct Draw {
        SDL_Texture* texture;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Draw> draws;
    const float h = float(Screen::height());
    for (const CanvasDrawEntry& e : CanvasRenderList::Build())
        for (const MeshBatch& b : e.graphic->GetMesh()) {
            Draw d{b.texture ? b.texture->Native(Renderer::sdlRenderer(), Renderer::generation()) : nullptr, {}, b.mesh.indices};
            for (const UIVertex& v : b.mesh.vertices) {
                Vector3 p = e.localToScreen.MultiplyPoint3x4(v.position);
                d.vertices.push_back({{p.x, h - p.y},
                                      {uint8_t(v.color.r * 255), uint8_t(v.color.g * 255), uint8_t(v.color.b * 255),
                                       uint8_t(v.color.a * 255)},
                                      {v.uv.x, 1.f - v.uv.y}});
            }
            draws.push_back(std::move(d));
        }
    SDL_Renderer* r = Renderer::sdlRenderer();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Draw& d : draws)
            SDL_RenderGeometry(r, d.texture, d.vertices.data(), int(d.vertices.size()), d.indices.data(),
                               int(d.indices.size()));
        // Handed to the driver as the engine's offscreen frame is, then waited for.
        SDL_RenderFlush(r);
        Finish();
    }
    state.counters["draws"] = double(draws.size());
    Renderer::Close();
    Application::Shutdown();
}

BENCHMARK(BM_CanvasFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_CanvasPrepare)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

}  // namespace
