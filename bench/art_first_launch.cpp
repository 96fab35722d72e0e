// Every real SVG document under assets/Art drawn the way a launch draws it, I/O included (reading
// the documents, writing or reading the PNG disk cache):
//   first launch  cold cache: librsvg draws every document and the drawings go to the cache
//   later launch  warm cache: every drawing read back from its PNG
// each by the worker pool behind the splash (8 threads) against the one-thread path art took
// before it (each document drawn where its pixels were first needed).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <time.h>

#include <unistd.h>

#include "engine/Core/Application.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Scene/SceneDocuments.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture2D.h"
#include "game/Art/ArtLibrary.h"
#include "game/Scenes/GameRegistration.h"
#include "game/UI/UIManager.h"

namespace {

namespace fs = std::filesystem;
using Quillfen::Art::ArtLibrary;

fs::path CacheFolder(const std::string& name) {
    return fs::temp_directory_path() / ("quillfen-bench-art-" + std::to_string(::getpid()) + "-" + name);
}

std::vector<std::string> DocumentNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(Engine::Resources::Root() / "Art", ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".svg") names.push_back(it->path().stem().string());
    return names;
}

// The one-thread path: each document drawn (or read back) where its pixels are first read.
void DrawEveryDocumentHere() {
    for (const auto& name : DocumentNames())
        for (const auto& sprite : ArtLibrary::SpritesOfFile(name)) {
            benchmark::DoNotOptimize(sprite->texture()->GetPixels32().data());
            break;
        }
}

// The pool: every document drawn (or checked in the cache) by the workers; then the main thread
// takes every drawing, as the frames that show them do.
void DrawEveryDocumentOnWorkers(int threads, bool takeAll) {
    ArtLibrary::DrawAhead(threads);
    while (ArtLibrary::DrawAheadProgress() < 1.f) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (takeAll) DrawEveryDocumentHere();
}

void BM_FirstLaunchArt(benchmark::State& state) {
    const int threads = int(state.range(0));
    const fs::path cache = CacheFolder("cold");
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(cache);
        ArtLibrary::Install({Engine::Resources::Root() / "Art", cache});
        state.ResumeTiming();
        if (threads == 0) DrawEveryDocumentHere();
        else DrawEveryDocumentOnWorkers(threads, false);
        state.PauseTiming();
        state.counters["rasterized"] = ArtLibrary::rasterizedCount();
        ArtLibrary::Uninstall();
        state.ResumeTiming();
    }
    fs::remove_all(cache);
}
// 0: one thread, the old path.
BENCHMARK(BM_FirstLaunchArt)->Arg(0)->Arg(8)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LaterLaunchArtEveryDocument(benchmark::State& state) {
    const int threads = int(state.range(0));
    const fs::path cache = CacheFolder("warm");
    fs::remove_all(cache);
    // A launch that drew everything and showed every document first: the next one holds the
    // whole cache and wants every drawing in memory.
    ArtLibrary::Install({Engine::Resources::Root() / "Art", cache});
    ArtLibrary::RecordShownFirst();
    DrawEveryDocumentHere();
    ArtLibrary::SaveShownFirst();
    ArtLibrary::Uninstall();
    for (auto _ : state) {
        state.PauseTiming();
        ArtLibrary::Install({Engine::Resources::Root() / "Art", cache});
        state.ResumeTiming();
        if (threads == 0) DrawEveryDocumentHere();
        else DrawEveryDocumentOnWorkers(threads, true);
        state.PauseTiming();
        state.counters["rasterized"] = ArtLibrary::rasterizedCount();
        ArtLibrary::Uninstall();
        state.ResumeTiming();
    }
    fs::remove_all(cache);
}
BENCHMARK(BM_LaterLaunchArtEveryDocument)->Arg(0)->Arg(8)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The Skins screen opened for the first time on a later launch: every hero sheet (16 documents of
// 1152 x 1152) wanted by frames at once, none of them among what the launch showed first. The
// counter is the longest main-thread frame while they come in: with the workers a frame only
// uploads what is ready; before, the first frame read every sheet back from its PNG itself.
void BM_SkinSheetsFirstShown(benchmark::State& state) {
    const bool workers = state.range(0) != 0;
    const fs::path cache = CacheFolder("skins");
    fs::remove_all(cache);
    ArtLibrary::Install({Engine::Resources::Root() / "Art", cache});
    DrawEveryDocumentOnWorkers(8, false);
    ArtLibrary::Uninstall();
    std::vector<std::string> heroes;
    for (const auto& name : DocumentNames())
        if (name.rfind("Hero_", 0) == 0) heroes.push_back(name);
    Engine::Renderer::Open(Engine::RenderBackend::Offscreen, 1080, 1920);
    for (auto _ : state) {
        state.PauseTiming();
        ArtLibrary::Install({Engine::Resources::Root() / "Art", cache});
        if (workers) DrawEveryDocumentOnWorkers(8, false);
        std::vector<std::shared_ptr<Engine::Texture2D>> sheets;
        for (const auto& name : heroes) sheets.push_back(ArtLibrary::SpritesOfFile(name).front()->texture());
        state.ResumeTiming();
        double longest = 0;
        size_t shown = 0;
        while (shown < sheets.size()) {
            const auto start = std::chrono::steady_clock::now();
            shown = 0;
            for (const auto& sheet : sheets) {
                if (workers && !sheet->readyToDraw()) continue;
                benchmark::DoNotOptimize(sheet->Native(Engine::Renderer::sdlRenderer(), Engine::Renderer::generation()));
                ++shown;
            }
            longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            ++Engine::Time::frameCount;
            if (shown < sheets.size()) std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        state.counters["longest_frame_ms"] = longest;
        state.counters["sheets"] = double(sheets.size());
        state.PauseTiming();
        sheets.clear();
        ArtLibrary::Uninstall();
        state.ResumeTiming();
    }
    Engine::Renderer::Close();
    fs::remove_all(cache);
}
// 0: the main thread reads each sheet itself, as before; 1: the workers read them.
BENCHMARK(BM_SkinSheetsFirstShown)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The game booted as a windowed launch boots it (art drawn ahead behind the splash, frames drawn
// offscreen at 1080 x 1920) in a data folder kept between launches, on a clock that advances with
// the frames. Returns the wall time in ms from the start of the frame that loads GamePlay (the
// splash's end) to the end of the first frame GamePlay runs and draws; runs on for the seconds
// after that, which the first launch needs to note what it showed first. The frame that loads
// GamePlay alone (the scene's documents and the composition root) goes to loadFrameMs.
// `then`, when given, runs after those seconds with a step that runs one frame and tells where
// its time went.
struct FrameSplit {
    double wallMs = 0;
    double driverWaitMs = 0;  // the driver drawing it while the main thread waits
    double cpuMs = 0;         // the main thread's own CPU time
    double mainMs() const { return wallMs - driverWaitMs; }
};
using FrameStep = std::function<FrameSplit()>;

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

double ThreadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double BootUntilGamePlay(const fs::path& data, double secondsAfter, double* loadFrameMs = nullptr,
                         const std::function<void(const FrameStep&)>& then = {}) {
    Engine::Application::Shutdown();
    Engine::Application::persistentDataPath = data;
    Engine::Application::isHeadless = false;
    Engine::PlayerPrefs::Open(data);
    auto clock = std::make_shared<Engine::VirtualClock>();
    clock->SetUtcTicks(638712864000000000);
    Engine::Clock::SetCurrent(clock);
    Quillfen::GameSettings settings;
    settings.cloudDir = data / "cloud";
    settings.drawArtAhead = true;
    Quillfen::RegisterGame(settings);
    Engine::Renderer::Open(Engine::RenderBackend::Offscreen, 1080, 1920);
    Engine::Application::Boot(Quillfen::FirstSceneName());
    constexpr double kFrame = 1.0 / 60.0;
    using Clock = std::chrono::steady_clock;
    auto frame = [&] {
        using Ms = std::chrono::duration<double, std::milli>;
        FrameSplit split;
        const double cpu = ThreadCpuMs(), waited = Engine::Renderer::driverWaitSeconds();
        const auto start = Clock::now();
        clock->AdvanceSeconds(kFrame);
        Engine::Application::RunFrame(kFrame);
        Engine::Renderer::RenderFrame();
        split.wallMs = Ms(Clock::now() - start).count();
        split.driverWaitMs = (Engine::Renderer::driverWaitSeconds() - waited) * 1e3;
        split.cpuMs = ThreadCpuMs() - cpu;
        return split;
    };
    double splashToFirstFrame = -1;
    // The splash waits for the pool in wall time, however many frames that is.
    const auto giveUp = Clock::now() + std::chrono::minutes(2);
    while (splashToFirstFrame < 0 && Clock::now() < giveUp) {
        const auto start = Clock::now();
        frame();
        if (Engine::SceneManager::activeSceneName() != "GamePlay") continue;
        const auto loaded = Clock::now();
        frame();
        splashToFirstFrame = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (loadFrameMs) *loadFrameMs = std::chrono::duration<double, std::milli>(loaded - start).count();
    }
    for (int i = 0; i < int(secondsAfter * 60); ++i) frame();
    if (then) then(frame);
    Engine::Application::Shutdown();
    Engine::Renderer::Close();
    Engine::SceneDocuments::Clear();
    Engine::PlayerPrefs::Close();
    Engine::Clock::SetCurrent(nullptr);
    return splashToFirstFrame;
}

// A later launch (the disk cache and the list of what the last launch showed first are there):
// the first GamePlay frame after the splash, its art taken in from the pool, uploads included.
void BM_LaterLaunchFirstGamePlayFrame(benchmark::State& state) {
    Engine::Debug::SetConsoleEnabled(false);
    const fs::path data = fs::current_path() / ("quillfen-bench-later-launch-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    BootUntilGamePlay(data, 4.0);  // the first launch: draws everything, notes what it showed first
    for (auto _ : state) {
        double loadFrame = 0;
        const double ms = BootUntilGamePlay(data, 0.0, &loadFrame);
        state.SetIterationTime(ms / 1000.0);
        state.counters["splash_to_first_frame_ms"] = ms;
        state.counters["load_frame_ms"] = loadFrame;
    }
    fs::remove_all(data);
}
BENCHMARK(BM_LaterLaunchFirstGamePlayFrame)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)->UseManualTime();

// The Skins screen opened for the first time, twelve seconds into a later launch, in the real game:
// its hero sheets are not among what the launch showed first. The press is handled inside the
// first frame, as a tap is. Frames are paced at 60 a second over the two seconds after it.
// Counters: longest_frame_ms, the longest wall-clock frame (on a loaded machine mostly the
// software driver drawing 1080 x 1920); longest_main_ms, the longest main-thread part of a frame
// (the frame less the driver's wait) and longest_main_cpu_ms that thread's CPU time; open_* the opening frame itself (the press included): its
// wall time, the driver's wait, the main thread's part, and that thread's CPU time; typical_* the
// median frame of the two seconds, to hold the opening frame against; reopen_* the opening frame
// of a second opening, once none of the screen is new to the game or the driver.
void BM_SkinsScreenFirstOpened(benchmark::State& state) {
    Engine::Debug::SetConsoleEnabled(false);
    const fs::path data = fs::current_path() / ("quillfen-bench-skins-open-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    BootUntilGamePlay(data, 4.0);
    for (auto _ : state) {
        using Clock = std::chrono::steady_clock;
        using Ms = std::chrono::duration<double, std::milli>;
        double longest = 0, longestMain = 0, longestCpu = 0, pressMs = 0, pressCpu = 0;
        FrameSplit opening, reopen;
        std::vector<double> walls, waits;
        // Opened after the renderer's idle sweep has had its chance, as a player opens it minutes in.
        BootUntilGamePlay(data, 12.0, nullptr, [&](const FrameStep& frame) {
            auto* ui = Quillfen::UI::UIManager::Instance();
            if (!ui) return;
            for (int i = 0; i < 120; ++i) {
                const auto start = Clock::now();
                double press = 0;
                if (i == 0) {
                    const double cpu = ThreadCpuMs();
                    ui->OpenOverlay(Quillfen::UI::UIManager::GameplayTab::Skins);
                    press = Ms(Clock::now() - start).count();
                    pressMs = press;
                    pressCpu = ThreadCpuMs() - cpu;
                }
                const FrameSplit split = frame();
                if (i == 0) opening = split;
                walls.push_back(split.wallMs);
                waits.push_back(split.driverWaitMs);
                const auto spent = Clock::now() - start;
                longest = std::max(longest, Ms(spent).count());
                longestMain = std::max(longestMain, press + split.mainMs());
                longestCpu = std::max(longestCpu, (i == 0 ? pressCpu : 0.0) + split.cpuMs);
                std::this_thread::sleep_for(std::chrono::microseconds(16667) - spent);
            }
            // Closed and opened again: what the opening frame costs once nothing on it is new.
            ui->CloseOverlay();
            for (int i = 0; i < 30; ++i) frame();
            const auto start = Clock::now();
            ui->OpenOverlay(Quillfen::UI::UIManager::GameplayTab::Skins);
            const double press = Ms(Clock::now() - start).count();
            reopen = frame();
            reopen.wallMs += press;
        });
        state.SetIterationTime(longest / 1000.0);
        state.counters["longest_frame_ms"] = longest;
        state.counters["longest_main_ms"] = longestMain;
        state.counters["longest_main_cpu_ms"] = longestCpu;
        state.counters["typical_frame_ms"] = Median(walls);
        state.counters["typical_driver_wait_ms"] = Median(waits);
        state.counters["open_frame_ms"] = pressMs + opening.wallMs;
        state.counters["open_driver_wait_ms"] = opening.driverWaitMs;
        state.counters["open_main_ms"] = pressMs + opening.mainMs();
        state.counters["open_main_cpu_ms"] = pressCpu + opening.cpuMs;
        state.counters["reopen_frame_ms"] = reopen.wallMs;
        state.counters["reopen_driver_wait_ms"] = reopen.driverWaitMs;
    }
    fs::remove_all(data);
}
BENCHMARK(BM_SkinsScreenFirstOpened)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
