// The idle screen: the start-up login calendar over the paused battle, nothing moving, in the
// session's own paced loop (60 frames a second on the wall clock, as a window runs it).
//
// The data folder is made as a player makes it: a headless autoplay run plays the tutorial and
// claims the first day; the game is then started again a day later (the wall clock moved on by
// 24 h), so the calendar opens at start-up and holds the battle. Frames are drawn offscreen, or in
// a window where there is a display (arg 1).
//
// Counters: cpu_pct_of_core, the process's CPU (every thread, the GL driver's included) per second
// of wall time while the panel stands; main_thread_cpu_pct, the loop's own thread; frames_drawn,
// the frames handed to the driver meanwhile (next to none: an unchanged picture is not drawn
// again; the bench stops with an error past one in twenty). arg 0/1 of the second number: no pointer, or a mouse
// resting over the panel (its hover is hit-tested every frame).
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <benchmark/benchmark.h>

#include "app/Options.h"
#include "app/Session.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Screen.h"
#include "game/UI/DailyMissions/DailyLoginRewardPanelUI.h"
#include "game/UI/UIManager.h"

namespace {

namespace fs = std::filesystem;

// The system clock a day (and a minute) on: a player coming back the next day.
class NextDayClock final : public Engine::Clock {
public:
    static constexpr int64_t kShift = (24 * 60 + 1) * 60 * int64_t{10'000'000};
    int64_t UtcNowTicks() const override { return system_.UtcNowTicks() + kShift; }
    int32_t LocalUtcOffsetMinutes() const override { return system_.LocalUtcOffsetMinutes(); }

private:
    Engine::SystemClock system_;
};

double ProcessCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double ThreadCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

bool LoginPanelHoldsTheBattle() {
    auto* ui = Quillfen::UI::UIManager::Instance();
    auto* panel = Engine::GameObject::FindObjectOfType<Quillfen::UI::DailyMissions::DailyLoginRewardPanelUI>(false);
    return ui && panel && panel->isActiveAndEnabled() && ui->ShouldPauseMainBattleForPanels();
}

void BM_IdlePausedPanel(benchmark::State& state) {
    const bool window = state.range(0) != 0;
    const bool hover = state.range(1) != 0;
    const char* display = std::getenv("DISPLAY");
    if (window && !(display && *display)) {
        state.SkipWithError("no display for a window");
        return;
    }
    Engine::Debug::SetConsoleEnabled(false);
    const fs::path folder = fs::temp_directory_path() / ("quillfen-bench-idle-" + std::to_string(::getpid()));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    std::atomic<bool> stop{false};
    std::atomic<int> pause{-1};
    const App::Signals signals{&stop, &pause};

    App::Options played;
    played.headless = played.fast = played.autoplay = true;
    played.seconds = 120;  // the tutorial, the first day's claim, a few battles
    played.dataDir = folder / "data";
    played.cloudDir = folder / "cloud";
    if (App::RunSession(played, signals) != 0) {
        state.SkipWithError("the autoplay run failed");
        return;
    }

    for (auto _ : state) {
        state.PauseTiming();
        Engine::Clock::SetCurrent(std::make_shared<NextDayClock>());
        App::Options next;
        next.headless = !window;
        if (!window) next.screenshot = folder / "unused.png";  // frames drawn offscreen
        next.windowWidth = 720;
        next.windowHeight = 1280;
        next.dataDir = played.dataDir;
        next.cloudDir = played.cloudDir;
        App::Session session(next);
        if (!session.Open()) {
            state.SkipWithError("the session did not open");
            break;
        }
        // Up to a minute for the splash, the update check and the calendar's turn.
        bool up = false;
        for (int i = 0; i < 60 * 60 && !up && session.Step(signals); ++i) up = LoginPanelHoldsTheBattle();
        if (hover) Engine::Input::InjectMouseMove({Engine::Screen::width() * 0.5f, Engine::Screen::height() * 0.5f});
        // Until the picture has settled (the panel's opening and what the start-up shows once are
        // done): two seconds of frames in a row that were not drawn again, within half a minute.
        int stillFrames = 0;
        for (int i = 0; i < 60 * 30 && up && stillFrames < 120; ++i) {
            const int64_t skipped = Engine::Renderer::framesSkipped();
            session.Step(signals);
            stillFrames = Engine::Renderer::framesSkipped() > skipped ? stillFrames + 1 : 0;
        }
        if (!up || stillFrames < 120) {
            state.SkipWithError("the login calendar did not come up over a still battle");
            session.Close();
            break;
        }
        state.ResumeTiming();
        const int64_t drawnBefore = Engine::Renderer::framesDrawn();
        const double cpu = ProcessCpuSeconds(), thread = ThreadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        constexpr int kFrames = 600;
        for (int i = 0; i < kFrames && LoginPanelHoldsTheBattle(); ++i) session.Step(signals);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double spent = ProcessCpuSeconds() - cpu, threadSpent = ThreadCpuSeconds() - thread;
        const int64_t drawn = Engine::Renderer::framesDrawn() - drawnBefore;
        state.PauseTiming();
        const bool stillUp = LoginPanelHoldsTheBattle();
        session.Close();
        Engine::Clock::SetCurrent(nullptr);
        state.ResumeTiming();
        state.SetIterationTime(spent);
        state.counters["cpu_pct_of_core"] = 100.0 * spent / wall;
        state.counters["main_thread_cpu_pct"] = 100.0 * threadSpent / wall;
        state.counters["frames_drawn"] = double(drawn);
        if (!stillUp) {
            state.SkipWithError("the login calendar closed by itself");
            break;
        }
        // A text that changes now and then is drawn again, once; every frame or many are not.
        if (drawn > kFrames / 20) {
            state.SkipWithError("frames of an unchanged screen were drawn again");
            break;
        }
    }
    fs::remove_all(folder, ignored);
}
BENCHMARK(BM_IdlePausedPanel)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Iterations(1)->Repetitions(3)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
