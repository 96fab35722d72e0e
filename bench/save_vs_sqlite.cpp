// SaveSystem.Save of a late-game snapshot against the floor of what any save must do: the same
// SQLite work as the store (a connection opened per call, the schema check, synchronous=FULL, one
// transaction with the UPDATE), alternating two real snapshot texts so that every write changes
// pages and syncs them. Also the cost of building the snapshot's text alone. One run, one file
// system; the figure that matters is Save's median over the floor's.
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
#include "game/Utils/GameSaveData.h"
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
    // A history long enough that the stamp carries its full list of ancestors, as a played save does.
    for (int i = 0; i < 40; ++i) root.SaveSystem()->Save();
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

// The floor: the store's own SQLite steps over two alternating real snapshots.
void BM_BareSqliteWrite(benchmark::State& state) {
    Engine::Debug::SetConsoleEnabled(false);
    const fs::path folder = BenchFolder("bare");
    std::string texts[2];
    {
        GameManager& root = LateGameRoot(folder);
        for (std::string& text : texts) {
            root.CurrencyManager()->Add(Quillfen::Data::CurrencyType::Money, 1);
            root.SaveSystem()->Save();
            text = *root.SaveSystem()->LastPersistedSnapshot();
        }
        Engine::Application::Shutdown();
    }
    const fs::path path = folder / "save.sqlite3";
    if (!fs::exists(path)) state.SkipWithError("no save database to update");
    const auto exec = [](sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
    size_t next = 0;
    for (auto _ : state) {
        const std::string& text = texts[next];
        next ^= 1;
        sqlite3* db = nullptr;
        bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) == SQLITE_OK;
        sqlite3_stmt* version = nullptr;
        ok = ok && sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version, nullptr) == SQLITE_OK &&
             sqlite3_step(version) == SQLITE_ROW && sqlite3_column_int64(version, 0) == 1;
        sqlite3_finalize(version);
        ok = ok && exec(db, "PRAGMA synchronous=FULL") && exec(db, "BEGIN");
        sqlite3_stmt* update = nullptr;
        ok = ok && sqlite3_prepare_v2(db, "UPDATE game_save SET snapshot = ? WHERE id = 1", -1, &update, nullptr) == SQLITE_OK &&
             sqlite3_bind_text(update, 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) == SQLITE_OK &&
             sqlite3_step(update) == SQLITE_DONE && sqlite3_changes(db) == 1;
        sqlite3_finalize(update);
        ok = ok && exec(db, "COMMIT");
        sqlite3_close(db);
        if (!ok) {
            state.SkipWithError("the write failed");
            break;
        }
    }
    state.counters["snapshot_bytes"] = static_cast<double>(texts[0].size());
    fs::remove_all(folder);
}
BENCHMARK(BM_BareSqliteWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The part of a save that is not SQLite: gathering the records and writing their text.
void BM_SnapshotText(benchmark::State& state) {
    Engine::Debug::SetConsoleEnabled(false);
    const fs::path folder = BenchFolder("text");
    GameManager& root = LateGameRoot(folder);
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = root.SaveSystem()->CreateSaveData().ToJsonText();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["snapshot_bytes"] = static_cast<double>(bytes);
    Engine::Application::Shutdown();
    fs::remove_all(folder);
}
BENCHMARK(BM_SnapshotText)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

