/*
 * Runs one banner view through loading, showing, hiding and destruction, and insets the UI panel
 * to match. LoadAd creates the view once and reuses it; load results are posted to the main
 * thread, where OnLoaded goes on to ShowAd and OnLoadFailed may schedule a retry. Delayed loads
 * share the LoadTimer name, so a pending one can be detected or cancelled. While space is
 * reserved, LateUpdate checks that the panel still has its inset.
 */
#include "game/AdsKit/AdmobBanner.h"

#include <cstdio>

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/Screen.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "game/AdsKit/AdsManager.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/AdsKit/NativeAdController.h"
#include "platform/MainThreadDispatcher.h"

using Platform::MainThreadDispatcher;

namespace {

std::string Number(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

}  // namespace

bool AdmobBanner::NativeBannerLoaded() {
    return NativeAdController::instance && NativeAdController::instance->_boolNativeadLoaded;
}

void AdmobBanner::OnDestroy() {
    if (_bannerView) _bannerView->Destroy();
    _bannerView.reset();
}

void AdmobBanner::LoadBanner() {
    if (AdsManager::BannerAndInterstitialAdsRemoved()) return;
    canShowbanner = true;
    Invoke(LoadTimer, FirstLoadSeconds, [this] { LoadAd(); });
}

void AdmobBanner::LoadAd() {
    // Checked again because ads can be removed between scheduling the timer and its firing; an
    // existing view is then destroyed and its space given back.
    if (AdsManager::BannerAndInterstitialAdsRemoved()) {
        DestroyAd();
        return;
    }
    auto network = Platform::AdsNetwork::Current();
    if (!network) return;
    if (!_bannerView) {
        Engine::Debug::Log("Creating banner view.");
        const std::string unitId = TestAds ? Platform::AdsNetwork::SampleUnitId(Platform::AdFormat::Banner) : _bannerId;
        const bool adaptive = AdsManager::instance && AdsManager::instance->showAdaptiveBanner;
        const auto size = adaptive ? Platform::AdSize::FullWidthAnchoredAdaptive() : Platform::AdSize::Banner();
        _bannerView = network->CreateBannerView(
            unitId, size, bannerPosition == BannerPosition::Top ? Platform::BannerAdPosition::Top : Platform::BannerAdPosition::Bottom);
        // The posted callbacks look the component up through this reference when they run, since
        // it may be gone by then.
        Engine::Ref<AdmobBanner> self(this);
        const std::string unitName = _bannerId;  // copied: the paid handler runs on the network's thread
        Platform::BannerViewHandlers handlers;
        handlers.onLoaded = [self] {
            MainThreadDispatcher::Post([self] {
                if (auto* banner = self.get()) banner->OnLoaded();
            });
        };
        handlers.onLoadFailed = [self](const Platform::AdError& error) {
            MainThreadDispatcher::Post([self, error] {
                if (auto* banner = self.get()) banner->OnLoadFailed(error);
            });
        };
        handlers.onPaid = [unitName](const Platform::AdValue& value) {
            GameAnalytics::AdImpression("admob", "google_mobile_ads", unitName, "banner", value.valueMicros,
                                        value.currencyCode);
        };
        _bannerView->SetHandlers(std::move(handlers));
        Engine::Debug::Log("Banner view created.");
    }
    Engine::Debug::Log("Loading banner ad _bannerView.");
    // A reused view stays hidden while it loads; OnLoaded brings it back through ShowAd.
    _bannerView->Hide();
    _bannerView->LoadAd();
}

void AdmobBanner::OnLoaded() {
    if (AdsManager::BannerAndInterstitialAdsRemoved()) {
        DestroyAd();
        return;
    }
    Engine::Debug::Log("Banner view loaded an ad with response : " + (_bannerView ? _bannerView->ResponseInfo() : ""));
    bool_Loaded = true;
    ShowAd();
}

void AdmobBanner::OnLoadFailed(const Platform::AdError& error) {
    if (AdsManager::BannerAndInterstitialAdsRemoved()) {
        DestroyAd();
        return;
    }
    bool_Loaded = false;
    if (_bannerView) _bannerView->Hide();
    ReleaseSpace();
    Engine::Debug::LogError("Banner view failed to load an ad with error : " + error.ToString());
    // A retry is scheduled only if no load is already pending and no native ad is loaded, so
    // failures do not stack up timers.
    if (!IsInvoking(LoadTimer) && !NativeBannerLoaded()) Invoke(LoadTimer, RetrySeconds, [this] { LoadAd(); });
}

void AdmobBanner::ShowAd() {
    if (AdsManager::BannerAndInterstitialAdsRemoved()) {
        DestroyAd();
        return;
    }
    Engine::Debug::Log(std::string("_boolNativeadLoaded > ") + (NativeBannerLoaded() ? "True" : "False"));
    if (!_bannerView) return;
    // A loaded native ad takes precedence: the banner is hidden even when it has an ad ready.
    if (!bool_Loaded || NativeBannerLoaded()) {
        _bannerView->Hide();
        return;
    }
    Engine::Debug::Log("Showing banner view .");
    _bannerView->Show();
    ReserveSpaceForBanner();
}

// Leaves the view and bool_Loaded alone, so a later ShowAd can show the same ad without another
// load.
void AdmobBanner::HideAd() {
    // The space is always given back, so a banner left on screen would cover the bottom navigation.
    if (_bannerView) {
        Engine::Debug::Log("Hiding banner view .");
        _bannerView->Hide();
    }
    ReleaseSpace();
}

void AdmobBanner::DestroyAd() {
    // Without this a pending timer would call LoadAd and create the view again.
    CancelInvoke(LoadTimer);
    if (_bannerView) {
        Engine::Debug::Log("Destroying banner view.");
        _bannerView->Destroy();
        _bannerView.reset();
    }
    bool_Loaded = false;
    ReleaseSpace();
}

// Size and edge are given to the view when it is created, so picking up a change takes a new view,
// not just another load.
void AdmobBanner::RefreshLayout() {
    if (AdsManager::BannerAndInterstitialAdsRemoved()) return;
    DestroyAd();
    LoadAd();
}

void AdmobBanner::isRequestSendNeeded() {
    // Does nothing when an ad is loaded or a load is already scheduled, so it can be called
    // repeatedly without piling up requests.
    if (AdsManager::BannerAndInterstitialAdsRemoved() || bool_Loaded || IsInvoking(LoadTimer)) return;
    Invoke(LoadTimer, RequestCheckSeconds, [this] { LoadAd(); });
}

// Looks up only the references that are still unset, so assigned ones are kept. If the canvas
// object does not exist yet it changes nothing, and a later call can try again.
void AdmobBanner::BindSceneLayout() {
    if (safeContent && canvas) return;
    auto* root = Engine::GameObject::Find(CanvasObjectName);
    if (!root) return;
    if (!safeContent)
        if (auto* t = root->transform()->Find(SafeContentObjectName)) safeContent = dynamic_cast<Engine::RectTransform*>(t);
    if (!canvas) canvas = root->GetComponent<Engine::Canvas>();
    if (!bannerBackground && canvas) {
        // A black strip behind the banner, drawn over the battle and under the banner itself.
        auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>(BackgroundObjectName, root->transform());
        auto* rt = static_cast<Engine::RectTransform*>(go->transform());
        const bool top = bannerPosition == BannerPosition::Top;
        // Both anchors lie on the banner's edge and span the full width, so a zero width delta
        // fills the canvas. With the pivot on the same edge, the strip grows inward as ApplyInset
        // sets its height.
        rt->SetAnchors({0.f, top ? 1.f : 0.f}, {1.f, top ? 1.f : 0.f});
        rt->SetPivot({0.5f, top ? 1.f : 0.f});
        rt->SetAnchoredPosition({0.f, 0.f});
        rt->SetSizeDelta({0.f, 0.f});
        auto* image = go->AddComponent<Engine::Image>();
        image->SetColor({0.f, 0.f, 0.f, 1.f});
        image->raycastTarget = true;  // taps on the strip beside a narrow banner reach nothing below
        bannerBackground = rt;
    }
}

void AdmobBanner::ReserveSpaceForBanner() {
    BindSceneLayout();
    if (!safeContent || !canvas) {
        Engine::Debug::LogWarning("AdmobBanner: assign safeContent + canvas to enable overlap protection.");
        return;
    }
    // An unknown dpi falls back to 160, where one dp equals one pixel, and an unusable scale to 1,
    // which also avoids dividing by zero.
    const float dpi = Engine::Screen::dpi() > 0 ? Engine::Screen::dpi() : 160.f;
    const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.f;
    // The loaded view's own height: an adaptive banner is taller than the standard 50 dp strip.
    const int viewHeight = _bannerView ? _bannerView->HeightInPixels() : 0;
    // Without a view height the standard strip is used: at 320 dpi that is 320 / 160 * 50 = 100
    // pixels, or 50 canvas units at scale 2.
    const float pixelHeight = viewHeight > 0 ? static_cast<float>(viewHeight) : dpi / 160.f * 50.f;
    const float units = pixelHeight / scale;
    Engine::Debug::Log("[Banner] view height -> pixelHeight=" + Number(pixelHeight) + "  units=" + Number(units));
    reserved_ = true;
    ApplyInset(units);
}

void AdmobBanner::ReleaseSpace() {
    // Cleared so that LateUpdate does not put the inset back.
    reserved_ = false;
    if (safeContent) ApplyInset(0.f);
}

// Sizes the strip and moves the panel edge by the same amount, leaving horizontal values alone.
// Zero units hides the strip and returns the panel to the edge.
void AdmobBanner::ApplyInset(float units) {
    reservedUnits_ = units;
    const bool top = bannerPosition == BannerPosition::Top;
    if (auto* background = bannerBackground.get()) {
        background->SetSizeDelta({background->sizeDelta().x, units});
        if (top) background->SetAnchoredPosition({background->anchoredPosition().x, 0.f});
        background->gameObject()->SetActive(units > 0.f);
    }
    if (auto* panel = safeContent.get()) {
        // Offsets are measured from the anchors, so the top edge moves down with a negative value
        // and the bottom edge up with a positive one: 50 units give offsetMax.y = -50 or
        // offsetMin.y = 50.
        if (top)
            panel->SetOffsetMax({panel->offsetMax().x, -units});
        else
            panel->SetOffsetMin({panel->offsetMin().x, units});
    }
}

void AdmobBanner::LateUpdate() {
    // The screen shell refits its panel to the safe area after a resize; the banner's inset stays.
    if (!reserved_) return;
    if (!safeContent || !canvas) {
        // A new scene: its panel takes the inset as soon as it exists.
        BindSceneLayout();
        if (safeContent && canvas) ReserveSpaceForBanner();
        return;
    }
    const bool top = bannerPosition == BannerPosition::Top;
    // The top offset is negated so that both edges compare as a positive inset.
    const float now = top ? -safeContent->offsetMax().y : safeContent->offsetMin().y;
    // The height is worked out afresh rather than reapplied, because the canvas scale may have
    // changed along with the panel.
    if (now != reservedUnits_) ReserveSpaceForBanner();
}
