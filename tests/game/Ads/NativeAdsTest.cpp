/*
 * Checks the native banner, interstitial and MREC from both ends: the calls recorded by the
 * simulated Java plugins, and the flags, logs and events the kit derives from their answers. A
 * queued outcome decides a load, and a load with none queued fails. Calls are recorded as they are
 * made, while Pump brings the answers back, so flags that depend on an answer are read after it.
 * The later tests cover how a native interstitial's close interacts with the pacing delay, the
 * time scale and ad removal.
 */
#include "engine/Core/Time.h"
#include "game/AdsKit/NativeAdController.h"
#include "game/AdsKit/NativeInterstitialController.h"
#include "game/AdsKit/NativeMrecController.h"
#include "platform/SimulatedAdOverlay.h"
#include "tests/game/Ads/AdsFixture.h"

namespace AdsTesting {
namespace {

using NativeOutcome = Platform::SimulatedNativeAds::Outcome;
using Position = AdsManager::MrecAdPosition;

class NativeAdsTest : public AdsFixture {
protected:
    Platform::SimulatedNativeAds& plugins() { return device->nativeAds(); }
    // Call after StartKit, since it reaches through ads. The fill is queued before the preload
    // that consumes it, and Pump lets the answer set the loaded flag. The returned pointer is not
    // owned by the caller: the controller belongs to ads. The check is an EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    NativeInterstitialController* LoadNativeInterstitial() {
        ads->WantTOShowInterNativeAds = true;
        auto* inter = ads->nativeInterstitialController.get();
        plugins().QueueOutcome(NativeOutcome::Fill);
        inter->PreloadNativeInterstitialAd();
        Pump();
        EXPECT_TRUE(inter->_boolNativeInterstitialLoaded);
        return inter;
    }
    // Returns copies in call order, so the size is the number of calls so far and the result does
    // not change as more are made.
    std::vector<Platform::JavaArgs> ArgsOf(const std::string& method) {
        std::vector<Platform::JavaArgs> out;
        for (const auto& c : plugins().Calls())
            if (c.method == method) out.push_back(c.args);
        return out;
    }
};

TEST_F(NativeAdsTest, ControllersTakeTheirFixedNamesAndMakeTheirPlugins) {
    StartKit();
    EXPECT_EQ(ads->nativeAdController->gameObject()->name(), "NativeAdManager");
    EXPECT_EQ(ads->nativeInterstitialController->gameObject()->name(), "NativeInterstitialAdManager");
    EXPECT_EQ(ads->nativeMrecController->gameObject()->name(), "NativeMrecAdManager");
    EXPECT_TRUE(ads->nativeAdController->pluginInstance);
    EXPECT_TRUE(ads->nativeMrecController->pluginInstance);
}

TEST_F(NativeAdsTest, WithoutThePluginsNothingIsCalledAndTheFlagsStayFalse) {
    // Set before StartKit, because the controllers create their plugin instances while the kit
    // starts.
    device->nativeAdsInstalled = false;
    StartKit();
    // With all three switches on, only the absent plugins can account for the empty call list.
    ads->WantTOShowNativeAds = ads->WantTOShowInterNativeAds = ads->WantTOShowMRECNativeAds = true;
    ads->_LoadNativeAd();
    ads->nativeInterstitialController->PreloadNativeInterstitialAd();
    ads->nativeMrecController->PreloadNativeMRECAd();
    Pump();
    EXPECT_FALSE(ads->nativeInterstitialController->pluginInstance);
    EXPECT_TRUE(plugins().Calls().empty());
    EXPECT_FALSE(ads->nativeAdController->_boolNativeadLoaded);
    EXPECT_FALSE(ads->nativeInterstitialController->_boolNativeInterstitialLoaded);
    EXPECT_FALSE(ads->IsAnyAdReady());
}

TEST_F(NativeAdsTest, NativeBannerRectangleSitsOnTheSafeAreasLowerEdge) {
    StartKit();
    // The rectangle is worked out when the ad is loaded, so the screen has to be set up first.
    Engine::Screen::SetResolution(1080, 2400);
    Engine::Screen::SetDpi(440.f);
    ads->WantTOShowNativeAds = true;
    ads->_LoadNativeAd();
    const auto calls = ArgsOf("loadAndShowNativeAd");
    ASSERT_EQ(calls.size(), 1u);
    // The banner spans the full width of 1080, and its top is 2400 - 60 = 2340. The height stays
    // 60 at 440 dpi: it is not scaled by density.
    EXPECT_EQ(calls[0], (Platform::JavaArgs{NativeSampleUnitId(), 0, 2340, 1080, 60, false}));
}

TEST_F(NativeAdsTest, MrecPlacementPerCornerAndDensity) {
    struct Case {
        Position position;
        int w, h;
        float dpi;
        NativeMrecController::Placement expected;
    };
    // Size and margin scale by dpi / 160. At 480 dpi the factor is 3, so 320 x 250 becomes 960 x
    // 750 and the margin of 15 becomes 45: x = 1080 - 960 - 45 = 75 and y = 2400 - 750 - 45 =
    // 1605. A dpi of 0 counts as factor 1, and an unknown position lands at 0, 0 with its size
    // kept.
    const Case cases[] = {
        {Position::BottomRight, 1080, 2400, 480.f, {75, 1605, 960, 750}},
        {Position::TopLeft, 1080, 2400, 0.f, {15, 15, 320, 250}},
        {Position::TopRight, 1080, 1920, 160.f, {745, 15, 320, 250}},
        {Position::BottomLeft, 1080, 1920, 160.f, {15, 1655, 320, 250}},
        {static_cast<Position>(9), 1080, 1920, 160.f, {0, 0, 320, 250}},
    };
    for (const auto& c : cases) {
        // Screen size and density are passed in, so this runs without starting the kit or touching
        // the global screen state.
        const auto p = NativeMrecController::PlacementFor(c.position, c.w, c.h, c.dpi);
        EXPECT_EQ(std::tie(p.x, p.y, p.width, p.height),
                  std::tie(c.expected.x, c.expected.y, c.expected.width, c.expected.height))
            << static_cast<int>(c.position);
    }
}

TEST_F(NativeAdsTest, NativeMrecTakesPrecedenceAndFailuresRetryAfterTheirDelay) {
    StartKit();
    ads->WantTOShowMRECNativeAds = true;
    ads->nativeMrecOnFailedRefreshTime = 10;
    auto* mrec = ads->nativeMrecController.get();
    mrec->PreloadNativeMRECAd();  // fails
    Pump();
    EXPECT_TRUE(logs->Contains("JAVA SAYS: MREC Failed to load: No fill (code 3)."));
    // Queued before the retry goes out, so the second load is filled without another call from the
    // test.
    plugins().QueueOutcome(NativeOutcome::Fill);
    // Just past the 10 s retry delay set above; the Pump that follows delivers the fill.
    RunSeconds(10.05);
    Pump();
    ASSERT_TRUE(mrec->_boolNativeadMRECLoaded);
    // The facade call has to end up at the preloaded native ad, which the single plugin call below
    // confirms.
    ads->_ShowMrecBanner();
    EXPECT_TRUE(mrec->isShowingAd);
    ASSERT_TRUE(plugins().MrecView());
    EXPECT_EQ(ArgsOf("showPreloadedMrecAd").size(), 1u);
    ads->_DestroyMrecBannerAd();
    Pump();
    EXPECT_FALSE(plugins().MrecView());
    EXPECT_FALSE(mrec->isShowingAd);
}

TEST_F(NativeAdsTest, InterstitialShowBeforeItLoadedWarnsAndPreloads) {
    StartKit();
    ads->WantTOShowInterNativeAds = true;
    int finished = 0;
    ads->OnAdFinished.Add([&] { ++finished; });
    // With nothing loaded the show turns into one preload request: no show call reaches the plugin
    // and OnAdFinished is not raised.
    ads->nativeInterstitialController->ShowAdInstantly();
    Pump();
    EXPECT_TRUE(logs->Contains("Tried to show Native Interstitial, but it hasn't finished downloading yet!"));
    EXPECT_EQ(ArgsOf("loadInterstitialAdInBackground").size(), 1u);
    EXPECT_TRUE(ArgsOf("showPreloadedInterstitialAd").empty());
    EXPECT_EQ(finished, 0);
}

TEST_F(NativeAdsTest, InterstitialStandsInAtTheMenuAndItsCloseRaisesOnAdFinishedBeforeThePacingDelay) {
    StartKit();
    auto* inter = LoadNativeInterstitial();
    // The menu has its own switch on top of the general one set by the helper. No regular
    // interstitial is loaded here, so the native one takes its place.
    ads->WantTOShowInterNativeAdsMenu = true;
    // Starts as true so that the later EXPECT_FALSE can pass only if the callback really ran and
    // saw the delay off.
    bool delayAtFinish = true;
    int completed = 0;
    ads->ExecuteAfterMainMenuAdOrImmediately([&] {
        ++completed;
        delayAtFinish = ads->isdelayOn;
    });
    EXPECT_TRUE(ads->adLoadingBG->activeSelf());
    RunSeconds(1.05);
    Pump();
    ASSERT_TRUE(plugins().InterstitialOverlay());
    EXPECT_TRUE(inter->isShowingAd);
    // The close raises OnAdFinished first and starts the pacing delay afterwards. A listener that
    // reads isdelayOn therefore still sees it off, although it is on once Pump returns.
    plugins().CloseInterstitial();
    Pump();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(delayAtFinish);
    EXPECT_TRUE(ads->isdelayOn);
    EXPECT_FALSE(inter->isShowingAd);
    EXPECT_EQ(ArgsOf("loadInterstitialAdInBackground").size(), 2u);  // the next one preloads
}

// The close restores what it found: a freeze that came up under the ad ends with it, a freeze
// that was already in force (another part's) stays.
TEST_F(NativeAdsTest, InterstitialCloseRestoresTheTimeScaleItFound) {
    struct Case {
        double atShow, duringAd, expected;
    };
    // The saved scale is put back only if the game stands at 0 when the ad closes: 1 then 0 gives
    // 1, and 0.5 then 0 gives 0.5. A non-zero value set during the ad wins, so 1 then 0.25 stays
    // 0.25.
    for (const Case c : {Case{1.0, 0.0, 1.0}, Case{0.0, 0.0, 0.0}, Case{0.5, 0.0, 0.5}, Case{1.0, 0.25, 0.25}}) {
        SCOPED_TRACE(c.atShow);
        StartKit();
        auto* inter = LoadNativeInterstitial();
        Engine::Time::timeScale = c.atShow;
        inter->ShowAdInstantly();
        Pump();
        Engine::Time::timeScale = c.duringAd;
        plugins().CloseInterstitial();
        Pump();
        EXPECT_DOUBLE_EQ(Engine::Time::timeScale, c.expected);
        // The time scale is global, so it is reset before the next case. TearDown and SetUp then
        // give that case a fresh world and stay paired with the calls the test framework makes
        // around the whole test.
        Engine::Time::timeScale = 1.0;
        TearDown();
        SetUp();
    }
}

TEST_F(NativeAdsTest, NativeInterstitialReadyCountsForIsAnyAdReadyButNotWhileShowing) {
    StartKit();
    auto* inter = LoadNativeInterstitial();
    EXPECT_TRUE(ads->IsAnyAdReady());
    // No Pump follows: the ad stops counting as ready as soon as its show is requested, before the
    // plugin has answered.
    inter->ShowAdInstantly();
    EXPECT_FALSE(ads->IsAnyAdReady());
}

TEST_F(NativeAdsTest, RemovalHidesEveryNativeFormat) {
    StartKit();
    auto* inter = LoadNativeInterstitial();
    Engine::PlayerPrefs::SetInt(AdsManager::RemoveAdsKey, 1);
    // Hides all three formats, although only the interstitial was loaded, and clears its loaded
    // flag so it cannot be shown later.
    ads->ApplyBannerAndInterstitialRemoval();
    EXPECT_FALSE(inter->_boolNativeInterstitialLoaded);
    for (const char* call : {"hideNativeAd", "hideInterstitialAd", "hideMrecAd"}) EXPECT_FALSE(ArgsOf(call).empty()) << call;
    // Even with the switch turned on after the removal, the key keeps the load from reaching the
    // plugin.
    ads->WantTOShowNativeAds = true;
    ads->_LoadNativeAd();
    EXPECT_TRUE(ArgsOf("loadAndShowNativeAd").empty());
}

}  // namespace
}  // namespace AdsTesting
