/*
 * Runs SaveSystem inside a whole game world with a clock the tests control, and checks what a
 * start loads, what a save writes and what stays blocked after a failed load. A launch goes
 * through GameManager::EnsureInstance, which loads the save once; a restart drops that world and
 * launches again over the same data folder. Results are read from the running SaveSystem and also
 * straight from the database row, so a value that exists only in memory is noticed. A save's new
 * stamp, text and time count only once that text is on disk, and a save that failed to load is not
 * replaced until it is deleted.
 */
#include <gtest/gtest.h>

#include "SaveTestFiles.h"
#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GooglePlayGamesCloudSaveManager.h"
#include "game/Managers/GooglePlayGamesCloudSaveManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/StatManager.h"
#include "game/Utils/CloudSavePolicy.h"
#include "game/Utils/GameSaveData.h"
#include "game/Utils/SaveSystem.h"
#include "support/WorldFixture.h"

using Quillfen::Data::CurrencyType;
using Quillfen::Managers::GameManager;
using Quillfen::Managers::GooglePlayGamesCloudSaveManager;
using Quillfen::Utils::CloudSavePolicy;
using Quillfen::Utils::GameSaveData;
using Quillfen::Utils::SaveSystem;
namespace fs = std::filesystem;

namespace {

class SaveSystemTest : public TestSupport::WorldFixture {
protected:
    // These tests look at the local save alone: the cloud copy's binding (which saves at once) stays off.
    void SetUp() override {
        WorldFixture::SetUp();
        GooglePlayGamesCloudSaveManager::DisableForCurrentSession();
    }
    void TearDown() override {
        // The switch is static, so it would outlast this test, and DeleteSave turns it on as well.
        GooglePlayGamesCloudSaveManager::Bootstrap();  // a new process starts with cloud sync allowed
        WorldFixture::TearDown();
    }
    // One start of the game: the root wires everything and loads the save once.
    GameManager& Launch() { return *GameManager::EnsureInstance(); }
    // Only the data folder and the clock carry over. References taken from the earlier launch
    // belong to the old world and have to be fetched again.
    GameManager& Restart() {
        Relaunch();
        return Launch();
    }
    // Looks the instance up on each call, so it follows a restart. It needs a launch first,
    // because the instance is used without a null check.
    SaveSystem& Saves() { return *GameManager::Instance()->SaveSystem(); }
    fs::path Db() const { return dataDir() / "save.sqlite3"; }

    // Reads the row directly and not through a store, so nothing is migrated or tidied on the way.
    // The row must exist, because the optional is dereferenced unchecked.
    GameSaveData Stored() const { return SaveSystem::DeserializeSnapshot(*SaveTest::RowText(Db())); }

    // A stored snapshot of the given version and fields (merged over a complete version 4 text).
    void StoreSnapshot(const nlohmann::ordered_json& fields) {
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(GameSaveData().ToJsonText());
        // update replaces whole top-level fields and does not merge inside them. Passing
        // {"Currencies": {"Money": 50}} drops the other currencies from the text, so a nested
        // object has to be given with all the values a test depends on.
        j.update(fields);
        SaveTest::MakeDatabase(Db(), j.dump());
    }

    // The record part of the current state, without time or lineage.
    std::string RecordsNow() {
        GameSaveData d = Saves().CreateSaveData();
        // Time and lineage belong to the single snapshot and not to the progress, so with them
        // left in, two equal states could compare as different.
        d.SavedAtUtc.clear();
        d.LastSavedUtcTicks = 0;
        d.CloudSave.reset();
        return d.ToJsonText();
    }
};

}  // namespace

TEST_F(SaveSystemTest, FirstLaunchSavesIntoANewDatabase) {
    GameManager& root = Launch();
    EXPECT_TRUE(Saves().SaveWritesAllowed());
    // A first start permits saving but does not write anything by itself.
    EXPECT_FALSE(Saves().HasSaveFile());
    EXPECT_EQ(root.CurrencyManager()->GetBalance(CurrencyType::Diamond), 100);  // fresh start
    EXPECT_EQ(Saves().SavePath(), Db().string());
    EXPECT_EQ(Saves().LegacySavePath(), (dataDir() / "save.json").string());

    std::vector<std::string> announced;
    Saves().SnapshotSaved.Add([&](const std::string& text) { announced.push_back(text); });
    ASSERT_TRUE(Saves().Save());
    ASSERT_EQ(announced.size(), 1u);
    // The announced text, the stored row and the remembered snapshot must be the very same string,
    // not just equal in content.
    EXPECT_EQ(SaveTest::RowText(Db()), announced[0]);
    EXPECT_EQ(Saves().LastPersistedSnapshot(), announced[0]);
    EXPECT_EQ(Saves().LastSavedUtcTicks(), clock->UtcNowTicks());
    const GameSaveData stored = Stored();
    EXPECT_EQ(stored.Version, 4);
    EXPECT_EQ(stored.SavedAtUtc, "2025-01-01T00:00:00.0000000Z");
    EXPECT_EQ(stored.LastSavedUtcTicks, clock->UtcNowTicks());
    ASSERT_TRUE(CloudSavePolicy::IsValid(stored.CloudSave));
    // Revisions start at 0 with the first save and grow by one with each later one.
    EXPECT_EQ(stored.CloudSave->Revision, 0);
    EXPECT_EQ(stored.CloudSave->ModifiedUtcTicks, clock->UtcNowTicks());
    EXPECT_EQ(Saves().CloudStamp(), stored.CloudSave);
}

TEST_F(SaveSystemTest, ProgressSurvivesARestart) {
    GameManager& first = Launch();
    first.CurrencyManager()->Add(CurrencyType::Money, 1234.5);
    Quillfen::Data::StatUpgradeState levels;
    levels.PowerLevel = 7;
    first.StatManager()->LoadState(&levels);
    first.GunManager()->AddGunToInventory(Quillfen::Data::GunTier::C, Quillfen::Data::GunFiringType::Pierce);
    // There is no call to Save here. The stamp read below already exists and is unchanged after
    // the restart, so this call with true is what stores the progress, and it has to come after
    // the other changes.
    Saves().SetTutorialStep(2, true);
    const std::string before = RecordsNow();
    const auto stamp = Saves().CloudStamp();

    Restart();
    // The clock does not move across the restart, so no offline earnings are added and the records
    // can match exactly.
    EXPECT_EQ(RecordsNow(), before);
    EXPECT_EQ(Saves().TutorialStep(), 2);
    EXPECT_EQ(Saves().CloudStamp(), stamp);
    EXPECT_EQ(Saves().LastSavedUtcTicks(), clock->UtcNowTicks());

    // The next save continues the same history.
    ASSERT_TRUE(Saves().Save());
    const auto next = Stored().CloudSave;
    EXPECT_EQ(next->ProfileId, stamp->ProfileId);
    EXPECT_NE(next->SnapshotId, stamp->SnapshotId);
    EXPECT_EQ(next->Revision, stamp->Revision + 1);
    // Ancestors run from newest to oldest, so the front entry is the snapshot this one was built
    // on.
    EXPECT_EQ(next->Ancestors.front(), stamp->SnapshotId);
}

TEST_F(SaveSystemTest, UnreadableSaveBlocksEverySaveUntilDeleted) {
    SaveTest::MakeDatabase(Db(), GameSaveData().ToJsonText(), 2);
    const std::string bytes = SaveTest::ReadBytes(Db());
    GameManager& root = Launch();
    EXPECT_TRUE(logs->Contains(Engine::LogLevel::Error,
                               "SaveSystem.Load failed. Existing save files will not be overwritten: InvalidDataError: "
                               "Unsupported SQLite save schema; the save was left untouched."));
    EXPECT_EQ(root.CurrencyManager()->GetBalance(CurrencyType::Diamond), 0);  // no fresh-start defaults
    EXPECT_FALSE(Saves().SaveWritesAllowed());

    logs->Clear();
    EXPECT_FALSE(Saves().Save());
    EXPECT_FALSE(Saves().SaveInBackground());
    EXPECT_FALSE(Saves().WriteInFlight());
    Engine::Application::SetPaused(true);
    Engine::Application::SetPaused(false);
    Engine::Application::Quit();
    // Five calls but four lines: going into pause and coming back make one attempt between them,
    // beside the two direct saves and the quit.
    EXPECT_EQ(logs->Count("SaveSystem.Save blocked: the existing save has not loaded successfully."), 4u);
    EXPECT_EQ(SaveTest::ReadBytes(Db()), bytes);

    // Deleting lifts the block. The file with the other schema version goes, the stamp is dropped
    // and cloud sync is off for the session, so the next save creates a new database with version
    // 1.
    EXPECT_TRUE(Saves().DeleteSave());
    EXPECT_TRUE(Quillfen::Managers::GooglePlayGamesCloudSaveManager::DisabledForSession());
    EXPECT_FALSE(Saves().CloudStamp().has_value());
    EXPECT_TRUE(Saves().Save());
    EXPECT_EQ(SaveTest::UserVersion(Db()), 1);
}

TEST_F(SaveSystemTest, TutorialStepByVersion) {
    struct Case {
        int version;
        int step;
        int speedLevel;
        int maxStage;
        int expected;
    };
    // Versions 3 and 4 keep the step, limited to 0 to 4, so 9 becomes 4 and -3 becomes 0. In
    // version 2 a stored 3 becomes 4, while 2 stays 2 and -1 becomes 0. In version 1 the stored
    // step is ignored and progress decides: a speed level of 1 or a highest stage of 2 gives 4,
    // and without either even a stored 3 gives 0.
    const Case cases[] = {
        {2, 3, 0, 1, 4}, {2, 2, 0, 1, 2}, {2, -1, 0, 1, 0}, {1, 0, 1, 1, 4}, {1, 3, 0, 1, 0},
        {1, 0, 0, 2, 4}, {4, 9, 0, 1, 4}, {4, -3, 0, 1, 0}, {3, 1, 0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "version " << c.version << " step " << c.step);
        // The world of the previous case is dropped before its database is replaced, so each
        // launch reads the snapshot of its own case.
        Relaunch();
        fs::remove(Db());
        StoreSnapshot({{"Version", c.version},
                       {"TutorialStep", c.step},
                       {"StatLevels", {{"PowerLevel", 0}, {"SpeedLevel", c.speedLevel}, {"MoneyLevel", 0}}},
                       {"Stage", {{"StageNumber", 1}, {"Level", 1}, {"MaxStageNumber", c.maxStage}, {"MaxLevel", 1}}}});
        Launch();
        EXPECT_EQ(Saves().TutorialStep(), c.expected);
    }
}

TEST_F(SaveSystemTest, SnapshotWithoutAnyTimeGetsNoOfflineEarningsAndANewLineage) {
    // An unreadable date together with zero ticks leaves no time to count from. The hour that
    // passes next would otherwise earn money, so a balance of exactly 50 shows that nothing was
    // paid.
    StoreSnapshot({{"SavedAtUtc", "garbage"}, {"LastSavedUtcTicks", 0}, {"Currencies", {{"Money", 50.0}}}});
    const std::string stored = *SaveTest::RowText(Db());
    clock->AdvanceSeconds(3600);
    GameManager& root = Launch();
    EXPECT_EQ(root.CurrencyManager()->GetBalance(CurrencyType::Money), 50);
    EXPECT_EQ(Saves().LastSavedUtcTicks(), 0);
    ASSERT_TRUE(CloudSavePolicy::IsValid(Saves().CloudStamp()));
    // The new lineage carries 0 as its time, since the real one is unknown. It exists in memory
    // only, as the unchanged row below shows.
    EXPECT_EQ(Saves().CloudStamp()->ModifiedUtcTicks, 0);
    EXPECT_EQ(SaveTest::RowText(Db()), stored);
}

TEST_F(SaveSystemTest, OfflineEarningsOnLoadAreSavedAtOnce) {
    Launch();
    ASSERT_TRUE(Saves().Save());
    // Read before Relaunch, because the manager it comes from does not outlive it.
    const double money = GameManager::Instance()->CurrencyManager()->GetBalance(CurrencyType::Money);
    Relaunch();
    clock->AdvanceSeconds(3600);
    GameManager& root = Launch();
    EXPECT_GT(root.CurrencyManager()->GetBalance(CurrencyType::Money), money);
    // The new time has to reach the disk together with the earnings. If it did not, another start
    // would count from the old time and pay the same hour again.
    EXPECT_EQ(Saves().LastSavedUtcTicks(), clock->UtcNowTicks());
    const GameSaveData stored = Stored();
    EXPECT_EQ(stored.LastSavedUtcTicks, clock->UtcNowTicks());
    EXPECT_EQ(stored.Currencies->Money, root.CurrencyManager()->GetBalance(CurrencyType::Money));
    // The first save has revision 0, so 1 means that the load wrote exactly once.
    EXPECT_EQ(stored.CloudSave->Revision, 1);
}

TEST_F(SaveSystemTest, ThrowingSubscriberDoesNotFailTheSave) {
    Launch();
    // Subscribers are called after the text is on disk, so an exception from one becomes a warning
    // and Save still returns true.
    Saves().SnapshotSaved.Add([](const std::string&) { throw std::runtime_error("boom"); });
    EXPECT_TRUE(Saves().Save());
    EXPECT_TRUE(logs->Contains(Engine::LogLevel::Warning, "Cloud backup was queued unsuccessfully; the SQLite save is safe: boom"));
    EXPECT_TRUE(fs::exists(Db()));
}

TEST_F(SaveSystemTest, FailedSaveKeepsThePreviousState) {
    // Both ways of saving must fail alike, with one error line and the earlier state kept; they
    // differ in when the caller learns of it.
    for (const bool inBackground : {false, true}) {
        SCOPED_TRACE(inBackground ? "checkpoint on the worker" : "save on the main thread");
        Restart();
        ASSERT_TRUE(Saves().Save());
        const auto stamp = Saves().CloudStamp();
        const auto text = Saves().LastPersistedSnapshot();
        const int64_t ticks = Saves().LastSavedUtcTicks();
        int announced = 0;
        Saves().SnapshotSaved.Add([&](const std::string&) { ++announced; });
        // Taking the row away after a good load makes the store refuse the write while saving as
        // such is still allowed, so the failure comes from the write and not from the block.
        SaveTest::ExecSql(Db(), "DELETE FROM game_save");
        // With the clock moved on, a time wrongly updated by the failed save would differ from the
        // one noted above.
        clock->AdvanceSeconds(60);
        logs->Clear();
        if (inBackground) {
            EXPECT_TRUE(Saves().SaveInBackground());  // handed over; the failure comes with the outcome
            Saves().FinishPendingWrite();
        } else {
            EXPECT_FALSE(Saves().Save());
        }
        EXPECT_EQ(logs->Count("SaveSystem.Save failed: InvalidDataError: The existing game snapshot is missing; it "
                              "was not replaced."),
                  1u);
        EXPECT_EQ(announced, 0);
        EXPECT_EQ(Saves().CloudStamp(), stamp);
        EXPECT_EQ(Saves().LastPersistedSnapshot(), text);
        EXPECT_EQ(Saves().LastSavedUtcTicks(), ticks);
        // Without this the next round would start over a database with no row, its load would fail
        // and its first save would be blocked.
        Saves().DeleteSave();
    }
}

// The checkpoint's disk work runs on a worker; what it changes counts only once the text is on disk,
// on a frame fixed by the game's clock, and any save that follows (a quit) waits for it.
TEST_F(SaveSystemTest, CheckpointIsWrittenByAWorkerAndAQuitWaitsForIt) {
    GameManager& root = Launch();
    ASSERT_TRUE(Saves().Save());
    const Quillfen::Utils::CloudSaveStamp before = *Saves().CloudStamp();
    std::vector<std::string> announced;
    Saves().SnapshotSaved.Add([&](const std::string& text) { announced.push_back(text); });

    clock->AdvanceSeconds(60);
    root.CurrencyManager()->Add(CurrencyType::Money, 250);
    ASSERT_TRUE(Saves().SaveInBackground());
    // The text is handed over but not yet counted: nothing is announced and the stamp is still the
    // old one, even if the worker has already finished.
    EXPECT_TRUE(Saves().WriteInFlight());
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(*Saves().CloudStamp(), before);
    // A binding made while the text is on its way is not lost to the stamp the worker carries.
    EXPECT_TRUE(Saves().BindGoogleAccount("A"));
    // The outcome is taken up at a fixed game time after the start, not whenever the worker is
    // done. At 0.05 seconds before that time the write still counts as in flight; 0.1 seconds
    // later it is 0.05 past it and settled.
    RunSeconds(SaveSystem::WriteSettleSeconds - 0.05);
    EXPECT_TRUE(Saves().WriteInFlight());
    RunSeconds(0.1);
    EXPECT_FALSE(Saves().WriteInFlight());
    ASSERT_EQ(announced.size(), 1u);
    const GameSaveData checkpoint = SaveSystem::DeserializeSnapshot(announced[0]);
    EXPECT_EQ(*SaveTest::RowText(Db()), announced[0]);
    EXPECT_EQ(checkpoint.Currencies->Money, root.CurrencyManager()->GetBalance(CurrencyType::Money));
    EXPECT_EQ(checkpoint.CloudSave->Ancestors.front(), before.SnapshotId);
    EXPECT_EQ(Saves().LastSavedUtcTicks(), checkpoint.LastSavedUtcTicks);
    EXPECT_EQ(Saves().CloudStamp()->SnapshotId, checkpoint.CloudSave->SnapshotId);
    // The account was bound after the worker's text was made. Settling must take over the new
    // snapshot id but keep this account, and not replace the whole stamp with the one in the text.
    EXPECT_EQ(Saves().CloudStamp()->AccountId, "A");

    // Quitting with a checkpoint in flight: both land, in order, and the quit's text is the one kept.
    root.CurrencyManager()->Add(CurrencyType::Money, 250);
    ASSERT_TRUE(Saves().SaveInBackground());
    Engine::Application::Quit();
    EXPECT_FALSE(Saves().WriteInFlight());
    // One text from the first checkpoint, one from the second and one from the quit. The quit
    // settles the pending write before it builds its own text, which is why its nearest ancestor
    // is the second checkpoint.
    ASSERT_EQ(announced.size(), 3u);
    EXPECT_EQ(SaveSystem::DeserializeSnapshot(announced[2]).CloudSave->Ancestors.front(),
              SaveSystem::DeserializeSnapshot(announced[1]).CloudSave->SnapshotId);
    EXPECT_EQ(*SaveTest::RowText(Db()), announced[2]);
    EXPECT_EQ(Stored().CloudSave->AccountId, "A");
}

TEST_F(SaveSystemTest, AccountBinding) {
    Launch();
    EXPECT_FALSE(Saves().BindGoogleAccount("A"));  // no stamp before the first save
    ASSERT_TRUE(Saves().Save());
    EXPECT_TRUE(Saves().BindGoogleAccount("A"));
    // Binding the same account again succeeds. A different one is refused and the first stays
    // bound.
    EXPECT_TRUE(Saves().BindGoogleAccount("A"));
    EXPECT_FALSE(Saves().BindGoogleAccount("B"));
    EXPECT_EQ(Saves().CloudStamp()->AccountId, "A");
    // An acknowledgement for an account other than the bound one is ignored. The matching one
    // below sets the base snapshot id, which the next save carries to disk.
    Saves().MarkGoogleBackupAcknowledged(std::string(32, 'e'), "B");
    EXPECT_TRUE(Saves().CloudStamp()->BaseCloudSnapshotId.empty());
    Saves().MarkGoogleBackupAcknowledged(std::string(32, 'e'), "A");
    ASSERT_TRUE(Saves().Save());
    EXPECT_EQ(Stored().CloudSave->AccountId, "A");
    EXPECT_EQ(Stored().CloudSave->BaseCloudSnapshotId, std::string(32, 'e'));
}

TEST_F(SaveSystemTest, LegacySaveIsMigratedOnLoad) {
    // The date equals the time the test clock starts at, so no offline earnings are added and the
    // money stays 7. There is no tutorial step in the text; version 1 derives it from progress,
    // and a highest stage of 3 gives 4.
    SaveTest::WriteBytes(dataDir() / "save.json",
                         R"({"Version":1,"SavedAtUtc":"2025-01-01T00:00:00.0000000Z","Currencies":{"Money":7},)"
                         R"("StatLevels":{"PowerLevel":2},"Stage":{"StageNumber":3,"Level":2,"MaxStageNumber":3,"MaxLevel":2}})");
    GameManager& root = Launch();
    EXPECT_EQ(root.CurrencyManager()->GetBalance(CurrencyType::Money), 7);
    EXPECT_EQ(Saves().TutorialStep(), 4);
    EXPECT_FALSE(fs::exists(dataDir() / "save.json"));
    EXPECT_TRUE(fs::exists(dataDir() / "save.json.pre-sqlite"));
    EXPECT_TRUE(Saves().Save());
}

TEST_F(SaveSystemTest, UnwiredSaveSystemOnlyWarns) {
    // The component sits on a bare object with no GameManager behind it, so saving and loading
    // return false with a warning instead of reaching for managers that are not there.
    auto* go = Engine::GameObject::Create("Loose");
    SaveSystem* loose = go->AddComponent<SaveSystem>();
    EXPECT_FALSE(loose->Save());
    EXPECT_FALSE(loose->Load());
    // The step is still kept in memory and limited, so 9 becomes 4, but no database appears.
    loose->SetTutorialStep(9, true);
    EXPECT_EQ(loose->TutorialStep(), 4);
    EXPECT_TRUE(logs->Contains(Engine::LogLevel::Warning, "SaveSystem.Save needs GameManager wiring."));
    EXPECT_TRUE(logs->Contains(Engine::LogLevel::Warning, "SaveSystem.Load needs GameManager wiring."));
    EXPECT_FALSE(fs::exists(Db()));
}
