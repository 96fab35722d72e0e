/*
 * Runs the game's root object through launches, pauses, resumes and quits, and checks what reaches
 * the database each time. A test launches a root, changes its managers, moves the test clock and
 * triggers application events, then compares either the stored snapshot or the raw bytes of the
 * file. Restarting rebuilds the world but keeps the data folder, which is how one run hands its
 * progress to the next. Two rules recur: a save that could not be loaded or deleted is left as it
 * was, and offline time is paid once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/DailyMissionManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GooglePlayGamesCloudSaveManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/OfflineEarningManager.h"
#include "game/Managers/StageManager.h"
#include "game/Managers/StatManager.h"
#include "game/Save/SaveTestFiles.h"
#include "game/Utils/GameSaveData.h"
#include "game/Utils/SaveSystem.h"
#include "support/WorldFixture.h"

using Quillfen::Data::CurrencyType;
using Quillfen::Data::GunFiringType;
using Quillfen::Data::GunTier;
using Quillfen::Data::StatType;
using Quillfen::Managers::GameManager;
using Quillfen::Managers::GooglePlayGamesCloudSaveManager;
using Quillfen::Utils::GameSaveData;
using Quillfen::Utils::SaveSystem;
namespace fs = std::filesystem;

namespace {

// Matched in full and counted, so each refused save can be told apart from other log lines.
constexpr const char* kBlocked = "SaveSystem.Save blocked: the existing save has not loaded successfully.";

// The root against the real save system, SQLite store and offline earnings. The cloud copy's
// binding (which saves at once) stays off unless a test turns it on, since most of these look
// at the root's own save points.
class GameManagerSaveTest : public TestSupport::WorldFixture {
protected:
    // The world is set up first, then pending analytics and the cloud switch are put in a known
    // state, since both are static and would otherwise carry over from an earlier test.
    void SetUp() override {
        WorldFixture::SetUp();
        GameAnalytics::ResetForNewProcess();
        GooglePlayGamesCloudSaveManager::DisableForCurrentSession();
    }
    void TearDown() override {
        GooglePlayGamesCloudSaveManager::Bootstrap();  // a new process starts with cloud sync allowed
        GameAnalytics::ResetForNewProcess();
        WorldFixture::TearDown();
    }

    static void AllowCloud() { GooglePlayGamesCloudSaveManager::Bootstrap(); }

    // Adding the component runs the root's start-up, including the load, before this returns.
    // Whatever a test wants in place, such as a database, the clock or the cloud switch, has to be
    // arranged beforehand.
    GameManager& Launch(const GameManager::SerializedFields& fields = {}) {
        return *Engine::GameObject::Create("GameManager")->AddComponent<GameManager>(fields);
    }
    // The relaunch tears down the old world, so references to an earlier root must not be used
    // afterwards; tests copy the values they need first. Analytics is reset too, so event counts
    // belong to the new run alone.
    GameManager& Restart(const GameManager::SerializedFields& fields = {}) {
        Relaunch();
        GameAnalytics::ResetForNewProcess();
        return Launch(fields);
    }
    // A save with some progress, written by a first run of the game; the world is then relaunched.
    void MakeSave() {
        // Saves explicitly, because nothing else writes while the cloud is off. The fresh-start
        // diamonds go into this save as well, beside the 500 money.
        GameManager& root = Launch();
        root.CurrencyManager()->Add(CurrencyType::Money, 500);
        ASSERT_TRUE(root.SaveSystem()->Save());
        Relaunch();
        GameAnalytics::ResetForNewProcess();
        // The log is emptied so that later counts leave out the lines of this first run.
        logs->Clear();
    }

    fs::path Db() const { return dataDir() / "save.sqlite3"; }
    // The file test comes first, so a missing database reads as an empty result and "nothing
    // written yet" can be asserted directly.
    std::optional<std::string> Row() const { return fs::exists(Db()) ? SaveTest::RowText(Db()) : std::nullopt; }
    // Needs a stored row, because the optional is dereferenced unchecked. Callers reach it after a
    // save is known to have happened.
    GameSaveData Stored() const { return SaveSystem::DeserializeSnapshot(*SaveTest::RowText(Db())); }
    static double Money(GameManager& root) { return root.CurrencyManager()->GetBalance(CurrencyType::Money); }
    static double Diamonds(GameManager& root) { return root.CurrencyManager()->GetBalance(CurrencyType::Diamond); }

    static size_t CountEvents(const std::string& name) {
        size_t n = 0;
        for (const auto& e : GameAnalytics::PendingEvents()) n += e.Name == name;
        return n;
    }
    // The pointers refer to entries of the pending list itself, so they are good only until that
    // list changes. Tests read them straight away.
    static std::vector<const GameAnalytics::PendingAnalyticsEvent*> Checkpoints() {
        std::vector<const GameAnalytics::PendingAnalyticsEvent*> out;
        for (const auto& e : GameAnalytics::PendingEvents())
            if (e.Name == "session_checkpoint") out.push_back(&e);
        return out;
    }
    // Expects a text parameter; std::get throws if the name holds a number, which fails the test
    // with a clear cause.
    static std::string Text(const GameAnalytics::PendingAnalyticsEvent& e, const std::string& name) {
        for (const auto& p : e.Parameters)
            if (p.name == name) return std::get<std::string>(p.value);
        return "<missing>";
    }
    // Accepts both number types, so a check does not depend on whether a value was logged as an
    // integer or a double. The -1 for a missing name cannot match, as the values compared here are
    // zero or more.
    static double Number(const GameAnalytics::PendingAnalyticsEvent& e, const std::string& name) {
        for (const auto& p : e.Parameters) {
            if (p.name != name) continue;
            if (const auto* i = std::get_if<int64_t>(&p.value)) return static_cast<double>(*i);
            return std::get<double>(p.value);
        }
        return -1;
    }
};

// A root whose creation hook has not run yet when another component asks for the managers.
class LateRoot : public GameManager {
public:
    // Left empty so that adding the component configures nothing. The real hook is run later by
    // its qualified name, which avoids calling this override again.
    void Awake() override {}
    void RunCreationHook() { GameManager::Awake(); }
};

}  // namespace

TEST_F(GameManagerSaveTest, FreshStartDefaultsAreAppliedOnceAndKeptByTheBindingSave) {
    AllowCloud();
    GameManager& first = Launch();
    EXPECT_EQ(Diamonds(first), 100);
    EXPECT_EQ(first.GunManager()->GetEquippedSlotCount(), 1);
    EXPECT_EQ(CountEvents("earn_virtual_currency"), 1u);
    ASSERT_TRUE(GooglePlayGamesCloudSaveManager::Instance()->Bound());
    // The binding saved the fresh start at once.
    ASSERT_TRUE(Row());
    EXPECT_EQ(Stored().Currencies->Diamond, 100);

    // The defaults are now part of the save, so they must be loaded and not granted again. A
    // repeated grant would show as 200 diamonds, an extra gun or another currency event.
    GameManager& second = Restart();
    EXPECT_EQ(Diamonds(second), 100);
    EXPECT_EQ(second.GunManager()->GetEquippedSlotCount(), 1);
    EXPECT_EQ(second.GunManager()->Inventory().size(), 0u);
    EXPECT_EQ(CountEvents("earn_virtual_currency"), 0u);
}

TEST_F(GameManagerSaveTest, AnExistingSaveGetsNoDefaults) {
    // A player with no diamonds and no gun equipped keeps exactly that.
    SaveTest::MakeDatabase(Db(), GameSaveData().ToJsonText());
    GameManager& root = Launch();
    // An empty but valid snapshot counts as a successful load, so saving over it stays allowed.
    EXPECT_TRUE(root.SaveSystem()->SaveWritesAllowed());
    EXPECT_EQ(Diamonds(root), 0);
    EXPECT_EQ(root.GunManager()->GetEquippedSlotCount(), 0);
    EXPECT_EQ(CountEvents("earn_virtual_currency"), 0u);
}

// A first save killed before its database was complete is discarded by the load, and counts as no save.
TEST_F(GameManagerSaveTest, DiscardedUnfinishedFirstSaveStillGetsTheFreshStart) {
    SaveTest::WriteBytes(dataDir() / "save.sqlite3.creating", "");
    GameManager& root = Launch();
    EXPECT_EQ(Diamonds(root), 100);
    EXPECT_EQ(root.GunManager()->GetEquippedSlotCount(), 1);
    EXPECT_EQ(CountEvents("earn_virtual_currency"), 1u);
    // Discarding the leftover must not be treated as a failed load, since that would block saving
    // for the whole run.
    ASSERT_TRUE(root.SaveSystem()->Save());
    EXPECT_EQ(Stored().Currencies->Diamond, 100);
}

TEST_F(GameManagerSaveTest, ConfiguredTwiceLoadsTheSaveOnce) {
    MakeSave();
    clock->AdvanceSeconds(3600);
    AllowCloud();
    auto* root = Engine::GameObject::Create("GameManager")->AddComponent<LateRoot>();
    // The request itself has to finish the start-up, load included, because the creation hook has
    // done nothing yet.
    ASSERT_EQ(GameManager::EnsureInstance(), root);  // found in the scene and configured
    ASSERT_TRUE(root->HasLoadedSave());
    const double money = Money(*root);
    EXPECT_GT(money, 500);  // an hour of offline earnings, paid on load
    const std::string afterLoad = *Row();

    // The late hook meets a root that is already configured. One "SavePath" line in the log shows
    // that the save system was set up once, and the unchanged balance shows that the offline hour
    // was not paid again.
    root->RunCreationHook();
    EXPECT_EQ(GameManager::Instance(), root);
    EXPECT_EQ(logs->Count("SaveSystem.SavePath: "), 1u);
    EXPECT_EQ(Money(*root), money);
    EXPECT_EQ(Diamonds(*root), 100);
    EXPECT_EQ(*Row(), afterLoad);  // neither a second load with its earnings nor a second binding save

    // The second wiring did not leave the managers listening twice.
    using Mission = Quillfen::Managers::DailyMissionManager::DailyMissionType;
    // The value is taken first and the gain compared: three kills must add 3, while managers wired
    // twice would count 6.
    const int before = root->DailyMissionManager()->GetProgress(Mission::SlayMonsters);
    root->AutoBattleManager()->MonstersSlain().Raise(3);
    EXPECT_EQ(root->DailyMissionManager()->GetProgress(Mission::SlayMonsters), before + 3);
}

TEST_F(GameManagerSaveTest, BackgroundAndQuitSave) {
    GameManager& root = Launch();
    EXPECT_FALSE(Row());  // with the cloud off nothing is written before a save point

    root.CurrencyManager()->Add(CurrencyType::Money, 42);
    clock->AdvanceSeconds(10);
    Engine::Application::SetPaused(true);
    ASSERT_TRUE(Row());
    EXPECT_EQ(Stored().Currencies->Money, 42);
    // The stamp equals the clock after the ten-second step, so it was taken at the pause and not
    // at launch.
    EXPECT_EQ(root.SaveSystem()->LastSavedUtcTicks(), clock->UtcNowTicks());

    root.CurrencyManager()->Add(CurrencyType::Money, 8);
    Engine::Application::Quit();
    EXPECT_EQ(Stored().Currencies->Money, 50);
}

TEST_F(GameManagerSaveTest, ResumePaysOfflineTimeSinceTheLastSaveAndSavesOnlyWhenItPaid) {
    GameManager& root = Launch();
    Engine::Application::SetPaused(true);
    const int64_t pausedAt = clock->UtcNowTicks();

    // Back at the same instant: nothing earned, nothing written.
    const std::string atPause = *Row();
    // No time has passed, so there is no payment and no reason to write. The unchanged row text
    // proves the second half, since a new save would be hard to notice from the balance alone.
    Engine::Application::SetPaused(false);
    EXPECT_EQ(Money(root), 0);
    EXPECT_EQ(*Row(), atPause);

    Engine::Application::SetPaused(true);
    clock->AdvanceSeconds(3600);
    Engine::Application::SetPaused(false);
    const double earned = Money(root);
    EXPECT_GT(earned, 0);
    // The payment must be on disk together with a new time stamp. With the old stamp still stored,
    // a restart would measure the same hour again and pay it twice.
    EXPECT_EQ(Stored().Currencies->Money, earned);
    EXPECT_EQ(Stored().LastSavedUtcTicks, clock->UtcNowTicks());
    EXPECT_EQ(root.SaveSystem()->LastSavedUtcTicks(), clock->UtcNowTicks());
    EXPECT_GT(clock->UtcNowTicks(), pausedAt);

    // The hour is paid once: a second resume at once earns nothing more.
    const std::string afterResume = *Row();
    Engine::Application::SetPaused(false);
    EXPECT_EQ(Money(root), earned);
    EXPECT_EQ(*Row(), afterResume);
}

TEST_F(GameManagerSaveTest, ResumeWhoseSaveFailsDoesNotPayTheSameTimeAgain) {
    GameManager& root = Launch();
    Engine::Application::SetPaused(true);
    // Removes the row behind the running game, so the first pause remains the last successful save
    // in memory.
    SaveTest::ExecSql(Db(), "DELETE FROM game_save");  // every save from here on fails
    clock->AdvanceSeconds(3600);
    Engine::Application::SetPaused(false);
    EXPECT_TRUE(logs->Contains(Engine::LogLevel::Error, "SaveSystem.Save failed: "));
    EXPECT_EQ(root.OfflineEarningManager()->LastResult().CreditedSeconds, 3600);

    // The last save is still the first pause, but only the new hour is paid.
    Engine::Application::SetPaused(true);
    clock->AdvanceSeconds(3600);
    Engine::Application::SetPaused(false);
    // Measured from the last successful save, this resume would credit 7200 seconds. Crediting
    // 3600 shows that the payment keeps track of the time it has already covered, whether or not
    // the save after it worked.
    EXPECT_TRUE(root.OfflineEarningManager()->LastResult().Applied);
    EXPECT_EQ(root.OfflineEarningManager()->LastResult().CreditedSeconds, 3600);
}

TEST_F(GameManagerSaveTest, ReturningFromAnInterstitialPaysNothingOnce) {
    enum class Ad { None, ShowingAtThePause, ClosedBeforeThePause, AnnouncedInTheBackground };
    struct Case {
        const char* what;
        Ad ad;
        bool paid;
    };
    const Case cases[] = {
        {"no ad", Ad::None, true},
        {"ad showing at the pause", Ad::ShowingAtThePause, false},
        {"ad closed before the pause", Ad::ClosedBeforeThePause, true},
        {"ad announced in the background and never closed", Ad::AnnouncedInTheBackground, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case continues from the save of the one before, so the balance is not zero at the
        // start and is read as a baseline.
        GameManager& root = Restart();
        const double start = Money(root);
        // Two cases announce the ad while the game is still in front, and one of them also closes
        // it before the pause. Only an ad still open at the moment of the pause excuses the time
        // away.
        if (c.ad != Ad::None && c.ad != Ad::AnnouncedInTheBackground) root.NotifyFullScreenAdWillShow();
        if (c.ad == Ad::ClosedBeforeThePause) root.NotifyFullScreenAdFinished();
        Engine::Application::SetPaused(true);
        // Announced after the pause has begun, so it must not affect this resume: the player left
        // without an ad on screen.
        if (c.ad == Ad::AnnouncedInTheBackground) root.NotifyFullScreenAdWillShow();
        const std::string atPause = *Row();
        clock->AdvanceSeconds(3600);
        Engine::Application::SetPaused(false);
        EXPECT_EQ(Money(root) > start, c.paid);
        // An unpaid resume has nothing to store, so the row must still be the one from the pause.
        if (!c.paid) {
            EXPECT_EQ(*Row(), atPause);
        }

        // The next pause and resume behave normally.
        const double before = Money(root);
        // The exception covers a single pause. In two of the cases the ad was never reported as
        // finished, and a mark that stayed set would wrongly cancel this hour as well.
        Engine::Application::SetPaused(true);
        clock->AdvanceSeconds(3600);
        Engine::Application::SetPaused(false);
        EXPECT_GT(Money(root), before);
        EXPECT_EQ(Stored().Currencies->Money, Money(root));
    }
}

TEST_F(GameManagerSaveTest, DisabledAutoSaveNeverSavesOnBackgroundResumeOrQuit) {
    MakeSave();
    AllowCloud();
    GameManager::SerializedFields fields;
    fields.disableAutoSave = true;
    GameManager& root = Launch(fields);
    ASSERT_TRUE(root.HasLoadedSave());
    // Whatever the start-up wrote, nothing after it may.
    const std::string bound = SaveTest::ReadBytes(Db());

    root.CurrencyManager()->Add(CurrencyType::Money, 1);
    // Read after the launch, because loading may already have changed the balance; from here on
    // only the one unit added above is expected.
    const double money = Money(root);
    Engine::Application::SetPaused(true);
    clock->AdvanceSeconds(3600);
    Engine::Application::SetPaused(false);
    EXPECT_EQ(Money(root), money);  // no offline earnings either
    // 31 seconds pass the 30-second interval, so an autosave that ignored the setting would have
    // fired.
    RunSeconds(31);                 // nor the 30 s autosave
    Engine::Application::Quit();
    EXPECT_EQ(SaveTest::ReadBytes(Db()), bound);
}

TEST_F(GameManagerSaveTest, ASaveThatFailsToLoadIsNeverOverwritten) {
    struct Case {
        const char* what;
        std::optional<std::string> text;
        int userVersion;
    };
    // Each case stops the load at a different point: the database's version number, the version
    // inside the snapshot, and the absent row. The first uses a readable snapshot, so the number 2
    // alone must be enough to reject it.
    const Case cases[] = {
        {"unsupported schema", GameSaveData().ToJsonText(), 2},
        {"snapshot from a newer game", R"({"Version":5,"Currencies":{},"StatLevels":{},"Stage":{}})", 1},
        {"database without its row", std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Relaunch();
        GameAnalytics::ResetForNewProcess();
        // The old world is gone before its database is removed, so the case begins with exactly
        // the file made next. Its bytes are kept before the launch, as even the start-up must not
        // touch it.
        fs::remove(Db());
        SaveTest::MakeDatabase(Db(), c.text, c.userVersion);
        const std::string bytes = SaveTest::ReadBytes(Db());
        logs->Clear();
        AllowCloud();

        GameManager& root = Launch();
        EXPECT_TRUE(logs->Contains(Engine::LogLevel::Error, "SaveSystem.Load failed. Existing save files will not be overwritten: "));
        EXPECT_EQ(Diamonds(root), 0);  // no fresh-start defaults over a save that exists
        EXPECT_EQ(root.GunManager()->GetEquippedSlotCount(), 0);
        EXPECT_EQ(CountEvents("earn_virtual_currency"), 0u);
        // The binding's save was refused and the cloud copy holds off for this run.
        EXPECT_EQ(logs->Count(kBlocked), 1u);
        // The refused first save leaves the cloud manager with a restore pending for the next
        // launch, not with a copy made from this empty progress.
        EXPECT_TRUE(GooglePlayGamesCloudSaveManager::Instance()->RestoreOnNextLaunch());

        root.CurrencyManager()->Add(CurrencyType::Money, 10);
        Engine::Application::SetPaused(true);
        clock->AdvanceSeconds(3600);
        Engine::Application::SetPaused(false);
        // The 10 added above must stay exactly 10. Without a loaded save there is no time stamp,
        // and treating that as zero would pay for an enormous absence.
        EXPECT_EQ(Money(root), 10);  // nothing to measure offline time from
        RunSeconds(31);
        Engine::Application::Quit();
        // Binding, background (root and cloud manager), the 30 s autosave and quit: every one refused.
        EXPECT_EQ(logs->Count(kBlocked), 5u);
        EXPECT_EQ(SaveTest::ReadBytes(Db()), bytes);
    }
}

TEST_F(GameManagerSaveTest, SkippedLoadLeavesAnExistingSaveAlone) {
    MakeSave();
    const std::string bytes = SaveTest::ReadBytes(Db());
    AllowCloud();
    GameManager::SerializedFields fields;
    fields.skipSaveLoadOnStartup = true;
    GameManager& root = Launch(fields);
    EXPECT_TRUE(logs->Contains("GameManager skipped save load on startup."));
    // True although nothing was read, so this flag must not be taken as proof that the balances
    // came from disk.
    EXPECT_TRUE(root.HasLoadedSave());
    EXPECT_EQ(Money(root), 0);     // not loaded
    EXPECT_EQ(Diamonds(root), 0);  // and no defaults over it
    // Binding would save at once, and in this state that would put empty progress in the place of
    // the real save.
    EXPECT_FALSE(GooglePlayGamesCloudSaveManager::Instance()->Bound());

    // The empty progress in memory never replaces the real save.
    Engine::Application::SetPaused(true);
    Engine::Application::SetPaused(false);
    RunSeconds(31);
    Engine::Application::Quit();
    EXPECT_EQ(SaveTest::ReadBytes(Db()), bytes);
}

TEST_F(GameManagerSaveTest, SkippedLoadWithoutASaveStartsFreshAndSavesAtTheNextSavePoint) {
    GameManager::SerializedFields fields;
    fields.skipSaveLoadOnStartup = true;
    GameManager& root = Launch(fields);
    // The defaults depend on whether a save exists, not on whether one was loaded. With no file to
    // protect they are granted even when loading is skipped, but they stay in memory until the
    // pause.
    EXPECT_EQ(Diamonds(root), 100);
    EXPECT_FALSE(Row());
    Engine::Application::SetPaused(true);
    ASSERT_TRUE(Row());
    EXPECT_EQ(Stored().Currencies->Diamond, 100);
}

TEST_F(GameManagerSaveTest, DeleteBeforeLoadStartsOverWithoutTheCloud) {
    MakeSave();
    AllowCloud();
    GameManager::SerializedFields fields;
    fields.deleteSaveBeforeLoad = true;
    GameManager& root = Launch(fields);
    EXPECT_TRUE(root.HasLoadedSave());
    EXPECT_EQ(Money(root), 0);
    EXPECT_EQ(Diamonds(root), 100);
    EXPECT_EQ(root.GunManager()->GetEquippedSlotCount(), 1);
    // The old database is gone and the fresh start has not been written yet; the pause below
    // creates the new one.
    EXPECT_FALSE(Row());
    // Cloud sync was allowed just before the launch, so it is the deletion that turned it off for
    // this session. An older cloud copy therefore cannot bring the deleted progress back.
    EXPECT_TRUE(GooglePlayGamesCloudSaveManager::DisabledForSession());
    EXPECT_FALSE(GooglePlayGamesCloudSaveManager::Instance()->Bound());

    Engine::Application::SetPaused(true);
    ASSERT_TRUE(Row());
    EXPECT_EQ(Stored().Currencies->Money, 0);
    EXPECT_EQ(Stored().Currencies->Diamond, 100);
}

TEST_F(GameManagerSaveTest, FailedDeleteBeforeLoadKeepsTheRealSaveUntouched) {
    MakeSave();
    // A folder in the legacy file's place cannot be removed, so the deletion stops before the database.
    fs::create_directories(dataDir() / "save.json" / "keep");
    // Taken after the obstacle is in place and before the launch. The folder is not empty, which
    // matters because std::filesystem::remove would delete an empty one without an error.
    const std::string bytes = SaveTest::ReadBytes(Db());
    AllowCloud();
    GameManager::SerializedFields fields;
    fields.deleteSaveBeforeLoad = true;
    GameManager& root = Launch(fields);
    EXPECT_TRUE(logs->Contains(Engine::LogLevel::Error, "SaveSystem.DeleteSave failed: "));
    // After a failed deletion the start-up stops short: nothing is loaded and no defaults are
    // granted, so the memory holds neither the old progress nor a fresh start.
    EXPECT_FALSE(root.HasLoadedSave());
    EXPECT_EQ(Money(root), 0);
    EXPECT_EQ(Diamonds(root), 0);
    EXPECT_FALSE(GooglePlayGamesCloudSaveManager::Instance()->Bound());

    root.CurrencyManager()->Add(CurrencyType::Money, 5);
    Engine::Application::SetPaused(true);
    clock->AdvanceSeconds(3600);
    Engine::Application::SetPaused(false);
    RunSeconds(31);
    Engine::Application::Quit();
    // The hour in the background brings no earnings, because the time away is not measured for a
    // root that never finished loading.
    EXPECT_EQ(Money(root), 5);
    EXPECT_EQ(SaveTest::ReadBytes(Db()), bytes);
    // The session report is held back as well. Its figures would describe an empty game, not the
    // player's.
    EXPECT_TRUE(Checkpoints().empty());
}

TEST_F(GameManagerSaveTest, RelaunchKeepsProgressSavedAtEitherSavePoint) {
    for (bool byQuit : {false, true}) {
        SCOPED_TRACE(byQuit ? "quit" : "background");
        // Each pass begins without a save, so the second one cannot succeed on data left by the
        // first.
        Relaunch();
        fs::remove(Db());
        GameManager& first = Launch();
        first.CurrencyManager()->Add(CurrencyType::Money, 1e6);
        ASSERT_TRUE(first.StatManager()->TryUpgrade(StatType::Power));
        ASSERT_TRUE(first.StatManager()->TryUpgrade(StatType::Speed));
        ASSERT_TRUE(first.StatManager()->TryUpgrade(StatType::Speed));
        first.GunManager()->AddGunToInventory(GunTier::A, GunFiringType::Missile);
        // Moves the A gun from inventory place 0 into slot 1, beside the starting gun in slot 0.
        // The inventory is empty again, so the C gun added next is the single entry expected after
        // the restart.
        ASSERT_TRUE(first.GunManager()->TryEquipFromInventory(0, 1));
        first.GunManager()->AddGunToInventory(GunTier::C, GunFiringType::Pierce);
        first.StageManager()->SetProgress(4, 3);
        // Copied after all upgrades are paid for, as the old root cannot be read once the world is
        // rebuilt.
        const double money = Money(first);
        if (byQuit)
            Engine::Application::Quit();
        else
            Engine::Application::SetPaused(true);

        GameManager& second = Restart();
        // The clock does not move between the save and the restart, so no offline pay is due and
        // the balances must match exactly.
        EXPECT_EQ(Money(second), money);
        EXPECT_EQ(Diamonds(second), 100);
        EXPECT_EQ(second.StatManager()->GetLevel(StatType::Power), 1);
        EXPECT_EQ(second.StatManager()->GetLevel(StatType::Speed), 2);
        EXPECT_EQ(second.StatManager()->GetLevel(StatType::Money), 0);
        const auto& slots = second.GunManager()->EquippedSlots();
        ASSERT_GE(slots.size(), 2u);
        EXPECT_TRUE(slots[0].IsEquipped);
        EXPECT_EQ(slots[1].Gun, Quillfen::Data::GunState(GunTier::A, GunFiringType::Missile));
        ASSERT_EQ(second.GunManager()->Inventory().size(), 1u);
        EXPECT_EQ(*second.GunManager()->Inventory()[0], Quillfen::Data::GunState(GunTier::C, GunFiringType::Pierce));
        EXPECT_EQ(second.StageManager()->StageNumber(), 4);
        EXPECT_EQ(second.StageManager()->Level(), 3);
        EXPECT_EQ(second.StageManager()->MaxStageNumber(), 4);

        // The next session's checkpoint reports the loaded progress.
        Engine::Application::SetPaused(true);
        const auto checkpoints = Checkpoints();
        ASSERT_EQ(checkpoints.size(), 1u);
        EXPECT_EQ(Text(*checkpoints[0], "reason"), "background");
        EXPECT_EQ(Number(*checkpoints[0], "max_stage"), 4);
        EXPECT_EQ(Number(*checkpoints[0], "speed_level"), 2);
        EXPECT_EQ(Number(*checkpoints[0], "money_balance"), money);
    }
}

TEST_F(GameManagerSaveTest, OneCheckpointPerSessionWhateverSavesFollow) {
    Launch();
    Engine::Application::SetPaused(true);
    Engine::Application::SetPaused(true);  // a second notice in the background
    Engine::Application::Quit();
    ASSERT_EQ(Checkpoints().size(), 1u);
    EXPECT_EQ(Text(*Checkpoints()[0], "reason"), "background");

    // The limit is per session: after the restart a new checkpoint is due, and the list holds this
    // one alone because the reset dropped the old events.
    GameManager& next = Restart();
    RunSeconds(3);
    Engine::Application::Quit();
    ASSERT_EQ(Checkpoints().size(), 1u);
    EXPECT_EQ(Text(*Checkpoints()[0], "reason"), "quit");
    // The small tolerance allows for whole frames, since the three seconds are made up of frame
    // steps.
    EXPECT_NEAR(Number(*Checkpoints()[0], "session_duration_sec"), 3, 0.05);
    EXPECT_EQ(Number(*Checkpoints()[0], "diamond_balance"), Diamonds(next));
}
