/*
 * Keeps one native medium-rectangle ad loaded ahead of time and shows it in a screen corner
 * through a Java plug-in. Requests go out by method name with CallNativePlugin, and results come
 * back later as named messages through ReceiveAndroidMessage. The two are tied together by
 * _boolNativeadMRECLoaded: a preload clears it, the loaded message sets it, and ShowAdInstantly
 * refuses to show without it. Hiding clears the state and asks for the next ad, while a failed
 * load retries on a timer. The ads-removed check is repeated along the way, so it takes effect
 * even in mid-cycle.
 */
#include "game/AdsKit/NativeMrecController.h"

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/Screen.h"
#include "game/AdsKit/NativeAdController.h"

NativeMrecController* NativeMrecController::instance = nullptr;

void NativeMrecController::Awake() {
    instance = this;
    // Start hands the same ObjectName to the plug-in, so the object has to carry that name by
    // then.
    gameObject()->SetName(ObjectName);
}

void NativeMrecController::Start() { pluginInstance = CreateNativePlugin(PluginClass, ObjectName); }

void NativeMrecController::OnDestroy() {
    // Hidden for good: no next ad is preloaded for a controller that is going away.
    CancelInvoke(PreloadTimer);
    _boolNativeadMRECLoaded = isShowingAd = false;
    CallNativePlugin(pluginInstance, "hideMrecAd", {});
    // Cleared only if it still points here, so a newer controller that took over in Awake is kept.
    if (instance == this) instance = nullptr;
}

void NativeMrecController::PreloadNativeMRECAd() {
    auto* ads = AdsManager::instance;
    // A skipped preload leaves the loaded flag as it was and schedules no retry.
    if (AdsManager::BannerAndInterstitialAdsRemoved() || !ads || !ads->WantTOShowMRECNativeAds) return;
    // From here until OnMrecAdLoaded arrives, ShowAdInstantly treats the ad as not ready.
    _boolNativeadMRECLoaded = false;
    const std::string unitId = TestAds ? NativeSampleUnitId() : native_id_mrec;
    Engine::Debug::Log("MREC: Requested background load... " + unitId);
    CallNativePlugin(pluginInstance, "loadMrecAdInBackground", {unitId});
    Engine::Debug::Log("MREC: Requested background load...");
}

// Sizes are 320 x 250 with a margin of 15, scaled by dpi / 160 and truncated to whole pixels. At
// 320 dpi the scale is 2, giving 640 x 500 with a margin of 30; BottomRight on a 1080 x 1920
// screen is then x = 1080 - 640 - 30 = 410 and y = 1920 - 500 - 30 = 1390.
NativeMrecController::Placement NativeMrecController::PlacementFor(AdsManager::MrecAdPosition position, int screenWidth,
                                                                   int screenHeight, float dpi) {
    // A density of 0 would shrink the rectangle to nothing, so it counts as scale 1.
    const float scale = dpi == 0 ? 1.f : dpi / 160.f;
    const int w = static_cast<int>(320 * scale), h = static_cast<int>(250 * scale), m = static_cast<int>(15 * scale);
    Placement p{0, 0, w, h};
    switch (position) {
        case AdsManager::MrecAdPosition::TopLeft: p.x = m; p.y = m; break;
        case AdsManager::MrecAdPosition::TopRight: p.x = screenWidth - w - m; p.y = m; break;
        case AdsManager::MrecAdPosition::BottomLeft: p.x = m; p.y = screenHeight - h - m; break;
        case AdsManager::MrecAdPosition::BottomRight: p.x = screenWidth - w - m; p.y = screenHeight - h - m; break;
        // A value outside the four corners keeps x and y at 0, flush with the top left and without
        // the margin.
        default: break;
    }
    return p;
}

namespace {
const char* PositionName(AdsManager::MrecAdPosition position) {
    switch (position) {
        case AdsManager::MrecAdPosition::TopLeft: return "TopLeft";
        case AdsManager::MrecAdPosition::TopRight: return "TopRight";
        case AdsManager::MrecAdPosition::BottomLeft: return "BottomLeft";
        case AdsManager::MrecAdPosition::BottomRight: return "BottomRight";
    }
    return "Unknown";
}
}  // namespace

// When no ad is ready this only starts a load. The position is not remembered and OnMrecAdLoaded
// does not show anything, so the caller has to ask again.
void NativeMrecController::ShowAdInstantly(AdsManager::MrecAdPosition position) {
    if (AdsManager::BannerAndInterstitialAdsRemoved()) {
        HideMrecAd();
        return;
    }
    if (!_boolNativeadMRECLoaded) {
        Engine::Debug::LogWarning("MREC not loaded yet!");
        PreloadNativeMRECAd();
        return;
    }
    isShowingAd = true;
    const Placement p = PlacementFor(position, Engine::Screen::width(), Engine::Screen::height(), Engine::Screen::dpi());
    CallNativePlugin(pluginInstance, "showPreloadedMrecAd", {p.x, p.y, p.width, p.height});
    Engine::Debug::Log(std::string("MREC: Showing ad at ") + PositionName(position) + " at " + std::to_string(p.x) +
                       ", " + std::to_string(p.y));
}

void NativeMrecController::HideMrecAd() {
    // A retry still waiting from OnMrecAdFailed would send a second request after the preload
    // below.
    CancelInvoke(PreloadTimer);
    _boolNativeadMRECLoaded = false;
    isShowingAd = false;
    CallNativePlugin(pluginInstance, "hideMrecAd", {});
    PreloadNativeMRECAd();
}

// Unlike HideMrecAd, this leaves both flags alone and requests no new ad. With ads removed, a
// request to show is sent to the plug-in as false.
void NativeMrecController::ToggleAdVisibility(bool show) {
    const bool visible = show && !AdsManager::BannerAndInterstitialAdsRemoved();
    CallNativePlugin(pluginInstance, "setAdVisibility", {visible});
    Engine::Debug::Log(std::string("Native Ad Visibility set to: ") + (show ? "True" : "False"));
}

void NativeMrecController::OnMrecAdLoaded(const std::string& message) {
    // Ads can be removed while a load is under way. HideMrecAd then drops the ad that arrived, and
    // its closing preload returns early.
    if (AdsManager::BannerAndInterstitialAdsRemoved()) {
        HideMrecAd();
        return;
    }
    _boolNativeadMRECLoaded = true;
    Engine::Debug::Log("JAVA SAYS: MREC Preloaded and Ready to Fire! Message: " + message);
}

void NativeMrecController::OnMrecAdFailed(const std::string& message) {
    if (AdsManager::BannerAndInterstitialAdsRemoved()) {
        HideMrecAd();
        return;
    }
    _boolNativeadMRECLoaded = false;
    Engine::Debug::LogError("JAVA SAYS: MREC Failed to load: " + message);
    const double delay = AdsManager::instance ? AdsManager::instance->nativeMrecOnFailedRefreshTime : 10;
    // The timer runs under the name that HideMrecAd and OnDestroy cancel. The lambda holds a plain
    // this, so it must not outlive the controller.
    Invoke(PreloadTimer, delay, [this] { PreloadNativeMRECAd(); });
}

void NativeMrecController::OnMrecAdHide(const std::string& message) {
    _boolNativeadMRECLoaded = false;
    isShowingAd = false;
    Engine::Debug::Log("JAVA SAYS: MREC Hide : " + message);
}

void NativeMrecController::OnMrecAdImpression(const std::string&) {
    Engine::Debug::Log("JAVA SAYS: MREC Impression Recorded!");
}

// Names must match exactly; an unknown one returns false and changes nothing.
bool NativeMrecController::ReceiveAndroidMessage(const std::string& method, const std::string& argument) {
    if (method == "OnMrecAdLoaded") OnMrecAdLoaded(argument);
    else if (method == "OnMrecAdFailed") OnMrecAdFailed(argument);
    else if (method == "OnMrecAdHide") OnMrecAdHide(argument);
    else if (method == "OnMrecAdImpression") OnMrecAdImpression(argument);
    else return false;
    return true;
}
