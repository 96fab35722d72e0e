/*
 * Keeps one interstitial loaded for the next show and replaces it after use. RequestInterstitial
 * starts a load, the network's answer is posted to the main thread and lands in OnLoaded, and
 * ShowInterstitial hands the stored ad over; OnPresentationEnded then schedules the next request
 * after the frequency cap. Delayed requests share one named timer, and loadGeneration_ tells a
 * current answer from a stale one. Once banner and interstitial ads are removed, a request or a
 * show tears everything down instead.
 */
#include "game/AdsKit/AdmobInterstitial.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Debug.h"
#include "engine/Core/Ref.h"
#include "game/AdsKit/AdsManager.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/Managers/GameManager.h"
#include "platform/MainThreadDispatcher.h"

using Platform::MainThreadDispatcher;

// Doubles from 1 s: attempt 1 gives 2 s, attempt 3 gives 8 s, and from attempt 6 on the wait stays
// at 64 s. A negative attempt is clamped to 0 and gives 1 s.
double AdmobInterstitial::RetryDelaySeconds(int attempt) { return std::pow(2.0, std::clamp(attempt, 0, 6)); }

void AdmobInterstitial::ScheduleRequest(double seconds) {
    Invoke(RequestTimer, seconds, [this] { RequestInterstitial(); });
}

void AdmobInterstitial::StopRequestsAndDestroy() {
    CancelInvoke(RequestTimer);
    bool_interstitialId = false;
    ++loadGeneration_;  // a load still in flight is thrown away when it answers
    if (interstitial) {
        interstitial->Destroy();
        interstitial.reset();
    }
}

void AdmobInterstitial::RequestInterstitial() {
    if (AdsManager::BannerAndInterstitialAdsRemoved()) {
        StopRequestsAndDestroy();
        return;
    }
    const std::string unitId =
        TestAds ? Platform::AdsNetwork::SampleUnitId(Platform::AdFormat::Interstitial) : interstitialId;
    // The old ad, spent or unused, is destroyed before the new load, so at most one is held and
    // nothing can be shown until a load succeeds.
    if (interstitial) {
        bool_interstitialId = false;
        interstitial->Destroy();
        interstitial.reset();
    }
    auto network = Platform::AdsNetwork::Current();
    if (!network) {
        Engine::Debug::LogError("Failed To Load: interstitial");
        return;
    }
    const uint64_t generation = ++loadGeneration_;
    // The callbacks may outlive this component, so they hold a Ref and ask it for the pointer on
    // the main thread before using it.
    Engine::Ref<AdmobInterstitial> self(this);
    const std::string unitName = interstitialId;  // copied: the paid handler runs on the network's thread
    network->LoadFullScreen(
        Platform::AdFormat::Interstitial, unitId,
        [self, generation, unitName](std::shared_ptr<Platform::FullScreenAd> ad, std::optional<Platform::AdError> error) {
            if (ad && !error) {
                // The ad's handlers are in place before the posted store runs.
                Platform::FullScreenAdHandlers handlers;
                handlers.onPaid = [unitName](const Platform::AdValue& value) {
                    GameAnalytics::AdImpression("admob", "google_mobile_ads", unitName, "interstitial",
                                                value.valueMicros, value.currencyCode);
                };
                handlers.onClosed = [self] {
                    MainThreadDispatcher::Post([self] {
                        if (auto* adapter = self.get()) adapter->OnPresentationEnded(true);
                    });
                };
                handlers.onFailedToShow = [self](const Platform::AdError& showError) {
                    MainThreadDispatcher::Post([self, showError] {
                        Engine::Debug::LogWarning("Interstitial failed to show: " + showError.ToString());
                        if (auto* adapter = self.get()) adapter->OnPresentationEnded(false);
                    });
                };
                ad->SetHandlers(std::move(handlers));
            }
            MainThreadDispatcher::Post([self, generation, ad = std::move(ad), error] {
                // With the component gone nobody would own the ad, so it is destroyed here.
                if (auto* adapter = self.get()) adapter->OnLoaded(generation, ad, error);
                else if (ad) ad->Destroy();
            });
        });
}

void AdmobInterstitial::OnLoaded(uint64_t generation, std::shared_ptr<Platform::FullScreenAd> ad,
                                 const std::optional<Platform::AdError>& error) {
    // A newer request or a teardown has moved the counter on: the answer to load 3 is dropped once
    // loadGeneration_ is 4, and its ad is destroyed because nothing will store it.
    if (generation != loadGeneration_) {
        if (ad) ad->Destroy();
        return;
    }
    if (!error && ad) {
        // Ads may have been removed while the load was in flight, so this is asked again before
        // the ad is stored.
        if (AdsManager::BannerAndInterstitialAdsRemoved()) {
            ad->Destroy();
        } else {
            retryAttempt = 0;
            bool_interstitialId = true;
            interstitial = std::move(ad);
        }
        // A safety net: should the stored ad not count as loaded, try again later.
        if (!AdsManager::BannerAndInterstitialAdsRemoved() && !bool_interstitialId && !IsInvoking(RequestTimer))
            ScheduleRequest(LoadCheckSeconds);
        return;
    }
    Engine::Debug::LogError("Failed To Load: interstitial");
    if (AdsManager::BannerAndInterstitialAdsRemoved()) return;
    bool_interstitialId = false;
    // A request already waiting on the timer serves as the retry, so neither the failure count nor
    // the delay changes.
    if (IsInvoking(RequestTimer)) return;
    ++retryAttempt;
    ScheduleRequest(RetryDelaySeconds(retryAttempt));
}

void AdmobInterstitial::ShowInterstitial(const std::string& placement) {
    if (AdsManager::BannerAndInterstitialAdsRemoved()) {
        StopRequestsAndDestroy();
        return;
    }
    // With nothing to show, the call turns into a load and returns without a presentation; the
    // caller has to ask again later.
    if (!interstitial || !interstitial->CanShowAd()) {
        RequestInterstitial();
        return;
    }
    analyticsPlacement = placement.empty() ? "interstitial" : placement;
    bool_interstitialId = false;
    GameAnalytics::AdStarted(analyticsPlacement, "interstitial");
    if (auto* root = Quillfen::Managers::GameManager::Instance()) root->NotifyFullScreenAdWillShow();
    onScreen_ = true;
    interstitial->Show();
}

void AdmobInterstitial::OnPresentationEnded(bool closed) {
    onScreen_ = false;
    if (auto* root = Quillfen::Managers::GameManager::Instance()) root->NotifyFullScreenAdFinished();
    auto* ads = AdsManager::instance;
    const int cap = ads ? ads->interstitialADFrequnecyCappingValue : 0;
    if (closed) {
        GameAnalytics::AdCompleted(analyticsPlacement);
        Engine::Debug::Log("interstitialADFrequnecyCappingValue1_" + std::to_string(cap));
    }
    if (ads) ads->OnAdFinished.Raise();
    AdsManager::StartPacingDelay();
    if (AdsManager::BannerAndInterstitialAdsRemoved() || IsInvoking(RequestTimer)) return;
    if (closed) Engine::Debug::Log("interstitialADFrequnecyCappingValue_" + std::to_string(cap));
    // A cap of 30 reloads 30 s after the presentation ends; a negative cap, or no AdsManager to
    // read it from, counts as 0.
    ScheduleRequest(std::max(0, cap));
}
