/*
 * Builds the persistent ads object at startup and offers developer helpers around it.
 * RegisterAdsHooks has CreateAdsManagerObject run before the first scene; that puts a simulated
 * network and consent service in place where none is set, then assembles the adapters, the
 * AdsManager and two inactive overlays. RequestDemoAd spawns a component that polls AdsManager
 * until its format is ready, asks for one show and removes itself. A network, consent service or
 * device that is already installed is kept, so a real one has to be set before these calls run.
 */
#include "game/AdsKit/AdsKitSetup.h"

#include <memory>

#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/AdsKit/AdmobBanner.h"
#include "game/AdsKit/AdmobInterstitial.h"
#include "game/AdsKit/AdmobMrecBanner.h"
#include "game/AdsKit/AdmobRewarded.h"
#include "game/AdsKit/AdsManager.h"
#include "game/AdsKit/AppOpenAdManager.h"
#include "game/AdsKit/GDPRInitilizationForm.h"
#include "game/AdsKit/NativeAdController.h"
#include "game/AdsKit/NativeInterstitialController.h"
#include "game/AdsKit/NativeMrecController.h"
#include "game/AdsKit/TimerAds.h"
#include "game/AdsKit/adLoadingCanvas.h"
#include "platform/AdsNetworkSimulator.h"
#include "platform/AndroidBridge.h"
#include "platform/ConsentService.h"
#include "platform/OverlayWidgets.h"
#include "platform/SimulatedNativeAds.h"

using namespace Platform::OverlayWidgets;

namespace {

constexpr int kLoadingSortingOrder = 29000;
// Higher than the loading overlay, so the no-ad panel is drawn above it if both are active.
constexpr int kNoAdSortingOrder = 29500;

// Makes a dimmed backdrop with a card and an empty label. AdsManager later finds that label by
// searching the children and writes its text; the overlay stays inactive until a show turns it on.
Engine::GameObject* BuildLoadingOverlay() {
    auto* canvas = OverlayCanvas("Ad Loading Canvas", kLoadingSortingOrder);
    Engine::Transform* root = canvas->transform();
    Stretch(Panel("Dim", root, {0.5f, 0.5f}, {0, 0}, {0, 0}, Hex(0x0B1026, 0.6f), false)->rectTransform());
    auto* card = Panel("Card", root, {0.5f, 0.5f}, {0, 0}, {760.f, 220.f}, Hex(0xFFFFFF), true);
    auto* label = Label("Loading Text", card->transform(), "", 44.f, Hex(0x1B1B2F));
    label->enableWordWrapping = true;
    canvas->gameObject()->AddComponent<adLoadingCanvas>();
    canvas->gameObject()->SetActive(false);
    return canvas->gameObject();
}

// Uses the same backdrop and card layout as the loading overlay, with a title, a body text and an
// OK button that closes the panel through AdsManager.
Engine::GameObject* BuildNoAdPanel() {
    auto* canvas = OverlayCanvas("Ad Not Available", kNoAdSortingOrder);
    Engine::Transform* root = canvas->transform();
    Stretch(Panel("Dim", root, {0.5f, 0.5f}, {0, 0}, {0, 0}, Hex(0x0B1026, 0.6f), false)->rectTransform());
    auto* card = Panel("Card", root, {0.5f, 0.5f}, {0, 0}, {820.f, 460.f}, Hex(0xFFFFFF), true);
    auto* title = Rect("Title", card->transform(), {0.5f, 1.f}, {0.f, -80.f}, {740.f, 80.f});
    Label("Text", title, "No ad right now", 56.f, Hex(0x1B1B2F));
    auto* body = Rect("Body", card->transform(), {0.5f, 0.5f}, {0.f, 10.f}, {740.f, 120.f});
    Label("Text", body, "Please try again in a little while.", 38.f, Hex(0x4A4A68), false);
    auto* ok = Panel("OK Button", card->transform(), {0.5f, 0.f}, {0.f, 90.f}, {360.f, 110.f}, Hex(0x2E9BFF), true);
    Label("Text", ok->transform(), "OK", 48.f, Hex(0xFFFFFF));
    ok->gameObject()->AddComponent<Engine::Button>()->onClick.AddListener([] {
        // The instance is looked up when the button is pressed, so a press without an AdsManager
        // does nothing.
        if (AdsManager::instance) AdsManager::instance->_HideAdNotAvalilablePanel();
    });
    canvas->gameObject()->SetActive(false);
    return canvas->gameObject();
}

// Waits for a loaded ad, shows it once, then removes itself.
class DemoAdRequest : public Engine::Component {
public:
    std::string format;
    // Set once a native preload was asked for, so polling in each frame does not start another.
    bool asked = false;
    // A return means try again in the next frame, while reaching the end destroys the object. A
    // branch without a wait, such as the standard banner, finishes in the first frame that finds
    // adsLoaded set.
    void Update() override {
        auto* ads = AdsManager::instance;
        if (!ads || !ads->adsLoaded) return;
        if (format == "banner") {
            // The standard banner is loaded on request; the adaptive size shows its own height.
            ads->_LoadBannerAd();
        } else if (format == "adaptive-banner") {
            ads->showAdaptiveBanner = true;
            ads->showAdaptiveBannerPinned = true;  // the banner loads 2 s later, after remote config
            ads->_LoadBannerAd();
        } else if (format == "mrec") {
            if (!ads->admobBannerMrec || !ads->admobBannerMrec->bool_Loaded) return;
            ads->_ShowMrecBanner();
        } else if (format == "app-open") {
            // _ShowAppOpenAd checks the same condition; without this wait it would return silently
            // and the request would be used up.
            if (!ads->AdmobAPOpen || !ads->AdmobAPOpen->isShowingAd) return;
            ads->_ShowAppOpenAd();
        } else if (format == "native-banner") {
            ads->WantTOShowNativeAds = true;
            ads->_LoadNativeAd();
        } else if (format == "native-mrec") {
            ads->WantTOShowMRECNativeAds = true;
            auto* native = ads->nativeMrecController.get();
            if (!native) return;
            if (!native->_boolNativeadMRECLoaded) {
                if (!asked) native->PreloadNativeMRECAd();
                asked = true;
                return;
            }
            ads->_ShowMrecBanner();
        } else if (format == "native-interstitial") {
            ads->WantTOShowInterNativeAds = true;
            auto* native = ads->nativeInterstitialController.get();
            if (!native) return;
            if (!native->_boolNativeInterstitialLoaded) {
                if (!asked) native->PreloadNativeInterstitialAd();
                asked = true;
                return;
            }
            ads->_ShowNativeInterstitial();
        } else if (format == "interstitial") {
            if (!ads->CanShowAdMobInterstitialNow()) return;
            ads->_ShowInterstitialAd("developer");
        } else {
            // A format that matches none of the names above also lands here and is treated as
            // rewarded.
            if (!ads->CanShowRewardedAdNow()) return;
            ads->_ShowRewardedAd([] { Engine::Debug::Log("Developer rewarded ad: reward granted."); },
                                 [] { Engine::Debug::Log("Developer rewarded ad: none available."); }, "developer",
                                 "developer", 1);
        }
        // Reached after the call above, whether or not it put an ad on screen, so a refused show
        // is not repeated.
        Engine::Object::Destroy(gameObject());
    }
};

}  // namespace

AdsManager* CreateAdsManagerObject(uint32_t networkSeed) {
    if (!Platform::AdsNetwork::Current()) {
        Platform::AdsNetworkSimulator::Options options;
        // A headless run has nobody to dismiss an ad, so simulated full-screen ads close by
        // themselves.
        options.autoClose = Engine::Application::isHeadless;
        options.seed = networkSeed;
        Platform::AdsNetwork::SetCurrent(std::make_shared<Platform::AdsNetworkSimulator>(options));
    }
    if (!Platform::ConsentService::Current())
        Platform::ConsentService::SetCurrent(std::make_shared<Platform::ConsentSimulator>());
    auto* go = Engine::GameObject::Create("AdsManager");
    // Keeps the object, and the children added to it below, across scene changes.
    Engine::SceneManager::DontDestroyOnLoad(go);
    go->AddComponent<TimerAds>();
    go->AddComponent<AdmobInterstitial>();
    go->AddComponent<AdmobBanner>();
    go->AddComponent<AdmobMrecBanner>();
    go->AddComponent<AdmobRewarded>();
    go->AddComponent<AppOpenAdManager>();
    // The native controllers sit on children, each renamed to the name its plug-in sends to.
    Engine::GameObject::Create("Native Banner", go->transform())->AddComponent<NativeAdController>();
    Engine::GameObject::Create("Native Interstitial", go->transform())->AddComponent<NativeInterstitialController>();
    Engine::GameObject::Create("Native MREC", go->transform())->AddComponent<NativeMrecController>();
    go->AddComponent<GDPRInitilizationForm>();
    // Added after the adapters and the native children because its Awake looks them up; one that
    // is missing at that point gets no unit id.
    auto* ads = go->AddComponent<AdsManager>();
    ads->adLoadingBG = BuildLoadingOverlay();
    ads->AdNotAvailable = BuildNoAdPanel();
    return ads;
}

void InstallSimulatedDevice() {
    // A bridge that is already set stays, so repeated calls keep the first device.
    if (Platform::AndroidBridge::Current()) return;
    auto device = std::make_shared<Platform::AndroidBridgeSimulator>();
    // Mail goes to the desktop's own handler: this stand-in device has no mail app of its own.
    device->mailPackages.clear();
    device->nativeAds().autoClose = Engine::Application::isHeadless;
    Platform::AndroidBridge::SetCurrent(device);
}

void RegisterAdsHooks(uint32_t networkSeed) {
    // The seed is copied into the hook, which runs after this call has returned.
    Engine::LoadHooks::Register(Engine::LoadPhase::BeforeSceneLoad, 1, "AdsManager",
                                [networkSeed] { CreateAdsManagerObject(networkSeed); });
}

void RequestDemoAd(const std::string& format) {
    auto* go = Engine::GameObject::Create("Demo Ad Request");
    // The wait for a loaded ad may span a scene change, so the request object has to survive it.
    Engine::SceneManager::DontDestroyOnLoad(go);
    go->AddComponent<DemoAdRequest>()->format = format;
}
