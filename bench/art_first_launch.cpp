// Every real SVG document under assets/Art drawn the way a launch draws it, I/O included (reading
// the documents, writing or reading the PNG disk cache):
//   first launch  cold cache: librsvg draws every document and the drawings go to the cache
//   later launch  warm cache: every drawing read back from its PNG
// each by the worker pool behind the splash (8 threads) against the one-thread path art took
// before it (each document drawn where its pixels were first needed).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

#include "engine/Core/Resources.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture2D.h"
#include "game/Art/ArtLibrary.h"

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

}  // namespace
