// A screen of 40 wrapped texts in nested layout groups: what the engine's own work costs per
// frame when nothing changed, when one text changed, and how much a steady frame allocates.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/anim_allocations.h"
#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Screen.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasRenderList.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace {

using namespace Engine;

constexpr int kCards = 8;
constexpr int kBodyLines = 4;  // plus one title: 40 texts

RectTransform* MakeRect(const std::string& name, Transform* parent) {
    return static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
}

Text* MakeText(const std::string& name, Transform* parent, const std::string& s, float size) {
    auto* t = MakeRect(name, parent)->gameObject()->AddComponent<Text>();
    t->SetText(s);
    t->fontSize = size;
    return t;
}

// A vertical list of cards as wide as the screen; each card a vertical group of a header row (icon and
// title in a horizontal group) and wrapped body texts, fitted to its content.
std::vector<Text*> BuildScreen() {
    Application::Shutdown();
    Renderer::Close();
    Screen::SetResolution(1080, 1920);
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<CanvasScaler>();
    canvasGo->AddComponent<GraphicRaycaster>();
    // The content of a scroll view: as wide as the screen, as tall as its cards.
    RectTransform* screen = MakeRect("Screen", canvasGo->transform());
    screen->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    screen->SetPivot({0.5f, 1.f});
    screen->SetSizeDelta({0.f, 0.f});
    screen->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* list = screen->gameObject()->AddComponent<VerticalLayoutGroup>();
    list->padding = {40, 40, 60, 60};
    list->spacing = 20.f;
    list->childForceExpandHeight = false;
    std::vector<Text*> texts;
    for (int c = 0; c < kCards; ++c) {
        RectTransform* card = MakeRect("Card " + std::to_string(c), screen);
        card->gameObject()->AddComponent<Image>()->SetColor({0.15f, 0.2f, 0.35f, 1.f});
        auto* cardGroup = card->gameObject()->AddComponent<VerticalLayoutGroup>();
        cardGroup->padding = {16, 16, 12, 12};
        cardGroup->spacing = 4.f;
        cardGroup->childForceExpandHeight = false;
        RectTransform* header = MakeRect("Header", card);
        auto* row = header->gameObject()->AddComponent<HorizontalLayoutGroup>();
        row->spacing = 12.f;
        row->childForceExpandWidth = false;
        row->childForceExpandHeight = false;
        auto* icon = MakeRect("Icon", header)->gameObject()->AddComponent<Image>();
        icon->SetColor({1.f, 0.8f, 0.2f, 1.f});
        texts.push_back(MakeText("Title", header, "Upgrade " + std::to_string(c + 1) + ": <color=#FFD114FF>Level 12</color>", 30.f));
        for (int l = 0; l < kBodyLines; ++l)
            texts.push_back(MakeText("Body " + std::to_string(l), card,
                                     "Raises the damage of every shot by 4% and the fire rate by 2%; costs " +
                                         std::to_string(1200 + 37 * (c * kBodyLines + l)) + " coins at this level.",
                                     22.f));
    }
    return texts;
}

// The engine's share of a frame without rasterising: the frame's phases (layout checks, pointer
// dispatch) and the draw list with every graphic's mesh, as the renderer reads them.
size_t EngineFrame() {
    Application::RunFrame(1.0 / 60);
    Canvas::ForceUpdateCanvases();
    size_t vertices = 0;
    for (const CanvasDrawEntry& e : CanvasRenderList::Build())
        for (const MeshBatch& b : e.graphic->GetMesh()) vertices += b.mesh.vertices.size();
    return vertices;
}

void Finish(benchmark::State& state, long long allocsBefore, long long rebuildsBefore) {
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = double(AnimBench::allocations.load() - allocsBefore) / n;
    state.counters["layout_rebuilds_per_frame"] = double(LayoutRebuilder::rebuildCount() - rebuildsBefore) / n;
    Application::Shutdown();
}

void BM_TextScreenUnchanged(benchmark::State& state) {
    BuildScreen();
    for (int i = 0; i < 3; ++i) EngineFrame();
    long long allocs = AnimBench::allocations.load(), rebuilds = LayoutRebuilder::rebuildCount();
    for (auto _ : state) benchmark::DoNotOptimize(EngineFrame());
    Finish(state, allocs, rebuilds);
}

void BM_TextScreenOneTextChanged(benchmark::State& state) {
    std::vector<Text*> texts = BuildScreen();
    for (int i = 0; i < 3; ++i) EngineFrame();
    const std::string a = texts[13]->text(), b = a + " Now with a longer tail that wraps onto one more line.";
    long long allocs = AnimBench::allocations.load(), rebuilds = LayoutRebuilder::rebuildCount();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        texts[13]->SetText(flip ? b : a);
        benchmark::DoNotOptimize(EngineFrame());
    }
    Finish(state, allocs, rebuilds);
}

// Wrapping one long text (536 characters) into a narrow box, from a changed text each time.
void BM_WrapLongText(benchmark::State& state) {
    BuildScreen();
    Text* t = MakeText("Long", GameObject::Find("Canvas")->transform(), "", 30.f);
    t->rectTransform()->SetSizeDelta({400.f, 2000.f});
    std::string base;
    while (base.size() < 535) base += "Every shot lands harder and every drone flies faster. ";
    base.resize(535);
    const std::string texts[2] = {base + "!", base + "?"};
    int i = 0;
    for (auto _ : state) {
        t->SetText(texts[i ^= 1]);
        benchmark::DoNotOptimize(t->lineCount());
    }
    Application::Shutdown();
}

BENCHMARK(BM_TextScreenUnchanged)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TextScreenOneTextChanged)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WrapLongText)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
