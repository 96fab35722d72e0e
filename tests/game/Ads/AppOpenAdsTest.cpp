/*
 * Checks when an app-open ad may take the screen: on a return to the app, not over another
 * full-screen ad, and again only after a reload. A test starts the kit, loads an ad through
 * LoadAppOpen, then reports app states or closes the ad and looks at what the simulated network
 * shows. Reloads are noticed as a change in the number of load requests.
 */
#include "engine/Core/Application.h"
#include "engine/Core/Time.h"
#include "game/AdsKit/AppOpenAdManager.h"
#include "tests/game/Ads/AdsFixture.h"

namespace AdsTesting {
namespace {

class AppOpenAdsTest : public AdsFixture {
protected:
    void LoadAppOpen() {
        appOpen = ads->AdmobAPOpen.get();
        // The start-up load has failed and left a retry pending; cancelled here, it cannot take
        // the fill queued on the next line.
        appOpen->CancelInvoke(AppOpenAdManager::LoadTimer);
        network->QueueLoadOutcome(Outcome::Fill);
        appOpen->LoadAd();
        Pump();
        // Despite its name, this flag means loaded and ready: it is true here before anything is
        // shown, and false while a reload is under way.
        ASSERT_TRUE(appOpen->isShowingAd);
    }
    void AppState(Platform::AppState state) {
        network->ReportAppState(state);
        Pump();
    }
    int Loads() const { return network->LoadRequests(AdFormat::AppOpen); }
    // With onScreen true the interstitial is already up when the app leaves; with false the app
    // leaves and returns within the loading second, before the network shows anything.
    void ReturnWhileAnInterstitialIsUp(bool onScreen) {
        StartKit();
        LoadAppOpen();
        LoadInterstitial();
        ads->_ShowInterstitialAd("gameplay");
        if (onScreen) {
            RunSeconds(1.1);
            Pump();
            ASSERT_EQ(network->ShowingFormat(), AdFormat::Interstitial);
        }
        auto held = appOpen->ad;
        AppState(Platform::AppState::Background);
        AppState(Platform::AppState::Foreground);
        ads->_ShowAppOpenAd();
        // Long enough for the pending interstitial to appear in the false case, and for a wrongly
        // accepted app-open request to get past its own loading second and be caught.
        RunSeconds(1.1);
        Pump();
        EXPECT_EQ(network->ShowingFormat(), AdFormat::Interstitial);
        EXPECT_FALSE(appOpen->onScreen());
        EXPECT_EQ(appOpen->ad, held);
        EXPECT_FALSE(logs->Contains("Another full-screen ad is already showing"));
        EXPECT_FALSE(logs->Contains("App open ad failed to open full screen content"));
        // Once the interstitial is gone, the next return shows the app-open ad.
        network->Close();
        Pump();
        AppState(Platform::AppState::Background);
        AppState(Platform::AppState::Foreground);
        EXPECT_EQ(network->ShowingFormat(), AdFormat::AppOpen);
    }
    // Null until LoadAppOpen runs, which itself needs the facade from StartKit.
    AppOpenAdManager* appOpen = nullptr;
};

TEST_F(AppOpenAdsTest, ShowsWhenTheAppComesBackNotWhenItLeaves) {
    StartKit();
    LoadAppOpen();
    AppState(Platform::AppState::Background);
    EXPECT_FALSE(network->IsShowing());
    AppState(Platform::AppState::Foreground);
    ASSERT_TRUE(network->IsShowing());
    EXPECT_EQ(network->ShowingFormat(), AdFormat::AppOpen);
}

TEST_F(AppOpenAdsTest, TheEnginesPauseNoticesReachTheNetwork) {
    StartKit();
    LoadAppOpen();
    Engine::Application::SetPaused(true);
    Pump();
    EXPECT_FALSE(network->IsShowing());
    Engine::Application::SetPaused(false);
    Pump();
    EXPECT_TRUE(network->IsShowing());
}

TEST_F(AppOpenAdsTest, ASecondTriggerWhileTheAdIsUpLeavesItOnScreen) {
    StartKit();
    LoadAppOpen();
    AppState(Platform::AppState::Foreground);
    ASSERT_TRUE(network->IsShowing());
    auto shown = appOpen->ad;
    const int loads = Loads();
    AppState(Platform::AppState::Background);
    AppState(Platform::AppState::Foreground);
    appOpen->ShowAppOpenAd();
    EXPECT_TRUE(network->IsShowing());
    EXPECT_EQ(appOpen->ad, shown);
    EXPECT_EQ(Loads(), loads);  // no reload replaced (and destroyed) the ad on screen
    EXPECT_FALSE(logs->Contains("App open ad failed to open full screen content"));
}

// Leaving and coming back while an interstitial is up (or in its loading second) keeps that ad on
// screen; the app-open ad stays loaded for a later return.
TEST_F(AppOpenAdsTest, NoAppOpenAdOverAnInterstitialOnScreen) { ReturnWhileAnInterstitialIsUp(true); }
TEST_F(AppOpenAdsTest, NoAppOpenAdOverAnInterstitialInItsLoadingSecond) { ReturnWhileAnInterstitialIsUp(false); }

TEST_F(AppOpenAdsTest, CloseStartsThePacingDelayAndReloadsWithTheReadyFlagClearMeanwhile) {
    StartKit();
    LoadAppOpen();
    AppState(Platform::AppState::Foreground);
    const int loads = Loads();
    // The outcome and the hold are set before Close, because closing is what sends the reload.
    network->QueueLoadOutcome(Outcome::Fill);
    network->HoldLoadAnswers(true);  // the reload is still on its way
    network->Close();
    Pump(1);
    RunFrames(1);
    EXPECT_TRUE(ads->isdelayOn);
    EXPECT_EQ(Loads(), loads + 1);
    EXPECT_FALSE(appOpen->isShowingAd);
    AppState(Platform::AppState::Foreground);  // nothing to show yet
    EXPECT_FALSE(network->IsShowing());
    network->HoldLoadAnswers(false);
    Pump();
    EXPECT_TRUE(appOpen->isShowingAd);
    EXPECT_EQ(EventCount("ad_impression"), 1);
    EXPECT_EQ(EventCount("ad_started"), 0);
}

TEST_F(AppOpenAdsTest, FailedLoadsRetryEvery90Seconds) {
    StartKit();  // the start-up load fails
    for (int i = 0; i < 3; ++i) {
        // Measured from the frame that took the failure to the frame that sent the retry.
        const double start = Engine::Time::time;
        const int loads = Loads();
        while (Loads() == loads && Engine::Time::time - start < 200) RunFrames(1, 0.05);
        // Frames step by 0.05 s, so the retry may be seen up to one step late: 90.05 passes, 90.10
        // does not. If no retry comes, the loop gives up near 200 s and this check fails.
        EXPECT_NEAR(Engine::Time::time - start, 90.0, 0.06);
        // Delivers the failed answer, which arms the next retry, so the next round measures from
        // there.
        Pump(1);
    }
    EXPECT_TRUE(logs->Contains("Failed to load the ad. (reason: Code: 3, Message: No fill.)"));
}

TEST_F(AppOpenAdsTest, RemovalWhileOnScreenDestroysOnCloseWithoutPacingOrReload) {
    StartKit();
    LoadAppOpen();
    AppState(Platform::AppState::Foreground);
    // Set while the ad is up, so the close handler has to notice the removal itself.
    Engine::PlayerPrefs::SetInt(AdsManager::RemoveAdsKey, 1);
    const int loads = Loads();
    network->Close();
    Pump();
    EXPECT_FALSE(ads->isdelayOn);
    EXPECT_FALSE(appOpen->ad);
    EXPECT_EQ(Loads(), loads);
}

TEST_F(AppOpenAdsTest, AnAdOlderThanFourHoursIsNotAvailableButStillShows) {
    StartKit();
    LoadAppOpen();
    EXPECT_TRUE(appOpen->IsAdAvailable());
    // Five hours is 18000 s, past the limit of 14400 s. Age changes only what IsAdAvailable
    // reports; the facade's show path below still goes ahead.
    clock->AdvanceSeconds(5 * 3600);
    EXPECT_FALSE(appOpen->IsAdAvailable());
    ads->_ShowAppOpenAd();
    EXPECT_TRUE(ads->adLoadingBG->activeSelf());
    RunSeconds(1.05);
    EXPECT_TRUE(network->IsShowing());
}

}  // namespace
}  // namespace AdsTesting
