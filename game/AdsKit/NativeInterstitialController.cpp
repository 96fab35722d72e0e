/*
 * Keeps one interstitial preloaded through the Java plug-in, shows it on request and asks for the
 * next when it closes. A loaded message sets _boolNativeInterstitialLoaded, which ShowAdInstantly
 * requires; a new preload, a failure, a hide or a close clears it. A failure arms PreloadTimer for
 * another try. Plug-in messages reach the handlers by name or through the static _Native
 * functions.
 */
#include "game/AdsKit/NativeInterstitialController.h"

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/TimeHold.h"
#include "game/AdsKit/AdsManager.h"
#include "game/AdsKit/NativeAdController.h"

NativeInterstitialController* NativeInterstitialController::instance = nullptr;
NativeInterstitialController::InterCallback NativeInterstitialController::_onLoaded = nullptr;
NativeInterstitialController::InterCallback NativeInterstitialController::_onFailed = nullptr;
NativeInterstitialController::InterCallback NativeInterstitialController::_onShown = nullptr;
NativeInterstitialController::InterCallback NativeInterstitialController::_onClosed = nullptr;
NativeInterstitialController::InterCallback NativeInterstitialController::_onHide = nullptr;
NativeInterstitialController::InterCallback NativeInterstitialController::_onImpression = nullptr;

void NativeInterstitialController::Awake() {
    instance = this;
    gameObject()->SetName(ObjectName);
}

// Only creates the plug-in; no ad is requested until PreloadNativeInterstitialAd is called.
void NativeInterstitialController::Start() { pluginInstance = CreateNativePlugin(PluginClass, ObjectName); }

void NativeInterstitialController::OnDestroy() {
    // Hidden for good: no next ad is preloaded for a controller that is going away.
    CancelInvoke(PreloadTimer);
    _boolNativeInterstitialLoaded = isShowingAd = false;
    CallNativePlugin(pluginInstance, "hideInterstitialAd", {});
    if (instance == this) instance = nullptr;
}

void NativeInterstitialController::PreloadNativeInterstitialAd() {
    auto* ads = AdsManager::instance;
    // This gate covers every preload, including those from HideAd and the retry timer. It returns
    // before the flag is cleared, so an ad that is already loaded stays usable.
    if (AdsManager::BannerAndInterstitialAdsRemoved() || !ads || !ads->WantTOShowInterNativeAds) return;
    // Cleared before the request goes out, so ShowAdInstantly refuses until the new ad reports
    // that it has loaded.
    _boolNativeInterstitialLoaded = false;
    const std::string unitId = TestAds ? NativeSampleUnitId() : native_id_interstitial;
    CallNativePlugin(pluginInstance, "loadInterstitialAdInBackground", {unitId});
    Engine::Debug::Log("Native Interstitial: Requested background load... " + unitId);
}

void NativeInterstitialController::ShowAdInstantly() {
    if (AdsManager::BannerAndInterstitialAdsRemoved()) {
        HideAd();
        return;
    }
    // An early call is not queued: it starts a load and returns, and the caller has to ask again
    // to get an ad shown.
    if (!_boolNativeInterstitialLoaded) {
        Engine::Debug::LogWarning("Tried to show Native Interstitial, but it hasn't finished downloading yet!");
        PreloadNativeInterstitialAd();
        return;
    }
    isShowingAd = true;
    // Taken before the plug-in is told to show, so a freeze that comes with the ad is not mistaken
    // for an earlier one. With 1 here and 0 at the close, the clock goes back to 1 unless a hold
    // is in force; with 0 here it stays 0.
    timeScaleAtShow_ = Engine::Time::timeScale;
    // The banner strip is hidden while the interstitial is up; OnInterstitialNativeClosed turns it
    // on again.
    if (NativeAdController::instance) NativeAdController::instance->ToggleAdVisibility(false);
    CallNativePlugin(pluginInstance, "showPreloadedInterstitialAd", {});
    Engine::Debug::Log("Native Interstitial: Showing preloaded ad now!");
}

void NativeInterstitialController::HideAd() {
    CancelInvoke(PreloadTimer);
    _boolNativeInterstitialLoaded = false;
    isShowingAd = false;
    CallNativePlugin(pluginInstance, "hideInterstitialAd", {});
    // When ads have been removed, the gate in PreloadNativeInterstitialAd stops this request, so
    // handlers can use HideAd as a plain shutdown.
    PreloadNativeInterstitialAd();
}

void NativeInterstitialController::OnInterstitialNativeLoaded(const std::string& message) {
    if (AdsManager::BannerAndInterstitialAdsRemoved()) {
        HideAd();
        return;
    }
    _boolNativeInterstitialLoaded = true;
    Engine::Debug::Log("JAVA SAYS: Interstitial Preloaded and Ready! Message: " + message);
}

void NativeInterstitialController::OnInterstitialNativeFailed(const std::string& message) {
    if (AdsManager::BannerAndInterstitialAdsRemoved()) {
        HideAd();
        return;
    }
    _boolNativeInterstitialLoaded = false;
    Engine::Debug::LogError("JAVA SAYS: Interstitial Failed to load: " + message);
    // Without a manager the delay falls back to 10 s, and the retry then does nothing unless a
    // manager exists by that time.
    const double delay = AdsManager::instance ? AdsManager::instance->nativeInterOnFailedRefreshTime : 10;
    Invoke(PreloadTimer, delay, [this] { PreloadNativeInterstitialAd(); });
}

void NativeInterstitialController::OnInterstitialNativeShow(const std::string&) {
    if (AdsManager::BannerAndInterstitialAdsRemoved()) {
        HideAd();
        return;
    }
    // ShowAdInstantly has already set this; the message confirms it.
    isShowingAd = true;
    Engine::Debug::Log("JAVA SAYS: Interstitial Ad Shown!");
}

// Unlike the loaded, failed and shown handlers, this one has no early exit for removed ads. The
// manager is told and the clock is put right even if ads were removed while this one was on
// screen.
void NativeInterstitialController::OnInterstitialNativeClosed(const std::string&) {
    auto* ads = AdsManager::instance;
    if (ads) ads->NotifyAdFinished();
    _boolNativeInterstitialLoaded = false;
    isShowingAd = false;
    AdsManager::StartPacingDelay();
    Engine::Debug::Log("JAVA SAYS: Player clicked the X button!");
    // A freeze that began while the ad covered the game is the ad's; one already in force when it
    // went up belongs to whoever set it and stays, and so does every hold on the clock.
    if (Engine::Time::timeScale == 0 && timeScaleAtShow_ != 0 && !Engine::TimeHold::IsHeld())
        Engine::Time::timeScale = timeScaleAtShow_;
    // ToggleAdVisibility checks for removed ads itself, so the strip does not return after a
    // removal.
    if (NativeAdController::instance) NativeAdController::instance->ToggleAdVisibility(true);
    PreloadNativeInterstitialAd();
}

// Only clears state; the next preload is requested by HideAd or by the close handler.
void NativeInterstitialController::OnInterstitialNativeHide(const std::string& message) {
    _boolNativeInterstitialLoaded = false;
    isShowingAd = false;
    Engine::Debug::Log("JAVA SAYS: Interstitial Hide : " + message);
}

void NativeInterstitialController::OnInterstitialNativeImpression(const std::string&) {
    Engine::Debug::Log("JAVA SAYS: Interstitial Impression Recorded!");
}

// As in the banner controller, a null message becomes empty and a message without a live instance
// is dropped.
void NativeInterstitialController::OnInterLoaded_Native(const char* m) {
    if (instance) instance->OnInterstitialNativeLoaded(m ? m : "");
}
void NativeInterstitialController::OnInterFailed_Native(const char* m) {
    if (instance) instance->OnInterstitialNativeFailed(m ? m : "");
}
void NativeInterstitialController::OnInterShown_Native(const char* m) {
    if (instance) instance->OnInterstitialNativeShow(m ? m : "");
}
void NativeInterstitialController::OnInterClosed_Native(const char* m) {
    if (instance) instance->OnInterstitialNativeClosed(m ? m : "");
}
void NativeInterstitialController::OnInterHide_Native(const char* m) {
    if (instance) instance->OnInterstitialNativeHide(m ? m : "");
}
void NativeInterstitialController::OnInterImpression_Native(const char* m) {
    if (instance) instance->OnInterstitialNativeImpression(m ? m : "");
}

// Names are matched exactly, so renaming a handler means keeping these strings in step with what
// the plug-in sends.
bool NativeInterstitialController::ReceiveAndroidMessage(const std::string& method, const std::string& argument) {
    if (method == "OnInterstitialNativeLoaded") OnInterstitialNativeLoaded(argument);
    else if (method == "OnInterstitialNativeFailed") OnInterstitialNativeFailed(argument);
    else if (method == "OnInterstitialNativeShow") OnInterstitialNativeShow(argument);
    else if (method == "OnInterstitialNativeClosed") OnInterstitialNativeClosed(argument);
    else if (method == "OnInterstitialNativeHide") OnInterstitialNativeHide(argument);
    else if (method == "OnInterstitialNativeImpression") OnInterstitialNativeImpression(argument);
    else return false;
    return true;
}
