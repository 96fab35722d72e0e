/*
 * Keeps one app-open ad loaded, shows it on request and loads the next when it ends. Network
 * callbacks post their results to the main thread, where OnLoaded, OnOpened and OnEnded change the
 * state. A generation number ties each result to the newest request, and onScreen_ protects a
 * presented ad from being replaced. Ad removal is tested again at each stage, because it can be
 * switched on while a load or presentation is under way.
 */
#include "game/AdsKit/AppOpenAdManager.h"

#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Ref.h"
#include "game/AdsKit/AdsManager.h"
#include "game/AdsKit/GameAnalytics.h"
#include "platform/MainThreadDispatcher.h"

using Platform::MainThreadDispatcher;

AppOpenAdManager* AppOpenAdManager::instance = nullptr;

void AppOpenAdManager::Start() { instance = this; }

void AppOpenAdManager::OnDestroy() {
    // Another instance may have started since and taken the pointer, so only its current holder
    // clears it.
    if (instance == this) instance = nullptr;
    if (ad) ad->Destroy();
}

bool AppOpenAdManager::IsAdAvailable() const {
    if (AdsManager::BannerAndInterstitialAdsRemoved() || !ad) return false;
    // Age is measured in UTC ticks from the moment OnLoaded stored the ad; an ad exactly
    // ExpiryTicks old no longer counts as available.
    return Engine::Clock::Current().UtcNowTicks() - loadTime < ExpiryTicks;
}

void AppOpenAdManager::StopRequestsAndDestroy() {
    CancelInvoke(LoadTimer);
    isShowingAd = false;
    // Cancelling the timer stops only a planned retry. Raising the generation also disowns a
    // request already in flight: if load 4 is pending, the counter becomes 5 and OnLoaded destroys
    // ad 4 when it arrives.
    ++loadGeneration_;
    if (ad) {
        ad->Destroy();
        ad.reset();
    }
}

void AppOpenAdManager::LoadAd() {
    if (AdsManager::BannerAndInterstitialAdsRemoved()) {
        StopRequestsAndDestroy();
        return;
    }
    // The ad on screen belongs to its presentation until it closes.
    if (onScreen_) return;
    const std::string unitId = TestAds ? Platform::AdsNetwork::SampleUnitId(Platform::AdFormat::AppOpen) : APP_OpenUnitID;
    if (ad) {
        ad->Destroy();
        ad.reset();
    }
    auto network = Platform::AdsNetwork::Current();
    if (!network) return;
    const uint64_t generation = ++loadGeneration_;
    Engine::Ref<AppOpenAdManager> self(this);
    // Copied so the paid handler needs no access to the manager. Revenue is reported under this
    // configured id even when TestAds requests the sample unit.
    const std::string unitName = APP_OpenUnitID;
    network->LoadFullScreen(
        Platform::AdFormat::AppOpen, unitId,
        [self, generation, unitName](std::shared_ptr<Platform::FullScreenAd> loaded, std::optional<Platform::AdError> error) {
            if (loaded && !error) {
                Platform::FullScreenAdHandlers handlers;
                handlers.onPaid = [unitName](const Platform::AdValue& value) {
                    // The amount is passed on in micros, millionths of the currency unit: 2500
                    // stands for 0.0025.
                    GameAnalytics::AdImpression("admob", "google_mobile_ads", unitName, "app_open", value.valueMicros,
                                                value.currencyCode);
                    Engine::Debug::Log("App open ad paid " + std::to_string(value.valueMicros) + " " + value.currencyCode + ".");
                };
                handlers.onImpression = [] { Engine::Debug::Log("App open ad recorded an impression."); };
                handlers.onClicked = [] { Engine::Debug::Log("App open ad was clicked."); };
                handlers.onOpened = [self] {
                    MainThreadDispatcher::Post([self] {
                        if (auto* a = self.get()) a->OnOpened();
                    });
                };
                handlers.onClosed = [self] {
                    MainThreadDispatcher::Post([self] {
                        if (auto* a = self.get()) a->OnEnded(true, "");
                    });
                };
                handlers.onFailedToShow = [self](const Platform::AdError& e) {
                    MainThreadDispatcher::Post([self, text = e.ToString()] {
                        if (auto* a = self.get()) a->OnEnded(false, text);
                    });
                };
                loaded->SetHandlers(std::move(handlers));
            }
            // The manager may be gone by the time this runs; the ad then has no owner and is
            // destroyed here.
            MainThreadDispatcher::Post([self, generation, loaded = std::move(loaded), error] {
                if (auto* a = self.get()) a->OnLoaded(generation, loaded, error);
                else if (loaded) loaded->Destroy();
            });
        });
}

void AppOpenAdManager::OnLoaded(uint64_t generation, std::shared_ptr<Platform::FullScreenAd> loaded,
                                const std::optional<Platform::AdError>& error) {
    if (generation != loadGeneration_) {
        if (loaded) loaded->Destroy();
        return;
    }
    if (loaded && !error) {
        if (AdsManager::BannerAndInterstitialAdsRemoved()) {
            loaded->Destroy();
            return;
        }
        loadTime = Engine::Clock::Current().UtcNowTicks();
        ad = std::move(loaded);
        isShowingAd = true;
        return;
    }
    // With ads removed, a failed load ends the retry chain instead of scheduling another attempt.
    if (AdsManager::BannerAndInterstitialAdsRemoved()) {
        StopRequestsAndDestroy();
        return;
    }
    Invoke(LoadTimer, RetrySeconds, [this] { LoadAd(); });
    Engine::Debug::LogError("Failed to load the ad. (reason: " + (error ? error->ToString() : std::string("no ad")) + ")");
}

void AppOpenAdManager::ShowAppOpenAd() {
    if (AdsManager::BannerAndInterstitialAdsRemoved()) {
        StopRequestsAndDestroy();
        return;
    }
    // A second trigger while the ad is up must not reload (and so destroy) the ad on screen.
    if (onScreen_) return;
    if (ad && ad->CanShowAd()) {
        // Set before Show so that a LoadAd from here on, such as a retry timer firing, leaves the
        // presented ad alone. OnEnded clears it, whether the ad closed or failed to show.
        onScreen_ = true;
        ad->Show();
        return;
    }
    // This request shows nothing: OnLoaded only stores the new ad, which waits for a later call.
    LoadAd();
}

void AppOpenAdManager::OnOpened() {
    if (AdsManager::BannerAndInterstitialAdsRemoved()) {
        StopRequestsAndDestroy();
        return;
    }
    Engine::Debug::Log("App open ad full screen content opened.");
    isShowingAd = true;
}

void AppOpenAdManager::OnEnded(bool closed, const std::string& error) {
    // Must be cleared before LoadAd below, which returns at once while it is set.
    onScreen_ = false;
    if (AdsManager::BannerAndInterstitialAdsRemoved()) {
        StopRequestsAndDestroy();
        return;
    }
    // A failed presentation starts the delay just as a closed one does.
    AdsManager::StartPacingDelay();
    if (closed)
        Engine::Debug::Log("App open ad full screen content closed.");
    else
        Engine::Debug::LogError("App open ad failed to open full screen content with error : " + error);
    LoadAd();
    isShowingAd = false;
}
