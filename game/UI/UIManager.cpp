/*
 * Runs the life of the gameplay screen shell, from registering as the one instance to dropping its
 * subscriptions. Awake finds the objects and wires the buttons; Start binds the managers and makes
 * the first full repaint, and Update tries the binding again while there is no game manager.
 * Wallet and battle events arrive through stored connections, which OnDestroy removes because
 * their handlers capture this object. In between, Update advances animations and timers per frame
 * and calls RefreshAll on a slower cycle, while LateUpdate makes a last pass over balances, ad
 * layout and tutorial focus.
 */
#include "game/UI/UIManager.h"

#include "engine/Core/Time.h"
#include "game/AdsKit/AdsManager.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/StatManager.h"
#include "game/UI/UIButtonSoundController.h"

namespace Quillfen::UI {

const Engine::Color UIManager::ButtonColor{0.2f, 0.43f, 0.75f, 1.f};
const Engine::Color UIManager::DisabledColor{0.3f, 0.31f, 0.34f, 1.f};
const Engine::Color UIManager::SelectedColor{0.95f, 0.76f, 0.26f, 1.f};
const Engine::Color UIManager::CardColor{0.18f, 0.2f, 0.25f, 1.f};
const Engine::Color UIManager::TextColor{0.93f, 0.94f, 0.96f, 1.f};
const Engine::Color UIManager::WarningTextColor{1.f, 0.88f, 0.2f, 1.f};

UIManager::UIManager() = default;
UIManager::~UIManager() {
    // Cleared only by the registered shell: a surplus one that dies must leave the live one's
    // registration alone.
    if (instance_ == this) instance_ = nullptr;
}

Managers::GameManager* UIManager::gameManager() const { return gameManager_.get(); }

Combat::AutoBattleManager* UIManager::Battle() const {
    return gameManager_ ? gameManager_->AutoBattleManager() : nullptr;
}

void UIManager::Awake() {
    if (instance_ && instance_ != this) {
        // At most one screen shell: the newcomer removes its whole object.
        selfDestroying_ = true;
        Engine::Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
    EnsureFlatSprite();
    BuildRuntimeBindings();
    // This step comes before the refresh below, since a button's own place has to be known before
    // an ad-free layout may move it.
    ResolveAdRemovedUpgradePositions();
    RefreshAdsPlaceVisibility();
    RefreshAdRemovedUpgradePositions();
    BuildGunSpriteLookup();
    WireButtonListeners();
    ApplySafeArea(true);
}

void UIManager::BindManagers() {
    gameManager_ = Managers::GameManager::EnsureInstance();
    BindCurrencyEvents();
    BindBattleEvents();
}

void UIManager::Start() {
    if (selfDestroying_) return;
    if (AdsManager::instance) AdsManager::instance->_LoadNativeAd();
    BindManagers();
    LoadRewardedBoostTimers();
    if (gameManager_) BindStatManager(gameManager_->StatManager());
    RefreshRewardedBoostTimers();
    InitializeGameplayInterstitialScheduler();
    CloseOverlay();
    if (dailyMissionsPanel) dailyMissionsPanel->SetActive(false);
    if (leaderboardPanel) leaderboardPanel->SetActive(false);
    ResolveGameplayAudioBlockingPanels();
    UpdateGameplayPanelAudioState();
    // Read before the tutorial is initialised, so the value reflects the step found at launch:
    // step 3 gives true, step 4 (TutorialComplete) gives false.
    deferStartupRewardsForTutorial_ = GetTutorialStep() < TutorialComplete;
    InitializeFirstRunTutorial();
    RefreshAll(true);
    StartStartupRewardRoutine();
}

void UIManager::Update() {
    if (selfDestroying_) return;
    // Start may have found no game manager, so binding is tried again on each frame until there is
    // one. The stat manager is reached through it and has to be bound in the same go, or its boost
    // provider would stay unregistered.
    if (!gameManager_) {
        BindManagers();
        if (gameManager_) BindStatManager(gameManager_->StatManager());
    }
    ApplySafeArea(false);
    RepaintBalanceRows();
    UpdateTutorialGunReveal();
    UpdateUpgradeAffordabilityFillAnimations();
    RefreshMainBattleTimerFill();
    UpdateBannerFade();
    UpdateGunInventoryStatusToast();
    UpdateCoreAutoMerge();
    UpdateDroneAutoMerge();
    UpdateGunAutoMerge();
    RefreshRewardedBoostTimers();
    UpdateGameplayInterstitialScheduler();
    UpdateGameplayPanelAudioState();
    // Unscaled, so the repaint goes on while the game's time scale is 0; the excess is dropped.
    refreshTimer_ += static_cast<float>(Engine::Time::unscaledDeltaTime);
    // With frames of 0.1 s the timer reads 0.1, 0.2, 0.3 and fires on the third, so the repaint
    // then comes every 0.3 s and not every 0.25 s. A long stall causes one repaint, not a burst.
    if (refreshTimer_ >= RefreshIntervalSeconds) {
        refreshTimer_ = 0.f;
        RefreshAll(false);
    }
    UpdateMinigameScreens();
}

void UIManager::LateUpdate() {
    if (selfDestroying_) return;
    // Picks up balance changes made after this object's Update, so that they show in the same
    // frame.
    RepaintBalanceRows();
    RefreshAdsPlaceVisibility();
    RefreshAdRemovedUpgradePositions();
    RefreshTutorialFocus();
}

void UIManager::OnDisable() {
    if (selfDestroying_) return;
    RestoreGunSlotDropHover();
    StopTutorialGunReveal();
    SetTutorialFocus(false, false, false);
    StopMineDefenceInstructionAnimation();
    StopSkinCharacterPreviewAnimation();
}

void UIManager::OnDestroy() {
    if (selfDestroying_) return;
    RestoreGunSlotDropHover();
    if (boundBattle_) {
        // Removed from the battle the connections were made on, kept in boundBattle_; Battle()
        // could by now return another one or null.
        boundBattle_->BattleCompleted().Remove(battleCompletedConnection_);
        boundBattle_->PanelPauseRequested().Remove(panelPauseConnection_);
    }
    boundBattle_.reset();
    battleCompletedConnection_ = {};
    panelPauseConnection_ = {};
    UnbindCurrencyEvents();
    UnbindStatManager();
    UnbindGameplayInterstitialScheduler();
    UnbindRewardedBoostRequests();
    // This flag is held by the sound controller, outside this object, so a value left on would
    // outlast the screen.
    UIButtonSoundController::SetGameplayPanelAudioSuppressed(false);
    if (instance_ == this) instance_ = nullptr;
}

void UIManager::OnApplicationPause(bool paused) {
    if (paused) RestoreGunSlotDropHover();
    HandleStartupRewardsPause(paused);
}

void UIManager::RefreshAll(bool rebuildGrids) {
    if (!gameManager_) return;
    ++refreshCount_;
    RefreshCurrencies();
    RefreshBattle();
    RefreshUpgrades();
    RefreshMissionClaimIndicator();
    RefreshNavigationUnlocks();
    ApplyFirstRunTutorialState();
    RefreshRebirth();
    RefreshSkins();
    // A full rebuild covers the three grids whether shown or not. The periodic call passes false
    // and pays only for the grid of the open overlay, if that tab has one.
    if (rebuildGrids) {
        RefreshGuns();
        RefreshFish();
        RefreshPet();
        return;
    }
    if (!hasOpenOverlay_) return;
    switch (openOverlayTab_) {
        case GameplayTab::Guns: RefreshGuns(); break;
        case GameplayTab::Fish: RefreshFish(); break;
        case GameplayTab::Pet: RefreshPet(); break;
        default: break;
    }
}

void UIManager::BindCurrencyEvents() {
    if (!gameManager_) return;
    Managers::CurrencyManager* wallet = gameManager_->CurrencyManager();
    // For the same wallet the subscription stands, so a repeated call adds no second handler. For
    // a different wallet the old handler goes first, or both wallets would drive the same texts.
    if (!wallet || boundCurrencyManager_.get() == wallet) return;
    UnbindCurrencyEvents();
    boundCurrencyManager_ = wallet;
    balanceConnection_ = wallet->BalanceChanged().Add(
        [this](Data::CurrencyType type, double balance) { OnCurrencyBalanceChanged(type, balance); });
}

void UIManager::UnbindCurrencyEvents() {
    if (boundCurrencyManager_) boundCurrencyManager_->BalanceChanged().Remove(balanceConnection_);
    balanceConnection_ = {};
    boundCurrencyManager_.reset();
}

void UIManager::BindBattleEvents() {
    Combat::AutoBattleManager* battle = Battle();
    // Without a battle the method leaves an existing subscription as it is.
    if (!battle) return;
    // Removed before added, so binding again never subscribes twice.
    if (boundBattle_) {
        boundBattle_->BattleCompleted().Remove(battleCompletedConnection_);
        boundBattle_->PanelPauseRequested().Remove(panelPauseConnection_);
    }
    boundBattle_ = battle;
    battleCompletedConnection_ = battle->BattleCompleted().Add(
        [this](const Data::StageLevelData& level, const Data::CombatSimulationResult& result) {
            OnBattleCompleted(level, result);
        });
    // This handler answers a question: the battle asks, and the screen returns whether a panel
    // should hold the fight.
    panelPauseConnection_ = battle->PanelPauseRequested().Add([this] { return ShouldPauseMainBattleForPanels(); });
}

}  // namespace Quillfen::UI
