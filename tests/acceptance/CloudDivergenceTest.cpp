// Two devices on one account (two data folders on one simulated cloud folder) whose save histories
// move apart: the copy ahead on every measure is never replaced by one behind on every measure,
// whichever saved last, and whatever is replaced stays in the recovery table.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/Utils/GameSaveData.h"
#include "game/Utils/SQLiteSaveStore.h"
#include "game/Utils/SaveSystem.h"
#include "support/Process.h"
#include "support/Process.h"
#include "support/TempFolder.h"

using Quillfen::Utils::GameSaveData;
using Quillfen::Utils::SaveSystem;
using TestSupport::RunningProcess;
namespace fs = std::filesystem;

namespace {

// What the rule compares, read from a stored snapshot.
struct Progress {
    int64_t rebirthLevels = 0;
    int maxStage = 0;
    int maxLevel = 0;
    int64_t statLevels = 0;
    std::string text;

    explicit Progress(const std::string& snapshot) : text(snapshot) {
        const GameSaveData s = SaveSystem::DeserializeSnapshot(snapshot);
        if (s.Rebirth) rebirthLevels = int64_t{s.Rebirth->PowerLevel} + s.Rebirth->SpeedLevel + s.Rebirth->MoneyLevel;
        maxStage = s.Stage->MaxStageNumber;
        maxLevel = s.Stage->MaxLevel;
        statLevels = int64_t{s.StatLevels->PowerLevel} + s.StatLevels->SpeedLevel + s.StatLevels->MoneyLevel;
    }
    // At least level on every measure.
    bool AtLeast(const Progress& o) const {
        return rebirthLevels >= o.rebirthLevels && std::pair(maxStage, maxLevel) >= std::pair(o.maxStage, o.maxLevel) &&
               statLevels >= o.statLevels;
    }
    bool AheadOnEveryMeasureOf(const Progress& o) const { return AtLeast(o) && !o.AtLeast(*this); }
    std::string Describe() const {
        return "rebirth levels " + std::to_string(rebirthLevels) + ", max " + std::to_string(maxStage) + "-" +
               std::to_string(maxLevel) + ", stat levels " + std::to_string(statLevels);
    }
};

class Devices {
public:
    Devices() : folder_("cloud-divergence") {}

    fs::path Data(const std::string& device) const { return folder_.path() / device; }

    std::vector<std::string> Args(const std::string& device, std::vector<std::string> extra) const {
        std::vector<std::string> args{"--headless", "--fast", "--data-dir", Data(device).string(), "--cloud-dir",
                                      (folder_.path() / "cloud").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    std::unique_ptr<RunningProcess> Start(const std::string& device, std::vector<std::string> extra) const {
        return std::make_unique<RunningProcess>(TestSupport::QuillfenBinary(), Args(device, std::move(extra)));
    }

    // A launch that runs its seconds and quits by itself.
    void Run(const std::string& device, std::vector<std::string> extra) const {
        const auto r = TestSupport::RunProcess(TestSupport::QuillfenBinary(), Args(device, std::move(extra)));
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }

    Progress Saved(const std::string& device) const {
        const fs::path data = Data(device);
        const Quillfen::Utils::SQLiteSaveStore store(data / "save.sqlite3", data / "save.json");
        const std::optional<std::string> text = store.Read(&SaveSystem::ValidateSnapshot);
        EXPECT_TRUE(text.has_value()) << device;
        return Progress(text.value_or("{}"));
    }

    std::vector<std::string> Recovered(const std::string& device) const {
        std::vector<std::string> out;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2((Data(device) / "save.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT snapshot FROM cloud_recovery ORDER BY id", -1, &statement, nullptr) ==
                SQLITE_OK) {
                while (sqlite3_step(statement) == SQLITE_ROW)
                    out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return out;
    }

    // Then each is launched for 8 s, device 1 twice; at the end both hold device 1's progress, and
    // device 2 keeps what it had in its recovery table.
    void RelaunchAndCheck(const Progress& ahead, const Progress& behind) const {
        Run("device1", {"--seconds", "8"});
        Run("device2", {"--seconds", "8"});
        Run("device1", {"--seconds", "8"});
        const Progress first = Saved("device1");
        EXPECT_TRUE(first.AtLeast(ahead)) << "device 1 now " << first.Describe() << ", had " << ahead.Describe();
        const Progress second = Saved("device2");
        EXPECT_TRUE(second.AtLeast(ahead)) << "device 2 now " << second.Describe() << ", device 1 had "
                                           << ahead.Describe();
        bool kept = false;
        for (const std::string& text : Recovered("device2")) kept = kept || Progress(text).AtLeast(behind);
        EXPECT_TRUE(kept) << "device 2's own progress (" << behind.Describe() << ") is in its recovery table";
    }

private:
    TestSupport::TempFolder folder_;
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The progress line headless runs print every 10 s of game time.
std::string ProgressLine(int seconds) { return "quillfen: t=" + std::to_string(seconds) + "s "; }

}  // namespace

// Device 1 goes to the background at 60 s; device 2 takes its copy over, plays 120 s and quits;
// device 1 comes back and plays on to 280 s, ahead on every measure.
TEST(CloudDivergence, ABackgroundedDeviceThatPlaysFurtherKeepsItsProgress) {
    Devices devices;
    auto first = devices.Start("device1", {"--autoplay", "--seed", "1"});
    ASSERT_TRUE(first->WaitForLine(TestSupport::LineContaining(ProgressLine(60)))) << first->Output();
    first->Signal(SIGUSR1);
    ASSERT_TRUE(first->WaitForLine(TestSupport::LineContaining("quillfen: paused"))) << first->Output();

    devices.Run("device2", {"--autoplay", "--seed", "2", "--seconds", "120"});

    first->Signal(SIGUSR2);
    ASSERT_TRUE(first->WaitForLine(TestSupport::LineContaining("quillfen: resumed"))) << first->Output();
    ASSERT_TRUE(first->WaitForLine(TestSupport::LineContaining(ProgressLine(280)))) << first->Output();
    first->Signal(SIGTERM);
    ASSERT_EQ(first->Wait().exitCode, 0) << first->Output();

    const Progress ahead = devices.Saved("device1");
    const Progress behind = devices.Saved("device2");
    ASSERT_TRUE(ahead.AheadOnEveryMeasureOf(behind)) << ahead.Describe() << " against " << behind.Describe();
    devices.RelaunchAndCheck(ahead, behind);
}

// Two histories played at once: device 2, behind on every measure, keeps playing and saves last.
TEST(CloudDivergence, TheDeviceBehindSavingLastDoesNotWinInConcurrentPlay) {
    Devices devices;
    // Device 1's own history, made before it met the cloud.
    devices.Run("device1", {"--offline", "--autoplay", "--seed", "5", "--seconds", "200"});

    const auto secondLaunched = std::chrono::steady_clock::now();
    auto second = devices.Start("device2", {});
    ASSERT_TRUE(second->WaitForLine(TestSupport::LineContaining(ProgressLine(10)))) << second->Output();  // its history is in the cloud

    const double launchGap = SecondsSince(secondLaunched);
    auto first = devices.Start("device1", {"--autoplay", "--seed", "6"});
    ASSERT_TRUE(first->WaitForLine(TestSupport::LineContaining(ProgressLine(20)))) << first->Output();
    first->Signal(SIGTERM);
    ASSERT_EQ(first->Wait().exitCode, 0) << first->Output();

    // Device 2's game clock started earlier by launchGap; it quits once its last save is the later one.
    const int later = 10 * static_cast<int>(std::ceil((20 + launchGap + 30) / 10));
    ASSERT_TRUE(second->WaitForLine(TestSupport::LineContaining(ProgressLine(later)))) << second->Output();
    second->Signal(SIGTERM);
    ASSERT_EQ(second->Wait().exitCode, 0) << second->Output();

    const Progress ahead = devices.Saved("device1");
    const Progress behind = devices.Saved("device2");
    ASSERT_TRUE(ahead.AheadOnEveryMeasureOf(behind)) << ahead.Describe() << " against " << behind.Describe();
    const GameSaveData aheadSnapshot = SaveSystem::DeserializeSnapshot(ahead.text);
    const GameSaveData behindSnapshot = SaveSystem::DeserializeSnapshot(behind.text);
    ASSERT_GT(behindSnapshot.CloudSave->ModifiedUtcTicks, aheadSnapshot.CloudSave->ModifiedUtcTicks);
    devices.RelaunchAndCheck(ahead, behind);
}
