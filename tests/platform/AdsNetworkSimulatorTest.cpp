/*
 * Checks the simulated ad network through loading, showing and initialisation. Load answers and ad
 * events arrive on a worker thread, while the overlay's countdown advances with the frames the
 * test runs on the main thread. Tests therefore call WaitIdle before reading what callbacks
 * recorded, and RunSeconds or RunFrames to move a presentation forward. Options go to the
 * simulator's constructor, so a test sets them before calling Make.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "platform/AdsNetworkSimulator.h"
#include "platform/SimulatedAdOverlay.h"
#include "support/WorldFixture.h"

namespace Platform {
namespace {

using Outcome = AdsNetworkSimulator::LoadOutcome;

class AdsNetworkSimulatorTest : public TestSupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Both delays are zero so that no load or initialisation has to wait. With a fill rate of
        // 0, a test that wants an ad queues a Fill outcome or raises the rate first.
        options.loadDelaySeconds = 0;
        options.initDelaySeconds = 0;
        options.fillRate = 0;
        options.rewardedSeconds = 5;
        options.interstitialCloseAfterSeconds = 3;
    }
    // Also replaces the fixture's reference to an earlier simulator, so a test can start again
    // with changed options.
    std::shared_ptr<AdsNetworkSimulator> Make() { return network = std::make_shared<AdsNetworkSimulator>(options); }

    // The field answered tells a load that got no callback from one that failed; without it both
    // would look like a result with no ad.
    struct LoadResult {
        std::shared_ptr<FullScreenAd> ad;
        std::optional<AdError> error;
        bool onWorker = false;
        bool answered = false;
    };
    // Loads and waits for the answer; records whether it came off the main thread.
    LoadResult Load(AdFormat format, const std::string& unit = "unit") {
        // The callback holds the result and the mutex by shared pointer, so one that runs after
        // Load has returned still writes to live memory.
        auto result = std::make_shared<LoadResult>();
        auto mutex = std::make_shared<std::mutex>();
        const auto main = std::this_thread::get_id();
        network->LoadFullScreen(format, unit, [=](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
            std::lock_guard lock(*mutex);
            *result = {std::move(ad), error, std::this_thread::get_id() != main, true};
        });
        // WaitIdle must also return true for a load that is held forever, since the NeverAnswer
        // case passes through here too.
        EXPECT_TRUE(network->WaitIdle());
        std::lock_guard lock(*mutex);
        return *result;
    }

    // Records the events of an ad in arrival order.
    struct Events {
        std::mutex mutex;
        std::vector<std::string> names;
        std::vector<AdError> errors;
        // Starts true and is and-ed with each event, so one event on the main thread turns it
        // false for good. It is also true when nothing arrived, so check the names as well.
        bool offMain = true;
        void Add(const std::string& name, std::thread::id main) {
            std::lock_guard lock(mutex);
            names.push_back(name);
            offMain &= std::this_thread::get_id() != main;
        }
        std::vector<std::string> Names() {
            std::lock_guard lock(mutex);
            return names;
        }
    };
    // Call this on the main thread: the id taken here is the one that later events are compared
    // with. The handlers share ownership of the events, so these outlive a test's own pointer if
    // the ad is still held.
    void Attach(FullScreenAd& ad, const std::shared_ptr<Events>& e) {
        const auto main = std::this_thread::get_id();
        FullScreenAdHandlers h;
        h.onOpened = [e, main] { e->Add("opened", main); };
        h.onImpression = [e, main] { e->Add("impression", main); };
        h.onPaid = [e, main](const AdValue&) { e->Add("paid", main); };
        h.onClicked = [e, main] { e->Add("clicked", main); };
        h.onClosed = [e, main] { e->Add("closed", main); };
        h.onFailedToShow = [e, main](const AdError& error) {
            // Add takes and releases the mutex itself, so it has to run before the lock below.
            // std::mutex is not recursive, and calling Add with the lock held would deadlock.
            e->Add("failed", main);
            std::lock_guard lock(e->mutex);
            e->errors.push_back(error);
        };
        ad.SetHandlers(std::move(h));
    }

    AdsNetworkSimulator::Options options;
    std::shared_ptr<AdsNetworkSimulator> network;
};

TEST_F(AdsNetworkSimulatorTest, LoadsAnswerFromTheWorkerWithTheNetworksErrorCodes) {
    Make();
    struct Case {
        Outcome outcome;
        std::string unit;
        std::optional<AdErrorCode> code;
    };
    for (const Case& c : {Case{Outcome::Fill, "unit", std::nullopt}, Case{Outcome::NoFill, "unit", AdErrorCode::NoFill},
                          Case{Outcome::NetworkError, "unit", AdErrorCode::NetworkError},
                          Case{Outcome::InternalError, "unit", AdErrorCode::InternalError},
                          Case{Outcome::Fill, "", AdErrorCode::InvalidRequest}}) {
        // One outcome is queued for each load, so each case decides its own answer.
        network->QueueLoadOutcome(c.outcome);
        LoadResult r = Load(AdFormat::Rewarded, c.unit);
        ASSERT_TRUE(r.answered);
        EXPECT_TRUE(r.onWorker);
        if (c.code) {
            ASSERT_TRUE(r.error);
            EXPECT_EQ(r.error->code, *c.code);
            EXPECT_FALSE(r.ad);
        } else {
            EXPECT_FALSE(r.error);
            ASSERT_TRUE(r.ad);
            EXPECT_TRUE(r.ad->CanShowAd());
        }
    }
    // Requests are counted whether they fill or fail: five cases, five requests.
    EXPECT_EQ(network->LoadRequests(AdFormat::Rewarded), 5);
}

TEST_F(AdsNetworkSimulatorTest, OfflineFailsWithANetworkErrorAndAHeldLoadNeverAnswers) {
    // With a rate of 1 a load fills without a queued outcome, so the error below comes from being
    // offline and not from a lack of ads.
    options.fillRate = 1;
    Make();
    network->SetOnline(false);
    EXPECT_EQ(Load(AdFormat::Interstitial).error->code, AdErrorCode::NetworkError);
    network->SetOnline(true);
    EXPECT_TRUE(Load(AdFormat::Interstitial).ad);
    network->QueueLoadOutcome(Outcome::NeverAnswer);
    EXPECT_FALSE(Load(AdFormat::Interstitial).answered);
}

TEST_F(AdsNetworkSimulatorTest, RewardedPresentationPaysAfterItsCountdownAndOnlyThenOffersClose) {
    Make();
    network->QueueLoadOutcome(Outcome::Fill);
    auto ad = Load(AdFormat::Rewarded).ad;
    auto events = std::make_shared<Events>();
    Attach(*ad, events);
    // Atomic, so the callback and the checks need no lock whichever thread pays the reward.
    std::atomic<int> rewards{0};
    ad->Show([&](const AdReward&) { ++rewards; });
    // Showing uses the ad up at once, before the presentation has ended.
    EXPECT_FALSE(ad->CanShowAd());
    ASSERT_TRUE(network->Overlay());
    EXPECT_FALSE(network->Overlay()->closeAvailable());
    RunSeconds(2);
    // Two of the five rewarded seconds have passed, which leaves 3.
    EXPECT_EQ(network->Overlay()->countdownText(), "Reward in 3 s");
    network->Overlay()->PressClose();  // not offered yet: nothing happens
    EXPECT_TRUE(network->IsShowing());
    // Brings the total to 5.1 s, just past the 5 s countdown.
    RunSeconds(3.1);
    EXPECT_TRUE(network->WaitIdle());
    EXPECT_EQ(rewards.load(), 1);
    EXPECT_TRUE(network->Overlay()->closeAvailable());
    auto* closeButton = Engine::GameObject::Find("Close Button");
    ASSERT_TRUE(closeButton && closeButton->activeInHierarchy());
    // Goes through the button's own click event, as a tap would, instead of calling PressClose.
    closeButton->GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(network->WaitIdle());
    RunFrames(1);
    EXPECT_FALSE(network->IsShowing());
    EXPECT_FALSE(Engine::GameObject::Find("Simulated Ad Overlay"));
    // Here "paid" is the ad's value event and not the player's reward, which is counted separately
    // in rewards.
    EXPECT_EQ(events->Names(), (std::vector<std::string>{"opened", "impression", "paid", "closed"}));
    EXPECT_TRUE(events->offMain);
    // Closing must not pay a second time.
    EXPECT_EQ(rewards.load(), 1);
}

TEST_F(AdsNetworkSimulatorTest, InterstitialOffersCloseAfterAShortWaitWithoutAReward) {
    Make();
    network->QueueLoadOutcome(Outcome::Fill);
    auto ad = Load(AdFormat::Interstitial).ad;
    ad->Show({});
    EXPECT_EQ(network->Overlay()->countdownText(), "Close in 3 s");
    RunSeconds(3.1);
    EXPECT_TRUE(network->Overlay()->closeAvailable());
}

TEST_F(AdsNetworkSimulatorTest, ShowWhileAnotherShowsOrOfASpentAdFails) {
    Make();
    // Two outcomes for the two loads that follow, so both ads are ready before either is shown.
    network->QueueLoadOutcome(Outcome::Fill);
    network->QueueLoadOutcome(Outcome::Fill);
    auto first = Load(AdFormat::Interstitial).ad;
    auto second = Load(AdFormat::Rewarded).ad;
    auto e1 = std::make_shared<Events>(), e2 = std::make_shared<Events>();
    Attach(*first, e1);
    Attach(*second, e2);
    first->Show({});
    second->Show({});
    EXPECT_TRUE(network->WaitIdle());
    // The refused ad must leave the one on screen untouched.
    EXPECT_EQ(network->ShowingFormat(), AdFormat::Interstitial);
    ASSERT_EQ(e2->Names(), std::vector<std::string>{"failed"});
    EXPECT_EQ(e2->errors[0].code, AdErrorCode::AnotherAdShowing);
    network->Close();
    // Nothing is showing after Close, so the failure can only come from the ad having been used,
    // which the AdReused code below confirms.
    first->Show({});  // spent
    EXPECT_TRUE(network->WaitIdle());
    EXPECT_EQ(e1->Names().back(), "failed");
    EXPECT_EQ(e1->errors[0].code, AdErrorCode::AdReused);
    EXPECT_FALSE(network->IsShowing());
}

TEST_F(AdsNetworkSimulatorTest, InitialisationAnswersFromTheWorkerOrThrows) {
    Make();
    std::atomic<bool> done{false};
    // Becomes true only if the callback runs and reports at least one adapter.
    network->Initialize([&](const AdapterStatusMap& adapters) { done = !adapters.empty(); });
    EXPECT_TRUE(network->WaitIdle());
    EXPECT_TRUE(done.load());
    options.initThrows = true;
    // The exception comes out of the call itself on the test's thread, so a caller has to catch it
    // there and not wait for a callback.
    EXPECT_THROW(Make()->Initialize({}), std::runtime_error);
}

}  // namespace
}  // namespace Platform
