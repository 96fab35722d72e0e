// The real game's resident memory, as a player's launch has it: the executable's own session (its
// scenes from their documents, every manager and service, autoplay at the frame rate), offscreen
// or in a window, from a fresh data folder (first launch) or one a first launch left (later
// launch). Each run is a process of its own, so one run's caches and driver state don't count in
// the next. Reported: the resident size at the first GamePlay frame, at the end and its highest,
// the growth over the whole run and over its second half (flat means near zero there), and the
// textures the renderer holds a copy of at the end.
//
// QUILLFEN_MEMORY_SECONDS sets the wall seconds watched after the first GamePlay frame (default
// 120). The window runs need a display (DISPLAY, e.g. Xvfb); without one they are skipped.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>
#include <system_error>

#include "app/Session.h"
#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Texture2D.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace {

namespace fs = std::filesystem;

enum Mode { kOffscreen = 1, kWindow = 2 };
enum Launch { kFirst = 0, kLater = 1 };

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double WatchedSeconds() {
    const char* text = std::getenv("QUILLFEN_MEMORY_SECONDS");
    const double seconds = text ? std::atof(text) : 0.0;
    return seconds > 0 ? seconds : 120.0;
}

struct Figures {
    double start = 0, mid = 0, end = 0, peak = 0;
    double residentTextures = 0, residentTextureMegabytes = 0;
    double watchedSeconds = 0;
    int exitCode = 0;
};

// Plays one launch in this process: the session runs as the executable's does, and the resident
// size is read once a second from the first GamePlay frame on.
Figures Play(Mode mode, const fs::path& data, double watch) {
    App::Options options;
    options.autoplay = true;
    options.dataDir = data;
    options.cloudDir = data / "cloud";
    if (mode == kOffscreen) {
        options.headless = true;
        options.screenshot = data / "last-frame.png";
    }
    Engine::Debug::SetConsoleEnabled(false);
    Figures figures;
    App::Session session(options);
    if (!session.Open()) {
        figures.exitCode = 1;
        return figures;
    }
    std::atomic<bool> stop{false};
    const App::Signals signals{&stop, nullptr};
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> started;
    Clock::time_point nextSample;
    const auto limit = Clock::now() + std::chrono::seconds(120) + std::chrono::duration_cast<Clock::duration>(
                                                                       std::chrono::duration<double>(watch));
    while (session.Step(signals)) {
        const auto now = Clock::now();
        if (!started) {
            if (Engine::SceneManager::activeSceneName() != "GamePlay") {
                if (now > limit) break;
                continue;
            }
            started = now;
            nextSample = now;
            figures.start = ResidentMegabytes();
        }
        if (now < nextSample) continue;
        nextSample += std::chrono::seconds(1);
        const double resident = ResidentMegabytes();
        const double elapsed = std::chrono::duration<double>(now - *started).count();
        figures.peak = std::max(figures.peak, resident);
        if (elapsed <= watch / 2) figures.mid = resident;
        figures.end = resident;
        if (elapsed >= watch) break;
    }
    figures.watchedSeconds = started ? std::chrono::duration<double>(Clock::now() - *started).count() : 0;
    figures.residentTextures = Engine::Texture2D::residentCount();
    figures.residentTextureMegabytes = double(Engine::Texture2D::residentPixels()) * 4.0 / (1024.0 * 1024.0);
    figures.exitCode = session.Close();
    if (!started) figures.exitCode = 3;
    return figures;
}

// Runs Play in a child process and reads its figures back.
bool PlayInChild(Mode mode, const fs::path& data, double watch, Figures& figures) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(pipeEnds[0]);
        // The game's own lines would bury the table.
        if (FILE* quiet = std::fopen("/dev/null", "w")) {
            dup2(fileno(quiet), STDOUT_FILENO);
            dup2(fileno(quiet), STDERR_FILENO);
        }
        Figures played = Play(mode, data, watch);
        const ssize_t written = write(pipeEnds[1], &played, sizeof played);
        _exit(written == ssize_t(sizeof played) ? 0 : 4);
    }
    close(pipeEnds[1]);
    const ssize_t got = read(pipeEnds[0], &figures, sizeof figures);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return got == ssize_t(sizeof figures) && WIFEXITED(status) && WEXITSTATUS(status) == 0 && figures.exitCode == 0;
}

void BM_RealGameResidentMemory(benchmark::State& state) {
    const auto mode = static_cast<Mode>(state.range(0));
    const auto launch = static_cast<Launch>(state.range(1));
    if (mode == kWindow && !std::getenv("DISPLAY")) {
        state.SkipWithError("the window runs need a display (DISPLAY, e.g. Xvfb)");
        return;
    }
    if (mode == kWindow) setenv("SDL_VIDEODRIVER", "x11", 1);
    else unsetenv("DISPLAY");
    const double watch = WatchedSeconds();
    const fs::path data = fs::current_path() / ("quillfen-bench-memory-" + std::to_string(::getpid()));
    Figures figures;
    for (auto _ : state) {
        std::error_code ignored;
        fs::remove_all(data, ignored);
        // A later launch finds what a first one left: the art's disk cache, the save, the list of
        // art shown first.
        Figures first;
        if (launch == kLater && !PlayInChild(mode, data, 20, first)) {
            state.SkipWithError("the first launch before the measured one failed");
            break;
        }
        const auto began = std::chrono::steady_clock::now();
        if (!PlayInChild(mode, data, watch, figures)) {
            state.SkipWithError("the game did not reach GamePlay or did not close cleanly");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    }
    std::error_code ignored;
    fs::remove_all(data, ignored);
    state.counters["rss_start_mb"] = figures.start;
    state.counters["rss_mid_mb"] = figures.mid;
    state.counters["rss_end_mb"] = figures.end;
    state.counters["rss_peak_mb"] = figures.peak;
    state.counters["rss_growth_mb"] = figures.end - figures.start;
    state.counters["rss_late_growth_mb"] = figures.end - figures.mid;
    state.counters["watched_s"] = figures.watchedSeconds;
    state.counters["renderer_textures"] = figures.residentTextures;
    state.counters["renderer_texture_mb"] = figures.residentTextureMegabytes;
}

// Arguments: offscreen (1) or window (2); first (0) or later (1) launch.
BENCHMARK(BM_RealGameResidentMemory)
    ->ArgNames({"mode", "later"})
    ->Args({kOffscreen, kFirst})
    ->Args({kOffscreen, kLater})
    ->Args({kWindow, kFirst})
    ->Args({kWindow, kLater})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// Offscreen frames whose texts change every frame, as a headless run's HUD timer and money do: the
// time per drawn frame and how much the process grows over a long run (it must not). Registered
// after the real game's runs: those fork, and a child must not inherit this one's GL context.
using namespace Engine;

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
