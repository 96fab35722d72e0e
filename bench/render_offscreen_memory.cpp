// Offscreen frames whose texts change every frame, as a headless run's HUD timer and money do:
// the time per drawn frame and how much the process grows over a long run (it must not).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/Renderer.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace {

using namespace Engine;

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

std::vector<Text*> BuildScene() {
    Application::Shutdown();
    Renderer::Open(RenderBackend::Offscreen, 720, 1280);
    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<CanvasScaler>();
    auto* backdrop = GameObject::CreateWith<RectTransform>("Backdrop", canvasGo->transform());
    auto* rect = static_cast<RectTransform*>(backdrop->transform());
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    backdrop->AddComponent<Image>()->SetColor({0.3f, 0.6f, 0.9f, 1});
    std::vector<Text*> texts;
    for (int i = 0; i < 6; ++i) {
        auto* go = GameObject::CreateWith<RectTransform>("Label", canvasGo->transform());
        auto* r = static_cast<RectTransform*>(go->transform());
        r->SetSizeDelta({500, 80});
        r->SetAnchoredPosition({0, 400.f - 150.f * static_cast<float>(i)});
        auto* text = go->AddComponent<Text>();
        text->fontSize = 48;
        texts.push_back(text);
    }
    return texts;
}

void BM_OffscreenFramesWithChangingTexts(benchmark::State& state) {
    std::vector<Text*> texts = BuildScene();
    int frame = 0;
    const auto step = [&] {
        ++frame;
        for (size_t i = 0; i < texts.size(); ++i) texts[i]->SetText(std::to_string(frame * 7 + static_cast<int>(i)) + ".5s");
        Application::RunFrame(1.0 / 60);
        Renderer::RenderFrame();
    };
    for (int i = 0; i < 600; ++i) step();  // caches and the driver's pools settle
    const double before = ResidentMegabytes();
    for (auto _ : state) step();
    state.counters["resident_growth_mb"] = ResidentMegabytes() - before;
    Application::Shutdown();
    Renderer::Close();
}

// Long enough that a driver keeping every frame's texture copies shows it clearly. The software
// GL driver's own pools fill over the first repetitions (about 115 MB); the last one is the
// steady state, which must stay near zero.
BENCHMARK(BM_OffscreenFramesWithChangingTexts)->Unit(benchmark::kMicrosecond)->Iterations(3000)->Repetitions(3);

}  // namespace
