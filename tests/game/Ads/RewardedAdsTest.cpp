/*
 * Follows a rewarded request from the facade to its reward, its end or its refusal. The test plays
 * the viewer through EarnReward and Close, and Pump then runs the resulting callbacks on the main
 * thread. Reward and end are separate signals that may come in either order, and a request pays at
 * most once. A refusal for want of an ad comes back synchronously, while a request made before the
 * network is up gets no callback at all.
 */
#include <thread>

#include "engine/Core/GameObject.h"
#include "tests/game/Ads/AdsFixture.h"

namespace AdsTesting {
namespace {

class RewardedAdsTest : public AdsFixture {
protected:
    // The callbacks write here through references, so a Tally has to outlive every Pump that can
    // still run them. The order list records whether the reward or the end came first.
    struct Tally {
        int rewards = 0;
        int notAvailable = 0;
        int ended = 0;
        std::vector<std::string> order;
        bool offMainThread = false;
    };

    // The thread id is captured by value because it is a local of this function and the reward
    // callback runs after it has returned.
    void Request(Tally& t, const std::string& placement = "rewarded_gun") {
        const auto main = std::this_thread::get_id();
        ads->_ShowRewardedAd(
            [&t, main] {
                ++t.rewards;
                t.order.push_back("reward");
                // Or-ing keeps the flag set once a callback has run on another thread, even if
                // later ones run on the main thread.
                t.offMainThread |= std::this_thread::get_id() != main;
            },
            [&t] { ++t.notAvailable; }, placement, "gun", 1);
    }
    // Call it before the request, or an end could be missed, and once per Tally: each call adds
    // another handler, which would count the same end twice.
    void Watch(Tally& t) {
        const auto main = std::this_thread::get_id();
        rewarded->PresentationEnded.Add([&t, main] {
            ++t.ended;
            t.order.push_back("ended");
            t.offMainThread |= std::this_thread::get_id() != main;
        });
    }
};

TEST_F(RewardedAdsTest, BeforeTheNetworkIsUpOnlyTheOfferIsLogged) {
    // So long a start-up delay that the network stays down for the whole test.
    options.initDelaySeconds = 1e7;
    StartKit(false);
    Tally t;
    Request(t);
    Pump();
    EXPECT_FALSE(ads->adsLoaded);
    // Neither callback runs in this state, so a caller must not rely on getting one of them as an
    // answer.
    EXPECT_EQ(t.rewards + t.notAvailable, 0);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"ad_offered"});
}

TEST_F(RewardedAdsTest, NoAdCallsOnlyNotAvailableAtOnceAndLoadsAgainEachTime) {
    StartKit();
    // One outcome for each of the two requests below. As neither load is answered, the counts
    // cannot be changed by a fill or a failure.
    network->QueueLoadOutcome(Outcome::NeverAnswer);
    network->QueueLoadOutcome(Outcome::NeverAnswer);
    const int before = network->LoadRequests(AdFormat::Rewarded);
    Tally t;
    Request(t);
    EXPECT_EQ(t.notAvailable, 1);  // synchronously, inside the request
    EXPECT_EQ(network->LoadRequests(AdFormat::Rewarded), before + 1);
    // A load still in flight does not hold back a new one, so the count goes up by one for each
    // request.
    Request(t);  // the first load never answered
    EXPECT_EQ(t.notAvailable, 2);
    EXPECT_EQ(network->LoadRequests(AdFormat::Rewarded), before + 2);
    EXPECT_EQ(t.rewards, 0);
    EXPECT_FALSE(ads->CanShowRewardedAdNow());
}

TEST_F(RewardedAdsTest, WatchedAdPaysOnceOnTheMainThreadThenEndsAndReloads) {
    StartKit();
    LoadRewarded();
    Tally t;
    Watch(t);
    Request(t);
    EXPECT_TRUE(network->IsShowing());
    EXPECT_TRUE(rewarded->RequestPending());
    EXPECT_FALSE(ads->CanShowRewardedAdNow());
    network->EarnReward();
    network->EarnReward();  // a duplicate report pays nothing more
    // Pumping before the close delivers the reward first; the test that uses CloseThenEarnReward
    // covers the opposite order.
    Pump();
    network->Close();
    Pump();
    EXPECT_EQ(t.rewards, 1);
    EXPECT_EQ(t.ended, 1);
    EXPECT_EQ(t.order, (std::vector<std::string>{"reward", "ended"}));
    EXPECT_FALSE(t.offMainThread);
    EXPECT_FALSE(rewarded->RequestPending());
    EXPECT_TRUE(ads->isdelayOn);
    // The facade logs completion and reward before the caller's reward runs; the network's paid
    // event logs the impression from its own thread.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"ad_offered", "ad_started", "ad_impression", "ad_completed",
                                                      "ad_rewarded"}));
    // The first event is ad_offered, and its first parameter carries the placement passed to the
    // request.
    EXPECT_EQ(GameAnalytics::PendingEvents()[0].Parameters[0].value, Platform::AnalyticsValue(std::string("rewarded_gun")));
    EXPECT_GT(network->LoadRequests(AdFormat::Rewarded), 2);  // the next ad is on its way
}

TEST_F(RewardedAdsTest, CloseBeforeTheRewardEndsTheRequestWithoutAGrant) {
    StartKit();
    LoadRewarded();
    Tally t;
    Watch(t);
    Request(t);
    network->Close();
    Pump();
    EXPECT_EQ(t.rewards, 0);
    EXPECT_EQ(t.ended, 1);
    // The close ends the request even though its reward is still open: the log line checked below
    // says a late one would be granted.
    EXPECT_FALSE(rewarded->RequestPending());
    EXPECT_EQ(EventCount("ad_rewarded"), 0);
    EXPECT_FALSE(network->IsShowing());
    EXPECT_TRUE(logs->Contains("Rewarded ad closed before its reward was reported; the reward is granted if it still arrives."));
    EXPECT_FALSE(logs->Contains("reward arrived after the ad closed"));
}

TEST_F(RewardedAdsTest, RewardReportedAfterTheCloseIsStillGrantedOnce) {
    StartKit();
    LoadRewarded();
    Tally t;
    Watch(t);
    Request(t);
    // Both reports are made before the Pump, the close first, so the end is raised before the
    // reward is paid. Code that listens to PresentationEnded must not take it to mean that no
    // reward will come.
    network->CloseThenEarnReward();
    Pump();
    EXPECT_EQ(t.order, (std::vector<std::string>{"ended", "reward"}));
    EXPECT_EQ(t.rewards, 1);
    EXPECT_EQ(EventCount("ad_rewarded"), 1);
    // The log tells what happened: the close came first, then the reward, which was granted.
    EXPECT_TRUE(logs->Contains("Rewarded ad closed before its reward was reported"));
    EXPECT_TRUE(logs->Contains("Rewarded ad reward arrived after the ad closed; the reward was granted."));
    EXPECT_FALSE(logs->Contains("no reward was granted"));
}

TEST_F(RewardedAdsTest, SecondRequestWhileOneShowsIsNotAvailableAndLeavesTheFirstAlone) {
    StartKit();
    LoadRewarded();
    Tally first, second;
    Watch(first);
    Request(first);
    // Refused inside the call, while the first ad stays open. Had this request replaced the
    // pending callbacks, the reward earned below would have gone to the second Tally.
    Request(second, "rewarded_rebirth");
    EXPECT_EQ(second.notAvailable, 1);
    EXPECT_TRUE(network->IsShowing());
    // Reward and close are reported with no Pump between them, and the first request still gets
    // exactly one of each.
    network->EarnReward();
    network->Close();
    Pump();
    EXPECT_EQ(first.rewards, 1);
    EXPECT_EQ(second.rewards, 0);
    EXPECT_EQ(first.ended, 1);
}

TEST_F(RewardedAdsTest, FailedShowEndsThePresentationAndStartsThePacingDelay) {
    StartKit();
    LoadRewarded();
    // Another full-screen ad holds the screen.
    LoadInterstitial();
    // The controller opens the ad at once, without the facade's wait, so the screen is already
    // taken when the rewarded ad tries to open.
    interstitial->ShowInterstitial("gameplay");
    ASSERT_EQ(network->ShowingFormat(), AdFormat::Interstitial);
    Tally t;
    Watch(t);
    Request(t);
    Pump();
    // A show that fails still raises the end, so anything waiting for it is released.
    EXPECT_EQ(t.ended, 1);
    EXPECT_EQ(t.rewards, 0);
    EXPECT_FALSE(rewarded->RequestPending());
    // The interstitial has not closed yet, so this delay can only come from the failed rewarded
    // show.
    EXPECT_TRUE(ads->isdelayOn);
    EXPECT_TRUE(logs->Contains("Rewarded ad failed to open full screen content with error : Code: 6"));
}

TEST_F(RewardedAdsTest, AdRemovalDoesNotStopRewardedAds) {
    StartKit();
    // Set before the load, so both loading and showing are proved to ignore the key, which gates
    // only banners and interstitials.
    Engine::PlayerPrefs::SetInt(AdsManager::RemoveAdsKey, 1);
    LoadRewarded();
    Tally t;
    Request(t);
    network->EarnReward();
    network->Close();
    Pump();
    EXPECT_EQ(t.rewards, 1);
}

TEST_F(RewardedAdsTest, NetworkThatCannotStartLeavesEveryRequestInert) {
    // Has to be in place before StartKit, which brings the network up.
    options.initThrows = true;
    StartKit(false);
    Pump();
    EXPECT_FALSE(ads->adsLoaded);
    Tally t;
    Request(t);
    ads->_ShowInterstitialAd("gameplay");
    // As with a network that is still starting, the request is dropped without either callback,
    // and the interstitial request opens nothing.
    EXPECT_EQ(t.rewards + t.notAvailable, 0);
    EXPECT_FALSE(ads->CanShowRewardedAdNow());
    EXPECT_FALSE(ads->CanShowAdMobInterstitialNow());
    EXPECT_FALSE(network->IsShowing());
    EXPECT_TRUE(logs->Contains("Mobile ads initialisation failed: The ads network could not start."));
}

}  // namespace
}  // namespace AdsTesting
