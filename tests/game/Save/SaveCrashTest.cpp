#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "game/Managers/CurrencyManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GooglePlayGamesCloudSaveManager.h"
#include "game/Utils/GameSaveData.h"
#include "game/Utils/SQLiteSaveStore.h"
#include "game/Utils/SaveSystem.h"
#include "support/WorldFixture.h"

using Quillfen::Data::CurrencyType;
using Quillfen::Managers::GameManager;
using Quillfen::Utils::SaveSystem;
namespace fs = std::filesystem;

namespace {

// QUILLFEN_SAVE_CRASH_KILLS raises the number of kills for a longer soak.
int KillCount() {
    const char* text = std::getenv("QUILLFEN_SAVE_CRASH_KILLS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 200;
}

void Report(int fd, const std::string& line) {
    const std::string out = line + "\n";
    [[maybe_unused]] const ssize_t written = ::write(fd, out.data(), out.size());
}

class SaveCrashTest : public TestSupport::WorldFixture {
protected:
    // The child: load as the game does, then save forever, one more coin each time, reporting
    // every save that returned, written on this thread and on the checkpoint's worker in turn. A save refused or failed ends it with a code the parent sees.
    [[noreturn]] void RunChild(int fd) {
        Relaunch();
        // The local store alone: the cloud binding's save at launch would race the first report.
        Quillfen::Managers::GooglePlayGamesCloudSaveManager::DisableForCurrentSession();
        GameManager& root = *GameManager::EnsureInstance();
        SaveSystem& saves = *root.SaveSystem();
        if (!saves.SaveWritesAllowed()) {
            Report(fd, "load-failed");
            _exit(3);
        }
        Report(fd, "ready");
        for (bool checkpoint = false;; checkpoint = !checkpoint) {
            root.CurrencyManager()->Add(CurrencyType::Money, 1);
            // Every other save is a checkpoint, written by the worker while this thread waits for it.
            bool saved = false;
            if (checkpoint) {
                const auto before = saves.LastPersistedSnapshot();
                saved = saves.SaveInBackground();
                saves.FinishPendingWrite();
                saved = saved && saves.LastPersistedSnapshot() != before;
            } else {
                saved = saves.Save();
            }
            if (!saved) {
                Report(fd, "save-failed");
                _exit(4);
            }
            Report(fd, std::to_string(static_cast<long long>(root.CurrencyManager()->GetBalance(CurrencyType::Money))));
        }
    }

    // What a fresh start finds: none, or the money of the stored snapshot. A damaged or
    // unreadable save fails the test.
    std::optional<long long> StoredMoney() {
        Quillfen::Utils::SQLiteSaveStore store(dataDir() / "save.sqlite3", dataDir() / "save.json");
        std::optional<std::string> text;
        try {
            text = store.Read(&SaveSystem::ValidateSnapshot);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the store did not read back: " << e.what();
            return std::nullopt;
        }
        if (!text) return std::nullopt;
        return static_cast<long long>(SaveSystem::DeserializeSnapshot(*text).Currencies->Money);
    }
};

}  // namespace

TEST_F(SaveCrashTest, KilledWhileSavingKeepsTheLastOrPreviousSnapshot) {
    const int kills = KillCount();
    std::mt19937 random(20250101);
    std::optional<long long> confirmed;
    long long savesReported = 0;
    double saveMicros = 5000;  // refined from the child's reports
    for (int round = 0; round < kills; ++round) {
        // Every so often start over, so kills also land inside the first save's database creation.
        if (round % 10 == 0) {
            for (const char* name : {"save.sqlite3", "save.sqlite3-journal", "save.sqlite3.creating",
                                     "save.sqlite3.creating-journal"})
                fs::remove(dataDir() / name);
            confirmed.reset();
        }
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            RunChild(pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Wait for the child to be loaded and to finish a random number of saves, then kill it at a
        // random moment of the next one: the delay is scaled by how long a save takes here.
        const int savesBeforeKill = std::uniform_int_distribution<int>(0, 3)(random);
        std::string output;
        char buffer[4096];
        bool ready = false;
        int seen = 0;
        auto lastReport = std::chrono::steady_clock::now();
        while (!ready || seen < savesBeforeKill) {
            const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            output.append(buffer, static_cast<size_t>(n));
            if (output.find("failed") != std::string::npos) break;
            ready = output.find("ready\n") != std::string::npos;
            const int lines = static_cast<int>(std::count(output.begin(), output.end(), '\n')) - (ready ? 1 : 0);
            const auto now = std::chrono::steady_clock::now();
            if (lines > seen && seen > 0) {
                const double each = std::chrono::duration<double, std::micro>(now - lastReport).count() / (lines - seen);
                saveMicros = 0.8 * saveMicros + 0.2 * each;
            }
            if (lines > seen) lastReport = now;
            seen = lines;
        }
        if (ready)
            std::this_thread::sleep_for(std::chrono::microseconds(
                std::uniform_int_distribution<int>(0, static_cast<int>(1.5 * saveMicros))(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ssize_t n;
        while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<size_t>(n));
        ::close(pipeFds[0]);
        ASSERT_TRUE(ready) << "round " << round << ": the child could not start: " << output;
        ASSERT_EQ(output.find("failed"), std::string::npos) << "round " << round << ": " << output;

        // The last value the child reported as saved.
        std::optional<long long> reported = confirmed;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) reported = std::stoll(line);
        savesReported += static_cast<long long>(std::count(output.begin(), output.end(), '\n')) - 1;

        const std::optional<long long> stored = StoredMoney();
        if (HasFailure()) FAIL() << "round " << round;
        // Either the last reported save, or the one in flight when the kill came.
        const long long base = reported.value_or(0);
        ASSERT_TRUE((stored == reported) || (stored && *stored == base + 1))
            << "round " << round << ": stored " << (stored ? std::to_string(*stored) : "none") << ", reported "
            << (reported ? std::to_string(*reported) : "none");
        confirmed = stored;
    }
    // The children saved between the kills, so the kills fell among saves and not only before them.
    EXPECT_GT(savesReported, kills);

    // And saving still works afterwards.
    Relaunch();
    GameManager& root = *GameManager::EnsureInstance();
    EXPECT_TRUE(root.SaveSystem()->Save());
}
