/*
 * Checks how progress moves between the local SQLite save and a simulated cloud slot, at a cold
 * start and during play. A test writes one or both copies, boots the cloud manager until its
 * start-up ends, and then reads the status text, both saves, the recovery copies and the
 * simulator's request counts. Starting the gameplay root binds the manager to the save system, and
 * from then on local saves can be uploaded. Snapshots are built as histories with chosen times and
 * stages, because the winner depends on ancestry and progress as well as on age.
 */
#include "game/Managers/GooglePlayGamesCloudSaveManager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GooglePlayGamesLeaderboardManager.h"
#include "game/Managers/StageManager.h"
#include "game/Utils/CloudSavePolicy.h"
#include "game/Utils/GameSaveData.h"
#include "game/Utils/SQLiteSaveStore.h"
#include "game/Utils/SaveSystem.h"
#include "tests/game/GamesService/GamesServiceFixture.h"

namespace {

using Quillfen::Managers::GameManager;
using Quillfen::Managers::GooglePlayGamesCloudSaveManager;
using Quillfen::Utils::CloudSavePolicy;
using Quillfen::Utils::CloudSaveStamp;
using Quillfen::Utils::GameSaveData;
using Quillfen::Utils::SaveSystem;
using Quillfen::Utils::SQLiteSaveStore;
using Kind = Platform::GamesRequestKind;
using Sim = Platform::GamesServiceSimulator;
using Manager = GooglePlayGamesCloudSaveManager;

constexpr const char* kSlot = Manager::SaveSlot;

std::string TextOf(const GameSaveData& s) { return s.ToJsonText(); }

class CloudSaveManagerTest : public GamesServiceTests::GamesServiceFixture {
protected:
    // A snapshot with progress at stage-level, saved at the given minute after the fixture's start.
    GameSaveData Snapshot(int stage, int level, double minutes, const std::string& account = kAccount) {
        // The default data goes through text and back, so the snapshot starts as one the parser
        // accepts, and the parts dereferenced below are filled in.
        GameSaveData s = SaveSystem::DeserializeSnapshot(TextOf(GameSaveData{}));
        // There are 10,000,000 ticks to a second, so one minute adds 600,000,000. Negative minutes
        // give a save from before the fixture's start.
        s.LastSavedUtcTicks = kStartTicks + static_cast<int64_t>(minutes * 60 * 10'000'000);
        s.TutorialStep = 4;
        s.Stage->StageNumber = s.Stage->MaxStageNumber = stage;
        s.Stage->Level = s.Stage->MaxLevel = level;
        s.Currencies->Diamond = 100;
        // Starts a new history from the save time, which therefore has to be set first. The
        // account is filled in afterwards, and an empty one means the progress is not bound to any
        // account.
        s.CloudSave = CloudSavePolicy::First(s.LastSavedUtcTicks);
        s.CloudSave->AccountId = account;
        return s;
    }
    // The next snapshot of the same history.
    GameSaveData Next(const GameSaveData& previous, int stage, double minutes) {
        GameSaveData s = previous;
        s.LastSavedUtcTicks = kStartTicks + static_cast<int64_t>(minutes * 60 * 10'000'000);
        s.Stage->StageNumber = s.Stage->MaxStageNumber = stage;
        // The previous snapshot must carry a stamp, as it is dereferenced here. The new stamp
        // continues its history, which is how the manager can tell a later save from a diverged
        // one.
        s.CloudSave = CloudSavePolicy::Next(&*previous.CloudSave, s.LastSavedUtcTicks);
        return s;
    }
    // Looks like a game nobody has played: stage 1-1, tutorial step 0 and no account. The save
    // time is free, so a test can make it newer than real progress.
    GameSaveData Placeholder(double minutes) {
        GameSaveData s = Snapshot(1, 1, minutes, "");
        s.TutorialStep = 0;
        return s;
    }

    SQLiteSaveStore Store() const {
        // A new store over the same paths for each call, so a check reads what is on disk and not
        // what the running game holds in memory.
        return SQLiteSaveStore(dataDir() / "save.sqlite3", dataDir() / "save.json");
    }
    std::optional<std::string> LocalText() const {
        // The callback returns nothing, so a snapshot that fails validation can only be reported
        // by an exception.
        return Store().Read([](const std::string& t) { SaveSystem::ValidateSnapshot(t); });
    }
    // Reads the recovery table directly, oldest row first. The database is opened read-only so
    // that looking does not create it, and a missing file or table gives an empty list, just as an
    // empty table does.
    std::vector<std::string> RecoveryRows() const {
        std::vector<std::string> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2((dataDir() / "save.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT snapshot FROM cloud_recovery ORDER BY id", -1, &st, nullptr) == SQLITE_OK)
                while (sqlite3_step(st) == SQLITE_ROW)
                    rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
        }
        // SQLite normally hands back a handle even when opening fails, so the close stands outside
        // the success branch. Closing null does nothing.
        sqlite3_close(db);
        return rows;
    }
    void PutCloud(const std::string& text, const std::string& account = kAccount) {
        service->PutSavedGame(account, kSlot, Sim::ToBytes(text));
    }
    std::optional<std::string> CloudText(const std::string& name = kSlot) {
        auto bytes = service->SavedGameData(kAccount, name);
        // A missing slot gives no value, while a slot without data gives an empty string.
        return bytes ? std::optional<std::string>(std::string(bytes->begin(), bytes->end())) : std::nullopt;
    }
    static GameSaveData Parse(const std::string& text) { return SaveSystem::DeserializeSnapshot(text); }

    // The load-time hooks and the boot scene's wait.
    Manager* BootAndWait() {
        Manager::Bootstrap();
        Quillfen::Managers::GooglePlayGamesLeaderboardManager::Bootstrap();
        // Waits at most 1200 frames and then returns the manager whether or not start-up has
        // ended, so a test has to check the status or the flag itself.
        for (int i = 0; i < 1200 && !Manager::Instance()->StartupComplete(); ++i) RunFrames(1);
        return Manager::Instance();
    }
    // The gameplay scene: the root loads the save and binds the cloud manager.
    GameManager* StartGame() {
        GameManager* root = GameManager::EnsureInstance();
        // The root may have bound the manager already while it was being created, so binding is
        // done here only if that has not happened.
        if (!Manager::Instance()->Bound()) Manager::Bind(root, root->SaveSystem());
        return root;
    }
    // The cloud manager's current text as the save system last wrote it.
    std::string LatestLocal() { return *GameManager::Instance()->SaveSystem()->LastPersistedSnapshot(); }
};

TEST_F(CloudSaveManagerTest, NewDeviceRestoresTheCloudSnapshotBeforeTheRootLoads) {
    const GameSaveData cloud = Snapshot(7, 2, 1);
    PutCloud(TextOf(cloud));
    Manager* manager = BootAndWait();
    EXPECT_EQ(manager->Status(), "Restored Google progress before gameplay");
    ASSERT_TRUE(LocalText());
    const GameSaveData restored = Parse(*LocalText());
    EXPECT_EQ(restored.CloudSave->SnapshotId, cloud.CloudSave->SnapshotId);
    // The restored copy names the cloud snapshot as its own base as well, which marks the two
    // sides as being at the same point of the history.
    EXPECT_EQ(restored.CloudSave->BaseCloudSnapshotId, cloud.CloudSave->SnapshotId);
    EXPECT_EQ(restored.Stage->StageNumber, 7);
    EXPECT_TRUE(service->UnreleasedHandles().empty());
    EXPECT_EQ(service->RequestCount(Kind::CommitSavedGame), 0);  // nothing is uploaded at a cold start

    GameManager* root = StartGame();
    EXPECT_EQ(root->SaveSystem()->CloudStamp()->ProfileId, cloud.CloudSave->ProfileId);
}

TEST_F(CloudSaveManagerTest, AFreshPlaceholderNeverWinsAndGoesToTheRecoveryTable) {
    // Saved 29 minutes after the cloud copy, so age alone would favour it. It still loses because
    // it holds no progress, and its exact text is kept in the recovery table.
    const std::string placeholder = TextOf(Placeholder(30));
    Store().Write(placeholder);
    PutCloud(TextOf(Snapshot(4, 1, 1)));
    EXPECT_EQ(BootAndWait()->Status(), "Restored Google progress before gameplay");
    EXPECT_EQ(Parse(*LocalText()).Stage->StageNumber, 4);
    EXPECT_EQ(RecoveryRows(), std::vector<std::string>{placeholder});
}

TEST_F(CloudSaveManagerTest, ColdStartKeepsNewerLocalProgressAndBindsIt) {
    const GameSaveData cloud = Snapshot(3, 1, 1);
    const GameSaveData local = Next(cloud, 5, 20);
    GameSaveData unbound = local;
    // Local progress without an account, as it would be before any sign-in. It continues the cloud
    // copy's history, so the cold start keeps it and only fills in the account.
    unbound.CloudSave->AccountId.clear();
    Store().Write(TextOf(unbound));
    PutCloud(TextOf(cloud));
    EXPECT_EQ(BootAndWait()->Status(), "Local progress ready; gameplay checkpoints will back it up");
    const GameSaveData now = Parse(*LocalText());
    EXPECT_EQ(now.Stage->StageNumber, 5);
    EXPECT_EQ(now.CloudSave->AccountId, kAccount);
    EXPECT_TRUE(RecoveryRows().empty());
    EXPECT_EQ(Parse(*CloudText()).Stage->StageNumber, 3);  // uploaded by the first gameplay save, not now
}

TEST_F(CloudSaveManagerTest, OfflineStartupFinishesAtOnce) {
    Engine::Application::internetReachable = false;
    Manager::Bootstrap();
    bool waited = false;
    struct Waiter : Engine::Component {};
    auto* waiter = Engine::GameObject::Create("Boot")->AddComponent<Waiter>();
    // The flag is passed as a parameter and not captured. Captures live in the closure, a
    // temporary that is gone after this statement, while the parameter is kept in the coroutine's
    // own frame.
    waiter->StartRoutine([](bool& done) -> Engine::Routine {
        co_await Manager::WaitForStartup();
        done = true;
    }(waited));
    // No frame has run since the bootstrap, so both checks hold only if start-up ended and the
    // waiting routine finished at once.
    EXPECT_TRUE(Manager::Instance()->StartupComplete());
    EXPECT_TRUE(waited);
    EXPECT_EQ(service->RequestCount(Kind::ListSavedGames), 0);
}

TEST_F(CloudSaveManagerTest, UnansweredStartupIsCutOffAndLateAnswersAreDroppedAndReleased) {
    PutCloud(TextOf(Snapshot(2, 1, 1)));
    service->Hold(Kind::OpenSavedGame);
    Manager::Bootstrap();
    // 9.5 s and then 10.5 s lie on either side of the 10 s limit for start-up.
    RunSeconds(9.5);
    EXPECT_FALSE(Manager::Instance()->StartupComplete());
    RunSeconds(1.0);
    Manager* manager = Manager::Instance();
    EXPECT_TRUE(manager->StartupComplete());
    EXPECT_EQ(manager->Status(), "Cloud startup timed out; using the local save");
    EXPECT_TRUE(logs->Contains(Engine::LogLevel::Warning, "[Cloud Save] Cloud startup timed out; using the local save"));

    // The open is answered only after the cut-off. The answer must not change the status or write
    // a local save, but the handle it brings still has to be released.
    service->ReleaseHeld(Kind::OpenSavedGame);
    RunFrames(2);
    EXPECT_EQ(manager->Status(), "Cloud startup timed out; using the local save");
    EXPECT_TRUE(service->UnreleasedHandles().empty());
    EXPECT_FALSE(LocalText());
}

TEST_F(CloudSaveManagerTest, AnAnswerForAnotherAccountIsDropped) {
    PutCloud(TextOf(Snapshot(2, 1, 1)));
    service->Hold(Kind::ReadSavedGame);
    Manager::Bootstrap();
    RunFrames(5);
    // Five frames carry the sync through listing and opening to the read, which is now waiting.
    // The account changes while that request is on its way.
    ASSERT_EQ(service->HeldCount(Kind::ReadSavedGame), 1u);
    service->SwitchAccount("g-player-2", "Bob");
    service->ReleaseHeld(Kind::ReadSavedGame);
    RunFrames(2);
    EXPECT_FALSE(LocalText());  // the other account's data was not applied
    // Dropping the answer does not end the operation, so the status stays as it was until the time
    // limit passes.
    EXPECT_EQ(Manager::Instance()->Status(), "Checking Google backup");
    RunSeconds(10);
    EXPECT_TRUE(service->UnreleasedHandles().empty());
}

TEST_F(CloudSaveManagerTest, UnusableCloudSnapshotsAreNeverAppliedNorOverwritten) {
    const std::string localText = TextOf(Snapshot(6, 2, 10));
    struct Case {
        const char* name;
        Platform::Bytes data;
        std::string message;
    };
    std::string big = TextOf(Snapshot(9, 1, 1));
    // Pads the JSON to one byte over the limit by adding a field before the closing brace. The
    // field's own characters, from the comma to the last quote, come to 9, which is why 9 is taken
    // off the length of the padding.
    big.insert(big.size() - 1, ",\"Pad\":\"" + std::string(Manager::MaximumBytes + 1 - big.size() - 9, 'x') + "\"");
    ASSERT_EQ(big.size(), Manager::MaximumBytes + 1);
    const Case cases[] = {
        {"too large", Sim::ToBytes(big), "Invalid Google save size; no existing data was replaced"},
        {"invalid UTF-8", [&] {
             auto b = Sim::ToBytes(TextOf(Snapshot(9, 1, 1)));
             // 0xC3 opens a two-byte sequence and 0x28 cannot continue one, so the text is no
             // longer UTF-8 although its length is unchanged.
             b[10] = 0xC3;
             b[11] = 0x28;
             return b;
         }(), "not valid UTF-8"},
        {"other account", Sim::ToBytes(TextOf(Snapshot(9, 1, 1, "g-someone-else"))),
         "Unknown or wrong-account Google save; no existing data was replaced"},
        {"no stamp", [&] {
             GameSaveData s = Snapshot(9, 1, 1);
             // Without a stamp the owner cannot be known, so the copy is refused with the same
             // message as one from another account.
             s.CloudSave.reset();
             return Sim::ToBytes(TextOf(s));
         }(), "Unknown or wrong-account Google save; no existing data was replaced"},
        {"not a snapshot", Sim::ToBytes("{\"Version\":7}"), "The game snapshot is incomplete or from a newer game version."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RelaunchDevice();
        // The files outlive the relaunch, so each case removes the local save left by the one
        // before and writes a known text.
        Store().Delete();
        Store().Write(localText);
        service->PutSavedGame(kAccount, kSlot, c.data);
        Manager* manager = BootAndWait();
        EXPECT_NE(manager->Status().find("Cloud backup postponed: "), std::string::npos) << manager->Status();
        EXPECT_NE(manager->Status().find(c.message), std::string::npos) << manager->Status();
        // Both sides must be byte for byte what they were: the bad copy is not applied, and it is
        // not replaced by the good local save either.
        EXPECT_EQ(LocalText(), localText);
        EXPECT_EQ(service->SavedGameData(kAccount, kSlot), c.data);
        EXPECT_TRUE(service->UnreleasedHandles().empty());
    }
}

TEST_F(CloudSaveManagerTest, LocalProgressOfAnotherAccountIsHeldAndNotUploaded) {
    Store().Write(TextOf(Snapshot(6, 2, 10, "g-account-a")));
    Manager* manager = BootAndWait();
    EXPECT_EQ(manager->Status(),
              "Cloud backup postponed: Local progress belongs to a different Play Games account; it was not uploaded");
    // The hold stays on after the refusal, and the commit count below shows that nothing was sent
    // to the signed-in account.
    EXPECT_TRUE(manager->RestoreOnNextLaunch());
    EXPECT_TRUE(logs->Contains(Engine::LogLevel::Warning,
                               "[Cloud Save] Cloud backup postponed: Local progress belongs to a different Play Games "
                               "account; it was not uploaded. Local SQLite saving is unaffected. Check that Saved "
                               "Games is enabled in Play Console."));
    EXPECT_EQ(service->RequestCount(Kind::CommitSavedGame), 0);
}

TEST_F(CloudSaveManagerTest, ConflictLosersAreBackedUpAndTheSixthConflictFails) {
    // The base is stage 2 at minute -20. The six conflicting versions are stages 3 to 8 at minutes
    // -10 to -5, each a direct successor of the base, so each is newer than the one before it.
    const GameSaveData base = Snapshot(2, 1, -20);
    PutCloud(TextOf(base));
    std::vector<std::string> texts;
    for (int i = 0; i < 6; ++i) {
        texts.push_back(TextOf(Next(base, 3 + i, -10 + i)));
        service->InjectConflict(kAccount, kSlot, Sim::ToBytes(texts.back()));
    }
    Manager* manager = BootAndWait();
    EXPECT_EQ(manager->Status(), "Cloud backup postponed: Too many concurrent cloud conflicts; retrying later");
    EXPECT_TRUE(service->UnreleasedHandles().empty());
    // Five resolutions, each newer version winning, each loser kept as a recovery copy first.
    EXPECT_EQ(Parse(*CloudText()).Stage->StageNumber, 7);
    // The five losers are the base and stages 3 to 6, each under its own recovery name. Stage 7 is
    // left in the slot, and the sixth version, stage 8, is the one that makes the sync give up.
    const auto names = service->SavedGameNames(kAccount);
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const std::string& n) { return n.rfind(Manager::RecoveryPrefix, 0) == 0; }),
              5);
    EXPECT_EQ(CloudText(Manager::RecoveryPrefix + base.CloudSave->SnapshotId), TextOf(base));
    // The failed start-up leaves the device as it was, without a local save.
    EXPECT_FALSE(LocalText());
}

TEST_F(CloudSaveManagerTest, ConflictWithAnEmptyVersionKeepsTheOneWithData) {
    const std::string text = TextOf(Snapshot(5, 1, 1));
    // A slot without data is not a rival save, so the conflict is settled for the other version
    // whatever the times are.
    service->PutSavedGame(kAccount, kSlot, {});
    service->InjectConflict(kAccount, kSlot, Sim::ToBytes(text));
    EXPECT_EQ(BootAndWait()->Status(), "Restored Google progress before gameplay");
    EXPECT_EQ(CloudText(), text);
    EXPECT_EQ(Parse(*LocalText()).Stage->StageNumber, 5);
}

// --- with the game running ---

TEST_F(CloudSaveManagerTest, GameplaySavesAreUploadedOnBackgroundAtOnceAndOtherwiseAfterTheWait) {
    BootAndWait();
    StartGame();  // binding saves at once
    Manager* manager = Manager::Instance();
    EXPECT_TRUE(manager->PendingBackup());
    RunFrames(1);
    // One list request belongs to the cold start and the second to this first gameplay save.
    EXPECT_EQ(service->RequestCount(Kind::ListSavedGames), 2);  // the cold start's wait was cleared
    RunFrames(10);
    EXPECT_EQ(manager->Status(), "Gameplay snapshot saved through Google Play Games");
    EXPECT_EQ(CloudText(), LatestLocal());
    EXPECT_EQ(service->SavedGameDescription(kAccount, kSlot), "Stage 1-1");
    EXPECT_FALSE(manager->PendingBackup());

    // The 30 s autosave; its upload waits for the 30 s after the last operation.
    RunSeconds(29);
    EXPECT_FALSE(manager->PendingBackup());
    RunSeconds(1.5);
    // The autosave and the end of the wait fall at nearly the same moment, so the upload may still
    // be pending or already done. Both are accepted.
    EXPECT_TRUE(manager->PendingBackup() || CloudText() == LatestLocal());
    // A new player's untouched game is not held back by its own earlier upload.
    EXPECT_FALSE(manager->RestoreOnNextLaunch());

    // Going to the background saves and uploads at once.
    const int lists = service->RequestCount(Kind::ListSavedGames);
    Engine::Application::SetPaused(true);
    // Checked before any frame runs, so the request must be made inside the pause call itself. A
    // paused app may get no further frame.
    EXPECT_EQ(service->RequestCount(Kind::ListSavedGames), lists + 1);
    RunFrames(10);
    EXPECT_EQ(CloudText(), LatestLocal());
    EXPECT_EQ(Parse(LatestLocal()).CloudSave->AccountId, kAccount);
}

TEST_F(CloudSaveManagerTest, NewerCloudProgressFoundDuringPlayIsRestoredAtTheNextColdStart) {
    BootAndWait();
    StartGame();
    RunFrames(10);  // first upload
    Manager* manager = Manager::Instance();
    ASSERT_EQ(manager->Status(), "Gameplay snapshot saved through Google Play Games");

    // Another device of the account moves the same history on.
    const GameSaveData elsewhere = Next(Parse(LatestLocal()), 40, 5);
    // Stage 40 continues the snapshot this device has just uploaded, so it is newer progress of
    // the same history and not a branch.
    PutCloud(TextOf(elsewhere));
    RunSeconds(31);  // autosave, then the sync that finds it
    RunFrames(10);
    EXPECT_EQ(manager->Status(), "Newer Google progress retained for the next startup; local progress is unchanged");
    EXPECT_TRUE(manager->RestoreOnNextLaunch());
    const int lists = service->RequestCount(Kind::ListSavedGames);
    // Long enough for three 30 s autosaves. While the newer copy is held, none of them may lead to
    // another list request, or the upload could replace it.
    RunSeconds(95);  // autosaves go on, syncs do not
    EXPECT_EQ(service->RequestCount(Kind::ListSavedGames), lists);
    EXPECT_EQ(CloudText(), TextOf(elsewhere));
    // Read before the relaunch, because the root that holds this text is gone afterwards. It is
    // the save that must turn up in the recovery table.
    const std::string localSinceThen = LatestLocal();

    RelaunchDevice();
    EXPECT_EQ(BootAndWait()->Status(), "Restored Google progress before gameplay");
    EXPECT_EQ(Parse(*LocalText()).CloudSave->SnapshotId, elsewhere.CloudSave->SnapshotId);
    EXPECT_EQ(Parse(*LocalText()).Stage->StageNumber, 40);
    EXPECT_EQ(RecoveryRows(), std::vector<std::string>{localSinceThen});
    // The key carries the deferred restore over to the next launch. It has to go once the restore
    // is settled, or later launches would go through the same choice again.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(Manager::DeferredRestoreKey));
    EXPECT_TRUE(logs->Contains(Engine::LogLevel::Warning, "kept the Google copy (further progress)"));
}

// Device 1 holds device 2's newer copy, then plays further than it: neither side's play is dropped.
TEST_F(CloudSaveManagerTest, PlayAfterTheHoldThatGotFurtherIsKeptAndTheHeldCopyRecovered) {
    BootAndWait();
    GameManager* root = StartGame();
    RunFrames(10);
    Manager* manager = Manager::Instance();
    ASSERT_EQ(manager->Status(), "Gameplay snapshot saved through Google Play Games");

    // Stage 3 from the other device is ahead of this one when the sync finds it, but behind the
    // stage 6-2 set below.
    const GameSaveData elsewhere = Next(Parse(LatestLocal()), 3, 5);
    PutCloud(TextOf(elsewhere));
    RunSeconds(31);
    RunFrames(10);
    ASSERT_TRUE(manager->RestoreOnNextLaunch());
    root->StageManager()->SetMaxProgress(6, 2);
    root->StageManager()->SetProgress(6, 2);
    ASSERT_TRUE(root->SaveSystem()->Save());
    Engine::Application::Quit();
    // Read after the quit, so that it is the last text written even if quitting saves once more.
    const std::string played = LatestLocal();

    RelaunchDevice();
    // The relaunch alone may leave older lines in the log. Clearing it makes the warning checked
    // below one of this start-up.
    logs->Clear();
    EXPECT_EQ(BootAndWait()->Status(), "Local progress ready; gameplay checkpoints will back it up");
    const GameSaveData kept = Parse(*LocalText());
    EXPECT_EQ(kept.Stage->MaxStageNumber, 6);
    // Keeping the local progress does not create a new snapshot: the id is still that of the last
    // save before the relaunch.
    EXPECT_EQ(kept.CloudSave->SnapshotId, Parse(played).CloudSave->SnapshotId);
    EXPECT_EQ(RecoveryRows(), std::vector<std::string>{TextOf(elsewhere)});
    EXPECT_TRUE(logs->Contains(Engine::LogLevel::Warning, "kept this device's progress (further)"));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(Manager::DeferredRestoreKey));

    // The next gameplay save supersedes the cloud copy instead of being held back by it again.
    StartGame();
    RunFrames(10);
    EXPECT_FALSE(Manager::Instance()->RestoreOnNextLaunch());
    // Without the cleared hold this upload would not happen, and the slot would still have the
    // other device's stage 3.
    EXPECT_EQ(CloudText(), LatestLocal());
    EXPECT_EQ(Parse(*CloudText()).Stage->MaxStageNumber, 6);
}

TEST_F(CloudSaveManagerTest, TheSlotFoundByTheFallbackOpenIsReadAndItsDivergedCopyBackedUp) {
    const GameSaveData start = Snapshot(3, 1, -30);
    Store().Write(TextOf(start));
    // The cloud has no slot yet, so this start-up only accepts the local save.
    BootAndWait();
    service->Hold(Kind::OpenSavedGame);
    StartGame();
    RunFrames(5);  // listed (no slot yet), the open is held
    ASSERT_EQ(service->HeldCount(Kind::OpenSavedGame), 1u);
    // Another device of the account uploads an older branch of the same history meanwhile.
    const GameSaveData branch = Next(start, 4, -5);
    // The binding has saved once more since the start snapshot, and this branch continues that
    // same snapshot at minute -5. Neither of the two descends from the other. The slot appears
    // after the list request found none, so the open has to notice that it now holds data.
    PutCloud(TextOf(branch));
    service->ReleaseHeld(Kind::OpenSavedGame);
    RunFrames(10);
    Manager* manager = Manager::Instance();
    EXPECT_EQ(manager->Status(), "Gameplay snapshot saved through Google Play Games");
    EXPECT_EQ(CloudText(), LatestLocal());
    // The local save is the newer side and takes the slot, but the branch has play that the local
    // history lacks, so it is first kept whole under a recovery name.
    EXPECT_EQ(CloudText(Manager::RecoveryPrefix + branch.CloudSave->SnapshotId), TextOf(branch));
    EXPECT_EQ(service->SavedGameDescription(kAccount, Manager::RecoveryPrefix + branch.CloudSave->SnapshotId),
              "Automatic conflict recovery backup");
    EXPECT_EQ(service->SavedGameDescription(kAccount, kSlot), "Stage 3-1");
    EXPECT_TRUE(service->UnreleasedHandles().empty());
}

TEST_F(CloudSaveManagerTest, AnUploadOverTheLimitIsRefusedAndTheLocalSaveKept) {
    GameSaveData big = Snapshot(3, 1, -30);
    const std::string pad(56, 'p');
    // Each id is 56 characters plus one to five digits, so 60,000 of them come to more than 3.6
    // million characters, over the 3 MB limit on their own.
    for (int i = 0; i < 60000; ++i) big.Shop->ProcessedConsumablePurchaseIds.push_back(pad + std::to_string(i));
    Store().Write(TextOf(big));
    BootAndWait();
    StartGame();
    RunFrames(10);
    // Confirms that the game's own save kept the large list. Otherwise the refusal below would not
    // be tested.
    ASSERT_GT(LatestLocal().size(), Manager::MaximumBytes);
    EXPECT_EQ(Manager::Instance()->Status(),
              "Cloud backup postponed: Save exceeds Google's 3 MB limit; SQLite remains safe");
    EXPECT_EQ(LocalText(), LatestLocal());
    // Opening may already have created the slot, so both a missing slot and an empty one are
    // accepted. What must not be there is data.
    EXPECT_FALSE(service->SavedGameData(kAccount, kSlot).has_value() && !service->SavedGameData(kAccount, kSlot)->empty());
    EXPECT_TRUE(service->UnreleasedHandles().empty());
}

TEST_F(CloudSaveManagerTest, OperationTimesOutAfterFifteenSeconds) {
    BootAndWait();
    // Set after the cold start, so that only the gameplay sync loses its answer. 14.5 s and 15.5 s
    // then lie on either side of the limit.
    service->Drop(Kind::ListSavedGames);
    StartGame();
    RunSeconds(14.5);
    Manager* manager = Manager::Instance();
    EXPECT_TRUE(manager->Busy());
    RunSeconds(1);
    EXPECT_FALSE(manager->Busy());
    EXPECT_EQ(manager->Status(), "Cloud request timed out; SQLite remains saved");
}

TEST_F(CloudSaveManagerTest, AfterDeleteSaveNothingSyncsOrAutosavesUntilRestart) {
    BootAndWait();
    GameManager* root = StartGame();
    RunFrames(10);
    const int lists = service->RequestCount(Kind::ListSavedGames);
    ASSERT_TRUE(root->SaveSystem()->DeleteSave());
    Manager::DisableForCurrentSession();  // what DeleteSave asks of the manager
    // Covers two 30 s autosave rounds, either of which would bring the deleted save back or start
    // a sync.
    RunSeconds(65);
    EXPECT_FALSE(Store().HasSave());
    EXPECT_EQ(service->RequestCount(Kind::ListSavedGames), lists);

    RelaunchDevice();
    BootAndWait();
    // The switch lasts for one session only, and a relaunch clears it.
    EXPECT_FALSE(Manager::DisabledForSession());
}

TEST_F(CloudSaveManagerTest, SaveDebugSwitchesLeaveTheManagerUnbound) {
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which == 0 ? "skipSaveLoadOnStartup" : "deleteSaveBeforeLoad");
        RelaunchDevice();
        Manager* manager = BootAndWait();
        // The relaunch installs a new simulator, so the count starts from zero in each round and
        // the 1 is this start-up's own sync.
        EXPECT_EQ(service->RequestCount(Kind::ListSavedGames), 1);  // the start-up sync still runs
        GameManager::SerializedFields fields;
        (which == 0 ? fields.skipSaveLoadOnStartup : fields.deleteSaveBeforeLoad) = true;
        // The root is made by hand because the usual helper takes no fields, and the switches have
        // to be known when the component is created. The explicit bind that follows must then be
        // refused.
        GameManager* root = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>(fields);
        Manager::Bind(root, root->SaveSystem());
        EXPECT_FALSE(manager->Bound());
        RunSeconds(65);
        EXPECT_FALSE(Store().HasSave());  // no autosave
        EXPECT_EQ(service->RequestCount(Kind::CommitSavedGame), 0);
    }
}

}  // namespace
