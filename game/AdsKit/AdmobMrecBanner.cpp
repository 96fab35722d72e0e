/*
 * Loads one medium-rectangle banner view in the background and shows it when asked. A timer leads
 * to LoadMrecAd, which builds the view with its handlers and loads it hidden; the answer reaches
 * OnLoaded or OnLoadFailed through the main-thread dispatcher, and a failure arms the timer again.
 * ShowMrecBannerAd needs both bool_Loaded and canShowMrecBanner, so the caller sets the latter
 * first. Once ads are removed, the next load, answer or show destroys the view instead.
 */
#include "game/AdsKit/AdmobMrecBanner.h"

#include "engine/Core/Debug.h"
#include "game/AdsKit/AdsManager.h"
#include "game/AdsKit/GameAnalytics.h"
#include "platform/MainThreadDispatcher.h"

using Platform::MainThreadDispatcher;

void AdmobMrecBanner::OnDestroy() {
    if (_MrecBannerView) _MrecBannerView->Destroy();
    _MrecBannerView.reset();
}

void AdmobMrecBanner::LoadMrecBanner() {
    if (AdsManager::BannerAndInterstitialAdsRemoved()) return;
    Invoke(LoadTimer, FirstLoadSeconds, [this] { LoadMrecAd(); });
}

void AdmobMrecBanner::LoadMrecAd() {
    if (AdsManager::BannerAndInterstitialAdsRemoved()) {
        DestroyAd();
        return;
    }
    auto network = Platform::AdsNetwork::Current();
    if (!network) return;
    // The view outlives its loads: a retry skips this block and calls LoadAd on the same view, so
    // handlers are attached once and the unit id and corner stay as they were at creation.
    if (!_MrecBannerView) {
        Engine::Debug::Log("Creating Banner Mrec view.");
        const std::string unitId =
            TestAds ? Platform::AdsNetwork::SampleUnitId(Platform::AdFormat::Banner) : _MrecBannerId;
        using P = Platform::BannerAdPosition;
        P position = P::BottomLeft;
        // Without an AdsManager the corner stays bottom left, as it does for a value the switch
        // does not know.
        if (auto* ads = AdsManager::instance) switch (ads->positionMREC) {
                case AdsManager::MrecAdPosition::TopLeft: position = P::TopLeft; break;
                case AdsManager::MrecAdPosition::TopRight: position = P::TopRight; break;
                case AdsManager::MrecAdPosition::BottomLeft: position = P::BottomLeft; break;
                case AdsManager::MrecAdPosition::BottomRight: position = P::BottomRight; break;
                default: position = P::BottomLeft; break;
            }
        _MrecBannerView = network->CreateBannerView(unitId, Platform::AdSize::MediumRectangle(), position);
        Engine::Ref<AdmobMrecBanner> self(this);
        const std::string unitName = _MrecBannerId;
        Platform::BannerViewHandlers handlers;
        handlers.onLoaded = [self] {
            MainThreadDispatcher::Post([self] {
                if (auto* mrec = self.get()) mrec->OnLoaded();
            });
        };
        handlers.onLoadFailed = [self](const Platform::AdError& error) {
            MainThreadDispatcher::Post([self, error] {
                if (auto* mrec = self.get()) mrec->OnLoadFailed(error);
            });
        };
        handlers.onPaid = [unitName](const Platform::AdValue& value) {
            GameAnalytics::AdImpression("admob", "google_mobile_ads", unitName, "mrec", value.valueMicros,
                                        value.currencyCode);
        };
        _MrecBannerView->SetHandlers(std::move(handlers));
        Engine::Debug::Log("Banner Mrec view created.");
    }
    Engine::Debug::Log("Loading banner ad _Banner Mrec view .");
    _MrecBannerView->LoadAd();
    // The view is kept hidden, and a finished load does not show it; that takes a call to
    // ShowMrecBannerAd.
    _MrecBannerView->Hide();
}

void AdmobMrecBanner::OnLoaded() {
    // Ads may have been removed between the request and this answer; the view is then destroyed
    // instead of being marked as loaded.
    if (AdsManager::BannerAndInterstitialAdsRemoved()) {
        DestroyAd();
        return;
    }
    Engine::Debug::Log("Banner Mrec view loaded an ad with response : " +
                       (_MrecBannerView ? _MrecBannerView->ResponseInfo() : ""));
    bool_Loaded = true;
}

void AdmobMrecBanner::OnLoadFailed(const Platform::AdError& error) {
    if (AdsManager::BannerAndInterstitialAdsRemoved()) {
        DestroyAd();
        return;
    }
    bool_Loaded = false;
    if (_MrecBannerView) _MrecBannerView->Hide();
    Engine::Debug::LogError("Banner Mrec view failed to load an ad with error : " + error.ToString());
    // A timer that is already waiting is left alone, so its delay is not restarted.
    if (!IsInvoking(LoadTimer)) Invoke(LoadTimer, RetrySeconds, [this] { LoadMrecAd(); });
}

void AdmobMrecBanner::ShowMrecBannerAd() {
    if (AdsManager::BannerAndInterstitialAdsRemoved()) {
        DestroyAd();
        return;
    }
    // The flag is false at first and after a hide, so a show without setting it again ends in
    // another hide.
    if (!canShowMrecBanner) {
        HideMrecBannerAd();
        return;
    }
    if (_MrecBannerView && bool_Loaded) {
        Engine::Debug::Log("Showing Banner Mrec view .");
        _MrecBannerView->Show();
    }
}

void AdmobMrecBanner::HideMrecBannerAd() {
    canShowMrecBanner = false;
    if (_MrecBannerView) {
        Engine::Debug::Log("Hiding Banner Mrec view .");
        _MrecBannerView->Hide();
    }
}

void AdmobMrecBanner::DestroyAd() {
    // Without this, a waiting LoadMrecAd could build a new view after the old one is gone.
    CancelInvoke(LoadTimer);
    bool_Loaded = false;
    canShowMrecBanner = false;
    if (_MrecBannerView) {
        Engine::Debug::Log("Destroying Banner Mrec view.");
        _MrecBannerView->Destroy();
        _MrecBannerView.reset();
    }
}

// Arms a load only when nothing is loaded and no timer waits, so repeated calls leave a single
// timer running.
void AdmobMrecBanner::isRequestSendNeeded() {
    if (AdsManager::BannerAndInterstitialAdsRemoved() || bool_Loaded || IsInvoking(LoadTimer)) return;
    Invoke(LoadTimer, RetrySeconds, [this] { LoadMrecAd(); });
}
