/*
 * Runs the game from start to exit: Open prepares the data folder, clock, settings, renderer and
 * sound and boots the first scene, Step runs one frame at a time, and Close reports and shuts
 * down. The clock and seed are set before the game is registered and booted, because both could
 * already use them. A fast run moves time by a fixed step without waiting, while a normal run
 * follows the wall clock. RunSession makes the three calls in order.
 */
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
#include "platform/TimedWorker.h"
#include "platform/UrlOpener.h"

namespace App {
namespace {

// The fixed step of a fast run, and the shortest time between frames in a normal one.
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kProgressEverySeconds = 10.0;

// A variable that is set but empty counts as no display.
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
    // Flushed line by line, so progress shows at once even when the output goes to a pipe or file.
    std::fflush(stdout);
}

// The window keeps the phone's portrait shape, scaled down to fit the desktop.
void FitToDesktop(int& width, int& height) {
    // Video is started here only to measure the desktop. SDL counts these starts, so the matching
    // quit undoes just this one. If it fails, the size stays as asked.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    SDL_DisplayMode mode;
    // Only the height is tested. On a desktop 1080 high the limit is 972, so 1080x1920 is scaled
    // by 0.50625 to about 546x972.
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0 && height > mode.h * 9 / 10) {
        const double scale = mode.h * 0.9 / height;
        width = std::max(1, static_cast<int>(width * scale));
        height = std::max(1, static_cast<int>(height * scale));
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

Session::Session(const Options& options) : options_(options) {}

Session::~Session() = default;

bool Session::Open() {
    const Options& options = options_;
    headless_ = options.headless || !HasDisplay();
    const bool headless = headless_;
    if (headless) PrintLine(options.headless ? "quillfen: running headless" : "quillfen: no display found, running headless");

    std::filesystem::path dataDir = options.dataDir ? *options.dataDir : Platform::DefaultDataFolder();
    if (!Platform::EnsureFolder(dataDir)) {
        std::fprintf(stderr, "quillfen: can't use the data folder %s\n", dataDir.string().c_str());
        return false;
    }
    Engine::Application::persistentDataPath = dataDir;
    Engine::Application::isHeadless = headless;
    // A headless run with a screenshot still has to draw.
    Engine::Application::drawsNothing = headless && !options.screenshot;
    Engine::Application::internetReachable = !options.offline;
    Engine::PlayerPrefs::Open(dataDir);

    if (options.fast) {
        virtualClock_ = std::make_shared<Engine::VirtualClock>();
        // The virtual clock starts at the real date and time zone; from there Step moves it by
        // 1/60 s a frame.
        virtualClock_->SetUtcTicks(Engine::SystemClock().UtcNowTicks());
        virtualClock_->SetLocalUtcOffsetMinutes(Engine::SystemClock().LocalUtcOffsetMinutes());
        Engine::Clock::SetCurrent(virtualClock_);
        // The simulated services answer on game time too, so a seed plays the same game on any machine.
        Platform::TimedWorker::UseSteppedClock(0.0);
    }
    // Seeded before the game is registered and booted, so numbers drawn there follow the seed too.
    if (options.seed) Engine::Random::InitState(*options.seed);

    // The service seed is set only for a seeded run, and seed 0 is passed on as 1, while the
    // random generator above still gets 0.
    Quillfen::GameSettings settings;
    settings.autoplay = options.autoplay;
    settings.cloudDir = options.cloudDir;
    settings.connectivityUrl = options.connectivityUrl;
    // A seeded run draws the ads network's fills from that seed too.
    if (options.seed) settings.serviceSeed = *options.seed ? *options.seed : 1;
    // Only a run that shows frames needs the art's pixels ahead of time; a fast run's splash must
    // not wait on the wall clock, or its game time would depend on the machine.
    settings.drawArtAhead = (!headless || options.screenshot.has_value()) && !options.fast;
    // Nobody is at a headless run's desktop: links it would open (the store page) are logged.
    if (headless) Platform::UrlOpener::SetCurrent(std::make_shared<Platform::LoggingUrlOpener>());
    Quillfen::RegisterGame(settings);

    // Copies, so that the options keep the size asked for. The density is worked out from that
    // one: 1080 gives about 420 dpi even if the window was shrunk. The screenshot uses it as well.
    int windowWidth = options.windowWidth, windowHeight = options.windowHeight;
    if (!headless) FitToDesktop(windowWidth, windowHeight);
    const Engine::RenderBackend backend = !headless           ? Engine::RenderBackend::Window
                                          : options.screenshot ? Engine::RenderBackend::Offscreen
                                                               : Engine::RenderBackend::None;
    if (!Engine::Renderer::Open(backend, windowWidth, windowHeight)) {
        std::fprintf(stderr, "quillfen: can't open the %s (%s)\n", headless ? "offscreen renderer" : "window",
                     SDL_GetError());
        return false;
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

    // Taken after booting, so loading time counts neither in the summary's wall time nor in the
    // first frame's step.
    wallStart_ = std::chrono::steady_clock::now();
    lastFrame_ = wallStart_;
    nextProgress_ = kProgressEverySeconds;
    // Set last, so after a failed Open, Close returns 1 and touches nothing.
    opened_ = true;
    return true;
}

// One turn of the main loop: stop and pause requests, window events, time, then the frame. False
// ends the run; while paused it returns true without running a frame.
bool Session::Step(const Signals& signals) {
    const Options& options = options_;
    if ((signals.stop && signals.stop->load()) || Engine::Application::quitRequested()) return false;
    // The exchange reads the request and clears it in one step, so each is handled once. 1 asks
    // for a pause, -1 means no request, and other values resume. Asking for the state the game is
    // already in does nothing.
    const int request = signals.pauseRequest ? signals.pauseRequest->exchange(-1) : -1;
    if (request != -1 && (request == 1) != paused_) {
        paused_ = request == 1;
        Engine::Application::SetPaused(paused_);
        PrintLine(paused_ ? "quillfen: paused" : "quillfen: resumed");
    }
    const Engine::InputNotices notices = Engine::Input::PumpEvents();
    if (notices.quit) return false;
    for (int key : notices.keysPressed) OnDevToolsKey(key);
    // Testing paused_ keeps a window notice from repeating a pause that a request has already
    // made.
    if (notices.paused && !paused_) {
        paused_ = true;
        Engine::Application::SetPaused(true);
    } else if (notices.resumed && paused_) {
        paused_ = false;
        Engine::Application::SetPaused(false);
    }
    if (notices.focusLost) Engine::Application::SetFocused(false);
    if (notices.focusGained) Engine::Application::SetFocused(true);
    if (paused_) {
        // Game time stands still, but answers already due (the pause itself, heard by the
        // services) still arrive.
        if (options.fast) Platform::TimedWorker::AdvanceAllTo(serviceSeconds_);
        // Keeps a paused run from spinning the processor. The frame and time limits aren't checked
        // here.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Moved along during the pause, so the first frame after it doesn't take the whole pause
        // as its step.
        lastFrame_ = std::chrono::steady_clock::now();
        return true;
    }
    double dt = kFrameSeconds;
    if (options.fast) {
        // The clock and the services move before the frame, so the frame sees the new time and the
        // answers due by then.
        virtualClock_->AdvanceSeconds(dt);
        serviceSeconds_ += dt;
        Platform::TimedWorker::AdvanceAllTo(serviceSeconds_);
    } else {
        auto due = lastFrame_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(kFrameSeconds));
        std::this_thread::sleep_until(due);
        auto now = std::chrono::steady_clock::now();
        // A late frame passes on the time it really took, up to a quarter of a second: after a 2 s
        // stall the game moves on by 0.25 s, not by 2.
        dt = std::min(0.25, std::chrono::duration<double>(now - lastFrame_).count());
        lastFrame_ = now;
    }
    Engine::Application::RunFrame(dt);

    const double gameSeconds = Engine::Time::unscaledTime;
    // Many steps of 1/60 can add up to slightly less than a whole number. The tolerance lets
    // 9.9999999999 count as 10, so a mark or limit isn't reached one frame late.
    if (headless_ && gameSeconds + 1e-9 >= nextProgress_) PrintProgress();
    if (options.frames && Engine::Time::frameCount >= *options.frames) return false;
    if (options.seconds && gameSeconds + 1e-9 >= *options.seconds) return false;
    return true;
}

void Session::PrintProgress() {
    // Prints the mark that was reached, not the exact time, so the lines read 10, 20, 30.
    std::string line = "quillfen: t=" + FormatSeconds(nextProgress_) + "s frame " +
                       std::to_string(Engine::Time::frameCount) + " scene " + Engine::SceneManager::activeSceneName();
    const std::string game = AutoplayProgressLine();
    if (!game.empty()) line += " | " + game;
    PrintLine(line);
    // Counts on from the mark rather than from the current time, so the marks don't drift.
    nextProgress_ += kProgressEverySeconds;
}

int Session::Close() {
    if (!opened_) return 1;
    // Cleared at once, so a second Close returns 1 instead of shutting down twice.
    opened_ = false;
    const Options& options = options_;
    // Leaving saves the way the game does on quit.
    Engine::Application::Quit();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    char summary[160];
    std::snprintf(summary, sizeof summary, "quillfen: summary: %lld frames, %.1f s of game time, %.1f s of wall time",
                  static_cast<long long>(Engine::Time::frameCount), Engine::Time::unscaledTime, wall);
    PrintLine(summary);
    // Read before Shutdown, as the tally hangs on the game root's object.
    const std::string game = AutoplaySummaryLine();
    if (!game.empty()) PrintLine("quillfen: " + game);
    int exitCode = 0;
    // Saved while the renderer is still open. A failure only changes the exit code, and the rest
    // is closed as usual.
    if (options.screenshot &&
        !Engine::Renderer::SaveOffscreenScreenshot(options.screenshot->string(), options.windowWidth, options.windowHeight)) {
        std::fprintf(stderr, "quillfen: can't write the screenshot %s\n", options.screenshot->string().c_str());
        exitCode = 1;
    }
    Engine::Application::Shutdown();
    Engine::Application::drawsNothing = false;
    // Takes the tools' callbacks off the renderer before it closes.
    DetachDevTools();
    Engine::Renderer::Close();
    Engine::PlayerPrefs::Save();
    // The current clock is shared by the whole process, so this session's virtual clock is taken
    // out of it.
    Engine::Clock::SetCurrent(nullptr);
    return exitCode;
}

// Returns the exit code: 1 when opening fails, in which case Close isn't called, else what Close
// returns.
int RunSession(const Options& options, const Signals& signals) {
    Session session(options);
    if (!session.Open()) return 1;
    while (session.Step(signals)) {
    }
    return session.Close();
}

}  // namespace App
