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
#include "game/AdsKit/AdmobInterstitial.h"
#include "game/AdsKit/AdmobRewarded.h"
#include "game/AdsKit/AdsManager.h"
#include "game/AdsKit/TimerAds.h"
#include "game/AdsKit/adLoadingCanvas.h"
#include "platform/AdsNetworkSimulator.h"
#include "platform/OverlayWidgets.h"

using namespace Platform::OverlayWidgets;

namespace {

constexpr int kLoadingSortingOrder = 29000;
constexpr int kNoAdSortingOrder = 29500;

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
        if (AdsManager::instance) AdsManager::instance->_HideAdNotAvalilablePanel();
    });
    canvas->gameObject()->SetActive(false);
    return canvas->gameObject();
}

// Waits for a loaded ad, shows it once, then removes itself.
class DemoAdRequest : public Engine::Component {
public:
    std::string format;
    void Update() override {
        auto* ads = AdsManager::instance;
        if (!ads) return;
        if (format == "interstitial") {
            if (!ads->CanShowAdMobInterstitialNow()) return;
            ads->_ShowInterstitialAd("developer");
        } else {
            if (!ads->CanShowRewardedAdNow()) return;
            ads->_ShowRewardedAd([] { Engine::Debug::Log("Developer rewarded ad: reward granted."); },
                                 [] { Engine::Debug::Log("Developer rewarded ad: none available."); }, "developer",
                                 "developer", 1);
        }
        Engine::Object::Destroy(gameObject());
    }
};

}  // namespace

AdsManager* CreateAdsManagerObject() {
    if (!Platform::AdsNetwork::Current()) {
        Platform::AdsNetworkSimulator::Options options;
        options.autoClose = Engine::Application::isHeadless;
        Platform::AdsNetwork::SetCurrent(std::make_shared<Platform::AdsNetworkSimulator>(options));
    }
    auto* go = Engine::GameObject::Create("AdsManager");
    Engine::SceneManager::DontDestroyOnLoad(go);
    go->AddComponent<TimerAds>();
    go->AddComponent<AdmobInterstitial>();
    go->AddComponent<AdmobRewarded>();
    auto* ads = go->AddComponent<AdsManager>();
    ads->adLoadingBG = BuildLoadingOverlay();
    ads->AdNotAvailable = BuildNoAdPanel();
    return ads;
}

void RegisterAdsHooks() {
    Engine::LoadHooks::Register(Engine::LoadPhase::BeforeSceneLoad, 1, "AdsManager", [] { CreateAdsManagerObject(); });
}

void RequestDemoAd(const std::string& format) {
    auto* go = Engine::GameObject::Create("Demo Ad Request");
    Engine::SceneManager::DontDestroyOnLoad(go);
    go->AddComponent<DemoAdRequest>()->format = format;
}
