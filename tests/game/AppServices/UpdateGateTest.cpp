/*
 * Runs the update gate against a simulated Android store and checks when it shows its panel, stops
 * the game clock and lets go again. A test sets the store's answer first, creates the gate and
 * runs frames, since the check starts at the first frame and polls from there. Only a required
 * update closes the gate; errors, a timeout or an absent bridge leave the game running. The gate
 * shares Time::timeScale with other code, so several tests follow who set it and what is restored.
 */
#include "engine/UI/Button.h"
#include "game/UI/AndroidUpdatePanelController.h"
#include "platform/AndroidBridge.h"
#include "platform/SimulatedUpdateBridge.h"
#include "tests/game/AppServices/AppServicesFixture.h"

namespace AppServicesTesting {
namespace {

using Quillfen::UI::AndroidUpdatePanelController;
using Status = Platform::SimulatedUpdateBridge;

// Installs a new simulated device for each setup, so the store's answer and counters start afresh.
class UpdateGateTest : public AppServicesFixture {
protected:
    void SetUp() override {
        AppServicesFixture::SetUp();
        device = std::make_shared<Platform::AndroidBridgeSimulator>();
        Platform::AndroidBridge::SetCurrent(device);
    }
    // The base teardown still sees the simulated device; the process-wide bridge is cleared only
    // afterwards.
    void TearDown() override {
        AppServicesFixture::TearDown();
        Platform::AndroidBridge::SetCurrent(nullptr);
    }
    Platform::SimulatedUpdateBridge& store() { return device->updateBridge(); }
    // The gate on the screen's object with its panel; its first check starts at its first frame.
    AndroidUpdatePanelController* Create() {
        // BuildUpdatePanel returns the panel and hands back its button through this pointer.
        Engine::Button* button = nullptr;
        auto* panel = AndroidUpdatePanelController::BuildUpdatePanel(&button);
        auto* screen = Engine::GameObject::Create("UIManager");
        gate = screen->AddComponent<AndroidUpdatePanelController>();
        gate->updatePanel = panel;
        gate->updateButton = button;
        // Captures the fixture and not the gate, so a press goes to whichever gate is current at
        // that moment.
        button->onClick.AddListener([this] { gate->RequestUpdate(); });
        return gate;
    }
    bool PanelShown() const { return gate->updatePanel->activeSelf(); }

    std::shared_ptr<Platform::AndroidBridgeSimulator> device;
    AndroidUpdatePanelController* gate = nullptr;
};

TEST_F(UpdateGateTest, EachStatusOfTheCheck) {
    struct Case {
        int answer;
        bool gated;
        bool checking;  // still polling after the frames below
        const char* warning;
    };
    // Required closes the gate, 5 means the store is still working and keeps the poll going, and
    // -2 ends the check with a warning but no gate.
    const Case cases[] = {
        {Status::Required, true, false, nullptr},
        {Status::NotRequired, false, false, nullptr},
        {5, false, true, nullptr},
        {-2, false, false, "[AppUpdate] Install error: the store is not available."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        store().storeAnswer = c.answer;
        Create();
        RunFrames(10);
        EXPECT_EQ(gate->IsUpdateRequired(), c.gated);
        EXPECT_EQ(PanelShown(), c.gated);
        EXPECT_DOUBLE_EQ(Engine::Time::timeScale, c.gated ? 0.0 : 1.0);
        EXPECT_EQ(gate->IsChecking(), c.checking);
        // A check that is still polling has not completed, so the two flags are always opposite in
        // these cases.
        EXPECT_EQ(gate->HasCompletedInitialCheck(), !c.checking);
        if (c.warning) {
            EXPECT_TRUE(logs->Contains(c.warning));
        }
        // The required case leaves the time scale at 0 while the next expects 1, so each case
        // needs a fresh fixture and device.
        TearDown();
        SetUp();
    }
}

TEST_F(UpdateGateTest, AStatusThatStaysStillWorkingIsPolledWithoutLimit) {
    store().storeAnswer = 5;
    Create();
    // Longer than the 30 seconds after which an unanswered check is given up: a store that keeps
    // answering "still working" is not timed out.
    RunSeconds(40);
    EXPECT_TRUE(gate->IsChecking());
    EXPECT_FALSE(gate->HasCompletedInitialCheck());
}

TEST_F(UpdateGateTest, APendingAnswerTimesOutAfter30SecondsOfRealTime) {
    store().neverAnswer = true;
    Create();
    // 29.9 and then 30.1 seconds in total bracket the limit from both sides.
    RunSeconds(29.9);
    EXPECT_TRUE(gate->IsChecking());
    RunSeconds(0.2);
    EXPECT_FALSE(gate->IsChecking());
    EXPECT_TRUE(gate->HasCompletedInitialCheck());
    EXPECT_FALSE(gate->IsUpdateRequired());
    // Giving up also invalidates the query at the store, and the gate treats the silence as no
    // update.
    EXPECT_EQ(store().invalidations, 1);
    EXPECT_TRUE(logs->Contains("[AppUpdate] Availability check timed out; no new update assumed."));
}

TEST_F(UpdateGateTest, WithoutTheBridgeTheGameRunsUngated) {
    // Removed after SetUp and before Create, so the gate's first check finds no bridge.
    Platform::AndroidBridge::SetCurrent(nullptr);
    Create();
    RunFrames(2);
    EXPECT_TRUE(gate->HasCompletedInitialCheck());
    EXPECT_FALSE(gate->IsUpdateRequired());
    EXPECT_TRUE(logs->Contains("[AppUpdate] Could not start check: "));
}

TEST_F(UpdateGateTest, TheUpdateFlowOpensTheGateAgainOnTheWayBack) {
    // A speed other than 1 shows that opening restores the earlier value and not a fixed default.
    Engine::Time::timeScale = 0.75;
    store().storeAnswer = Status::Required;
    Create();
    RunFrames(10);
    ASSERT_TRUE(gate->IsUpdateRequired());
    gate->updateButton->onClick.Invoke();  // the store's update flow
    EXPECT_FALSE(gate->updateButton->interactable());
    RunFrames(10);
    EXPECT_EQ(store().launches, 1);
    // The flow installed the update; coming back from the store checks again.
    Engine::Application::SetPaused(true);
    // The first check made one query and the update flow a second. Pausing adds none, and the
    // resume below makes the third.
    EXPECT_EQ(store().queries, 2);  // going away does not check
    Engine::Application::SetPaused(false);
    RunFrames(10);
    EXPECT_EQ(store().queries, 3);
    EXPECT_FALSE(gate->IsUpdateRequired());
    EXPECT_FALSE(PanelShown());
    EXPECT_DOUBLE_EQ(Engine::Time::timeScale, 0.75);
}

TEST_F(UpdateGateTest, TheButtonDoesNothingWhileTheGateIsOpenOrACheckRuns) {
    // Five polls without an answer keep the check running past the first frame, so the first
    // request falls into it and the second comes after it has ended.
    store().pollsBeforeAnswer = 5;
    Create();
    RunFrames(1);
    ASSERT_TRUE(gate->IsChecking());
    gate->RequestUpdate();
    RunFrames(10);
    gate->RequestUpdate();  // open now
    RunFrames(10);
    // One query is the initial check alone, so neither request reached the store.
    EXPECT_EQ(store().queries, 1);
    EXPECT_EQ(store().launches, 0);
}

TEST_F(UpdateGateTest, OpeningLeavesATimeScaleSomethingElseSetMeanwhile) {
    store().storeAnswer = Status::Required;
    Create();
    RunFrames(10);
    Engine::Time::timeScale = 0.5;
    gate->SetGate(false);
    // The gate gives back the old speed only while the clock is still at its own 0; a value set by
    // other code in the meantime is kept.
    EXPECT_DOUBLE_EQ(Engine::Time::timeScale, 0.5);
}

// The offline freeze and the closed gate each hold the clock; the game runs again only when
// both have let go, in either order, and at the speed it had before the first.
TEST_F(UpdateGateTest, TheOfflineFreezeAndTheClosedGateComposeInEitherOrder) {
    for (const bool gateOpensFirst : {false, true}) {
        SCOPED_TRACE(gateOpensFirst ? "gate opens first" : "back online first");
        Engine::Time::timeScale = 0.75;
        store().storeAnswer = Status::Required;
        // Turns on the internet check in the preferences before the watchdog exists, so that the
        // offline freeze is enabled.
        AdsManager::SetBool(Remteconfg::InternetCheckKey, true);
        Engine::Application::internetReachable = false;  // its own probes keep it offline
        auto* watchdog = Engine::GameObject::Create("InternetChecker")->AddComponent<InternetChecker>();
        watchdog->ShowNoInternet();
        Create();
        RunFrames(10);
        ASSERT_TRUE(gate->IsUpdateRequired());
        // Taken while both holds are active. Scaled time must not move at all until the second one
        // lets go, hence the exact comparison below.
        const double before = Engine::Time::time;
        if (gateOpensFirst) gate->SetGate(false);
        else watchdog->HideNoInternet();
        RunFrames(5);
        EXPECT_DOUBLE_EQ(Engine::Time::timeScale, 0.0);
        EXPECT_DOUBLE_EQ(Engine::Time::time, before) << "the game ran behind the other hold";
        if (gateOpensFirst) watchdog->HideNoInternet();
        else gate->SetGate(false);
        RunFrames(5);
        EXPECT_DOUBLE_EQ(Engine::Time::timeScale, 0.75);
        EXPECT_GT(Engine::Time::time, before);
        // Both are destroyed before the other order is tried, so no hold from the first pass
        // remains.
        Engine::Object::DestroyImmediate(gate->gameObject());
        Engine::Object::DestroyImmediate(watchdog->gameObject());
    }
    // A process-wide flag, set back so that later tests are online again.
    Engine::Application::internetReachable = true;
}

TEST_F(UpdateGateTest, DestroyingTheGateOpensItAndDropsThePendingCheck) {
    store().storeAnswer = Status::Required;
    Create();
    RunFrames(10);
    // Cleanup happens within this call; no frame runs before the checks, so the clock must already
    // be released and the query invalidated.
    Engine::Object::DestroyImmediate(gate->gameObject());
    EXPECT_DOUBLE_EQ(Engine::Time::timeScale, 1.0);
    EXPECT_EQ(store().invalidations, 1);
}

}  // namespace
}  // namespace AppServicesTesting
