// The boosts tab's rewarded boosts, the gameplay interstitial's schedule and the layout without ads,
// on the authored HUD over the simulated ads network.
#include <gtest/gtest.h>

#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/Time.h"
#include "engine/Text/NumberText.h"
#include "game/Managers/ShopManager.h"
#include "game/UI/HudPanelsFixture.h"
#include "game/UI/IUpdateGate.h"

namespace UIShellTest {
namespace {

class RewardedBoostsTest : public HudPanelsFixture {
protected:
    void SetUp() override {
        HudPanelsFixture::SetUp();
        LaunchHud();
        StartAds();
        ui->OpenOverlay(UIManager::GameplayTab::Boosts);
        RunFrames(1);
    }
    Engine::Button* Ad(StatType s) const { return ui->rewardedBoostAdButton(s); }
    double Remaining(StatType s) const { return ui->GetRewardedBoostRemainingSeconds(s); }
    // Presses the row's ad button, watches the ad to its reward and closes it.
    void WatchBoostAd(StatType s) {
        ClickButton(Ad(s));
        network->EarnReward();
        network->Close();
        PumpAds();
        LoadRewarded();
        RunFrames(1);
    }
};

TEST_F(RewardedBoostsTest, EachAdAddsFiveMinutesUpToTheCap) {
    for (StatType s : {StatType::Power, StatType::Speed, StatType::Money}) {
        ASSERT_TRUE(Ad(s) && ui->rewardedBoostFill(s) && ui->rewardedBoostTimerText(s)) << int(s);
        ASSERT_TRUE(ui->rewardedBoostActiveVisual(s) && ui->rewardedBoostInactiveVisual(s)) << int(s);
        EXPECT_EQ(ui->rewardedBoostTimerText(s)->text(), "00:00");
        EXPECT_TRUE(ui->rewardedBoostInactiveVisual(s)->activeSelf());
    }
    const double before = root->StatManager()->GetEffectivePower();
    WatchBoostAd(StatType::Power);
    EXPECT_NEAR(Remaining(StatType::Power), 300, 0.5);
    EXPECT_DOUBLE_EQ(root->StatManager()->GetEffectivePower(), before * 3);
    EXPECT_TRUE(ui->rewardedBoostActiveVisual(StatType::Power)->activeSelf());
    EXPECT_FALSE(ui->rewardedBoostInactiveVisual(StatType::Power)->activeSelf());
    EXPECT_EQ(ui->rewardedBoostTimerText(StatType::Power)->text(), "05:00");
    WatchBoostAd(StatType::Power);
    WatchBoostAd(StatType::Power);
    EXPECT_NEAR(Remaining(StatType::Power), 900, 0.5);  // three ads fill the cap
    EXPECT_EQ(ui->rewardedBoostTimerText(StatType::Power)->text(), "15:00");
    EXPECT_NEAR(ui->rewardedBoostFill(StatType::Power)->fillAmount, 1.f, 1e-3);

    // Within 0.01 s of the cap the button is off and a request does nothing; 10 s below it is back,
    // and one more ad fills it to 900 s, not 1190 s.
    UIManager::SetBoostExpiryUtcSeconds(StatType::Power, UIManager::UtcNowSeconds() + 899.995);
    ui->RefreshRewardedBoostTimers();
    EXPECT_FALSE(Ad(StatType::Power)->interactable());
    ui->RequestRewardedBoost(StatType::Power);
    EXPECT_FALSE(ui->IsRewardedBoostAdPending(StatType::Power));
    UIManager::SetBoostExpiryUtcSeconds(StatType::Power, UIManager::UtcNowSeconds() + 890);
    ui->RefreshRewardedBoostTimers();
    EXPECT_TRUE(Ad(StatType::Power)->interactable());
    WatchBoostAd(StatType::Power);
    EXPECT_NEAR(Remaining(StatType::Power), 900, 0.5);
    // The expiry is kept in the preferences as text.
    const auto stored = Engine::NumberText::ParseDouble(Engine::PlayerPrefs::GetString(UIManager::PowerBoostExpiryKey, ""));
    ASSERT_TRUE(stored);
    EXPECT_NEAR(*stored - UIManager::UtcNowSeconds(), 900, 0.5);
}

TEST_F(RewardedBoostsTest, AClockSetBackOrAnEditedExpiryIsClampedToTheCap) {
    WatchBoostAd(StatType::Speed);
    clock->AdvanceSeconds(-3 * 3600.0);  // the device's clock goes back three hours
    RunFrames(1);
    EXPECT_NEAR(Remaining(StatType::Speed), 900, 0.5);
    const auto stored = Engine::NumberText::ParseDouble(Engine::PlayerPrefs::GetString(UIManager::SpeedBoostExpiryKey, ""));
    EXPECT_NEAR(*stored - UIManager::UtcNowSeconds(), 900, 0.5);
    RunSeconds(60);
    EXPECT_NEAR(Remaining(StatType::Speed), 840, 0.5);  // and it runs down from there

    UIManager::SetBoostExpiryUtcSeconds(StatType::Money, UIManager::UtcNowSeconds() + 1e9);
    RunFrames(1);
    EXPECT_NEAR(Remaining(StatType::Money), 900, 0.5);
    EXPECT_EQ(ui->rewardedBoostTimerText(StatType::Money)->text(), "15:00");
    Engine::PlayerPrefs::SetString(UIManager::MoneyBoostExpiryKey, "not a number");
    RunFrames(1);
    EXPECT_EQ(Remaining(StatType::Money), 0);
}

TEST_F(RewardedBoostsTest, ARequestEndsWhenTheAdClosesAndIsRefusedWhenNoneIsReady) {
    ClickButton(Ad(StatType::Money));
    EXPECT_TRUE(ui->IsRewardedBoostAdPending(StatType::Money));
    EXPECT_FALSE(Ad(StatType::Money)->interactable());
    network->Close();  // closed before the reward
    PumpAds();
    EXPECT_FALSE(ui->IsRewardedBoostAdPending(StatType::Money));
    EXPECT_TRUE(Ad(StatType::Money)->interactable());
    EXPECT_EQ(Remaining(StatType::Money), 0);

    // The ad was spent and nothing is loaded: refused at once, nothing stays pending.
    logs->Clear();
    ClickButton(Ad(StatType::Money));
    EXPECT_FALSE(ui->IsRewardedBoostAdPending(StatType::Money));
    EXPECT_TRUE(Ad(StatType::Money)->interactable());
    EXPECT_TRUE(logs->Contains("Rewarded boost ad requested, but no rewarded ad is ready. No boost time was granted."));

    // A reward the network reports after the close still pays that request, once.
    LoadRewarded();
    ClickButton(Ad(StatType::Money));
    network->CloseThenEarnReward();
    PumpAds(3);
    EXPECT_FALSE(ui->IsRewardedBoostAdPending(StatType::Money));
    EXPECT_NEAR(Remaining(StatType::Money), 300, 0.5);
}

TEST_F(RewardedBoostsTest, TimerTextsRoundUpToTheSecond) {
    UIManager::SetBoostExpiryUtcSeconds(StatType::Power, UIManager::UtcNowSeconds() + 61.2);
    ui->RefreshRewardedBoostTimers();
    EXPECT_EQ(ui->rewardedBoostTimerText(StatType::Power)->text(), "01:02");
    EXPECT_NEAR(ui->rewardedBoostFill(StatType::Power)->fillAmount, 61.2f / 900.f, 1e-4);
}

TEST_F(RewardedBoostsTest, ScreenOfTheBoostsTab) {
    UIManager::SetBoostExpiryUtcSeconds(StatType::Power, UIManager::UtcNowSeconds() + 420);
    UIManager::SetBoostExpiryUtcSeconds(StatType::Money, UIManager::UtcNowSeconds() + 900);
    Shot("boosts-1080x1920.png");
    Shot("boosts-720x1280.png", 720, 1280);
    Shot("boosts-1080x2400.png", 1080, 2400);
}

// A gate on the screen's object that the test opens and closes.
class TestUpdateGate : public Engine::Component, public Quillfen::UI::IUpdateGate {
public:
    bool completed = true, checking = false, required = false;
    bool HasCompletedInitialCheck() const override { return completed; }
    bool IsChecking() const override { return checking; }
    bool IsUpdateRequired() const override { return required; }
};

class GameplayInterstitialTest : public HudPanelsFixture {
protected:
    void SetUp() override {
        HudPanelsFixture::SetUp();
        LaunchHud();
        StartAds();
        LoadInterstitial();
    }
    void RunUnscaled(double seconds) { RunSeconds(seconds, 0.1); }
    int finishedAds = 0;
};

TEST_F(GameplayInterstitialTest, FirstLaunchWaitsFiveMinutesThenWarnsTwoSecondsThenShows) {
    auto* warning = ui->gameplayInterstitialMessage.get();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(ui->gameplayInterstitialTargetSeconds(), 300.f);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(UIManager::GameplayInterstitialOpenedOnceKey, 0), 1);
    Engine::Time::timeScale = 0;  // the schedule runs on unscaled time
    RunUnscaled(299);
    EXPECT_FALSE(warning->activeSelf());
    RunUnscaled(1.2);
    EXPECT_TRUE(warning->activeSelf());
    EXPECT_FALSE(network->IsShowing());
    Shot("interstitial-warning-1080x1920.png");
    RunUnscaled(2.0);
    EXPECT_FALSE(warning->activeSelf());
    EXPECT_TRUE(ui->gameplayInterstitialPending());
    Engine::Time::timeScale = 1;
    RunSeconds(1.2);  // the facade's loading overlay
    ASSERT_TRUE(network->IsShowing());
    network->Close();
    PumpAds();
    EXPECT_FALSE(ui->gameplayInterstitialPending());
    EXPECT_EQ(ui->gameplayInterstitialTargetSeconds(), 210.f);
    EXPECT_LT(ui->gameplayInterstitialElapsed(), 1.f);
}

TEST_F(GameplayInterstitialTest, ALaterLaunchWaitsThreeAndAHalfMinutes) {
    ui->InitializeGameplayInterstitialScheduler();  // the flag is set now: this counts as a second launch
    EXPECT_EQ(ui->gameplayInterstitialTargetSeconds(), 210.f);
}

TEST_F(GameplayInterstitialTest, TheUpdateGateAndAdRemovalPauseTheSchedule) {
    auto* gate = ui->gameObject()->AddComponent<TestUpdateGate>();
    gate->required = true;
    const float before = ui->gameplayInterstitialElapsed();
    RunUnscaled(400);
    EXPECT_EQ(ui->gameplayInterstitialElapsed(), before);
    EXPECT_FALSE(ui->gameplayInterstitialMessage->activeSelf());
    gate->required = false;
    RunUnscaled(100);
    EXPECT_NEAR(ui->gameplayInterstitialElapsed(), before + 100.f, 0.2f);
    // Ads removed by a purchase: the schedule stops where it is and shows nothing.
    root->ShopManager()->GrantRemoveAdsIapEntitlement();
    const float removed = ui->gameplayInterstitialElapsed();
    RunUnscaled(400);
    EXPECT_EQ(ui->gameplayInterstitialElapsed(), removed);
    EXPECT_FALSE(ui->gameplayInterstitialMessage->activeSelf());
    EXPECT_FALSE(network->IsShowing());
}

TEST_F(GameplayInterstitialTest, AnInterstitialThatCannotBeShownDoesNotHoldTheScheduleForEver) {
    RunUnscaled(302.1);
    ASSERT_TRUE(ui->gameplayInterstitialPending());
    ads->admobInterstitial->interstitial->Destroy();  // the loaded ad goes stale during the loading overlay
    RunSeconds(1.2);
    EXPECT_FALSE(network->IsShowing());
    EXPECT_FALSE(ui->gameplayInterstitialPending());
    // Once an ad can be shown again, the warning comes back at once.
    LoadInterstitial();
    RunUnscaled(0.2);
    EXPECT_TRUE(ui->gameplayInterstitialWarningActive());
}

// The schedule's clock runs as it does, but the warning and the ad wait while the player is in a
// popup, the first-run tutorial or a minigame.
TEST_F(GameplayInterstitialTest, APopupOrTheTutorialHoldsTheOfferBackWhileTheClockRunsOn) {
    auto* warning = ui->gameplayInterstitialMessage.get();
    ASSERT_NE(warning, nullptr);
    EXPECT_FALSE(ui->GameplayInterstitialHeldBack());
    ui->OpenSettingsPanel();
    RunUnscaled(310);
    EXPECT_TRUE(ui->GameplayInterstitialHeldBack());
    EXPECT_FALSE(warning->activeSelf());
    EXPECT_GE(ui->gameplayInterstitialElapsed(), 300.f);
    ui->CloseSettingsPanel();
    RunUnscaled(0.2);
    ASSERT_TRUE(warning->activeSelf());
    // A popup that opens during the warning sends it back; it comes again once the popup closes.
    ui->OpenSettingsPanel();
    RunUnscaled(5);
    EXPECT_FALSE(warning->activeSelf());
    EXPECT_FALSE(ui->gameplayInterstitialPending());
    ui->CloseSettingsPanel();
    RunUnscaled(2.3);
    EXPECT_TRUE(ui->gameplayInterstitialPending());
    RunSeconds(1.2);
    EXPECT_TRUE(network->IsShowing());
    network->Close();
    PumpAds();
    // A collection screen is no popup; the tutorial is.
    ui->OpenOverlay(UIManager::GameplayTab::Guns);
    RunFrames(1);
    EXPECT_FALSE(ui->GameplayInterstitialHeldBack());
    ui->CloseOverlay();
    root->SaveSystem()->SetTutorialStep(UIManager::TutorialWaitForGunsButton, false);
    EXPECT_TRUE(ui->GameplayInterstitialHeldBack());
}

// A press that began before the ad came up is cancelled: releasing it once the ad has gone clicks
// nothing, whether the ad came with its loading overlay or on its own.
TEST_F(GameplayInterstitialTest, APressUnderWayWhenTheAdComesUpReachesNothingBelowIt) {
    Engine::Button* tab = ui->gunsNavButton.get();
    ASSERT_NE(tab, nullptr);
    const auto at = ScreenCentre(static_cast<Engine::RectTransform*>(tab->transform()));
    const auto press = [&] {
        Engine::Input::InjectMouseMove(at);
        RunFrames(1);
        Engine::Input::InjectMouseButton(0, true, at);
        RunFrames(1);
    };
    const auto release = [&] {
        Engine::Input::InjectMouseButton(0, false, at);
        RunFrames(2);
    };
    RunUnscaled(300.5);
    ASSERT_TRUE(ui->gameplayInterstitialWarningActive());
    press();  // during the warning, before anything covers the screen
    RunUnscaled(2.0);
    RunSeconds(1.2);
    ASSERT_TRUE(network->IsShowing());
    network->Close();
    PumpAds();
    RunSeconds(2.5);  // the loading overlay has hidden itself
    release();
    EXPECT_FALSE(ui->hasOpenOverlay());

    // A rewarded ad the network puts up directly, with no loading overlay of the kit.
    LoadRewarded();
    press();
    ads->admobRewarded->ShowRewardedVideo({}, {}, "test");
    PumpAds();
    ASSERT_TRUE(network->IsShowing());
    network->Close();
    PumpAds();
    release();
    EXPECT_FALSE(ui->hasOpenOverlay());

    // The next click works as usual.
    ClickButton(tab);
    EXPECT_TRUE(ui->hasOpenOverlay());
}

class AdFreeLayoutTest : public HudPanelsFixture {
protected:
    void SetUp() override {
        HudPanelsFixture::SetUp();
        LaunchHud();
    }
    static Engine::Vector3 Centre(Engine::RectTransform* r) {
        Engine::Canvas::ForceUpdateCanvases();
        const auto c = r->GetWorldCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0};
    }
};

TEST_F(AdFreeLayoutTest, WithoutAdsTheUpgradeButtonsSitOnTheirMarkers) {
    ASSERT_EQ(ui->adRemovedUpgradePositions().size(), 3u);
    for (const auto& entry : ui->adRemovedUpgradePositions()) EXPECT_FALSE(entry.Marker->gameObject()->activeSelf());
    std::vector<Engine::Vector3> home;
    for (const auto& entry : ui->adRemovedUpgradePositions()) home.push_back(Centre(entry.Button.get()));
    Shot("hud-with-ads-1080x1920.png");

    root->ShopManager()->GrantRemoveAdsIapEntitlement();  // mirrored into "removeads"
    RunFrames(1);
    for (const auto& entry : ui->adRemovedUpgradePositions()) {
        const auto at = Centre(entry.Button.get()), marker = Centre(entry.Marker.get());
        EXPECT_NEAR(at.x, marker.x, 0.5f);
        EXPECT_NEAR(at.y, marker.y, 0.5f);
        EXPECT_TRUE(entry.Applied);
    }
    // A marker moved elsewhere takes its button along.
    auto* marker = ui->adRemovedUpgradePositions()[1].Marker.get();
    marker->SetAnchoredPosition(marker->anchoredPosition() + Engine::Vector2{0.f, -120.f});
    RunFrames(1);
    EXPECT_NEAR(Centre(ui->adRemovedUpgradePositions()[1].Button.get()).y, home[1].y - 120.f, 0.5f);
    marker->SetAnchoredPosition(marker->anchoredPosition() + Engine::Vector2{0.f, 120.f});
    RunFrames(1);
    Shot("hud-ad-free-1080x1920.png");
    Shot("hud-ad-free-720x1280.png", 720, 1280);
    Engine::Screen::SetResolution(1080, 1920);
    RunFrames(1);

    // The preference back at 0 (the shop puts it back each frame while it holds an entitlement).
    Engine::PlayerPrefs::SetInt(AdsManager::RemoveAdsKey, 0);
    ui->RefreshAdRemovedUpgradePositions();
    for (size_t i = 0; i < 3; ++i) {
        const auto at = Centre(ui->adRemovedUpgradePositions()[i].Button.get());
        EXPECT_NEAR(at.x, home[i].x, 0.5f);
        EXPECT_NEAR(at.y, home[i].y, 0.5f);
        EXPECT_FALSE(ui->adRemovedUpgradePositions()[i].Applied);
    }
}

TEST_F(AdFreeLayoutTest, TheArenaPlaceholderFollowsAdRemoval) {
    auto* place = Engine::GameObject::Create("Ads Place", hud->transform());
    ui->playMinigameAdsPlace = place;
    RunFrames(1);
    EXPECT_TRUE(place->activeSelf());
    root->ShopManager()->GrantRemoveAdsIapEntitlement();
    RunFrames(1);
    EXPECT_FALSE(place->activeSelf());
}

}  // namespace
}  // namespace UIShellTest
