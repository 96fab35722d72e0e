/*
 * Drives interstitials through a simulated network: failed loads and their retries, the show
 * behind the loading overlay, the frequency cap, ad removal, and the delay that follows a
 * full-screen ad. Each test starts the kit first, then moves game time with RunFrames or
 * RunSeconds and lets the network's answers arrive with Pump. An expectation placed before the
 * Pump therefore checks what a call does synchronously. Some tests go through the facade (ads),
 * which waits behind the overlay, and others call the controller (interstitial), which shows at
 * once.
 */
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "tests/game/Ads/AdsFixture.h"

namespace AdsTesting {
namespace {

class InterstitialAdsTest : public AdsFixture {
protected:
    // Closes the interstitial on screen and lets its end reach the kit.
    void CloseShowing() {
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // line.
        ASSERT_TRUE(network->IsShowing());
        network->Close();
        Pump();
    }
    // Counts requests sent, whatever their outcome. StartKit already causes a load, so tests
    // compare this with an earlier reading instead of a fixed number.
    int Loads() const { return network->LoadRequests(AdFormat::Interstitial); }
};

TEST_F(InterstitialAdsTest, LoadFailuresBackOffExponentiallyUpTo64Seconds) {
    StartKit(false);
    RunFrames(1);  // the kit starts the network
    Pump(1);       // the network is up: the first load starts
    Pump(1);       // it fails and the first retry is scheduled
    EXPECT_EQ(interstitial->retryAttempt, 1);
    // The wait doubles with each failure: retryAttempt 1 gives 2 s, attempt 6 gives 64 s, and
    // attempt 7 would give 128 s but is held at 64.
    for (double expected : {2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 64.0}) {
        // Measured from the frame that took the failure, to the frame that sent the retry.
        const double start = Engine::Time::time;
        // The loop below gives up after 100 s, well past the longest wait, so a retry that is not
        // sent fails the time check instead of hanging the test.
        const int loads = Loads();
        while (Loads() == loads && Engine::Time::time - start < 100) RunFrames(1);
        // The retry is only noticed at a frame boundary, hence the tolerance.
        EXPECT_NEAR(Engine::Time::time - start, expected, 0.02);
        // Delivers this retry's failure, which schedules the next one. One frame is enough, and
        // the next pass reads its start time in that same frame.
        Pump(1);
    }
    // One failure before the loop and seven inside it: the counter keeps rising after the wait has
    // reached its cap.
    EXPECT_EQ(interstitial->retryAttempt, 8);
    EXPECT_TRUE(logs->Contains("Failed To Load: interstitial"));
}

TEST_F(InterstitialAdsTest, FailureWhileARetryIsScheduledChangesNothing) {
    StartKit();
    ASSERT_TRUE(interstitial->IsInvoking(AdmobInterstitial::RequestTimer));
    // No fill is queued, so this extra request fails too. With a retry already pending, that
    // failure must neither raise the counter, which would double the next wait, nor add a second
    // timer.
    interstitial->RequestInterstitial();
    Pump();
    EXPECT_EQ(interstitial->retryAttempt, 1);
    // The pending retry still fires at its time.
    const int loads = Loads();
    // The first retry is due after 2 s. Exactly one more load by 2.1 s shows that a single timer
    // was running.
    RunSeconds(2.1);
    EXPECT_EQ(Loads(), loads + 1);
}

TEST_F(InterstitialAdsTest, ShowGoesThroughTheLoadingOverlayAndEndsWithOnAdFinished) {
    StartKit();
    LoadInterstitial();
    // A fill resets the back-off, so a later failure starts again from the shortest wait.
    EXPECT_EQ(interstitial->retryAttempt, 0);
    int finished = 0;
    ads->OnAdFinished.Add([&] { ++finished; });
    ASSERT_TRUE(ads->CanShowAdMobInterstitialNow());
    // The facade raises its flag and the overlay at once, but the ad opens only about 1 s later.
    ads->_ShowInterstitialAd("gameplay");
    EXPECT_TRUE(ads->interstitialBool);
    EXPECT_TRUE(ads->adLoadingBG->activeSelf());
    EXPECT_FALSE(network->IsShowing());
    RunSeconds(1.05);
    EXPECT_TRUE(network->IsShowing());
    // Now 1.05 + 2.0 = 3.05 s after the request: the overlay is gone while the ad is still open,
    // so hiding it does not depend on the close.
    RunSeconds(2.0);
    EXPECT_FALSE(ads->adLoadingBG->activeSelf());  // the overlay hides itself after 2.5 s
    CloseShowing();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(ads->isdelayOn);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"ad_started", "ad_impression", "ad_completed"}));
}

TEST_F(InterstitialAdsTest, FrequencyCapDelaysTheNextLoad) {
    ads = nullptr;
    StartKit();
    // After the close no load may go out for 45 s: none at 44.9 s, exactly one by 45.1 s.
    ads->interstitialADFrequnecyCappingValue = 45;
    LoadInterstitial();
    interstitial->ShowInterstitial("gameplay");
    CloseShowing();
    EXPECT_FALSE(ads->canShowInterAd());  // the shown ad is spent
    const int loads = Loads();
    RunSeconds(44.9);
    EXPECT_EQ(Loads(), loads);
    RunSeconds(0.2);
    EXPECT_EQ(Loads(), loads + 1);
}

TEST_F(InterstitialAdsTest, ShowWithNothingLoadedReloadsSilently) {
    StartKit();
    int finished = 0;
    ads->OnAdFinished.Add([&] { ++finished; });
    const int loads = Loads();
    // Drops the retry left by the failed load at start, so the extra request counted below can
    // only come from the show.
    interstitial->CancelInvoke(AdmobInterstitial::RequestTimer);
    interstitial->ShowInterstitial("gameplay");
    EXPECT_EQ(Loads(), loads + 1);
    Pump();
    // OnAdFinished stays quiet on this path, so code that waits for it is not released by a show
    // that had nothing to present.
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(EventCount("ad_started"), 0);
}

TEST_F(InterstitialAdsTest, RemovingAdsWhileLoadingDestroysTheArrivingAdAndSchedulesNothing) {
    options.loadDelaySeconds = 0.2;
    StartKit();
    // A manual request leaves a pending retry in place, so without this the last expectation would
    // find the old timer.
    interstitial->CancelInvoke(AdmobInterstitial::RequestTimer);
    network->QueueLoadOutcome(Outcome::Fill);
    interstitial->RequestInterstitial();
    // The request is already out when the key is set, so the fill arrives after removal and has to
    // be dropped on arrival.
    Engine::PlayerPrefs::SetInt(AdsManager::RemoveAdsKey, 1);
    Pump();
    EXPECT_FALSE(interstitial->interstitial);
    EXPECT_FALSE(interstitial->bool_interstitialId);
    EXPECT_FALSE(interstitial->IsInvoking(AdmobInterstitial::RequestTimer));
}

TEST_F(InterstitialAdsTest, AdRemovalGatesEveryInterstitialPath) {
    StartKit();
    LoadInterstitial();
    // Only the key is written, without ApplyBannerAndInterstitialRemoval, so the gates have to
    // read it when called, even with a filled ad at hand.
    Engine::PlayerPrefs::SetInt(AdsManager::RemoveAdsKey, 1);
    EXPECT_TRUE(AdsManager::BannerAndInterstitialAdsRemoved());
    EXPECT_FALSE(ads->CanShowAdMobInterstitialNow());
    EXPECT_FALSE(ads->IsAnyAdReady());
    ads->_ShowInterstitialAd("gameplay");
    // Longer than the wait before a show, so a routine started despite the removal would have
    // opened its ad by now.
    RunSeconds(1.1);
    EXPECT_FALSE(network->IsShowing());
    EXPECT_FALSE(ads->interstitialBool);
}

TEST_F(InterstitialAdsTest, RemovalWhileTheShowRoutineWaitsStopsItAndReleasesTheCaller) {
    StartKit();
    LoadInterstitial();
    int completed = 0;
    ads->ExecuteAfterGamePlayAdOrImmediately([&] { ++completed; });
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(ads->adLoadingBG->activeSelf());
    Engine::PlayerPrefs::SetInt(AdsManager::RemoveAdsKey, 1);
    // Runs the waiting caller's callback inside this call, with no Pump. Otherwise the game would
    // wait for the end of an ad that will not open.
    ads->ApplyBannerAndInterstitialRemoval();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(ads->adLoadingBG->activeSelf());
    EXPECT_FALSE(ads->interstitialBool);
    EXPECT_FALSE(interstitial->interstitial);
    RunSeconds(1.5);
    EXPECT_FALSE(network->IsShowing());
    ads->NotifyAdFinished();
    EXPECT_EQ(completed, 1);  // the one-shot handler is gone
}

TEST_F(InterstitialAdsTest, ExecuteAfterAdRunsAtOnceWithoutAnAdAndAfterTheAdWithOne) {
    StartKit();
    int completed = 0;
    // With nothing loaded the callback runs inside the call; with an ad loaded, as below, it is
    // held until the close.
    ads->ExecuteAfterMainMenuAdOrImmediately([&] { ++completed; });
    EXPECT_EQ(completed, 1);
    LoadInterstitial();
    ads->ExecuteAfterMainMenuAdOrImmediately([&] { ++completed; });
    EXPECT_EQ(completed, 1);
    RunSeconds(1.1);
    CloseShowing();
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(logs->Contains("NativeInterFirstShowMainMenu> False"));
}

class PacingTest : public AdsFixture {};

TEST_F(PacingTest, AnyFullScreenEndDelaysInterstitialsForTimerInterSeconds) {
    StartKit();
    ads->TimerInter = 90;
    LoadInterstitial();
    EXPECT_TRUE(ads->CanShowAdMobInterstitialNow());  // no delay at launch
    // A rewarded ad ends: the shared delay starts.
    network->QueueLoadOutcome(Outcome::Fill);
    rewarded->RequestRewardedVideoAd();
    Pump();
    // Both callbacks are empty and no reward is earned before the close: the end of the ad alone
    // starts the delay.
    ads->_ShowRewardedAd({}, {}, "boost_power", "boost", 1);
    network->Close();
    Pump();
    // Still inside the 90 s at 85, past it at 95. The interstitial stays loaded throughout, so
    // only the delay can explain the refusals.
    RunSeconds(85);
    EXPECT_FALSE(ads->CanShowAdMobInterstitialNow());
    EXPECT_FALSE(ads->IsAnyAdReady());
    ads->_ShowInterstitialAd("gameplay");
    EXPECT_FALSE(ads->interstitialBool);
    RunSeconds(10);
    EXPECT_TRUE(ads->CanShowAdMobInterstitialNow());
    EXPECT_FALSE(ads->isdelayOn);
}

TEST_F(PacingTest, MovingTheDeviceClockDoesNotShortenTheDelay) {
    StartKit();
    ads->TimerInter = 90;
    LoadInterstitial();
    AdsManager::StartPacingDelay();
    clock->AdvanceSeconds(2 * 24 * 3600.0);  // the player sets the date forward
    RunSeconds(1);
    EXPECT_FALSE(ads->CanShowAdMobInterstitialNow());
    // Leaves the clock a day behind where it began. The delay counts game time, now 1 s in and 91
    // s after the next run, so neither jump shortens or prolongs it.
    clock->AdvanceSeconds(-3 * 24 * 3600.0);  // and back
    RunSeconds(90);
    EXPECT_TRUE(ads->CanShowAdMobInterstitialNow());
}

}  // namespace
}  // namespace AdsTesting
