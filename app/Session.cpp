#include "app/Session.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "engine/Audio/AudioDevice.h"
#include "engine/Core/Application.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/Random.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Screen.h"
#include "app/Autoplay.h"
#include "app/DevTools.h"
#include "game/AdsKit/AdsKitSetup.h"
#include "game/Scenes/GameRegistration.h"
#include "platform/DataFolder.h"
#include "platform/UrlOpener.h"

namespace App {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kProgressEverySeconds = 10.0;

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

std::string FormatSeconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", s);
    return buf;
}

void PrintLine(const std::string& line) {
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
}

// The window keeps the phone's portrait shape, scaled down to fit the desktop.
void FitToDesktop(int& width, int& height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0 && height > mode.h * 9 / 10) {
        const double scale = mode.h * 0.9 / height;
        width = std::max(1, static_cast<int>(width * scale));
        height = std::max(1, static_cast<int>(height * scale));
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

int RunSession(const Options& options, const Signals& signals) {
    const bool headless = options.headless || !HasDisplay();
    if (headless) PrintLine(options.headless ? "quillfen: running headless" : "quillfen: no display found, running headless");

    std::filesystem::path dataDir = options.dataDir ? *options.dataDir : Platform::DefaultDataFolder();
    if (!Platform::EnsureFolder(dataDir)) {
        std::fprintf(stderr, "quillfen: can't use the data folder %s\n", dataDir.string().c_str());
        return 1;
    }
    Engine::Application::persistentDataPath = dataDir;
    Engine::Application::isHeadless = headless;
    Engine::Application::internetReachable = !options.offline;
    Engine::PlayerPrefs::Open(dataDir);

    std::shared_ptr<Engine::VirtualClock> virtualClock;
    if (options.fast) {
        virtualClock = std::make_shared<Engine::VirtualClock>();
        virtualClock->SetUtcTicks(Engine::SystemClock().UtcNowTicks());
        virtualClock->SetLocalUtcOffsetMinutes(Engine::SystemClock().LocalUtcOffsetMinutes());
        Engine::Clock::SetCurrent(virtualClock);
    }
    if (options.seed) Engine::Random::InitState(*options.seed);

    Quillfen::GameSettings settings;
    settings.autoplay = options.autoplay;
    settings.cloudDir = options.cloudDir;
    settings.connectivityUrl = options.connectivityUrl;
    // Only a run that shows frames needs the art's pixels ahead of time; a fast run's splash must
    // not wait on the wall clock, or its game time would depend on the machine.
    settings.drawArtAhead = (!headless || options.screenshot.has_value()) && !options.fast;
    // Nobody is at a headless run's desktop: links it would open (the store page) are logged.
    if (headless) Platform::UrlOpener::SetCurrent(std::make_shared<Platform::LoggingUrlOpener>());
    Quillfen::RegisterGame(settings);

    int windowWidth = options.windowWidth, windowHeight = options.windowHeight;
    if (!headless) FitToDesktop(windowWidth, windowHeight);
    const Engine::RenderBackend backend = !headless           ? Engine::RenderBackend::Window
                                          : options.screenshot ? Engine::RenderBackend::Offscreen
                                                               : Engine::RenderBackend::None;
    if (!Engine::Renderer::Open(backend, windowWidth, windowHeight)) {
        std::fprintf(stderr, "quillfen: can't open the %s (%s)\n", headless ? "offscreen renderer" : "window",
                     SDL_GetError());
        return 1;
    }

    // A phone's density: the portrait width stands for about 411 dp, as on most phones.
    Engine::Screen::SetDpi(static_cast<float>(options.windowWidth) * 160.f / 411.f);

    // Every run that renders a picture is heard too (SDL_AUDIODRIVER=disk records it); --headless
    // without a screenshot stays silent.
    if (backend != Engine::RenderBackend::None && !Engine::AudioDevice::Open())
        std::fprintf(stderr, "quillfen: no sound device (%s)\n", SDL_GetError());

    Engine::Application::Boot(Quillfen::FirstSceneName());
    if (options.autoplay)
        AttachAutoplay();
    else
        AttachBattleTally();
    AttachDevTools(options.devCheckpoints, options.devConsole, !headless);
    if (options.showAd) RequestDemoAd(*options.showAd);

    const auto wallStart = std::chrono::steady_clock::now();
    auto lastFrame = wallStart;
    double nextProgress = kProgressEverySeconds;
    bool paused = false;
    while (!signals.stop->load() && !Engine::Application::quitRequested()) {
        int request = signals.pauseRequest->exchange(-1);
        if (request != -1 && (request == 1) != paused) {
            paused = request == 1;
            Engine::Application::SetPaused(paused);
            PrintLine(paused ? "quillfen: paused" : "quillfen: resumed");
        }
        const Engine::InputNotices notices = Engine::Input::PumpEvents();
        if (notices.quit) break;
        for (int key : notices.keysPressed) OnDevToolsKey(key);
        if (notices.paused && !paused) {
            paused = true;
            Engine::Application::SetPaused(true);
        } else if (notices.resumed && paused) {
            paused = false;
            Engine::Application::SetPaused(false);
        }
        if (notices.focusLost) Engine::Application::SetFocused(false);
        if (notices.focusGained) Engine::Application::SetFocused(true);
        if (paused) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            lastFrame = std::chrono::steady_clock::now();
            continue;
        }
        double dt = kFrameSeconds;
        if (options.fast) {
            virtualClock->AdvanceSeconds(dt);
        } else {
            auto due = lastFrame + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                       std::chrono::duration<double>(kFrameSeconds));
            std::this_thread::sleep_until(due);
            auto now = std::chrono::steady_clock::now();
            dt = std::min(0.25, std::chrono::duration<double>(now - lastFrame).count());
            lastFrame = now;
        }
        Engine::Application::RunFrame(dt);

        const double gameSeconds = Engine::Time::unscaledTime;
        if (headless && gameSeconds + 1e-9 >= nextProgress) {
            std::string line = "quillfen: t=" + FormatSeconds(nextProgress) + "s frame " +
                               std::to_string(Engine::Time::frameCount) + " scene " +
                               Engine::SceneManager::activeSceneName();
            const std::string game = AutoplayProgressLine();
            if (!game.empty()) line += " | " + game;
            PrintLine(line);
            nextProgress += kProgressEverySeconds;
        }
        if (options.frames && Engine::Time::frameCount >= *options.frames) break;
        if (options.seconds && gameSeconds + 1e-9 >= *options.seconds) break;
    }

    // Leaving saves the way the game does on quit.
    Engine::Application::Quit();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    char summary[160];
    std::snprintf(summary, sizeof summary, "quillfen: summary: %lld frames, %.1f s of game time, %.1f s of wall time",
                  static_cast<long long>(Engine::Time::frameCount), Engine::Time::unscaledTime, wall);
    PrintLine(summary);
    const std::string game = AutoplaySummaryLine();
    if (!game.empty()) PrintLine("quillfen: " + game);
    int exitCode = 0;
    if (options.screenshot &&
        !Engine::Renderer::SaveOffscreenScreenshot(options.screenshot->string(), options.windowWidth, options.windowHeight)) {
        std::fprintf(stderr, "quillfen: can't write the screenshot %s\n", options.screenshot->string().c_str());
        exitCode = 1;
    }
    Engine::Application::Shutdown();
    DetachDevTools();
    Engine::Renderer::Close();
    Engine::PlayerPrefs::Save();
    Engine::Clock::SetCurrent(nullptr);
    return exitCode;
}

}  // namespace App
