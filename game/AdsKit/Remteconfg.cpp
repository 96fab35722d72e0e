/*
 * Fetches remote settings in a routine and copies them into the ads facade. Awake subscribes to
 * the service's completion event and starts an attempt; Fetch initializes the service, signs in if
 * needed and requests the data, waiting frame by frame. The values do not come back through Fetch:
 * the event calls ApplyRemoteConfig, which stores them as received in this component and then
 * passes them on, raising some to a minimum. fetching_ keeps attempts from overlapping.
 */
#include "game/AdsKit/Remteconfg.h"


#include "engine/Core/Debug.h"
#include "engine/Core/Ref.h"
#include "engine/Text/TrimText.h"
#include "game/AdsKit/AdsManager.h"
#include "game/AdsKit/NativeAdController.h"
#include "game/AdsKit/NativeInterstitialController.h"
#include "game/AdsKit/NativeMrecController.h"

Remteconfg* Remteconfg::instance = nullptr;

void Remteconfg::Awake() {
    // Subscribed once for the component's life: every attempt shares it, so one fetch applies once.
    if (auto service = Platform::RemoteConfigService::Current()) {
        // The handler goes through a Ref that it tests on each call, instead of capturing this,
        // because the service may outlive the component.
        Engine::Ref<Remteconfg> self(this);
        subscription_ = service->fetchCompleted.Add([self](const Platform::RemoteConfigResponse& response) {
            if (auto* rc = self.get()) rc->ApplyRemoteConfig(response);
        });
        // Remembered so that OnDestroy unsubscribes from this very service, even if Current has
        // changed since. The weak pointer does not keep it alive.
        subscribedTo_ = service;
    }
    FetchRemoteConfig();
}

// Published here and not in Awake, so instance is still null while other components wake.
void Remteconfg::Start() { instance = this; }

void Remteconfg::OnDestroy() {
    if (instance == this) instance = nullptr;
    if (auto service = subscribedTo_.lock()) service->fetchCompleted.Remove(subscription_);
}

void Remteconfg::FetchRemoteConfig() {
    if (fetching_) return;
    StartRoutine(Fetch());
}

// Reports through ok, which stays false on each early exit: no service, failed initialization or
// failed sign-in. The reference points into the frame of Fetch, which stays alive because Fetch
// awaits this routine.
Engine::Routine Remteconfg::InitializeRemoteConfigAsync(bool& ok) {
    ok = false;
    auto service = Platform::RemoteConfigService::Current();
    if (!service) co_return;
    auto init = service->InitializeServices();
    while (!init->isDone()) co_await Engine::NextFrame{};
    if (init->failed()) {
        Engine::Debug::LogWarning("Remote config: " + init->error());
        co_return;
    }
    // An existing session is reused, so sign-in runs only when there is none.
    if (!service->IsSignedIn()) {
        auto signIn = service->SignInAnonymously();
        while (!signIn->isDone()) co_await Engine::NextFrame{};
        if (signIn->failed()) {
            Engine::Debug::LogWarning("Remote config: " + signIn->error());
            co_return;
        }
    }
    ok = true;
}

Engine::Routine Remteconfg::Fetch() {
    fetching_ = true;
    bool ok = false;
    co_await InitializeRemoteConfigAsync(ok);
    // Looked up again because frames may have passed since initialization began.
    auto service = Platform::RemoteConfigService::Current();
    if (ok && service) {
        auto fetch = service->Fetch({}, {});
        while (!fetch->isDone()) co_await Engine::NextFrame{};
        if (fetch->failed()) Engine::Debug::LogWarning("Remote config: " + fetch->error());
    }
    // Reached after failures too. Leaving the routine earlier would keep fetching_ set and block
    // later attempts.
    fetching_ = false;
}

void Remteconfg::ApplyRemoteConfig(const Platform::RemoteConfigResponse& response) {
    switch (response.origin) {
        case Platform::ConfigOrigin::Remote: Engine::Debug::Log("New settings loaded this session; update values accordingly."); break;
        case Platform::ConfigOrigin::Cached:
            Engine::Debug::Log("No settings loaded this session; using cached values from a previous session.");
            break;
        case Platform::ConfigOrigin::Default:
            Engine::Debug::Log("No settings loaded this session and no local cache file exists; using default values.");
            break;
    }
    // Set for all three origins, cached and default included, and before the facade is looked up.
    hasValidConfig_ = true;
    const auto& r = response;
    // The fields here keep the raw numbers, with 0 for a missing key; the minimums are applied
    // only to the facade's copies below.
    TimerInter = r.GetInt("TimerInter", 0);
    Engine::Debug::Log("Remote Config - Interstitial Timer: " + std::to_string(TimerInter));
    nativeRefreshTime = r.GetInt("NativeRefreshTime", 0);
    Engine::Debug::Log("Remote Config - Native Refresh Time: " + std::to_string(nativeRefreshTime));
    nativeOnFailedRefreshTime = r.GetInt("NativeOnFailedRefreshTime", 0);
    Engine::Debug::Log("Remote Config - Native Failed Refresh Time: " + std::to_string(nativeOnFailedRefreshTime));
    interstitialADFrequnecyCappingValue = r.GetInt("InterstitialADFrequnecyCappingValue", 0);
    Engine::Debug::Log("Remote Config - Interstitial AD Frequnecy Capping Value Time: " +
                       std::to_string(interstitialADFrequnecyCappingValue));
    nativeMrecOnFailedRefreshTime = r.GetInt("NativeMrecOnFailedRefreshTime", 0);
    Engine::Debug::Log("Remote Config - Native Failed Refresh Time: " + std::to_string(nativeMrecOnFailedRefreshTime));
    nativeInterOnFailedRefreshTime = r.GetInt("NativeInterOnFailedRefreshTime", 0);
    Engine::Debug::Log("Remote Config - Native Failed Refresh Time: " + std::to_string(nativeInterOnFailedRefreshTime));
    NativeIdNew = r.GetString("NativeIdNew", "");
    Engine::Debug::Log("Remote Config - Native Ad ID: " + NativeIdNew);
    NativeMrecIdNew = r.GetString("NativeMrecIdNew", "");
    Engine::Debug::Log("Remote Config - Native Ad ID: " + NativeMrecIdNew);
    NativeInterIdNew = r.GetString("NativeInterIdNew", "");
    Engine::Debug::Log("Remote Config - Native Ad ID: " + NativeInterIdNew);
    wantsToShowNative = r.GetBool("WantTOShowNativeAds", false);
    wantsToShowMrecNative = r.GetBool("WantToShowMrecNative", false);
    wantsToShowInterNative = r.GetBool("WantToShowInterNative", false);
    wantTOShowInterNativeAdsMenu = r.GetBool("WantTOShowInterNativeAdsMenu", false);
    wantTOShowInterNativeAdsGameplay = r.GetBool("WantTOShowInterNativeAdsGameplay", false);
    nativeInterFirstShowMainMenu = r.GetBool("NativeInterFirstShowMainMenu", false);
    nativeInterFirstShowGamePlay = r.GetBool("NativeInterFirstShowGamePlay", false);
    internetCheckBool = r.GetBool("entireGameInternetCheck", false);
    // Stored before the facade check, so this switch is saved even when there is no AdsManager
    // instance.
    AdsManager::SetBool(InternetCheckKey, internetCheckBool);
    showAdaptiveBanner = r.GetBool("ShowAdaptiveBanner", false);
    assignmentId = r.assignmentId;

    auto* ads = AdsManager::instance;
    if (!ads) return;
    // Each floor has its own threshold. A missing TimerInter reads as 0 and becomes 10, as does 4,
    // while 5 passes unchanged; a refresh time of 29 becomes 30, and a failure delay of 9 becomes
    // 10.
    ads->TimerInter = FloorTimerInter(TimerInter);
    ads->nativeRefreshTime = FloorRefresh(nativeRefreshTime);
    ads->nativeOnFailedRefreshTime = FloorFailureDelay(nativeOnFailedRefreshTime);
    ads->interstitialADFrequnecyCappingValue = interstitialADFrequnecyCappingValue;  // no floor: 0 reloads at once
    ads->nativeMrecOnFailedRefreshTime = FloorFailureDelay(nativeMrecOnFailedRefreshTime);
    ads->nativeInterOnFailedRefreshTime = FloorFailureDelay(nativeInterOnFailedRefreshTime);
    // An id that is empty or only whitespace is ignored, so the controller keeps the one it has.
    // The same holds for the two ids below.
    if (auto id = Engine::TrimWhitespace(NativeIdNew); !id.empty() && ads->nativeAdController) ads->nativeAdController->native_id = id;
    if (auto id = Engine::TrimWhitespace(NativeMrecIdNew); !id.empty() && ads->nativeMrecController) ads->nativeMrecController->native_id_mrec = id;
    if (auto id = Engine::TrimWhitespace(NativeInterIdNew); !id.empty() && ads->nativeInterstitialController)
        ads->nativeInterstitialController->native_id_interstitial = id;
    ads->WantTOShowNativeAds = wantsToShowNative;
    ads->WantTOShowMRECNativeAds = wantsToShowMrecNative;
    ads->WantTOShowInterNativeAds = wantsToShowInterNative;
    ads->WantTOShowInterNativeAdsMenu = wantTOShowInterNativeAdsMenu;
    ads->WantTOShowInterNativeAdsGameplay = wantTOShowInterNativeAdsGameplay;
    ads->NativeInterFirstShowMainMenu = nativeInterFirstShowMainMenu;
    ads->NativeInterFirstShowGamePlay = nativeInterFirstShowGamePlay;
    // A pinned banner choice on the facade wins over the remote one; only the field in this
    // component takes the new value.
    if (!ads->showAdaptiveBannerPinned) ads->showAdaptiveBanner = showAdaptiveBanner;
}
