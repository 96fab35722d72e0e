/*
 * Exercises the tools around the ads kit: the manual test panel, the switch that starts the ANR
 * watchdog and the consent form. Results are read from log lines, the simulated device's call list
 * and the consent simulator's records. Order matters in the setup: the panel finds the facade only
 * if StartKit ran before the panel became active, and a replacement consent service goes in before
 * StartKit.
 */
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "game/AdsKit/ANRHandler.h"
#include "game/AdsKit/GDPRInitilizationForm.h"
#include "engine/Core/Resources.h"
#include "game/AdsKit/AdmobBanner.h"
#include "game/DevTools/AdsTestUI.h"
#include "tests/game/Ads/AdsFixture.h"

namespace AdsTesting {
namespace {

class AdsToolsTest : public AdsFixture {};

TEST_F(AdsToolsTest, TestPanelButtonsDriveTheFacadeAndLogTheirLines) {
    StartKit();
    auto* panel = AdsTestUI::CreatePanel();
    panel->SetActive(true);
    RunFrames(1);
    auto* ui = panel->GetComponent<AdsTestUI>();
    ui->bannerLoadButton->onClick.Invoke();
    EXPECT_TRUE(logs->Contains("] Test UI: Requesting Standard Banner Load..."));
    // The click only arms a timer, so the check is on the pending call and not on a request at the
    // network.
    EXPECT_TRUE(ads->admobBanner->IsInvoking(AdmobBanner::LoadTimer));
    // No ad ready: both placements complete at once.
    ui->interShowButton->onClick.Invoke();
    EXPECT_EQ(logs->Count("] Test UI: Complete Interstitial Presentation..."), 2u);
}

TEST_F(AdsToolsTest, TestPanelWithoutTheFacadeWiresNothing) {
    auto* panel = AdsTestUI::CreatePanel();
    panel->SetActive(true);
    RunFrames(1);
    EXPECT_TRUE(logs->Contains("AdsTestUI: no AdsManager instance was found in the scene."));
    // Invoking an event without listeners does nothing, so the absent log line shows that the
    // panel attached none.
    panel->GetComponent<AdsTestUI>()->bannerShowButton->onClick.Invoke();
    EXPECT_FALSE(logs->Contains("] Test UI: Showing Standard Banner Ad..."));
}

TEST_F(AdsToolsTest, AnrSwitchStartsTheWatchdogOnlyForAListedAliasExactly) {
    struct Case {
        std::string alias;
        bool onDevice;
        std::vector<std::string> calls;
        bool matched;
    };
    const Case cases[] = {
        {"quillfen-release", true, {"create", "start"}, true},
        {"Quillfen-Release", true, {}, false},
        {"quillfen-release", false, {}, true},  // not on a device: the line only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alias + (c.onDevice ? " device" : " desktop"));
        logs->Clear();
        device->anrCalls.clear();
        // The fixture keeps its own pointer to the device, so the call list can still be read, and
        // must be empty, when the bridge is null.
        Platform::AndroidBridge::SetCurrent(c.onDevice ? device : nullptr);
        Engine::Resources::Register<Engine::TextAsset>(
            "StoreData", std::make_shared<Engine::TextAsset>(Engine::TextAsset{"StoreData", "{\"keystoreAlias\":\"" + c.alias + "\"}"}));
        AdsManager_Dravik::ANRHandler handler;
        handler.AnalyseANRThreads();
        EXPECT_EQ(device->anrCalls, c.calls);
        EXPECT_EQ(logs->Contains("STORE MATCHED = quillfen-release"), c.matched);
    }
    Engine::Resources::Unregister<Engine::TextAsset>("StoreData");
}

TEST_F(AdsToolsTest, ConsentDebugSettingsOnlyInDeveloperBuilds) {
    StartKit();
    auto* form = ads->GetComponent<GDPRInitilizationForm>();
    const auto shipped = form->BuildRequest(false);
    EXPECT_FALSE(shipped.debugSettings);
    EXPECT_FALSE(shipped.tagForUnderAgeOfConsent);
    const auto dev = form->BuildRequest(true);
    // This has to be an ASSERT: the lines below dereference the optional.
    ASSERT_TRUE(dev.debugSettings);
    EXPECT_EQ(dev.debugSettings->debugGeography, 1);
    ASSERT_EQ(dev.debugSettings->testDeviceHashedIds.size(), 1u);
    EXPECT_EQ(dev.debugSettings->testDeviceHashedIds[0].size(), 32u);
}

TEST_F(AdsToolsTest, ConsentFormShowsWhileConsentIsRequired) {
    auto consent = std::make_shared<Platform::ConsentSimulator>();
    consent->userInEea = true;
    Platform::ConsentService::SetCurrent(consent);
    StartKit();
    Pump(4);
    EXPECT_EQ(consent->formsShown, 1);
    EXPECT_EQ(consent->Status(), Platform::ConsentStatus::Obtained);
    // Compared with the build constant instead of a fixed value, so the test holds in developer
    // and shipped builds alike.
    EXPECT_EQ(consent->lastRequest->debugSettings.has_value(), GDPRInitilizationForm::DeveloperBuild);
}

}  // namespace
}  // namespace AdsTesting
