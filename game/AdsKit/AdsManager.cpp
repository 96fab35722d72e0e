#include "game/AdsKit/AdsManager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>

#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/UI/Text.h"
#include "game/AdsKit/AdmobInterstitial.h"
#include "game/AdsKit/AdmobRewarded.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/AdsKit/TimerAds.h"
#include "platform/MainThreadDispatcher.h"

AdsManager* AdsManager::instance = nullptr;

namespace {

std::string Trimmed(const std::string& text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto first = std::find_if_not(text.begin(), text.end(), blank);
    auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

}  // namespace

void AdsManager::Awake() {
    if (instance && instance != this) {
        Engine::Debug::LogWarning("A second AdsManager was created; it destroys itself.");
        Engine::Object::Destroy(this);
        return;
    }
    instance = this;
    admobInterstitial = GetComponent<AdmobInterstitial>();
    admobRewarded = GetComponent<AdmobRewarded>();
    if (adsType == AdsType::LiveAds) {
        if (admobInterstitial) admobInterstitial->interstitialId = Trimmed(InterstitialID);
        if (admobRewarded) admobRewarded->rewardedId = Trimmed(RewardedID);
    } else {
        if (admobInterstitial) admobInterstitial->TestAds = true;
        if (admobRewarded) admobRewarded->TestAds = true;
    }
    // The network's answers are re-posted to the main thread and run here, once per frame.
    dispatchHook_ = Engine::Application::AddFrameHook(Engine::FramePhase::Input,
                                                      [] { Platform::MainThreadDispatcher::RunPending(); });
}

void AdsManager::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    if (dispatchHook_) Engine::Application::RemoveFrameHook(dispatchHook_);
    dispatchHook_ = 0;
}

void AdsManager::Start() {
    if (instance != this) return;
    auto network = Platform::AdsNetwork::Current();
    if (!network) {
        Engine::Debug::LogError("Mobile ads initialisation failed: no ads network is set.");
        return;
    }
    Engine::Ref<AdsManager> self(this);
    try {
        network->Initialize([self](const Platform::AdapterStatusMap& adapters) {
            int count = 1;
            for (const auto& [name, state] : adapters) {
                Engine::Debug::Log("ClassName: i " + name + " > " + std::to_string(count++));
                Engine::Debug::Log("Adapter: " + name + (state == 1 ? " is initialized." : " not ready."));
            }
            Platform::MainThreadDispatcher::Post([self] {
                if (auto* ads = self.get()) ads->OnInitializationComplete();
            });
        });
    } catch (const std::exception& e) {
        adsLoaded = false;
        Engine::Debug::LogError(std::string("Mobile ads initialisation failed: ") + e.what());
    }
}

void AdsManager::OnInitializationComplete() {
    adsLoaded = true;
    if (BannerAndInterstitialAdsRemoved()) return;
    if (admobInterstitial) admobInterstitial->RequestInterstitial();
}

bool AdsManager::BannerAndInterstitialAdsRemoved() { return Engine::PlayerPrefs::GetInt(RemoveAdsKey, 0) != 0; }

bool AdsManager::CanShowRewardedAdNow() const { return adsLoaded && admobRewarded && admobRewarded->adisLoaded; }

void AdsManager::_ShowRewardedAd(std::function<void()> reward, std::function<void()> videonotavaliable,
                                 const std::string& placement, const std::string& rewardType, double rewardAmount) {
    GameAnalytics::AdOffered(placement);
    if (!adsLoaded) return;
    if (!admobRewarded) {
        Engine::Debug::LogWarning("Rewarded ad requested, but the rewarded adapter is missing. No reward was granted.");
        if (videonotavaliable) videonotavaliable();
        return;
    }
    auto onEarned = [reward = std::move(reward), placement, rewardType, rewardAmount] {
        GameAnalytics::AdCompleted(placement);
        GameAnalytics::AdRewarded(placement, rewardType, std::max(0.0, rewardAmount));
        if (reward) reward();
    };
    admobRewarded->ShowRewardedVideo(std::move(onEarned), std::move(videonotavaliable), placement);
}

void AdsManager::StartPacingDelay() {
    if (instance) instance->isdelayOn = true;
    if (TimerAds::instance) TimerAds::instance->ReStartTime();
}

void AdsManager::timecalculate() {
    if (!TimerAds::instance) return;
    TimerAds::instance->CalCulateTime();
    if (TimerAds::instance->elapsedTime >= TimerInter) isdelayOn = false;
}

void AdsManager::_ShowInterstitialAd(const std::string& analyticsPlacement) {
    if (BannerAndInterstitialAdsRemoved()) return;
    timecalculate();
    if (isdelayOn || !adsLoaded) return;
    interstitialBool = true;
    pendingInterstitial = StartRoutine(InterstitialAd(analyticsPlacement));
}

bool AdsManager::canShowInterAd() const {
    return admobInterstitial && admobInterstitial->interstitial && admobInterstitial->interstitial->CanShowAd();
}

bool AdsManager::CanShowAdMobInterstitialNow() {
    if (BannerAndInterstitialAdsRemoved() || !adsLoaded) return false;
    timecalculate();
    if (isdelayOn) return false;
    return canShowInterAd();
}

bool AdsManager::IsAnyAdReady() {
    if (BannerAndInterstitialAdsRemoved() || !showMainMenuInterRemote) return false;
    timecalculate();
    if (isdelayOn) return false;
    return canShowInterAd();
}

void AdsManager::ExecuteAfterAdOrImmediately(std::function<void()> onComplete, bool mainMenu) {
    if (!IsAnyAdReady()) {
        if (onComplete) onComplete();
        return;
    }
    auto connection = std::make_shared<Engine::Connection>();
    *connection = OnAdFinished.Add([this, connection, onComplete = std::move(onComplete)] {
        OnAdFinished.Remove(*connection);
        if (onComplete) onComplete();
    });
    if (mainMenu)
        _ShowIntestitialInMainMenu();
    else
        _ShowIntestitialInGamePlay();
}

void AdsManager::ExecuteAfterMainMenuAdOrImmediately(std::function<void()> onComplete) {
    ExecuteAfterAdOrImmediately(std::move(onComplete), true);
}

void AdsManager::ExecuteAfterGamePlayAdOrImmediately(std::function<void()> onComplete) {
    ExecuteAfterAdOrImmediately(std::move(onComplete), false);
}

void AdsManager::_ShowIntestitialInMainMenu() {
    Engine::Debug::Log(std::string("NativeInterFirstShowMainMenu> ") + (NativeInterFirstShowMainMenu ? "True" : "False"));
    if (canShowInterAd()) _ShowInterstitialAd("main_menu");
}

void AdsManager::_ShowIntestitialInGamePlay() {
    if (canShowInterAd()) _ShowInterstitialAd("gameplay");
}

void AdsManager::SetLoadingText(const std::string& text) {
    if (!adLoadingBG) return;
    if (auto* label = adLoadingBG->GetComponentInChildren<Engine::Text>(true)) label->SetText(text);
}

Engine::Routine AdsManager::InterstitialAd(std::string placement) {
    if (BannerAndInterstitialAdsRemoved()) co_return;
    if (admobInterstitial && admobInterstitial->interstitial && adLoadingBG) {
        adLoadingBG->SetActive(true);
        SetLoadingText(LoadingText);
    }
    co_await Engine::WaitForSeconds{1.0};
    SetLoadingText("");
    pendingInterstitial = {};
    if (!BannerAndInterstitialAdsRemoved() && admobInterstitial) admobInterstitial->ShowInterstitial(placement);
}

void AdsManager::ApplyBannerAndInterstitialRemoval() {
    if (!BannerAndInterstitialAdsRemoved()) return;
    const bool appOpenRunning = IsRoutineRunning(pendingAppOpen);
    const bool showPending = interstitialBool || IsRoutineRunning(pendingInterstitial) ||
                             IsRoutineRunning(pendingNativeInterstitial);
    for (auto handle : {pendingAppOpen, pendingInterstitial, pendingNativeInterstitial})
        if (handle) StopRoutine(handle);
    pendingAppOpen = pendingInterstitial = pendingNativeInterstitial = {};
    interstitialBool = false;
    if ((appOpenRunning || showPending) && adLoadingBG) adLoadingBG->SetActive(false);
    if (admobInterstitial) admobInterstitial->StopRequestsAndDestroy();
    if (showPending) OnAdFinished.Raise();
}

void AdsManager::AdsNotAvaliables() {
    if (AdNotAvailable) AdNotAvailable->SetActive(true);
}

void AdsManager::AdNotAvalilablePanel() { AdsNotAvaliables(); }

void AdsManager::_HideAdNotAvalilablePanel() {
    Engine::Debug::Log("_HideAdNotAvalilablePanel");
    if (AdNotAvailable) AdNotAvailable->SetActive(false);
}

void AdsManager::_DestroyBannerAd() { (void)BannerAndInterstitialAdsRemoved(); }

Engine::Routine AdsManager::ShowAdLoadingPanel() {
    if (adLoadingBG) adLoadingBG->SetActive(true);
    SetLoadingText(LoadingText);
    co_await Engine::WaitForSecondsRealtime{1.0};
    SetLoadingText("Please Wait...");
}

Engine::Routine AdsManager::_HideAdLoadingPanel() {
    co_await Engine::WaitForSeconds{0.5};
    Engine::Debug::Log("_HideAdLoadingPanel_opened.");
    if (adLoadingBG) adLoadingBG->SetActive(false);
}

void AdsManager::SetBool(const std::string& key, bool value) {
    Engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
    Engine::PlayerPrefs::Save();
}

bool AdsManager::GetBool(const std::string& key, bool defaultValue) {
    if (!Engine::PlayerPrefs::HasKey(key)) return defaultValue;
    return Engine::PlayerPrefs::GetInt(key, 0) == 1;
}
