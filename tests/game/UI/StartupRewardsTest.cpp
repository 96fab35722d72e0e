// The start-up reward sequence and the offline-earnings panel on the authored HUD: a player comes
// back to a saved game after some hours away, with or without a login claim due, during the
// tutorial, and behind the in-app update gate.
#include <gtest/gtest.h>

#include "engine/Core/Application.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/DailyLoginRewardManager.h"
#include "game/Managers/OfflineEarningManager.h"
#include "game/UI/DailyMissions/DailyLoginRewardPanelUI.h"
#include "game/UI/HudPanelsFixture.h"
#include "game/UI/IUpdateGate.h"
#include "game/UI/OfflineEarningPanelController.h"

namespace UIShellTest {
namespace {

using Quillfen::UI::OfflineEarningPanelController;
using Quillfen::UI::DailyMissions::DailyLoginRewardPanelUI;

// A gate on the screen's object that the test opens and closes.
class HeldUpdateGate : public Engine::Component, public Quillfen::UI::IUpdateGate {
public:
    bool completed = false, checking = true, required = false;
    bool HasCompletedInitialCheck() const override { return completed; }
    bool IsChecking() const override { return checking; }
    bool IsUpdateRequired() const override { return required; }
};

class StartupRewardsTest : public HudPanelsFixture {
protected:
    void SetUp() override {
        HudPanelsFixture::SetUp();
        OfflineEarningPanelController::ResetStartupPresentation();  // a new process
    }
    // A saved game left secondsAway ago, at a tutorial step, with the login day claimed or not.
    void SaveAndLeave(double secondsAway, int tutorialStep, bool claimToday) {
        GameManager& first = LaunchRoot();
        first.SaveSystem()->SetTutorialStep(tutorialStep, false);
        if (claimToday) {
            ASSERT_TRUE(first.DailyLoginRewardManager()->Claim(1));
        }
        ASSERT_TRUE(first.SaveSystem()->Save());
        Relaunch();
        Quillfen::RegisterUIComponents();
        Quillfen::RegisterSoundClips();
        Quillfen::Art::ArtLibrary::Uninstall();
        Quillfen::Art::ArtLibrary::Install({});
        clock->AdvanceSeconds(secondsAway);
    }
    // The HUD with, when asked, an update gate on the screen's object that is still checking.
    void ComeBack(bool withGate = false) {
        root = &LaunchRoot();
        canvas = CreateGameplayCanvas();
        hud = Engine::Prefabs::Instantiate("GamePlay.HUD", canvas->transform());
        ASSERT_NE(hud, nullptr);
        ui = hud->GetComponent<UIManager>();
        offline = hud->GetComponent<OfflineEarningPanelController>();
        login = hud->GetComponentInChildren<DailyLoginRewardPanelUI>(true);
        ASSERT_TRUE(ui && offline && login);
        if (withGate) gate = hud->AddComponent<HeldUpdateGate>();
        RunFrames(2);
    }
    bool OfflineShown() const { return offline->panel->activeSelf(); }
    bool LoginShown() const { return login->gameObject()->activeSelf(); }
    bool BattlePaused() const { return ui->ShouldPauseMainBattleForPanels(); }

    OfflineEarningPanelController* offline = nullptr;
    DailyLoginRewardPanelUI* login = nullptr;
    HeldUpdateGate* gate = nullptr;
};

TEST_F(StartupRewardsTest, BackAfterThreeHoursTheOfflinePanelSaysWhatHappened) {
    SaveAndLeave(3 * 3600 + 20 * 60, UIManager::TutorialComplete, true);
    ComeBack();
    const auto& result = root->OfflineEarningManager()->LastResult();
    ASSERT_TRUE(result.Applied);
    EXPECT_EQ(result.CreditedSeconds, 3 * 3600);  // the cap
    EXPECT_FALSE(LoginShown());                   // no claim due: closed, never flashed
    ASSERT_TRUE(OfflineShown());
    EXPECT_EQ(TextOf(offline->creditedTime), "3h 20m");  // the whole time away
    EXPECT_EQ(TextOf(offline->currentStage), "1-1");
    EXPECT_EQ(TextOf(offline->highestStage), "1-1");
    const int gained = result.PowerLevel - result.PreviousPowerLevel;
    EXPECT_EQ(TextOf(offline->power.PreviousLevel), "Previously " + std::to_string(result.PreviousPowerLevel));
    EXPECT_EQ(TextOf(offline->power.UpdatedLevel), "Lvl." + std::to_string(result.PowerLevel));
    EXPECT_EQ(TextOf(offline->power.Increase), "+" + std::to_string(gained) + (gained == 1 ? " Level" : " Levels"));
    EXPECT_EQ(offline->power.UpdatedBackground->activeSelf(), gained > 0);
    EXPECT_EQ(offline->power.Unchanged->activeSelf(), gained == 0);
    Shot("offline-earnings-1080x1920.png");
    Shot("offline-earnings-720x1280.png", 720, 1280);
    ClickButton(offline->closeButton.get());
    EXPECT_FALSE(OfflineShown());
    RunFrames(5);
    EXPECT_FALSE(OfflineShown());  // once per launch
}

TEST_F(StartupRewardsTest, AClaimDueShowsTheLoginCalendarFirstThenTheOfflinePanel) {
    SaveAndLeave(3 * 3600, UIManager::TutorialComplete, false);
    ComeBack();
    EXPECT_TRUE(LoginShown());
    EXPECT_FALSE(OfflineShown());
    EXPECT_TRUE(BattlePaused());
    Shot("startup-login-first-1080x1920.png");
    ClickButton(login->days[0].Button.get());  // claims day 1 and closes
    EXPECT_FALSE(LoginShown());
    RunFrames(1);
    EXPECT_TRUE(OfflineShown());
    EXPECT_FALSE(BattlePaused());
}

TEST_F(StartupRewardsTest, DuringTheTutorialTheRewardsWaitForTheGunsScreenAndThreeSeconds) {
    SaveAndLeave(3 * 3600, UIManager::TutorialWaitForGunSlotTwo, false);
    ComeBack();
    EXPECT_TRUE(ui->deferStartupRewardsForTutorial());
    RunSeconds(5);
    EXPECT_FALSE(LoginShown());
    EXPECT_FALSE(OfflineShown());
    // Leaving the app now keeps the sequence, but drops the offline result for good.
    Engine::Application::SetPaused(true);
    Engine::Application::SetPaused(false);
    EXPECT_FALSE(ui->startupRewardPanelsCancelled());
    EXPECT_FALSE(offline->hasPendingResult());

    // The gun is equipped with the guns screen open: it pauses the battle and holds the rewards.
    ui->gunsPanel->SetActive(true);
    ui->SetTutorialStep(UIManager::TutorialComplete);
    RunSeconds(4);
    EXPECT_TRUE(BattlePaused());
    EXPECT_FALSE(LoginShown());
    ui->gunsPanel->SetActive(false);
    RunSeconds(2);
    ui->gunsPanel->SetActive(true);  // opened again within the 3 s: the delay starts over
    RunFrames(1);
    ui->gunsPanel->SetActive(false);
    RunSeconds(2.5);
    EXPECT_FALSE(LoginShown());
    RunSeconds(0.7);
    EXPECT_TRUE(LoginShown());
    EXPECT_FALSE(ui->deferStartupRewardsForTutorial());
    ClickButton(login->days[0].Button.get());
    RunFrames(2);
    EXPECT_FALSE(OfflineShown());  // dropped when the app went to the background
    ui->gunsPanel->SetActive(true);
    EXPECT_FALSE(BattlePaused());  // after the release the guns screen no longer pauses
}

TEST_F(StartupRewardsTest, TheUpdateGateHoldsBothPanelsUntilItLetsThePlayerIn) {
    SaveAndLeave(3 * 3600, UIManager::TutorialComplete, false);
    ComeBack(true);
    RunSeconds(3);
    EXPECT_FALSE(LoginShown() || OfflineShown());
    gate->completed = true;
    gate->checking = false;
    gate->required = true;  // an update is required: still held
    RunSeconds(1);
    EXPECT_FALSE(LoginShown() || OfflineShown());
    gate->required = false;
    RunFrames(1);
    EXPECT_TRUE(LoginShown());
    login->Close();
    RunFrames(1);
    EXPECT_TRUE(OfflineShown());
    gate->checking = true;  // a check on returning hides it while it runs
    RunFrames(1);
    EXPECT_FALSE(OfflineShown());
}

TEST_F(StartupRewardsTest, LeavingDuringTheUpdateCheckCancelsBothForThisRun) {
    SaveAndLeave(3 * 3600, UIManager::TutorialComplete, false);
    ComeBack(true);
    Engine::Application::SetPaused(true);
    Engine::Application::SetPaused(false);
    EXPECT_TRUE(ui->startupRewardPanelsCancelled());
    gate->completed = true;
    gate->checking = false;
    RunSeconds(2);
    EXPECT_FALSE(LoginShown() || OfflineShown());
}

TEST_F(StartupRewardsTest, AFirstLaunchShowsNoOfflinePanel) {
    ComeBack();
    RunSeconds(1);
    EXPECT_FALSE(OfflineShown());
    EXPECT_FALSE(offline->hasPendingResult());
}

TEST(OfflineEarningPanelTexts, TimeAwayAndLevelRows) {
    const std::pair<double, const char*> times[] = {{90061, "1d 1h"}, {2 * 86400 + 5 * 3600, "2d 5h"}, {45, "0m 45s"},
                                                    {59, "0m 59s"},   {60, "0h 1m"},                 {3725, "1h 2m"},
                                                    {-5, "0m 0s"}};
    for (const auto& [seconds, text] : times) EXPECT_EQ(OfflineEarningPanelController::FormatTime(seconds), text) << seconds;
}

}  // namespace
}  // namespace UIShellTest
