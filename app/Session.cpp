#include "app/Session.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "engine/Core/Application.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/Random.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "game/Scenes/GameRegistration.h"
#include "platform/DataFolder.h"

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

// A window the frame loop presents into. Input and pause notices come from its events.
class Window {
public:
    bool Open(int width, int height) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        // Portrait phone layout, scaled down to fit a desktop screen.
        SDL_DisplayMode mode;
        int w = width, h = height;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0 && h > mode.h * 9 / 10) {
            double scale = mode.h * 0.9 / h;
            w = static_cast<int>(w * scale);
            h = static_cast<int>(h * scale);
        }
        window_ = SDL_CreateWindow("Quillfen", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) return false;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        return renderer_ != nullptr;
    }
    ~Window() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // False once the window was closed.
    bool Pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) return false;
            if (e.type == SDL_WINDOWEVENT) {
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED: Engine::Application::SetPaused(true); break;
                    case SDL_WINDOWEVENT_RESTORED: Engine::Application::SetPaused(false); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: Engine::Application::SetFocused(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: Engine::Application::SetFocused(false); break;
                    default: break;
                }
            }
        }
        return true;
    }
    void Present() {
        SDL_SetRenderDrawColor(renderer_, 24, 28, 36, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderPresent(renderer_);
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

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
    Quillfen::RegisterGame(settings);

    std::unique_ptr<Window> window;
    if (!headless) {
        window = std::make_unique<Window>();
        if (!window->Open(options.windowWidth, options.windowHeight)) {
            std::fprintf(stderr, "quillfen: can't open a window (%s)\n", SDL_GetError());
            return 1;
        }
    }

    Engine::Application::Boot(Quillfen::FirstSceneName());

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
        if (window && !window->Pump()) break;
        if (paused || Engine::Application::isPaused()) {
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
        if (window) window->Present();

        const double gameSeconds = Engine::Time::unscaledTime;
        if (headless && gameSeconds + 1e-9 >= nextProgress) {
            std::string line = "quillfen: t=" + FormatSeconds(nextProgress) + "s frame " +
                               std::to_string(Engine::Time::frameCount) + " scene " +
                               Engine::SceneManager::activeSceneName();
            std::string game = Quillfen::DescribeProgress();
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
    std::string game = Quillfen::DescribeSummary();
    if (!game.empty()) PrintLine("quillfen: " + game);
    Engine::Application::Shutdown();
    Engine::PlayerPrefs::Save();
    Engine::Clock::SetCurrent(nullptr);
    return 0;
}

}  // namespace App
