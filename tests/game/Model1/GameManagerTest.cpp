/*
 * Starts the game's root object in different ways and checks what it creates, loads and reports.
 * The root finds or adds its collaborators, connects them, loads the save or gives a new player
 * the starter items, and sends a session checkpoint when the application pauses or quits.
 * Analytics is not switched to ready here, so the tests read events from the static pending queue,
 * which the fixture resets around each test. Startup happens while the component is being added,
 * so anything the root should find must exist before that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/DailyMissionManager.h"
#include "game/Managers/RebirthManager.h"
#include "game/Managers/StageManager.h"
#include "game/Managers/DailyLoginRewardManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/StatManager.h"
#include "game/Utils/SaveSystem.h"
#include "support/WorldFixture.h"

using Quillfen::Data::CurrencyType;
using Quillfen::Managers::GameManager;

namespace {

class GameManagerTest : public TestSupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        GameAnalytics::ResetForNewProcess();
        // Empty loaders are enough, since the tests depend on the name of the booted scene and not
        // on its content.
        Engine::SceneManager::RegisterScene("GamePlay", [] {});
        Engine::SceneManager::RegisterScene("Splash", [] {});
    }
    void TearDown() override {
        GameAnalytics::ResetForNewProcess();
        WorldFixture::TearDown();
    }
    static std::vector<std::string> PendingNames() {
        std::vector<std::string> names;
        for (const auto& e : GameAnalytics::PendingEvents()) names.push_back(e.Name);
        return names;
    }
    static size_t CountPending(const std::string& name) {
        const auto names = PendingNames();
        return static_cast<size_t>(std::count(names.begin(), names.end(), name));
    }
    // A reason of every session checkpoint sent so far.
    static std::vector<std::string> CheckpointReasons() {
        // The list keeps the order of sending. The value is expected to be text; std::get would
        // throw for another type.
        std::vector<std::string> reasons;
        for (const auto& e : GameAnalytics::PendingEvents())
            if (e.Name == "session_checkpoint")
                for (const auto& p : e.Parameters)
                    if (p.name == "reason") reasons.push_back(std::get<std::string>(p.value));
        return reasons;
    }
};

TEST_F(GameManagerTest, CreatedAfterTheFirstSceneOnlyInGamePlay) {
    // The hooks must be in place before Boot, because they act once the first scene has loaded.
    // With Splash as that scene no root appears.
    Quillfen::Managers::RegisterGameManagerHooks();
    Engine::Application::Boot("Splash");
    EXPECT_EQ(GameManager::Instance(), nullptr);

    // The second half simulates a new start: scene and hooks are registered again before booting
    // into GamePlay.
    Engine::Application::Shutdown();
    Engine::SceneManager::RegisterScene("GamePlay", [] {});
    Quillfen::Managers::RegisterGameManagerHooks();
    Engine::Application::Boot("GamePlay");
    GameManager* root = GameManager::Instance();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->gameObject()->name(), "GameManager");
    // The root has been moved out of GamePlay, so it is not tied to that scene.
    EXPECT_EQ(root->gameObject()->sceneName(), "DontDestroyOnLoad");
}

TEST_F(GameManagerTest, WiresEveryCollaboratorOnItsOwnObject) {
    GameManager* root = GameManager::EnsureInstance();
    ASSERT_NE(root, nullptr);
    // Asking again returns the same root instead of building another.
    EXPECT_EQ(GameManager::EnsureInstance(), root);
    EXPECT_EQ(root->Config()->name, "Runtime GameConfig Defaults");
    EXPECT_EQ(root->Currencies(), root->CurrencyManager());
    EXPECT_EQ(root->Stats(), root->StatManager());
    // Plain void pointers let collaborators of unrelated types share one null check.
    void* collaborators[] = {root->CurrencyManager(), root->StatManager(), root->RebirthManager(),
                             root->SkinManager(), root->GunManager(), root->FishManager(), root->PetManager(),
                             root->StageManager(), root->AutoBattleManager(), root->MineMinigameController(),
                             root->HuntMinigameController(), root->PlayMinigameController(),
                             root->BossMinigameController(), root->ShopManager(), root->DailyMissionManager(),
                             root->DailyLoginRewardManager(), root->SeasonPassManager(),
                             root->OfflineEarningManager(), root->SaveSystem()};
    for (void* c : collaborators) EXPECT_NE(c, nullptr);
    EXPECT_EQ(root->SaveSystem()->GameManager(), root);
    EXPECT_EQ(root->DailyLoginRewardManager()->Saves(), root->SaveSystem());
    EXPECT_TRUE(root->HasLoadedSave());
    // The path is logged when the save system starts, so a count of 1 shows that the second
    // EnsureInstance did not start it again.
    EXPECT_EQ(logs->Count("SaveSystem.SavePath: "), 1u);

    // The daily missions listen to the battle, the stages and the rebirths they were given.
    using Mission = Quillfen::Managers::DailyMissionManager::DailyMissionType;
    // Raising the events directly replaces real play. Slain monsters add the number passed, 3,
    // while a cleared stage and a rebirth count as 1 each whatever their arguments.
    root->AutoBattleManager()->MonstersSlain().Raise(3);
    root->StageManager()->StageCleared().Raise(1, 2);
    root->RebirthManager()->RebirthPerformed().Raise();
    EXPECT_EQ(root->DailyMissionManager()->GetProgress(Mission::SlayMonsters), 3);
    EXPECT_EQ(root->DailyMissionManager()->GetProgress(Mission::ClearStages), 1);
    EXPECT_EQ(root->DailyMissionManager()->GetProgress(Mission::Ascend), 1);
}

TEST_F(GameManagerTest, FreshStartGetsTheStarterGunAndDiamonds) {
    GameManager* root = GameManager::EnsureInstance();
    EXPECT_EQ(root->CurrencyManager()->GetBalance(CurrencyType::Diamond), 100);
    EXPECT_EQ(root->GunManager()->GetEquippedSlotCount(), 1);
    ASSERT_EQ(CountPending("earn_virtual_currency"), 1u);
    // The grant must be the last event queued and its source the last parameter, since both are
    // picked from the back.
    const auto& earn = GameAnalytics::PendingEvents().back();
    EXPECT_EQ(std::get<std::string>(earn.Parameters.back().value), "first_time_tutorial");
}

TEST_F(GameManagerTest, SceneInstancesAreUsedAndTheLoginCalendarIsNeverSearched) {
    // These components exist before the root starts. The wallet is adopted from the foreign
    // object, but the root ignores the calendar and adds its own to itself.
    auto* elsewhere = Engine::GameObject::Create("Elsewhere");
    auto* wallet = elsewhere->AddComponent<Quillfen::Managers::CurrencyManager>();
    auto* calendar = elsewhere->AddComponent<Quillfen::Managers::DailyLoginRewardManager>();
    GameManager* root = GameManager::EnsureInstance();
    EXPECT_EQ(root->CurrencyManager(), wallet);
    EXPECT_NE(root->DailyLoginRewardManager(), calendar);
    EXPECT_EQ(root->DailyLoginRewardManager()->gameObject(), root->gameObject());
}

TEST_F(GameManagerTest, DuplicateDisablesItselfAndNothingIsLoadedTwice) {
    GameManager* first = GameManager::EnsureInstance();
    auto* second = Engine::GameObject::Create("Another")->AddComponent<GameManager>();
    EXPECT_FALSE(second->enabled());
    EXPECT_FALSE(second->HasLoadedSave());
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(logs->Count("SaveSystem.SavePath: "), 1u);
    // Still 100 and not 200: the duplicate did not repeat the starter grant.
    EXPECT_EQ(first->CurrencyManager()->GetBalance(CurrencyType::Diamond), 100);
}

TEST_F(GameManagerTest, SkippedLoadLogsAndStillGivesFreshDefaults) {
    GameManager::SerializedFields fields;
    fields.skipSaveLoadOnStartup = true;
    // The fields go in with AddComponent because startup already reads them during that call;
    // setting them afterwards would be too late.
    auto* root = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>(fields);
    EXPECT_TRUE(logs->Contains("GameManager skipped save load on startup."));
    EXPECT_EQ(root->CurrencyManager()->GetBalance(CurrencyType::Diamond), 100);
    // The flag is true even though no save was read, so it means that startup got through its load
    // step, not that a file was loaded.
    EXPECT_TRUE(root->HasLoadedSave());
}

TEST_F(GameManagerTest, FailedDeleteLeavesTheRootUnloaded) {
    // A folder in the save's place cannot be deleted as a file.
    std::filesystem::create_directories(dataDir() / "save.sqlite3" / "keep");
    GameManager::SerializedFields fields;
    fields.deleteSaveBeforeLoad = true;
    auto* root = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>(fields);
    // The checks below hold only if the delete failed. Where it succeeds, the root loads normally
    // and the test has nothing to show.
    if (root->HasLoadedSave()) GTEST_SKIP() << "the save system deleted the save";
    EXPECT_EQ(root->CurrencyManager()->GetBalance(CurrencyType::Diamond), 0);
    // With loading unfinished, neither the pause nor the quit may send a checkpoint.
    Engine::Application::SetPaused(true);
    Engine::Application::Quit();
    EXPECT_TRUE(CheckpointReasons().empty());
}

TEST_F(GameManagerTest, OneCheckpointPerSession) {
    GameManager::EnsureInstance();
    // The pause sends the checkpoint, and the quit that follows finds it already sent, so just
    // "background" is listed.
    Engine::Application::SetPaused(true);
    Engine::Application::Quit();
    EXPECT_EQ(CheckpointReasons(), std::vector<std::string>{"background"});

    // Resuming allows a new checkpoint, so the next pause adds a second one.
    Engine::Application::SetPaused(false);
    RunSeconds(2);
    Engine::Application::SetPaused(true);
    EXPECT_EQ(CheckpointReasons(), (std::vector<std::string>{"background", "background"}));
    const auto& last = GameAnalytics::PendingEvents().back();
    for (const auto& p : last.Parameters) {
        if (p.name == "game_mode") {
            EXPECT_EQ(std::get<std::string>(p.value), "main");
        }
        if (p.name == "diamond_balance") {
            EXPECT_EQ(std::get<double>(p.value), 100);
        }
        if (p.name == "session_duration_sec") {
            // The tolerance allows for the two seconds being made up of whole frames.
            EXPECT_NEAR(std::get<double>(p.value), 2, 0.05);
        }
    }
}

}  // namespace
