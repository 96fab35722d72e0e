/*
 * Sends load, hide and visibility calls to a Java plug-in and reacts to the messages that come
 * back. A failure or an impression arms one timer, which asks AdsManager for the next ad. Messages
 * enter by name through ReceiveAndroidMessage or through the static _Native functions, which
 * forward to the current instance. Once ads are removed, a request or a loaded, failed or
 * impression message hides the strip instead. The two free plug-in helpers also serve the
 * interstitial controller.
 */
#include "game/AdsKit/NativeAdController.h"

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "game/AdsKit/AdsManager.h"

NativeAdController::AdCallback NativeAdController::_onLoadedDelegate = nullptr;
NativeAdController::AdCallback NativeAdController::_onFailedDelegate = nullptr;
NativeAdController::AdCallback NativeAdController::_onImpressionDelegate = nullptr;
NativeAdController::AdCallback NativeAdController::_onResponseDelegate = nullptr;
NativeAdController* NativeAdController::instance = nullptr;

const std::string& NativeSampleUnitId() {
    static const std::string id = "sim-sample/native-0001";
    return id;
}

// A missing bridge or activity gives null silently; only a Java exception logs the warning.
std::shared_ptr<Platform::AndroidJavaObject> CreateNativePlugin(const char* className, const std::string& objectName) {
    auto bridge = Platform::AndroidBridge::Current();
    if (!bridge || !bridge->HasCurrentActivity()) return nullptr;  // not on a device: no native ads
    try {
        return bridge->NewObject(className, {Platform::AndroidActivity{}, objectName});
    } catch (const Platform::AndroidJavaException& e) {
        Engine::Debug::LogWarning(std::string("Native ad plug-in unavailable: ") + e.what());
        return nullptr;
    }
}

void CallNativePlugin(const std::shared_ptr<Platform::AndroidJavaObject>& plugin, const std::string& method,
                      const Platform::JavaArgs& args) {
    // A null plug-in makes the call a no-op, so the controllers run unchanged where no plug-in
    // exists.
    if (!plugin) return;
    try {
        plugin->Call(method, args);
    } catch (const Platform::AndroidJavaException& e) {
        Engine::Debug::LogError("Native ad plug-in call " + method + " failed: " + e.what());
    }
}

void NativeAdController::Awake() {
    instance = this;
    // The scene object takes the same name that Start hands to the plug-in, so the two must stay
    // equal.
    gameObject()->SetName(ObjectName);
}

void NativeAdController::Start() { pluginInstance = CreateNativePlugin(PluginClass, ObjectName); }

void NativeAdController::OnDestroy() {
    // Also cancels the request timer, whose callback captures this object.
    HideNativeAd();
    if (instance == this) instance = nullptr;
}

void NativeAdController::CallPlugin(const std::string& method, const Platform::JavaArgs& args) {
    CallNativePlugin(pluginInstance, method, args);
}

void NativeAdController::RequestAndShowNativeAd(int x, int y, int width, int height, bool showAtTop) {
    if (AdsManager::BannerAndInterstitialAdsRemoved()) {
        HideNativeAd();
        return;
    }
    const std::string unitId = TestAds ? NativeSampleUnitId() : native_id;
    Engine::Debug::Log("Banner: Requested background load... " + unitId);
    CallPlugin("loadAndShowNativeAd", {unitId, x, y, width, height, showAtTop});
}

void NativeAdController::HideNativeAd() {
    // Without this, a pending re-request could bring the strip back after it was hidden.
    CancelInvoke(RequestTimer);
    _boolNativeadLoaded = false;
    CallPlugin("hideNativeAd", {});
}

void NativeAdController::ToggleAdVisibility(bool show) {
    // Asking to show after ads were removed still sends false.
    CallPlugin("setAdVisibility", {show && !AdsManager::BannerAndInterstitialAdsRemoved()});
}

// Goes back through AdsManager because the strip's position and size are not kept here.
void NativeAdController::requestInvoke() {
    if (AdsManager::instance) AdsManager::instance->_LoadNativeAd();
}

void NativeAdController::OnNativeAdLoaded(const std::string& message) {
    if (AdsManager::BannerAndInterstitialAdsRemoved()) {
        HideNativeAd();
        return;
    }
    _boolNativeadLoaded = true;
    Engine::Debug::Log("AD BRIDGE: Ad Loaded Successfully! Message: " + message);
    // The native strip takes the network banner's place; OnNativeAdFailed brings that banner back.
    if (AdsManager::instance) AdsManager::instance->_HideBannerAd();
}

void NativeAdController::OnNativeAdFailed(const std::string& error) {
    if (AdsManager::BannerAndInterstitialAdsRemoved()) {
        HideNativeAd();
        return;
    }
    _boolNativeadLoaded = false;
    Engine::Debug::LogError("AD BRIDGE: Ad Failed! Reason: " + error);
    auto* ads = AdsManager::instance;
    if (!ads) return;
    ads->_ShowBannerAd();
    // Has to come before Invoke: HideNativeAd cancels RequestTimer and would drop the retry if it
    // ran afterwards.
    HideNativeAd();
    Invoke(RequestTimer, ads->nativeOnFailedRefreshTime, [this] { requestInvoke(); });
}

void NativeAdController::OnNativeAdImpression(const std::string&) {
    if (AdsManager::BannerAndInterstitialAdsRemoved()) {
        HideNativeAd();
        return;
    }
    // The refresh interval counts from the impression, not from the load.
    if (auto* ads = AdsManager::instance) Invoke(RequestTimer, ads->nativeRefreshTime, [this] { requestInvoke(); });
}

void NativeAdController::OnResponseFromiOS(const std::string& response) {
    Engine::Debug::Log("Response from iOS: " + response);
}

// A message that arrives with no live controller is dropped. Null becomes an empty string, since
// building a std::string from a null pointer is undefined.
void NativeAdController::OnNativeAdLoaded_Native(const char* message) {
    if (instance) instance->OnNativeAdLoaded(message ? message : "");
}
void NativeAdController::OnNativeAdFailed_Native(const char* message) {
    if (instance) instance->OnNativeAdFailed(message ? message : "");
}
void NativeAdController::OnNativeAdImpression_Native(const char* message) {
    if (instance) instance->OnNativeAdImpression(message ? message : "");
}
void NativeAdController::OnResponseFromiOS_Native(const char* message) {
    if (instance) instance->OnResponseFromiOS(message ? message : "");
}

// The result tells the caller whether the name was recognised; an unknown one changes nothing.
bool NativeAdController::ReceiveAndroidMessage(const std::string& method, const std::string& argument) {
    if (method == "OnNativeAdLoaded") OnNativeAdLoaded(argument);
    else if (method == "OnNativeAdFailed") OnNativeAdFailed(argument);
    else if (method == "OnNativeAdImpression") OnNativeAdImpression(argument);
    else if (method == "OnResponseFromiOS") OnResponseFromiOS(argument);
    else return false;
    return true;
}
