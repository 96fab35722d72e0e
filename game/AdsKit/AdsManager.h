#pragma once
#include <functional>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "game/AdsKit/ANRHandler.h"
#include "platform/AdsNetwork.h"

class AdmobBanner;
class AdmobInterstitial;
class AdmobMrecBanner;
class AdmobRewarded;
class AppOpenAdManager;
class NativeAdController;
class NativeInterstitialController;
class NativeMrecController;

// The single entry point for ads: starts the network, routes every format to its adapter, keeps
// the pacing delay between full-screen ads, and gates everything but rewarded ads behind the
// ad-removal preference "removeads".
class AdsManager : public Engine::Component {
public:
    enum class AdsType { TestAds = 0, LiveAds = 1 };
    enum class BannerPosition { Top = 0, Bottom = 1 };
    enum class MrecAdPosition { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

    static constexpr const char* RemoveAdsKey = "removeads";
    static constexpr const char* LoadingText = "Ad is loading. Please Wait...";

    static AdsManager* instance;

    Engine::RoutineHandle pendingInterstitial, pendingNativeInterstitial, pendingAppOpen;
    bool interstitialBool = false;
    bool ScreenChangeBool = false;
    AdsManager_Dravik::ANRHandler handler;
    bool adsLoaded = false;
    bool isdelayOn = false;
    bool isPaused = false;
    AdsType adsType = AdsType::TestAds;
    BannerPosition bannerPosition = BannerPosition::Bottom;

    Engine::Ref<AdmobInterstitial> admobInterstitial;
    Engine::Ref<AdmobBanner> admobBanner;
    Engine::Ref<NativeAdController> nativeAdController;
    Engine::Ref<NativeMrecController> nativeMrecController;
    Engine::Ref<NativeInterstitialController> nativeInterstitialController;
    Engine::Ref<AdmobMrecBanner> admobBannerMrec;
    Engine::Ref<AdmobRewarded> admobRewarded;
    Engine::Ref<AppOpenAdManager> AdmobAPOpen;

    std::string APPID, APPOpenID, BannerID, InterstitialID, MrecBannerID, NativeBannerID, NativeInterstitialID,
        NativeMrecID, RewardedID;

    Engine::Ref<Engine::GameObject> adLoadingBG;
    Engine::Ref<Engine::GameObject> AdNotAvailable;

    int TimerInter = 30;
    int interstitialADFrequnecyCappingValue = 30;
    int nativeRefreshTime = 30;
    int timerInterFreeRoam = 0;
    int nativeOnFailedRefreshTime = 10;
    int nativeMrecOnFailedRefreshTime = 10;
    int nativeInterOnFailedRefreshTime = 10;
    bool WantTOShowNativeAds = false;
    bool WantTOShowMRECNativeAds = false;
    bool WantTOShowInterNativeAds = false;
    bool showAdaptiveBanner = false;
    // Asked for on the command line: remote config leaves showAdaptiveBanner as it is.
    bool showAdaptiveBannerPinned = false;
    bool WantTOShowInterNativeAdsMenu = false;
    bool WantTOShowInterNativeAdsGameplay = false;
    bool NativeInterFirstShowMainMenu = false;
    bool NativeInterFirstShowGamePlay = false;
    bool showMainMenuInterRemote = true;
    bool showAtTop = true;

    Engine::Event<> OnAdFinished;
    // A requested interstitial that never came on screen (none loaded, or ads removed meanwhile).
    Engine::Event<> OnInterstitialNotShown;

    BannerPosition positionPreference = BannerPosition::Bottom;
    MrecAdPosition positionMREC = MrecAdPosition::BottomRight;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static bool BannerAndInterstitialAdsRemoved();
    bool CanShowRewardedAdNow() const;
    void _ShowRewardedAd(std::function<void()> reward, std::function<void()> videonotavaliable,
                         const std::string& placement, const std::string& rewardType, double rewardAmount);
    void _ShowInterstitialAd(const std::string& analyticsPlacement);
    bool CanShowAdMobInterstitialNow();
    bool canShowInterAd() const;
    bool IsAnyAdReady();
    void ExecuteAfterMainMenuAdOrImmediately(std::function<void()> onComplete);
    void ExecuteAfterGamePlayAdOrImmediately(std::function<void()> onComplete);
    void _ShowIntestitialInMainMenu();
    void _ShowIntestitialInGamePlay();
    void ApplyBannerAndInterstitialRemoval();
    void _ShowNativeInterstitial();
    void _ShowAppOpenAd();
    void NotifyAdFinished() { OnAdFinished.Raise(); }
    void _LoadBannerAd();
    void _ShowBannerAd();
    void _HideBannerAd();
    void _LoadNativeAd();
    void _ShowNativeBannerAd();
    void _HideNativeBannerAd();
    void _LoadMrecBannerAd();
    void _ShowMrecBanner();
    void _DestroyMrecBannerAd();
    void _AdInspector();
    void DestroyAppOpenAd();
    // The network's app-state notice (on the main thread): the app-open ad on the way back.
    void OnAppStateChanged(Platform::AppState state);
    void AdsNotAvaliables();
    void AdNotAvalilablePanel();
    void _HideAdNotAvalilablePanel();
    void _DestroyBannerAd();

    // The two loading-overlay routines nothing in the game starts.
    Engine::Routine ShowAdLoadingPanel();
    Engine::Routine _HideAdLoadingPanel();

    // A full-screen ad (interstitial, rewarded, app-open or native interstitial) is on screen.
    bool IsFullScreenAdOnScreen() const;
    // One is on screen, or a show routine is in its loading second.
    bool IsFullScreenAdUpOrStarting() const;

    // Every end of a full-screen presentation starts the shared pacing delay.
    static void StartPacingDelay();
    // The pacing test: clears the delay once TimerInter seconds have passed since it started.
    void timecalculate();

    static void SetBool(const std::string& key, bool value);
    static bool GetBool(const std::string& key, bool defaultValue);

private:
    Engine::Routine InterstitialAd(std::string placement);
    Engine::Routine NativeInterShow();
    Engine::Routine ShowAppOpen();
    bool NativeInterstitialReady(bool wanted) const;
    void InterstitialNotShown();
    void ExecuteAfterAdOrImmediately(std::function<void()> onComplete, bool mainMenu);
    void SetLoadingText(const std::string& text);
    void ShowLoadingOverlay();
    void OnInitializationComplete();

    int dispatchHook_ = 0;
};
