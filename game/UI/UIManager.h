/*
 * Holds the members through which one component runs the gameplay screens: references to scene
 * objects, the cached state behind each repaint, and the methods of the feature families. Button
 * presses and manager events enter through the public methods, change fields here, and show on
 * screen through the refresh methods, at once or on the next cycle. The families share this one
 * object, so a field such as the open overlay tab is read by several of them.
 * UIManager.Screens.inc is included inside the public part of the class, so its text has to
 * consist of member declarations.
 */
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Math/Rect.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Selectable.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "game/Data/CombatSimulationResult.h"
#include "game/Data/CurrencyType.h"
#include "game/Data/StageLevelData.h"
#include "game/Data/StatType.h"
#include "game/UI/CollectionScreens.h"
#include "game/Minigames/MinigameRunResult.h"
#include "game/UI/MineDefenceScreenState.h"
#include "game/UI/PlayMinigameScreenState.h"

// Pointers and Refs to these types are used here by name only, which keeps their headers out of
// the many files that include this one. A file that calls their members needs the real header.
class AdmobRewarded;
class AdsManager;

namespace Quillfen::UI {
class IUpdateGate;
}
namespace Quillfen::UI::DailyMissions {
class DailyLoginRewardPanelUI;
}
namespace Quillfen::Managers {
class CurrencyManager;
class GameManager;
class StatManager;
}  // namespace Quillfen::Managers
namespace Quillfen::Combat {
class AutoBattleManager;
}

namespace Quillfen::UI {

// The screen shell of the gameplay canvas: binds the authored objects (by reference, else by
// name), wires every button from one command table, follows the wallet and the battle, keeps the
// canvas in the safe area and repaints on a 0.25 s unscaled cycle. Its features live in family
// files (UIManager.<Family>.cpp); families not built yet are empty hooks.
class UIManager : public Engine::Component {
public:
    // Key of the panels_ and navButtons_ maps. Battle is also the start value of openOverlayTab_,
    // so the tab alone does not tell whether an overlay is open; hasOpenOverlay_ does.
    enum class GameplayTab : int32_t { Battle = 0, Guns = 1, Fish = 2, Pet = 3, Rebirth = 4, Skins = 5, Boosts = 6 };
    // The values 0 to 2 match the index range of the three rewardedBoostRows_. The boost methods
    // below take a StatType, not this enum.
    enum class RewardedBoostType : int32_t { Power = 0, Speed = 1, Money = 2 };

    // The three looks of one stage marker, as separate objects to be switched on and off.
    // RefreshStageLevelIndicators takes the current level to choose among them.
    struct StageLevelIndicatorBinding {
        Engine::Ref<Engine::GameObject> Default;
        Engine::Ref<Engine::GameObject> Progress;
        Engine::Ref<Engine::GameObject> Completed;
    };

    // One quick-upgrade row.
    struct StatCardBinding {
        Data::StatType StatType = Data::StatType::Power;
        std::string Label;
        Engine::Ref<Engine::Text> TitleText;
        Engine::Ref<Engine::Text> LevelText;
        Engine::Ref<Engine::Text> ValueText;
        Engine::Ref<Engine::Text> CostText;
        Engine::Ref<Engine::Button> UpgradeButton;
        Engine::Ref<Engine::Image> AffordabilityFill;
        Engine::Ref<Engine::GameObject> AvailableYellowVisual;
        Engine::Ref<Engine::GameObject> UnavailableGrayVisual;
        // The name fits the default factor of 3 only: rewardedBoostMultiplier can be set to
        // another value without this object changing.
        Engine::Ref<Engine::GameObject> ThreeXBoostVisual;
        // Tells a fresh row from one whose fill really stands at 0, which the zeros below cannot
        // do.
        bool FillInitialized = false;
        // Start, target and elapsed time describe one fill movement, and
        // upgradeFillAnimationSeconds gives its length. They are kept per row, so the rows can
        // move independently, each from the point where it was when its target changed.
        float FillAnimationStart = 0.f;
        float FillAnimationTarget = 0.f;
        float FillAnimationElapsed = 0.f;
        // The numbers the row's texts were last made from: balance events repaint the rows far
        // more often than a level, value or cost changes.
        bool TextsShown = false;
        int ShownLevel = 0;
        double ShownValue = 0, ShownCost = 0;
    };

    // Cores and rebirth have the same threshold, 3, but separate constants, so one can be moved
    // without the other.
    static constexpr int CoreUnlockCompletedStage = 3;
    static constexpr int DroneUnlockCompletedStage = 5;
    static constexpr int RebirthUnlockCompletedStage = 3;
    static constexpr float LockedMessageSeconds = 2.f;
    // The steps are ordered numbers. Start treats a step below TutorialComplete as unfinished, so
    // 0 to 3 defer the start-up rewards and 4 does not; a further step has to be numbered below
    // TutorialComplete, which must remain the largest.
    static constexpr int TutorialWaitForPowerUpgrade = 0;
    static constexpr int TutorialWaitForGunsButton = 1;
    static constexpr int TutorialWaitForGetGun = 2;
    static constexpr int TutorialWaitForGunSlotTwo = 3;
    static constexpr int TutorialComplete = 4;
    static constexpr float TutorialGunRevealSeconds = 3.f;
    static constexpr float TutorialGunRevealFlightSeconds = 0.6f;
    static constexpr float TutorialLockedCloseAlpha = 0.35f;
    static constexpr float FirstRunDailyRewardDelaySeconds = 3.f;
    // A lower bound, not an exact period: the repaint comes on the first frame at or past it, and
    // the timer then starts again from 0.
    static constexpr float RefreshIntervalSeconds = 0.25f;
    static constexpr float BannerFadeSeconds = 2.2f;

    static const Engine::Color ButtonColor;
    static const Engine::Color DisabledColor;
    static const Engine::Color SelectedColor;
    static const Engine::Color CardColor;
    static const Engine::Color TextColor;
    static const Engine::Color WarningTextColor;

    // One key per boosted stat. The stored expiry is found by this text alone, so a changed key
    // loses a boost that is still running on a player's device.
    static constexpr const char* PowerBoostExpiryKey = "Quillfen.RewardedBoost.PowerExpiryUtc";
    static constexpr const char* SpeedBoostExpiryKey = "Quillfen.RewardedBoost.SpeedExpiryUtc";
    static constexpr const char* MoneyBoostExpiryKey = "Quillfen.RewardedBoost.MoneyExpiryUtc";

    // Null before the first Awake and again after the registered shell is destroyed, so callers
    // have to test it. The pointer does not own the screen and should not be kept across a scene
    // change.
    static UIManager* Instance() { return instance_; }

    // ---- Serialized: "Scene Roots"
    Engine::Ref<Engine::RectTransform> safeAreaRoot;
    Engine::Ref<Engine::GameObject> battlePanel, gunsPanel, fishPanel, petPanel, rebirthPanel, skinsPanel, boostsPanel;
    // ---- "Top Bar"
    Engine::Ref<Engine::Text> moneyBalanceText, diamondBalanceText, orangeBalanceText;
    Engine::Ref<Engine::Button> missionButton, leaderboardButton;
    Engine::Ref<Engine::GameObject> leaderboardPanel, dailyMissionsPanel;
    // ---- "Bottom Nav"
    Engine::Ref<Engine::Button> battleNavButton;
    Engine::Ref<Engine::Button> gunsNavButton, fishNavButton, petNavButton, rebirthNavButton, skinsNavButton, boostsNavButton;
    Engine::Ref<Engine::Button> boostsCloseButton;
    // ---- Balance copies on the panels
    Engine::Ref<Engine::Text> skinsDiamondBalanceText, dailyMissionDiamondText;
    Engine::Ref<Engine::Text> gunDiamondBalanceText, coreDiamondBalanceText, droneDiamondBalanceText, droneEnergyBalanceText;
    // ---- "Battle"
    Engine::Ref<Engine::Text> stageLabel;
    std::vector<StageLevelIndicatorBinding> stageLevelIndicators;
    Engine::Ref<Engine::Image> timerFill;          // kill progress
    Engine::Ref<Engine::Image> mainBattleTimerFill;  // remaining time
    Engine::Ref<Engine::Text> timerText, passFailText;
    Engine::Ref<Engine::Image> passFailBackground;
    Engine::Ref<Engine::CanvasGroup> passFailGroup;
    Engine::Ref<Engine::Toggle> autoBattleToggle;
    Engine::Ref<Engine::Text> autoToggleLabel;
    // ---- "Battle Quick Upgrades"
    float upgradeFillAnimationSeconds = 0.35f;
    Engine::Ref<Engine::Text> battlePowerSummaryText, battlePowerLevelText, battlePowerValueText, battlePowerCostText;
    Engine::Ref<Engine::Button> battlePowerUpgradeButton;
    Engine::Ref<Engine::Text> battleSpeedSummaryText, battleSpeedLevelText, battleSpeedValueText, battleSpeedCostText;
    Engine::Ref<Engine::Button> battleSpeedUpgradeButton;
    Engine::Ref<Engine::Text> battleMoneySummaryText, battleMoneyLevelText, battleMoneyValueText, battleMoneyCostText;
    Engine::Ref<Engine::Button> battleMoneyUpgradeButton;
    // ---- Shared cores/drones panel (found by name when empty)
    Engine::Ref<Engine::GameObject> fishSection, petSection;
    Engine::Ref<Engine::Text> fishPetTitleText;
    // ---- Support contact, opened as a "mailto:" address.
    std::string supportContactAddress = "support@quillfen.example";
    // ---- Rewarded boosts: the factor of an active boost.
    float rewardedBoostMultiplier = 3.0f;

    UIManager();
    ~UIManager() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // ---- Shell
    void RefreshAll(bool rebuildGrids);
    // Awake passes true to lay out the canvas the first time. Update passes false on each frame,
    // where lastSafeArea_ holds the area last applied, so a change such as a rotated device can be
    // noticed.
    void ApplySafeArea(bool force);
    void BindCurrencyEvents();
    void UnbindCurrencyEvents();
    void BindBattleEvents();
    void BuildRuntimeBindings();
    void WireButtonListeners();
    // Awake runs this before the bindings and the button wiring, so that flatSprite_ exists by the
    // time those steps may need an image.
    void EnsureFlatSprite();

    // ---- Toolkit
    static Engine::GameObject* FindChildByName(Engine::GameObject* root, const std::string& name);
    static Engine::GameObject* FindDirectChildByPrefix(Engine::GameObject* root, const std::string& prefix);
    Engine::RectTransform* CreateRect(const std::string& name, Engine::Transform* parent);
    Engine::Image* AddImage(Engine::RectTransform* rect, float r, float g, float b, float a);
    Engine::Text* CreateText(const std::string& name, Engine::Transform* parent, const std::string& text, float fontSize,
                             bool bold, Engine::TextAlignment alignment);
    static void SetChildRect(Engine::RectTransform* rect, float minX, float minY, float maxX, float maxY);
    static void Stretch(Engine::RectTransform* rect, float left, float right, float top, float bottom);
    // The action is stored for later presses, so anything it captures has to live as long as the
    // button can be pressed.
    static void BindButton(Engine::Button* button, std::function<void()> action);
    static void SetButtonLabel(Engine::Button* button, const std::string& text);
    static Engine::ColorBlock CreateButtonColors();
    void AddOverlayCloseButton(Engine::GameObject* panel, const std::string& buttonName, bool createIfMissing);
    void ResizeGridContent(Engine::RectTransform* content, int itemCount);

    // ---- HUD
    void RefreshCurrencies();
    void OnCurrencyBalanceChanged(Data::CurrencyType type, double balance);
    // Works off the stale flags that a balance change leaves behind. Ten changes within one frame
    // raise the same flags ten times but cost one repaint of the rows. Update calls it near its
    // start, before the fill animations read the rows, and LateUpdate calls it again.
    void RepaintBalanceRows();
    void RefreshBattle();
    void RefreshStageLevelIndicators(int currentLevel);
    void RefreshMainBattleTimerFill();
    void UpdateBannerFade();
    void ShowBanner(const std::string& text, const Engine::Color& color);
    // The banner plays on the battle strip; while a screen covers it, it waits for the screen to close.
    void ShowBannerWhenBattleVisible(const std::string& text, const Engine::Color& color);
    void OnBattleCompleted(const Data::StageLevelData& level, const Data::CombatSimulationResult& result);
    void AddStatCard(Data::StatType stat, const std::string& label, Engine::Text* title, Engine::Text* level,
                     Engine::Text* value, Engine::Text* cost, Engine::Button* button);
    static Engine::Image* ResolveUpgradeAffordabilityFill(Engine::Button* button, Data::StatType stat);
    void RefreshUpgrades();
    double GetStatValue(Data::StatType stat);
    bool IsThreeXBoostActive(Data::StatType stat);
    // The row points into statCards_. Adding a card can move the vector's elements, so the pointer
    // must not be kept across AddStatCard.
    void SetUpgradeAffordabilityFillTarget(StatCardBinding* row, float target);
    void UpdateUpgradeAffordabilityFillAnimations();
    void TryUpgrade(Data::StatType stat);
    static std::string GetCurrencyLabel(Data::CurrencyType type);

    // ---- Tutorial step (its own family supplies the rest)
    int GetTutorialStep() const;
    void SetTutorialStep(int step);
    void ApplyFirstRunTutorialState();

    // ---- Navigation, locks, overlays and settings
    void OpenOverlay(GameplayTab tab);
    void CloseOverlay();
    void ToggleOverlay(GameplayTab tab);
    void ApplyPanelVisibility();
    void ForcePanelLayout(GameplayTab tab);
    void ApplyFishPetSectionVisibility();
    void OnGunsNavPressed();
    void OnCoreNavPressed();
    void OnDroneNavPressed();
    void OnRebirthNavPressed();
    bool IsStageCompleted(int stage) const;
    void ShowLockedMessage(Engine::GameObject* message);
    void RefreshNavigationUnlocks();
    void ResolveFishPetSplitReferences();
    void ResolveNavigationLocks();
    void ResolveSettingsPanelReferences();
    void RefreshSettingsToggleVisuals();
    void OpenSettingsPanel();
    void CloseSettingsPanel();
    void SetSettingsSoundEnabled(bool enabled);
    void SetSettingsMusicEnabled(bool enabled);
    void OpenContactUsEmail();
    static bool TryOpenAndroidContactEmail(const std::string& mailtoUrl, const char* packageName);
    void OnMissionButtonPressed();
    void ResolveMissionClaimIndicator();
    void RefreshMissionClaimIndicator();
    bool HasClaimableDailyMissionReward() const;
    bool HasClaimableMonthlyReward() const;
    void ResolveLeaderboardButton();
    void ResolveLeaderboardPanel();
    void ResolveGameplayAudioBlockingPanels();
    void AddGameplayAudioBlockingPanel(Engine::GameObject* panel);
    // Called once by Start, after the blocking panels are resolved, and then on each frame,
    // because a panel may be opened or closed by code that does not tell the screen.
    void UpdateGameplayPanelAudioState();
    // Test this before using openOverlayTab, as RefreshAll does, since the tab always holds some
    // value.
    bool hasOpenOverlay() const { return hasOpenOverlay_; }
    GameplayTab openOverlayTab() const { return openOverlayTab_; }
    // The battle calls this through its PanelPauseRequested event, so the answer has to reflect
    // the panels at that moment. The handler stays connected until OnDestroy or until another
    // battle is bound.
    bool ShouldPauseMainBattleForPanels();
    // The first-run tutorial, a minigame session, a result panel or a popup is open: the
    // gameplay interstitial neither warns nor starts until it closes.
    bool GameplayInterstitialHeldBack() const;
    // ---- Start-up reward sequence (UIManager.StartupRewards.cpp)
    void ShowAvailableDailyLoginReward();
    bool deferStartupRewardsForTutorial() const { return deferStartupRewardsForTutorial_; }
    bool startupRewardPanelsCancelled() const { return startupRewardPanelsCancelled_; }
    bool startupRewardsReleased() const { return startupRewardsReleased_; }
    void OpenGooglePlayHighestStageLeaderboard();

    // Bindings found by name.
    Engine::GameObject* settingsPanel() const { return settingsPanel_.get(); }
    Engine::Button* settingsOpenButton() const { return settingsOpenButton_.get(); }
    Engine::Button* settingsCloseButton() const { return settingsCloseButton_.get(); }
    Engine::Button* settingsSoundOnButton() const { return settingsSoundOnButton_.get(); }
    Engine::Button* settingsSoundOffButton() const { return settingsSoundOffButton_.get(); }
    Engine::Button* settingsMusicOnButton() const { return settingsMusicOnButton_.get(); }
    Engine::Button* settingsMusicOffButton() const { return settingsMusicOffButton_.get(); }
    Engine::Button* settingsContactUsButton() const { return settingsContactUsButton_.get(); }
    Engine::GameObject* missionClaimIndicator() const { return missionClaimIndicator_.get(); }
    Engine::GameObject* coreLockedMessage() const { return coreLockedMessage_.get(); }
    Engine::GameObject* droneLockedMessage() const { return droneLockedMessage_.get(); }
    Engine::GameObject* rebirthLockedMessage() const { return rebirthLockedMessage_.get(); }
    Engine::GameObject* coreNavLockedVisual() const { return coreNavLockedVisual_.get(); }
    Engine::GameObject* droneNavLockedVisual() const { return droneNavLockedVisual_.get(); }
    Engine::GameObject* rebirthNavLockedVisual() const { return rebirthNavLockedVisual_.get(); }
    const std::vector<Engine::Ref<Engine::GameObject>>& gameplayAudioBlockingPanels() const {
        return gameplayAudioBlockingPanels_;
    }
    bool gameplayPanelAudioSuppressed() const { return gameplayPanelAudioSuppressed_; }

    // ==== Rewarded boosts, gameplay interstitial and ad-free layout (UIManager.Boosts.cpp,
    // UIManager.Interstitial.cpp, UIManager.AdFreeLayout.cpp)
    struct AdRemovedUpgradePosition {
        Engine::Ref<Engine::RectTransform> Button;
        Engine::Ref<Engine::RectTransform> Marker;
        Engine::Vector2 OriginalAnchoredPosition{};
        bool Applied = false;
    };
    static constexpr const char* GameplayInterstitialOpenedOnceKey = "Quillfen.GameplayInterstitial.OpenedOnce";
    // The first target is the longest: 300 s for a player who has not opened the game before,
    // against 210 s on a later launch and between repeated ads. GameplayInterstitialOpenedOnceKey
    // is what tells the two launches apart.
    static constexpr float FirstGameplayInterstitialSeconds = 300.f;
    static constexpr float ReturningGameplayInterstitialSeconds = 210.f;
    static constexpr float RepeatingGameplayInterstitialSeconds = 210.f;
    static constexpr float GameplayInterstitialWarningSeconds = 2.f;
    // ---- "Rewarded Boost Timers"
    float rewardedBoostSecondsPerAd = 300.f;
    // With 300 s per ad, three ads in a row fill the 900 s. The limit is on the time left, not on
    // the number of ads, so after some of it has run down another ad can add time again.
    float rewardedBoostMaximumSeconds = 900.f;
    Engine::Ref<Engine::GameObject> gameplayInterstitialMessage;
    // The arena challenge's ad placeholder; its screen's binding sets it.
    Engine::Ref<Engine::GameObject> playMinigameAdsPlace;

    // max(1, rewardedBoostMultiplier) while that stat's boost has not expired, else 1.
    double GetRewardedBoostMultiplier(Data::StatType stat) const;
    // Registers the provider with the stat manager, moving it from a previously bound one.
    void BindStatManager(Managers::StatManager* stats);
    void UnbindStatManager();
    // The boost expiry of a stat in UTC seconds since the year 1 as stored; 0 when none is.
    static double GetBoostExpiryUtcSeconds(Data::StatType stat);
    // The value has to stay a double. Seconds since the year 1 are now above 60 billion, where
    // neighbouring float values lie 4096 s apart, more than the whole 900 s maximum; a double
    // still resolves microseconds there.
    static void SetBoostExpiryUtcSeconds(Data::StatType stat, double utcSeconds);
    static double UtcNowSeconds();
    static double GetUtcSeconds();
    void LoadRewardedBoostTimers();
    // Begins the path of one boost: the row is marked as pending, the ad's answer leads to
    // CompleteRewardedBoostAd, and a success extends the expiry of that stat.
    void RequestRewardedBoost(Data::StatType stat);
    void CompleteRewardedBoostAd(Data::StatType stat, bool success);
    void RefreshRewardedBoostTimers();
    double GetRewardedBoostRemainingSeconds(Data::StatType stat) const;
    // Pending is kept per stat, so waiting for one boost's ad leaves the state of the other two
    // alone.
    bool IsRewardedBoostAdPending(Data::StatType stat) const;
    void SetRewardedBoostAdPending(Data::StatType stat, bool pending);
    // The stored expiry, clamped to now plus the maximum (written back when it was further).
    double GetRewardedBoostExpiry(Data::StatType stat) const;
    void SetRewardedBoostExpiry(Data::StatType stat, double expiryUtc);
    static std::string GetRewardedBoostExpiryKey(Data::StatType stat);
    void InitializeGameplayInterstitialScheduler();
    void UpdateGameplayInterstitialScheduler();
    void BindGameplayInterstitialScheduler(AdsManager* ads);
    void UnbindGameplayInterstitialScheduler();
    void ShowScheduledGameplayInterstitial();
    void HideGameplayInterstitialWarning();
    // The two outcomes are reported apart because an ad that was not shown has not interrupted the
    // player, while a finished one has.
    void OnScheduledGameplayInterstitialFinished();
    void OnScheduledGameplayInterstitialNotShown();
    void ResolveBoostPanelReferences();
    void ResolveAdRemovedUpgradePositions();
    void AddAdRemovedUpgradePosition(Engine::Button* button, Engine::GameObject* searchRoot, const std::string& markerName);
    void RefreshAdRemovedUpgradePositions();
    void RefreshAdsPlaceVisibility();
    // The in-app update gate on this object, when one is there and enabled.
    IUpdateGate* UpdateGate() const;
    // Read access for tests.
    Engine::Button* rewardedBoostAdButton(Data::StatType stat) const;
    Engine::Image* rewardedBoostFill(Data::StatType stat) const;
    Engine::Text* rewardedBoostTimerText(Data::StatType stat) const;
    Engine::GameObject* rewardedBoostActiveVisual(Data::StatType stat) const;
    Engine::GameObject* rewardedBoostInactiveVisual(Data::StatType stat) const;
    float gameplayInterstitialElapsed() const { return gameplayInterstitialElapsed_; }
    float gameplayInterstitialTargetSeconds() const { return gameplayInterstitialTargetSeconds_; }
    bool gameplayInterstitialPending() const { return gameplayInterstitialPending_; }
    bool gameplayInterstitialWarningActive() const { return gameplayInterstitialWarningActive_; }
    const std::vector<AdRemovedUpgradePosition>& adRemovedUpgradePositions() const { return adRemovedUpgradePositions_; }

    // ---- Minigame screens: ship defence (UIManager.MineDefence.cpp) and the free arena
    // (UIManager.PlayMinigame.cpp)
    void OpenMineDefenceStartPanel();
    void CloseMineDefenceStartPanel();
    void StartMineDefenceChallenge();
    void ExitMineDefenceChallenge();
    void ReturnFromMineDefenceSuccess();
    void ReturnFromMineDefenceFailure();
    void OnMineDefenceRewardedButtonPressed();
    void OpenPlayMinigamePanel();
    void ClosePlayMinigamePanel();
    void StartPlayMinigameChallenge();
    void ExitPlayMinigameChallenge();
    void ReturnFromPlayMinigameResult();
    void OnPlayMinigameRewardedButtonPressed();
    // Returned as a const reference, so other code can follow the session but has to go through
    // the methods above to change it. The same holds for playMinigame.
    const MineDefenceScreenState& mineDefence() const { return mineDefence_; }
    const PlayMinigameScreenState& playMinigame() const { return playMinigame_; }

    // Read access for the families and tests.
    Managers::GameManager* gameManager() const;
    // These accessors return references to the live containers, not copies. An iterator or element
    // pointer taken from the vector is lost when the vector grows.
    const std::vector<StatCardBinding>& statCards() const { return statCards_; }
    const std::map<GameplayTab, Engine::Ref<Engine::GameObject>>& panels() const { return panels_; }
    const std::map<GameplayTab, Engine::Ref<Engine::Button>>& navButtons() const { return navButtons_; }
    const std::map<Data::CurrencyType, Engine::Ref<Engine::Text>>& currencyTexts() const { return currencyTexts_; }
    const std::vector<Engine::Ref<Engine::Button>>& overlayCloseButtons() const { return overlayCloseButtons_; }
    const std::shared_ptr<Engine::Sprite>& flatSprite() const { return flatSprite_; }
    float refreshTimer() const { return refreshTimer_; }
    float bannerFadeTimer() const { return bannerFadeTimer_; }
    bool bannerWaitingForBattle() const { return bannerWaiting_; }
    Engine::Rect lastSafeArea() const { return lastSafeArea_; }
    int refreshCount() const { return refreshCount_; }

#include "game/UI/UIManager.Screens.inc"

private:
    // Engine roots of name searches: the safe-area root, or this component's object.
    Engine::GameObject* SafeAreaSearchRoot() const;
    // Looked up through the game manager on each call and null while there is none, so callers
    // test the result and do not store it.
    Combat::AutoBattleManager* Battle() const;
    void BindManagers();

    // Hooks of the families that are not built yet.

    // Minigame screens.
    Engine::GameObject* MinigameCanvasRoot() const;
    bool MinigameEntryAllowed() const;
    void ResolvePlayMinigameEntry();
    void ResolveMineDefenceEntry();
    void AddMinigameAudioBlockingPanels();
    void WireMinigameButtons();
    void WirePlayMinigameButtons();
    void UpdateMinigameScreens();
    // The top currency bar with only its money balance: both arenas pay money and keep the upgrade
    // rows, so the player sees what they have.
    void ShowOnlyMoneyBalance(const std::function<void(Engine::GameObject*, bool)>& setActive);
    void HideSafeAreaChildrenExcept(const std::vector<Engine::GameObject*>& kept,
                                    const std::function<void(Engine::GameObject*)>& hide);
    void RefreshMineDefenceStartPreview(int stage);
    // rememberState is meant for the pass that first changes an object. Recording again after it
    // has been hidden would store the hidden state as the one to go back to, and the object would
    // stay off after the minigame.
    void SetMineDefenceObjectActive(Engine::GameObject* target, bool active, bool rememberState);
    void MaintainMineDefenceUiMode(bool rememberState);
    void RefreshMineDefenceHud();
    void StartMineDefenceInstructionAnimation();
    void UpdateMineDefenceInstructionAnimation();
    void StopMineDefenceInstructionAnimation();
    void OnMineDefenceRunCompleted(const Minigames::MinigameRunResultPtr& result);
    void OnMineDefenceShipDestructionFinished();
    void ShowMineDefenceFailurePanel();
    void OnMineDefenceRuntimeFailed();
    void SetMineDefenceRewardButtonsInteractable(bool interactable);
    void FinishMineDefenceRewardedAd();
    // The flag separates taking up the main battle as it stands from starting it afresh.
    void RestoreMainBattleAfterMineDefence(bool restartBattle);
    void RefreshPlayMinigameStageText();
    void ApplyPlayMinigameUiMode(bool rememberState);
    void SetPlayMinigameUiObjectActive(Engine::GameObject* target, bool active, bool rememberState);
    void ExitPlayMinigameUiMode();
    void MaintainPlayMinigameUiMode();
    void RefreshPlayMinigameTimerFill();
    void OnPlayMinigameRunCompleted(const Minigames::MinigameRunResultPtr& result);
    void OnPlayMinigameEnemyProgressChanged(int destroyed, int required);
    void CompletePlayMinigameRewardedAd(bool earnedReward);
    void RestoreMainBattleAfterPlay(bool restartBattle);
    // Held by value, so a minigame's screen state exists for as long as this component, also while
    // no minigame is running.
    MineDefenceScreenState mineDefence_;
    PlayMinigameScreenState playMinigame_;

    // An inline static has one definition for the whole program although this header is included
    // in many files. Awake sets it, and OnDestroy and the destructor clear it only if it still
    // points to the object being destroyed.
    static inline UIManager* instance_ = nullptr;

    // The text of an amount, formatted again only when the amount changes: the repaint asks
    // four times a second for balances that mostly stand still.
    struct AmountText {
        // The bit pattern of the double the text was made from. Comparing bits makes a NaN equal
        // to itself, which a comparison of doubles would not, so it is not formatted again on each
        // repaint.
        std::uint64_t bits = 0;
        // Zero has the bit pattern 0, the same as the default above. Without this flag a first
        // amount of 0 would look already formatted and show an empty text.
        bool formatted = false;
        std::string text;
        // Returns a reference to the text held here. It stays valid, but its content changes with
        // the next different amount, so copy it if both texts are needed.
        const std::string& Of(double value);
    };
    std::map<Data::CurrencyType, Engine::Ref<Engine::Text>> currencyTexts_;
    // Separate slots keep the balances from pushing each other out: through a single one, a money
    // and a diamond balance asked for in turn would both be formatted on each repaint.
    std::array<AmountText, 4> balanceTexts_;
    const std::string& BalanceText(Data::CurrencyType type, double balance);
    // The payout and its boosted form can be shown side by side, for example 100 and 300, so each
    // has its own cache and neither forces the other to be formatted again.
    AmountText rebirthPayoutText_, rebirthBoostedPayoutText_, skinPriceText_, otherAmountText_;
    std::map<GameplayTab, Engine::Ref<Engine::GameObject>> panels_;
    std::map<GameplayTab, Engine::Ref<Engine::Button>> navButtons_;
    std::vector<StatCardBinding> statCards_;
    std::vector<Engine::Ref<Engine::Button>> overlayCloseButtons_;
    std::shared_ptr<Engine::Sprite> flatSprite_;
    Engine::Ref<Managers::GameManager> gameManager_;
    // Kept apart from the game manager's current wallet, because a connection can be removed only
    // from the object it was made on. BindCurrencyEvents also compares against it to notice a
    // changed wallet.
    Engine::Ref<Managers::CurrencyManager> boundCurrencyManager_;
    Engine::Connection balanceConnection_;
    // The battle that the two connections below belong to. The three change together:
    // BindBattleEvents sets them and OnDestroy clears them.
    Engine::Ref<Combat::AutoBattleManager> boundBattle_;
    Engine::Connection battleCompletedConnection_;
    Engine::Connection panelPauseConnection_;
    float refreshTimer_ = 0.f;
    // Rows a balance change left stale; repainted once before the frame's UI updates read them.
    bool upgradeRowsStale_ = false;
    bool rebirthRowsStale_ = false;
    Engine::Rect lastSafeArea_{};
    bool hasOpenOverlay_ = false;
    GameplayTab openOverlayTab_ = GameplayTab::Battle;
    float bannerFadeTimer_ = 0.f;
    // This flag, the text and the colour form a single waiting place, so a second banner that
    // arrives while one waits has no room beside it.
    bool bannerWaiting_ = false;
    std::string waitingBannerText_;
    Engine::Color waitingBannerColor_{};
    // Counts only the passes of RefreshAll that got past its test for a game manager.
    int refreshCount_ = 0;
    // Set by Awake on a surplus shell. Start, Update, LateUpdate, OnDisable and OnDestroy return
    // early on it, because a shell that has bound nothing must not reset state the live one
    // controls, such as the panel audio suppression.
    bool selfDestroying_ = false;

    static bool IsLeaderboardPanel(Engine::GameObject* panel);
    // The message is passed by value because the routine goes on waiting after its caller has
    // returned, when a reference to the caller's variable would no longer be valid.
    Engine::Routine HideLockedMessageAfterDelay(Engine::Ref<Engine::GameObject> message);

    Engine::Ref<Engine::GameObject> settingsPanel_;
    Engine::Ref<Engine::Button> settingsOpenButton_, settingsCloseButton_, settingsContactUsButton_;
    Engine::Ref<Engine::Button> settingsSoundOnButton_, settingsSoundOffButton_, settingsMusicOnButton_,
        settingsMusicOffButton_;
    Engine::Ref<Engine::GameObject> missionClaimIndicator_;
    Engine::Ref<Engine::GameObject> coreNavLockedVisual_, droneNavLockedVisual_, rebirthNavLockedVisual_;
    Engine::Ref<Engine::GameObject> coreLockedMessage_, droneLockedMessage_, rebirthLockedMessage_;
    // One handle per message object, so showing a message again can restart its own hiding delay
    // of LockedMessageSeconds without touching that of another. The pointer serves as the key
    // only.
    std::map<const Engine::GameObject*, Engine::RoutineHandle> lockedMessageCoroutines_;
    std::vector<Engine::Ref<Engine::GameObject>> gameplayAudioBlockingPanels_;
    // The state last passed on, against which the check on each frame can tell a change from a
    // repeat.
    bool gameplayPanelAudioSuppressed_ = false;

    Engine::Ref<Managers::StatManager> boundStatManager_;
    // Belongs to boundStatManager_ and has to be removed there before another stat manager is
    // bound, or the old one would keep asking this screen for its boost factor.
    Engine::Connection boostProviderConnection_;

    // ---- Rewarded boosts, gameplay interstitial and ad-free layout
    struct BoostAdRequest {
        Data::StatType stat = Data::StatType::Power;
        bool answered = false;  // the reward or not-available answer came
    };
    struct RewardedBoostRow {
        Engine::Ref<Engine::Button> AdButton;
        Engine::Ref<Engine::Image> Fill;
        Engine::Ref<Engine::Text> TimerText;
        Engine::Ref<Engine::GameObject> ActiveVisual, InactiveVisual;
        bool AdPending = false;
        // The state at the last check, needed to see the moment a boost starts or runs out.
        bool WasActive = false;
        // The timer's text is made again only when the second it shows changes.
        long long ShownSeconds = -1;
        std::string ShownText;
        std::shared_ptr<BoostAdRequest> Request;
        // The source that EndConnection was made on, kept so that the handler can be removed from
        // that same object when the request ends or the screen is destroyed.
        Engine::Ref<AdmobRewarded> AdSource;
        Engine::Connection EndConnection;
    };
    double RewardedBoostMaximum() const;
    void ResolveBoostRow(size_t index, Engine::GameObject* row, const std::string& adName, const std::string& barName,
                         const std::string& activeName);
    static void ResolveBoostStateVisuals(RewardedBoostRow& row, Engine::GameObject* rowObject, const std::string& activeName);
    void EndRewardedBoostRequest(const std::shared_ptr<BoostAdRequest>& request);
    void UnbindRewardedBoostRequests();
    bool GameplayInterstitialGated() const;

    std::array<RewardedBoostRow, 3> rewardedBoostRows_{};
    // Until the first check the WasActive flags hold only their default, so a boost already
    // running at launch cannot yet be told from one that has just begun.
    bool rewardedBoostStatesInitialized_ = false;
    Engine::Ref<AdsManager> gameplayInterstitialAdsManager_;
    // Both connections belong to gameplayInterstitialAdsManager_, and
    // UnbindGameplayInterstitialScheduler has to drop them before that reference changes.
    Engine::Connection interstitialFinishedConnection_, interstitialNotShownConnection_;
    // The gate found on this object, looked for again when its components change.
    mutable uint32_t updateGateComponentsRevision_ = ~uint32_t{0};
    mutable IUpdateGate* updateGate_ = nullptr;
    // The same object as updateGate_, seen as a component, because whether it is enabled is a
    // property of the component and not of the interface.
    mutable Engine::Component* updateGateComponent_ = nullptr;
    float gameplayInterstitialElapsed_ = 0.f;
    // Holds the first-launch value until InitializeGameplayInterstitialScheduler chooses between
    // that and the shorter one for returning players.
    float gameplayInterstitialTargetSeconds_ = FirstGameplayInterstitialSeconds;
    bool gameplayInterstitialPending_ = false;
    // The warning has its own clock, gameplayInterstitialWarningElapsed_, so its length of
    // GameplayInterstitialWarningSeconds is measured apart from the play time that made the ad
    // due.
    bool gameplayInterstitialWarningActive_ = false;
    float gameplayInterstitialWarningElapsed_ = 0.f;
    std::vector<AdRemovedUpgradePosition> adRemovedUpgradePositions_;

    // ---- Start-up reward sequence
    void StartStartupRewardRoutine();
    Engine::Routine ShowStartupRewardPanelsAfterUpdateCheck();
    // Receives both the pause and the return to the app from OnApplicationPause, so the reward
    // sequence can react to either.
    void HandleStartupRewardsPause(bool paused);
    // Set once in Start from the tutorial step found at launch; a tutorial finished later does not
    // change it there.
    bool deferStartupRewardsForTutorial_ = false;
    bool startupRewardPanelsCancelled_ = false;
    bool startupRewardsReleased_ = false;
    // The daily reward panel of the start-up sequence, held in a member because the sequence runs
    // over many frames and its pause handling needs to reach the same panel.
    Engine::Ref<DailyMissions::DailyLoginRewardPanelUI> startupDailyRewardPanel_;
};

}  // namespace Quillfen::UI
