/*
 * Stands between the game and the ad adapters: it decides whether an ad may appear now and passes
 * the call on. Start initialises the network, and OnInitializationComplete sets adsLoaded and
 * begins the first loads. Interstitial shows pass the remove-ads preference, the pacing delay and
 * a check for another full-screen ad, then run as routines that wait one second and check again. A
 * frame hook runs the network's posted answers on the main thread, and OnAdFinished or
 * OnInterstitialNotShown lets waiting callers go on.
 */
#include "game/AdsKit/AdsManager.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Text/TrimText.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Text.h"
#include "engine/Render/Screen.h"
#include "game/AdsKit/AdmobBanner.h"
#include "game/AdsKit/AdmobInterstitial.h"
#include "game/AdsKit/AdmobMrecBanner.h"
#include "game/AdsKit/AdmobRewarded.h"
#include "game/AdsKit/AppOpenAdManager.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/AdsKit/NativeAdController.h"
#include "game/AdsKit/NativeInterstitialController.h"
#include "game/AdsKit/NativeMrecController.h"
#include "game/AdsKit/TimerAds.h"
#include "platform/MainThreadDispatcher.h"

AdsManager* AdsManager::instance = nullptr;

// Claims the singleton, collects the adapters from this object and its children, and gives each
// its unit id or test flag. The child lookups pass true to include inactive objects.
void AdsManager::Awake() {
    if (instance && instance != this) {
        Engine::Debug::LogWarning("A second AdsManager was created; it destroys itself.");
        Engine::Object::Destroy(this);
        return;
    }
    instance = this;
    admobInterstitial = GetComponent<AdmobInterstitial>();
    admobBanner = GetComponent<AdmobBanner>();
    admobBannerMrec = GetComponent<AdmobMrecBanner>();
    admobRewarded = GetComponent<AdmobRewarded>();
    AdmobAPOpen = GetComponent<AppOpenAdManager>();
    nativeAdController = GetComponentInChildren<NativeAdController>(true);
    nativeMrecController = GetComponentInChildren<NativeMrecController>(true);
    nativeInterstitialController = GetComponentInChildren<NativeInterstitialController>(true);
    const bool live = adsType == AdsType::LiveAds;
    // Both branches are cast to void because a conditional expression needs one type. With live
    // ads the id is trimmed, so a pasted trailing space does not become part of it; otherwise only
    // TestAds is set and the id stays as it was.
    if (auto* a = admobInterstitial.get()) live ? void(a->interstitialId = Engine::TrimWhitespace(InterstitialID)) : void(a->TestAds = true);
    if (auto* a = admobBanner.get()) live ? void(a->_bannerId = Engine::TrimWhitespace(BannerID)) : void(a->TestAds = true);
    if (auto* a = AdmobAPOpen.get()) live ? void(a->APP_OpenUnitID = Engine::TrimWhitespace(APPOpenID)) : void(a->TestAds = true);
    if (auto* a = admobBannerMrec.get()) live ? void(a->_MrecBannerId = Engine::TrimWhitespace(MrecBannerID)) : void(a->TestAds = true);
    if (auto* a = admobRewarded.get()) live ? void(a->rewardedId = Engine::TrimWhitespace(RewardedID)) : void(a->TestAds = true);
    if (auto* a = nativeAdController.get()) live ? void(a->native_id = Engine::TrimWhitespace(NativeBannerID)) : void(a->TestAds = true);
    if (auto* a = nativeMrecController.get()) live ? void(a->native_id_mrec = Engine::TrimWhitespace(NativeMrecID)) : void(a->TestAds = true);
    if (auto* a = nativeInterstitialController.get())
        live ? void(a->native_id_interstitial = Engine::TrimWhitespace(NativeInterstitialID)) : void(a->TestAds = true);
    // The network's answers are re-posted to the main thread and run here, once per frame.
    dispatchHook_ = Engine::Application::AddFrameHook(Engine::FramePhase::Input,
                                                      [] { Platform::MainThreadDispatcher::RunPending(); });
}

void AdsManager::OnDestroy() {
    // A duplicate that destroys itself must not clear the live instance or its app-state handler.
    if (instance != this) return;
    instance = nullptr;
    DestroyAppOpenAd();
    if (dispatchHook_) Engine::Application::RemoveFrameHook(dispatchHook_);
    dispatchHook_ = 0;
}

void AdsManager::Start() {
    if (instance != this) return;
    auto network = Platform::AdsNetwork::Current();
    if (!network) {
        Engine::Debug::LogError("Mobile ads initialisation failed: no ads network is set.");
        handler.AnalyseANRThreads();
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
            // The adapter map is only read for logging inside the callback; the state change goes
            // to the main thread, through a Ref in case this object is gone by then.
            Platform::MainThreadDispatcher::Post([self] {
                if (auto* ads = self.get()) ads->OnInitializationComplete();
            });
        });
    } catch (const std::exception& e) {
        adsLoaded = false;
        Engine::Debug::LogError(std::string("Mobile ads initialisation failed: ") + e.what());
    }
    handler.AnalyseANRThreads();
}

// adsLoaded means that the network has answered, not that an ad is available. The app-state
// handler is set even when ads are removed, but the loads below are then skipped. The rewarded ad
// is not requested here because AdmobRewarded does so in its own Start.
void AdsManager::OnInitializationComplete() {
    adsLoaded = true;
    if (auto network = Platform::AdsNetwork::Current()) {
        Engine::Ref<AdsManager> self(this);
        network->SetAppStateHandler([self](Platform::AppState state) {
            Platform::MainThreadDispatcher::Post([self, state] {
                if (auto* ads = self.get()) ads->OnAppStateChanged(state);
            });
        });
    }
    if (BannerAndInterstitialAdsRemoved()) return;
    if (AdmobAPOpen) AdmobAPOpen->LoadAd();
    _LoadMrecBannerAd();
    if (nativeInterstitialController) nativeInterstitialController->PreloadNativeInterstitialAd();
    if (nativeMrecController) nativeMrecController->PreloadNativeMRECAd();
    if (admobInterstitial) admobInterstitial->RequestInterstitial();
}

void AdsManager::OnAppStateChanged(Platform::AppState state) {
    // Coming back to the app is when an app-open ad belongs on screen; going away is not.
    if (state != Platform::AppState::Foreground || BannerAndInterstitialAdsRemoved()) return;
    // isShowingAd is read here as the condition for showing; whether the app-open ad is up comes
    // from onScreen().
    if (!AdmobAPOpen || !AdmobAPOpen->isShowingAd) return;
    // The app went away with another full-screen ad up; that ad is still what the player sees.
    if (IsFullScreenAdUpOrStarting()) {
        Engine::Debug::Log("App open ad not shown: another full-screen ad is on screen.");
        return;
    }
    AdmobAPOpen->ShowAppOpenAd();
}

bool AdsManager::IsFullScreenAdOnScreen() const {
    const auto* native = nativeInterstitialController.get();
    return (admobInterstitial && admobInterstitial->onScreen()) || (admobRewarded && admobRewarded->onScreen()) ||
           (AdmobAPOpen && AdmobAPOpen->onScreen()) || (native && native->isShowingAd);
}

// Also counts the loading second, when a routine is running but no ad is up yet. Without it, two
// shows asked for within that second would both start.
bool AdsManager::IsFullScreenAdUpOrStarting() const {
    return IsFullScreenAdOnScreen() || IsRoutineRunning(pendingInterstitial) || IsRoutineRunning(pendingAppOpen) ||
           IsRoutineRunning(pendingNativeInterstitial);
}

// Replaces the app-state handler with an empty one, so a return to the foreground no longer
// reaches this object; the loaded ad itself is not touched.
void AdsManager::DestroyAppOpenAd() {
    if (auto network = Platform::AdsNetwork::Current()) network->SetAppStateHandler({});
}

// Read from the preferences on each call, so a change counts at the next check. A missing key
// reads as 0, which keeps ads on; another number removes them.
bool AdsManager::BannerAndInterstitialAdsRemoved() { return Engine::PlayerPrefs::GetInt(RemoveAdsKey, 0) != 0; }

bool AdsManager::CanShowRewardedAdNow() const { return adsLoaded && admobRewarded && admobRewarded->adisLoaded; }

// The offer is logged even if no ad follows. Before adsLoaded neither callback runs; afterwards a
// missing adapter or an unavailable ad runs videonotavaliable.
void AdsManager::_ShowRewardedAd(std::function<void()> reward, std::function<void()> videonotavaliable,
                                 const std::string& placement, const std::string& rewardType, double rewardAmount) {
    GameAnalytics::AdOffered(placement);
    if (!adsLoaded) return;
    if (!admobRewarded) {
        Engine::Debug::LogWarning("Rewarded ad requested, but the rewarded adapter is missing. No reward was granted.");
        if (videonotavaliable) videonotavaliable();
        return;
    }
    // Runs when the reward is reported, after this call's references may be gone, so the values
    // are captured by copy. A negative amount such as -5 is logged as 0.
    auto onEarned = [reward = std::move(reward), placement, rewardType, rewardAmount] {
        GameAnalytics::AdCompleted(placement);
        GameAnalytics::AdRewarded(placement, rewardType, std::max(0.0, rewardAmount));
        if (reward) reward();
    };
    admobRewarded->ShowRewardedVideo(std::move(onEarned), std::move(videonotavaliable), placement);
}

// Static, so an adapter can start the delay when a presentation ends without holding an
// AdsManager; a missing instance or timer is skipped.
void AdsManager::StartPacingDelay() {
    if (instance) instance->isdelayOn = true;
    if (TimerAds::instance) TimerAds::instance->ReStartTime();
}

// The delay does not end by itself: the checks call this first to refresh isdelayOn. If TimerInter
// were 30, an elapsed time of 29 would keep the delay on and 30 would clear it. Without a TimerAds
// the flag stays as it was.
void AdsManager::timecalculate() {
    if (!TimerAds::instance) return;
    TimerAds::instance->CalCulateTime();
    if (TimerAds::instance->elapsedTime >= TimerInter) isdelayOn = false;
}

void AdsManager::_ShowInterstitialAd(const std::string& analyticsPlacement) {
    if (BannerAndInterstitialAdsRemoved()) return;
    // Has to come before the test of isdelayOn, or a delay that has already run out would still
    // block the show.
    timecalculate();
    if (isdelayOn || !adsLoaded || IsFullScreenAdUpOrStarting()) return;
    interstitialBool = true;
    pendingInterstitial = StartRoutine(InterstitialAd(analyticsPlacement));
}

// Asks only about the stored ad; pacing, adsLoaded and the remove-ads preference are left to the
// caller.
bool AdsManager::canShowInterAd() const {
    return admobInterstitial && admobInterstitial->interstitial && admobInterstitial->interstitial->CanShowAd();
}

bool AdsManager::CanShowAdMobInterstitialNow() {
    if (BannerAndInterstitialAdsRemoved() || !adsLoaded) return false;
    timecalculate();
    if (isdelayOn) return false;
    return canShowInterAd();
}

// Decides for both the menu and the gameplay path, so showMainMenuInterRemote set to false holds
// back either. A native ad that is already showing does not count as ready.
bool AdsManager::IsAnyAdReady() {
    if (BannerAndInterstitialAdsRemoved() || !showMainMenuInterRemote) return false;
    timecalculate();
    if (isdelayOn) return false;
    if (canShowInterAd()) return true;
    auto* native = nativeInterstitialController.get();
    return native && native->_boolNativeInterstitialLoaded && !native->isShowingAd;
}

bool AdsManager::NativeInterstitialReady(bool wanted) const {
    auto* native = nativeInterstitialController.get();
    return wanted && native && native->_boolNativeInterstitialLoaded;
}

void AdsManager::ExecuteAfterAdOrImmediately(std::function<void()> onComplete, bool mainMenu) {
    if (!IsAnyAdReady()) {
        if (onComplete) onComplete();
        return;
    }
    // Once, on the ad's end or on hearing that it never came on screen.
    auto finished = std::make_shared<Engine::Connection>();
    auto notShown = std::make_shared<Engine::Connection>();
    // Each event gets its own copy of this closure; whichever runs first removes both, so the
    // other cannot call onComplete again. The connection slots are shared because they are filled
    // only when Add returns, after the closure was made.
    auto done = [this, finished, notShown, onComplete = std::move(onComplete)] {
        OnAdFinished.Remove(*finished);
        OnInterstitialNotShown.Remove(*notShown);
        if (onComplete) onComplete();
    };
    *finished = OnAdFinished.Add(done);
    *notShown = OnInterstitialNotShown.Add(done);
    // Both listeners are attached by now, so an event raised during the show call is not missed.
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

// Picks one source in the configured order and falls back to the other. With
// NativeInterFirstShowMainMenu off, no showable AdMob ad and a wanted native ad loaded, the native
// one is chosen; with neither, nothing is shown.
void AdsManager::_ShowIntestitialInMainMenu() {
    Engine::Debug::Log(std::string("NativeInterFirstShowMainMenu> ") + (NativeInterFirstShowMainMenu ? "True" : "False"));
    const bool native = NativeInterstitialReady(WantTOShowInterNativeAdsMenu);
    if (NativeInterFirstShowMainMenu) {
        if (native) _ShowNativeInterstitial();
        else if (canShowInterAd()) _ShowInterstitialAd("main_menu");
    } else {
        if (canShowInterAd()) _ShowInterstitialAd("main_menu");
        else if (native) _ShowNativeInterstitial();
    }
}

// Makes the same choice as the main menu, with the gameplay flags and placement name.
void AdsManager::_ShowIntestitialInGamePlay() {
    const bool native = NativeInterstitialReady(WantTOShowInterNativeAdsGameplay);
    if (NativeInterFirstShowGamePlay) {
        if (native) _ShowNativeInterstitial();
        else if (canShowInterAd()) _ShowInterstitialAd("gameplay");
    } else {
        if (canShowInterAd()) _ShowInterstitialAd("gameplay");
        else if (native) _ShowNativeInterstitial();
    }
}

// Leaves it to the caller to check that the native ad is loaded.
void AdsManager::_ShowNativeInterstitial() {
    if (BannerAndInterstitialAdsRemoved()) return;
    timecalculate();
    if (isdelayOn || !adsLoaded || IsFullScreenAdUpOrStarting()) return;
    pendingNativeInterstitial = StartRoutine(NativeInterShow());
}

// The pacing delay does not hold this ad back; its own readiness and another full-screen ad do.
void AdsManager::_ShowAppOpenAd() {
    if (BannerAndInterstitialAdsRemoved() || !adsLoaded || !AdmobAPOpen || !AdmobAPOpen->isShowingAd) return;
    if (IsFullScreenAdUpOrStarting()) return;
    pendingAppOpen = StartRoutine(ShowAppOpen());
}

void AdsManager::ShowLoadingOverlay() {
    // The ad is on its way and covers the game from here: a press under way reaches nothing below.
    Engine::EventSystem::CancelAllPointers();
    if (adLoadingBG) adLoadingBG->SetActive(true);
}

void AdsManager::SetLoadingText(const std::string& text) {
    if (!adLoadingBG) return;
    if (auto* label = adLoadingBG->GetComponentInChildren<Engine::Text>(true)) label->SetText(text);
}

// Waits one second behind the overlay and then repeats the checks, since ads may be removed or
// another ad may come up in that time.
Engine::Routine AdsManager::NativeInterShow() {
    if (BannerAndInterstitialAdsRemoved()) co_return;
    ShowLoadingOverlay();
    SetLoadingText(LoadingText);
    co_await Engine::WaitForSeconds{1.0};
    SetLoadingText("");
    // Cleared before the ad is shown, so the finished wait no longer counts as a starting ad.
    pendingNativeInterstitial = {};
    if (!BannerAndInterstitialAdsRemoved() && nativeInterstitialController && !IsFullScreenAdOnScreen())
        nativeInterstitialController->ShowAdInstantly();
}

Engine::Routine AdsManager::ShowAppOpen() {
    if (BannerAndInterstitialAdsRemoved()) co_return;
    ShowLoadingOverlay();
    SetLoadingText(LoadingText);
    co_await Engine::WaitForSeconds{1.0};
    SetLoadingText("");
    pendingAppOpen = {};
    if (!BannerAndInterstitialAdsRemoved() && AdmobAPOpen && !IsFullScreenAdOnScreen()) AdmobAPOpen->ShowAppOpenAd();
}

// Takes the placement by value: the routine resumes after its caller has moved on, when a
// reference could dangle.
Engine::Routine AdsManager::InterstitialAd(std::string placement) {
    if (BannerAndInterstitialAdsRemoved()) {
        InterstitialNotShown();
        co_return;
    }
    if (admobInterstitial && admobInterstitial->interstitial && adLoadingBG) {
        ShowLoadingOverlay();
        SetLoadingText(LoadingText);
    }
    co_await Engine::WaitForSeconds{1.0};
    SetLoadingText("");
    // Cleared before the not-shown event, so a listener that asks for another show is not refused
    // because this one still counts as starting.
    pendingInterstitial = {};
    const bool removed = BannerAndInterstitialAdsRemoved();
    // An ad that came up during the loading second (a rewarded one the player asked for) keeps
    // the screen; this one is not shown.
    const bool blocked = IsFullScreenAdOnScreen();
    // Worked out before ShowInterstitial, because handing the ad over can change what CanShowAd
    // answers.
    const bool showable = !removed && !blocked && canShowInterAd();
    if (!removed && !blocked && admobInterstitial)
        admobInterstitial->ShowInterstitial(placement);  // with none loaded, it loads one
    // Whoever asked hears that nothing came, instead of waiting for an end that never comes.
    if (!showable) InterstitialNotShown();
}

void AdsManager::InterstitialNotShown() {
    interstitialBool = false;
    OnInterstitialNotShown.Raise();
}

// Tears down the banner, interstitial, native and app-open ads. The preference must be stored
// first, or this returns at once. The rewarded adapter is left alone.
void AdsManager::ApplyBannerAndInterstitialRemoval() {
    if (!BannerAndInterstitialAdsRemoved()) return;
    // Both values are read before the routines are stopped, as nothing tells afterwards what was
    // under way.
    const bool appOpenRunning = IsRoutineRunning(pendingAppOpen);
    const bool showPending = interstitialBool || IsRoutineRunning(pendingInterstitial) ||
                             IsRoutineRunning(pendingNativeInterstitial);
    for (auto handle : {pendingAppOpen, pendingInterstitial, pendingNativeInterstitial})
        if (handle) StopRoutine(handle);
    pendingAppOpen = pendingInterstitial = pendingNativeInterstitial = {};
    interstitialBool = false;
    if ((appOpenRunning || showPending) && adLoadingBG) adLoadingBG->SetActive(false);
    if (auto* banner = admobBanner.get()) {
        // Timers are cancelled before the teardown, here and for the native and medium-rectangle
        // adapters below, so no waiting load follows it.
        banner->CancelInvoke();
        banner->DestroyAd();
    }
    if (auto* mrec = admobBannerMrec.get()) {
        mrec->CancelInvoke();
        mrec->DestroyAd();
    }
    if (auto* native = nativeAdController.get()) {
        native->CancelInvoke();
        native->HideNativeAd();
    }
    if (auto* native = nativeMrecController.get()) {
        native->CancelInvoke();
        native->HideMrecAd();
    }
    if (auto* native = nativeInterstitialController.get()) {
        native->CancelInvoke();
        native->HideAd();
    }
    if (admobInterstitial) admobInterstitial->StopRequestsAndDestroy();
    if (AdmobAPOpen) AdmobAPOpen->StopRequestsAndDestroy();
    // Callers waiting for an interstitial would otherwise wait for the end of a show that was just
    // stopped. It comes last, so listeners run after the teardown; an app-open wait alone does not
    // raise it.
    if (showPending) OnAdFinished.Raise();
}

void AdsManager::_LoadBannerAd() {
    if (!BannerAndInterstitialAdsRemoved() && adsLoaded && admobBanner) admobBanner->LoadBanner();
}

void AdsManager::_ShowBannerAd() {
    if (!BannerAndInterstitialAdsRemoved() && adsLoaded && admobBanner) admobBanner->ShowAd();
}

void AdsManager::_HideBannerAd() {
    if (!BannerAndInterstitialAdsRemoved() && adsLoaded && admobBanner) admobBanner->HideAd();
}

void AdsManager::_LoadNativeAd() {
    if (BannerAndInterstitialAdsRemoved()) return;
    Engine::Debug::Log(std::string("WantTOShowNativeAds_") + (WantTOShowNativeAds ? "True" : "False"));
    if (!WantTOShowNativeAds || !nativeAdController) return;
    const float screenHeight = static_cast<float>(Engine::Screen::height());
    const float dpi = Engine::Screen::dpi();
    const Engine::Rect safe = Engine::Screen::safeArea();
    // Turns 22 density-independent units into pixels: 480 dpi gives 66, and 420 dpi gives 57 after
    // truncation. A dpi of 0 would give no height at all, so 22 pixels are used instead.
    const int height = dpi == 0 ? 22 : static_cast<int>(22 * dpi / 160);
    const bool top = positionPreference == BannerPosition::Top;
    // The safe area is measured from the bottom and y from the top. On a screen 2400 high with
    // safe.y 60 and safe.height 2240, a top banner starts at 100 and a bottom banner of height 66
    // starts at 2274.
    const float y = top ? screenHeight - (safe.y + safe.height) : screenHeight - safe.y - height;
    nativeAdController->RequestAndShowNativeAd(0, static_cast<int>(y), Engine::Screen::width(), height, top);
}

void AdsManager::_ShowNativeBannerAd() {
    if (!BannerAndInterstitialAdsRemoved() && adsLoaded && nativeAdController) nativeAdController->ToggleAdVisibility(true);
}

void AdsManager::_HideNativeBannerAd() {
    if (!BannerAndInterstitialAdsRemoved() && adsLoaded && nativeAdController) nativeAdController->ToggleAdVisibility(false);
}

void AdsManager::_LoadMrecBannerAd() {
    if (!BannerAndInterstitialAdsRemoved() && adsLoaded && admobBannerMrec) admobBannerMrec->LoadMrecBanner();
}

void AdsManager::_ShowMrecBanner() {
    if (BannerAndInterstitialAdsRemoved()) return;
    Engine::Debug::Log("_ShowMrecBanner");
    if (!adsLoaded) return;
    // A loaded native ad takes precedence; the banner view is used only without one.
    if (nativeMrecController && nativeMrecController->_boolNativeadMRECLoaded) {
        nativeMrecController->ShowAdInstantly(positionMREC);
        return;
    }
    Engine::Debug::Log("adsLoaded _ShowMrecBanner");
    if (auto* mrec = admobBannerMrec.get()) {
        // Has to be set first, since ShowMrecBannerAd hides the view while this is false.
        mrec->canShowMrecBanner = true;
        mrec->ShowMrecBannerAd();
    }
}

// Hides rather than destroys, so a loaded banner view stays available for the next show. Both
// sources are handled because either may be the one showing.
void AdsManager::_DestroyMrecBannerAd() {
    if (BannerAndInterstitialAdsRemoved()) return;
    Engine::Debug::Log("_DestroyMrecBannerAd");
    if (!adsLoaded) return;
    if (nativeMrecController && nativeMrecController->isShowingAd) nativeMrecController->HideMrecAd();
    if (auto* mrec = admobBannerMrec.get()) {
        mrec->canShowMrecBanner = false;
        mrec->HideMrecBannerAd();
    }
}

void AdsManager::_AdInspector() {
    auto network = Platform::AdsNetwork::Current();
    if (!adsLoaded || !network) {
        Engine::Debug::LogWarning("OpenAdInspector skipped: Mobile Ads SDK is not initialized yet.");
        return;
    }
    network->OpenAdInspector([](const std::string& error) {
        Platform::MainThreadDispatcher::Post([error] {
            if (!error.empty())
                Engine::Debug::LogWarning("OpenAdInspector failed: " + error);
            else
                Engine::Debug::Log("OpenAdInspector opened.");
        });
    });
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

// Leaves the overlay on with the waiting text; _HideAdLoadingPanel is the counterpart that turns
// it off, half a second after it is started.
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

// Only a stored 1 reads as true, so a stored 2 gives false even with a default of true; the
// default counts only when the key is absent.
bool AdsManager::GetBool(const std::string& key, bool defaultValue) {
    if (!Engine::PlayerPrefs::HasKey(key)) return defaultValue;
    return Engine::PlayerPrefs::GetInt(key, 0) == 1;
}
