// SaveSystem.Save of a late-game snapshot against a bare SQLite UPDATE of the same text with
// synchronous=FULL, on the same machine and file system, in one run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Core/Application.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "engine/Core/SceneManager.h"
#include "game/Data/GunState.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GunManager.h"
#include "game/Utils/SaveSystem.h"

namespace fs = std::filesystem;
using Quillfen::Managers::GameManager;

namespace {

fs::path BenchFolder(const char* name) {
    fs::path folder = fs::temp_directory_path() / (std::string("quillfen-bench-") + name + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A late-game root: a large gun inventory, drones, cores and balances in the billions.
GameManager& LateGameRoot(const fs::path& folder) {
    Engine::Application::Shutdown();
    Engine::Application::persistentDataPath = folder;
    Engine::Clock::SetCurrent(std::make_shared<Engine::VirtualClock>());
    GameManager& root = *GameManager::EnsureInstance();
    for (int i = 0; i < 600; ++i)
        root.GunManager()->AddGunToInventory(static_cast<Quillfen::Data::GunTier>(1 + i % 10),
                                             static_cast<Quillfen::Data::GunFiringType>(i % 6));
    root.CurrencyManager()->Add(Quillfen::Data::CurrencyType::Money, 8.25e15);
    root.CurrencyManager()->Add(Quillfen::Data::CurrencyType::Diamond, 123456);
    return root;
}

void BM_SaveSystemSave(benchmark::State& state) {
    Engine::Debug::SetConsoleEnabled(false);
    const fs::path folder = BenchFolder("save");
    GameManager& root = LateGameRoot(folder);
    Quillfen::Utils::SaveSystem& saves = *root.SaveSystem();
    if (!saves.Save()) state.SkipWithError("the first save failed");
    for (auto _ : state) {
        if (!saves.Save()) state.SkipWithError("a save failed");
    }
    state.counters["snapshot_bytes"] = static_cast<double>(saves.LastPersistedSnapshot()->size());
    Engine::Application::Shutdown();
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveSystemSave)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The floor: one connection kept open, one prepared UPDATE of the same text, synchronous=FULL.
void BM_BareSqliteUpdate(benchmark::State& state) {
    Engine::Debug::SetConsoleEnabled(false);
    const fs::path folder = BenchFolder("bare");
    std::string text;
    {
        GameManager& root = LateGameRoot(folder);
        root.SaveSystem()->Save();
        text = *root.SaveSystem()->LastPersistedSnapshot();
        Engine::Application::Shutdown();
    }
    if (!fs::exists(folder / "save.sqlite3")) state.SkipWithError("no save database to update");
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder / "save.sqlite3").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_stmt* update = nullptr;
    if (sqlite3_prepare_v2(db, "UPDATE game_save SET snapshot = ? WHERE id = 1", -1, &update, nullptr) != SQLITE_OK)
        state.SkipWithError(sqlite3_errmsg(db));
    for (auto _ : state) {
        sqlite3_bind_text(update, 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        if (sqlite3_step(update) != SQLITE_DONE || sqlite3_changes(db) != 1) {
            state.SkipWithError("the update failed");
            break;
        }
        sqlite3_reset(update);
    }
    sqlite3_finalize(update);
    sqlite3_close(db);
    fs::remove_all(folder);
}
BENCHMARK(BM_BareSqliteUpdate)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

