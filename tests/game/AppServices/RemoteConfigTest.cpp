/*
 * Writes remote values for a simulated configuration service, creates a Remteconfg component and
 * checks what lands on the AdsManager, its native ad controllers and PlayerPrefs. The component
 * fetches once when it is created, so a test prepares the values, the failure flag and the
 * manager's starting fields before Create, then lets frames pass with Settle. Later fetches are
 * started by hand on the same component. The tests cover limits on small numbers, missing keys, a
 * command line request that outranks a default, and the fallback to cached values after a
 * relaunch.
 */
#include "game/AdsKit/AdsKitSetup.h"
#include "game/AdsKit/NativeAdController.h"
#include "game/AdsKit/NativeInterstitialController.h"
#include "game/AdsKit/NativeMrecController.h"
#include "platform/AdsNetworkSimulator.h"
#include "platform/SimulatedBannerView.h"
#include "tests/game/AppServices/AppServicesFixture.h"

namespace AppServicesTesting {
namespace {

// Provides an AdsManager on a simulated ad network; the Remteconfg component is left to each test,
// because its creation already starts a fetch.
class RemoteConfigTest : public AppServicesFixture {
protected:
    void SetUp() override {
        AppServicesFixture::SetUp();
        Platform::AdsNetworkSimulator::Options options;
        // No fills and no delays keep ad traffic from taking simulated time while the
        // configuration is being tested.
        options.fillRate = 0;
        options.loadDelaySeconds = options.initDelaySeconds = 0;
        // Installed before the manager is created, so the manager finds this network from its
        // first moment.
        Platform::AdsNetwork::SetCurrent(std::make_shared<Platform::AdsNetworkSimulator>(options));
        ads = CreateAdsManagerObject();
    }
    void TearDown() override {
        AppServicesFixture::TearDown();
        Platform::AdsNetwork::SetCurrent(nullptr);
    }
    // The component as the game makes it: its first fetch starts at creation.
    Remteconfg* Create() {
        config = Engine::GameObject::Create("Remteconfg")->AddComponent<Remteconfg>();
        return config;
    }
    // Runs a fixed eight frames rather than waiting for success, so it serves failed fetches as
    // well as good ones.
    void Settle() {
        for (int i = 0; i < 8; ++i) Frame();
    }

    // Plain pointers to scene components. The relaunch test assigns both again, as the old scene's
    // objects are not to be used afterwards.
    AdsManager* ads = nullptr;
    Remteconfg* config = nullptr;
};

TEST_F(RemoteConfigTest, ValuesReachTheFacadeWithTheirFloors) {
    struct Case {
        int timerInter, refresh, failed, cap;
        int expectTimer, expectRefresh, expectFailed, expectCap;
    };
    // The limits differ in kind. TimerInter 4 becomes 10 while 5 stays 5, so a value under 5 is
    // replaced by 10 and not raised to 5. Refresh 29 rises to 30 and failed refresh 9 to 10, while
    // the capping value passes through even at -5.
    for (const Case c : {Case{4, 29, 9, -5, 10, 30, 10, -5}, Case{5, 30, 10, 0, 5, 30, 10, 0}, Case{90, 45, 12, 45, 90, 45, 12, 45}}) {
        SCOPED_TRACE(c.timerInter);
        // One failed value feeds three keys, so the three fields below must follow the same limit.
        WriteRemoteValues(nlohmann::json{{"TimerInter", c.timerInter},
                                         {"NativeRefreshTime", c.refresh},
                                         {"NativeOnFailedRefreshTime", c.failed},
                                         {"NativeMrecOnFailedRefreshTime", c.failed},
                                         {"NativeInterOnFailedRefreshTime", c.failed},
                                         {"InterstitialADFrequnecyCappingValue", c.cap}}
                              .dump());
        Create();
        Settle();
        ASSERT_TRUE(config->HasValidConfig());
        EXPECT_EQ(config->TimerInter, c.timerInter);  // the raw value stays on the component
        EXPECT_EQ(ads->TimerInter, c.expectTimer);
        EXPECT_EQ(ads->nativeRefreshTime, c.expectRefresh);
        EXPECT_EQ(ads->nativeOnFailedRefreshTime, c.expectFailed);
        EXPECT_EQ(ads->nativeMrecOnFailedRefreshTime, c.expectFailed);
        EXPECT_EQ(ads->nativeInterOnFailedRefreshTime, c.expectFailed);
        EXPECT_EQ(ads->interstitialADFrequnecyCappingValue, c.expectCap);
        // Rebuilds the fixture by hand so that no value or cache of one case reaches the next; the
        // last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(RemoteConfigTest, AnEmptyConfigurationTurnsNativesOffAndSetsTheFloors) {
    // Starts as true so that the false below proves the configuration's default was applied.
    ads->WantTOShowNativeAds = true;
    Create();
    Settle();
    EXPECT_TRUE(logs->Contains("No settings loaded this session and no local cache file exists; using default values."));
    EXPECT_FALSE(ads->WantTOShowNativeAds);
    EXPECT_EQ(ads->TimerInter, 10);
    EXPECT_EQ(ads->nativeRefreshTime, 30);
    EXPECT_EQ(ads->interstitialADFrequnecyCappingValue, 0);
    // Reading with -1 as the default shows that the key was written as 0, not left out.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Remteconfg::InternetCheckKey, -1), 0);
}

TEST_F(RemoteConfigTest, SwitchesIdsAndTheInternetCheckArrive) {
    ads->nativeAdController->native_id = "kept";
    // Here the values sit in an inner object with the assignment id beside it, whereas the other
    // tests write them flat; both shapes are read. A blank id leaves the present one alone, and an
    // id with spaces around it is trimmed.
    WriteRemoteValues(R"({"values": {"NativeIdNew": "   ", "NativeMrecIdNew": "  mrec-id  ", "NativeInterIdNew": "inter-id",
        "WantTOShowNativeAds": true, "WantToShowMrecNative": true, "WantToShowInterNative": true,
        "WantTOShowInterNativeAdsMenu": true, "NativeInterFirstShowGamePlay": true, "ShowAdaptiveBanner": true,
        "entireGameInternetCheck": true}, "assignmentId": "a-17"})");
    Create();
    Settle();
    EXPECT_TRUE(logs->Contains("New settings loaded this session; update values accordingly."));
    EXPECT_EQ(ads->nativeAdController->native_id, "kept");
    EXPECT_EQ(ads->nativeMrecController->native_id_mrec, "mrec-id");
    EXPECT_EQ(ads->nativeInterstitialController->native_id_interstitial, "inter-id");
    EXPECT_TRUE(ads->WantTOShowNativeAds && ads->WantTOShowMRECNativeAds && ads->WantTOShowInterNativeAds);
    EXPECT_TRUE(ads->WantTOShowInterNativeAdsMenu && ads->NativeInterFirstShowGamePlay && ads->showAdaptiveBanner);
    // This switch is absent from the values above, so it stays off while its menu counterpart
    // turns on.
    EXPECT_FALSE(ads->WantTOShowInterNativeAdsGameplay);
    EXPECT_TRUE(AdsManager::GetBool(Remteconfg::InternetCheckKey, false));
    EXPECT_EQ(config->assignmentId, "a-17");
}

// `--show-ad adaptive-banner` asks for the adaptive size; the banner loads 2 s later, and a
// configuration that arrives meanwhile with its default does not turn it back into the standard one.
TEST_F(RemoteConfigTest, TheCommandLinesAdaptiveBannerWinsOverTheDefault) {
    RequestDemoAd("adaptive-banner");
    // The request must have reached the manager before the configuration is created, otherwise
    // there would be nothing for the default to override.
    ASSERT_TRUE(FramesUntil([&] { return ads->showAdaptiveBanner; }));
    Create();
    Settle();
    ASSERT_TRUE(config->HasValidConfig());
    EXPECT_FALSE(config->showAdaptiveBanner);  // the default arrived
    EXPECT_TRUE(ads->showAdaptiveBanner);
    // Passes the two-second delay, so the banner is created after the configuration has been
    // applied.
    RunSeconds(2.5);
    Settle();
    auto network = std::dynamic_pointer_cast<Platform::AdsNetworkSimulator>(Platform::AdsNetwork::Current());
    ASSERT_TRUE(network);
    ASSERT_EQ(network->BannerViews().size(), 1u);
    EXPECT_TRUE(network->BannerViews()[0]->size().adaptive);
}

// A failed attempt and a later one that succeeds apply the configuration once: the application
// is subscribed once for the component, not again by every attempt.
TEST_F(RemoteConfigTest, RetriedFetchAppliesOnce) {
    // The flag covers a single fetch: the one at creation fails, and the retry below succeeds
    // without resetting it.
    remote->failNextFetch = true;
    WriteRemoteValues(R"({"TimerInter": 40})");
    Create();
    Settle();
    EXPECT_FALSE(config->HasValidConfig());
    config->FetchRemoteConfig();
    Settle();
    ASSERT_TRUE(config->HasValidConfig());
    // A second subscription by the retry would log this line twice for one successful fetch.
    EXPECT_EQ(logs->Count("New settings loaded this session; update values accordingly."), 1u);
    EXPECT_EQ(remote->fetches, 2);
}

TEST_F(RemoteConfigTest, AFailedFetchKeepsTheSceneValuesAndALaterRunUsesTheCache) {
    WriteRemoteValues(R"({"TimerInter": 40})");
    Create();
    Settle();
    // The first run has filled the cache with 40. Without the values file, the next successful
    // fetch has nothing new to offer and must fall back to that cache.
    std::filesystem::remove(remote->ValuesFile());
    Relaunch();
    ads = CreateAdsManagerObject();
    remote->failNextFetch = true;
    // 77 stands for the scene's own setting. It is neither the cached 40 nor the fallback 10, so
    // its survival shows that a failed fetch applies nothing.
    ads->TimerInter = 77;
    Create();
    Settle();
    EXPECT_FALSE(config->HasValidConfig());
    EXPECT_EQ(ads->TimerInter, 77);
    config->FetchRemoteConfig();
    Settle();
    EXPECT_TRUE(logs->Contains("No settings loaded this session; using cached values from a previous session."));
    EXPECT_EQ(ads->TimerInter, 40);
}

}  // namespace
}  // namespace AppServicesTesting
