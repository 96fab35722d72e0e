#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "game/AdsKit/AdmobBanner.h"
#include "game/AdsKit/AdmobMrecBanner.h"
#include "game/AdsKit/AppOpenAdManager.h"
#include "game/AdsKit/NativeAdController.h"
#include "platform/SimulatedAdView.h"
#include "platform/SimulatedBannerView.h"
#include "tests/game/Ads/AdsFixture.h"

namespace AdsTesting {
namespace {

class BannerAdsTest : public AdsFixture {
protected:
    // The game's canvas as the gameplay scene names it, at a phone's size and density.
    void BuildScene(float scaleFactor, float dpi) {
        Engine::Screen::SetResolution(1080, 2400);
        Engine::Screen::SetDpi(dpi);
        auto* root = Engine::GameObject::CreateWith<Engine::RectTransform>(AdmobBanner::CanvasObjectName);
        canvas = root->AddComponent<Engine::Canvas>();
        canvas->SetScaleFactor(scaleFactor);
        auto* panel = Engine::GameObject::CreateWith<Engine::RectTransform>(AdmobBanner::SafeContentObjectName, root->transform());
        safe = static_cast<Engine::RectTransform*>(panel->transform());
        safe->SetAnchors({0.f, 0.f}, {1.f, 1.f});
        safe->SetSizeDelta({0.f, 0.f});
    }
    // The other formats' retries would take outcomes queued for the banner.
    void QuietOtherFormats() {
        ads->admobInterstitial->CancelInvoke();
        ads->AdmobAPOpen->CancelInvoke();
    }
    // Loads a banner and lets it show: 2 s after the request, then the network's answer.
    void LoadBanner(Outcome outcome = Outcome::Fill) {
        QuietOtherFormats();
        network->QueueLoadOutcome(outcome);
        ads->_LoadBannerAd();
        RunSeconds(2.05);
        Pump();
    }
    std::shared_ptr<Platform::SimulatedBannerView> View(AdFormat format) const {
        for (auto& v : network->BannerViews())
            if (v->Format() == format) return v;
        return nullptr;
    }
    int BannerLoads() const { return network->LoadRequests(AdFormat::Banner); }

    Engine::Canvas* canvas = nullptr;
    Engine::RectTransform* safe = nullptr;
};

// The inset is the loaded view's own height in canvas units; a fixed 50 dp strip would leave a
// taller adaptive banner over the game's UI.
TEST_F(BannerAdsTest, ShownBannerReservesTheHeightOfItsLoadedView) {
    struct Case {
        bool adaptive;
        double expectedDp;
    };
    for (const Case c : {Case{false, 50.0}, Case{true, 61.0}}) {
        SCOPED_TRACE(c.adaptive ? "adaptive" : "standard");
        StartKit();
        BuildScene(2.75f, 440.f);
        ads->showAdaptiveBanner = c.adaptive;
        LoadBanner();
        auto* banner = ads->admobBanner.get();
        ASSERT_TRUE(banner->bool_Loaded);
        auto view = View(AdFormat::Banner);
        ASSERT_TRUE(view && view->IsVisible());
        const float units = view->HeightInPixels() / 2.75f;
        EXPECT_NEAR(units, c.expectedDp, 0.3);  // at 440 dpi one dp is 2.75 px, one canvas unit here
        EXPECT_FLOAT_EQ(banner->reservedUnits(), units);
        EXPECT_FLOAT_EQ(safe->offsetMin().y, units);
        ASSERT_TRUE(banner->bannerBackground);
        EXPECT_FLOAT_EQ(banner->bannerBackground->sizeDelta().y, units);
        // The drawn creative sits on the bottom edge in exactly that strip.
        ASSERT_TRUE(view->DrawnView());
        EXPECT_TRUE(view->DrawnView()->setup().fromBottom);
        EXPECT_EQ(view->DrawnView()->setup().y, 0);
        TearDown();
        SetUp();
    }
}

TEST_F(BannerAdsTest, DensityAndScaleReadingZeroFallBackToOne) {
    StartKit();
    BuildScene(1.f, 0.f);
    LoadBanner();
    EXPECT_FLOAT_EQ(ads->admobBanner->reservedUnits(), 50.f);
}

TEST_F(BannerAdsTest, WithoutTheScenePanelTheBannerShowsAndWarns) {
    StartKit();
    LoadBanner();
    EXPECT_TRUE(View(AdFormat::Banner)->IsVisible());
    EXPECT_TRUE(logs->Contains("AdmobBanner: assign safeContent + canvas to enable overlap protection."));
}

TEST_F(BannerAdsTest, FailedLoadHidesReleasesAndRetriesEvery30Seconds) {
    StartKit();
    BuildScene(1.f, 160.f);
    LoadBanner();
    ASSERT_GT(safe->offsetMin().y, 0.f);
    // A reload that fails: the view hides and the inset goes.
    ads->admobBanner->LoadAd();
    Pump();
    EXPECT_FALSE(ads->admobBanner->bool_Loaded);
    EXPECT_FLOAT_EQ(safe->offsetMin().y, 0.f);
    EXPECT_TRUE(logs->Contains("Banner view failed to load an ad with error : Code: 3, Message: No fill."));
    const int loads = BannerLoads();
    RunSeconds(29.9);
    EXPECT_EQ(BannerLoads(), loads);
    RunSeconds(0.2);
    EXPECT_EQ(BannerLoads(), loads + 1);
}

TEST_F(BannerAdsTest, NativeBannerTakesPrecedenceAndTheBannerStandsInWhenItFails) {
    StartKit();
    BuildScene(1.f, 160.f);
    LoadBanner();
    auto view = View(AdFormat::Banner);
    ASSERT_TRUE(view->IsVisible());
    ads->WantTOShowNativeAds = true;
    ads->nativeOnFailedRefreshTime = 12;
    device->nativeAds().QueueOutcome(Platform::SimulatedNativeAds::Outcome::Fill);
    ads->_LoadNativeAd();
    Pump();
    EXPECT_TRUE(ads->nativeAdController->_boolNativeadLoaded);
    EXPECT_FALSE(view->IsVisible());
    EXPECT_FLOAT_EQ(safe->offsetMin().y, 0.f);

    // The next native request fails: the loaded banner shows again, a new native request follows.
    ads->_LoadNativeAd();
    Pump();
    EXPECT_FALSE(ads->nativeAdController->_boolNativeadLoaded);
    EXPECT_TRUE(view->IsVisible());
    EXPECT_GT(safe->offsetMin().y, 0.f);
    const auto requests = [&] {
        int n = 0;
        for (const auto& name : device->nativeAds().CallNames(NativeAdController::ObjectName))
            n += name == "loadAndShowNativeAd";
        return n;
    };
    const int before = requests();
    RunSeconds(11.9);
    EXPECT_EQ(requests(), before);
    device->nativeAds().QueueOutcome(Platform::SimulatedNativeAds::Outcome::Fill);
    RunSeconds(0.2);
    Pump();
    EXPECT_EQ(requests(), before + 1);
    EXPECT_FALSE(view->IsVisible());
}

TEST_F(BannerAdsTest, NoRetryWhileTheNativeBannerHoldsAnAd) {
    StartKit();
    ads->nativeAdController->_boolNativeadLoaded = true;
    LoadBanner(Outcome::NoFill);
    EXPECT_FALSE(ads->admobBanner->IsInvoking(AdmobBanner::LoadTimer));
}

// Hiding gives the strip back to the game's UI, so the creative must leave the screen with it.
TEST_F(BannerAdsTest, HiddenBannerLeavesTheScreenWithItsSpaceAndShowsAgainWhenAsked) {
    StartKit();
    BuildScene(1.f, 160.f);
    LoadBanner();
    auto view = View(AdFormat::Banner);
    ASSERT_TRUE(view && view->IsVisible() && view->DrawnView());
    ads->_HideBannerAd();
    EXPECT_FALSE(view->IsVisible());
    EXPECT_FALSE(view->DrawnView());
    EXPECT_FLOAT_EQ(safe->offsetMin().y, 0.f);
    ads->_ShowBannerAd();
    EXPECT_TRUE(view->IsVisible());
    EXPECT_GT(safe->offsetMin().y, 0.f);
}

TEST_F(BannerAdsTest, RemovalDestroysTheViewAndReleasesTheSpace) {
    StartKit();
    BuildScene(1.f, 160.f);
    LoadBanner();
    Engine::PlayerPrefs::SetInt(AdsManager::RemoveAdsKey, 1);
    ads->ApplyBannerAndInterstitialRemoval();
    EXPECT_FALSE(ads->admobBanner->_bannerView);
    EXPECT_TRUE(network->BannerViews().empty());
    EXPECT_FLOAT_EQ(safe->offsetMin().y, 0.f);
    ads->_LoadBannerAd();
    RunSeconds(3);
    EXPECT_TRUE(network->BannerViews().empty());
}

TEST_F(BannerAdsTest, MrecLoadsAfter8SecondsHiddenAndShowsOnlyWhenAskedAfterLoading) {
    StartKit();  // unqueued loads fail: the first MREC load 8 s after start-up too
    QuietOtherFormats();
    auto* mrec = ads->admobBannerMrec.get();
    ads->_ShowMrecBanner();  // asked before anything loaded: nothing shows
    RunSeconds(8.05);
    Pump();
    EXPECT_FALSE(mrec->bool_Loaded);
    EXPECT_TRUE(mrec->IsInvoking(AdmobMrecBanner::LoadTimer));
    QuietOtherFormats();
    network->QueueLoadOutcome(Outcome::Fill);
    RunSeconds(15.05);  // the retry
    Pump();
    ASSERT_TRUE(mrec->bool_Loaded);
    auto view = View(AdFormat::Mrec);
    EXPECT_FALSE(view->IsVisible());  // loaded, not shown by itself although a show was asked
    ads->_ShowMrecBanner();
    EXPECT_TRUE(view->IsVisible());
    ads->_DestroyMrecBannerAd();
    EXPECT_FALSE(view->IsVisible());
    EXPECT_FALSE(mrec->canShowMrecBanner);
}

TEST_F(BannerAdsTest, MrecCornerOutsideTheListFallsToBottomLeft) {
    StartKit();
    ads->positionMREC = static_cast<AdsManager::MrecAdPosition>(7);
    QuietOtherFormats();
    network->QueueLoadOutcome(Outcome::Fill);
    ads->admobBannerMrec->LoadMrecAd();
    Pump();
    EXPECT_EQ(View(AdFormat::Mrec)->position(), Platform::BannerAdPosition::BottomLeft);
}

}  // namespace
}  // namespace AdsTesting
