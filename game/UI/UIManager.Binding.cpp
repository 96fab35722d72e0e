/*
 * Connects the gameplay screen's objects to the code: one method looks up references and fills the
 * lookup tables, another attaches the button handlers, and a third fits the root to the device's
 * safe area. Wiring reads buttons and lists which the binding step fills, so binding has to run
 * first. The safe area step stands apart and does its work only when the area changes or it is
 * forced.
 */
#include <cmath>

#include "engine/Render/Screen.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/GameManager.h"
#include "game/UI/UIManager.h"

namespace Quillfen::UI {

namespace {
// Accepts null so that a failed name search can be passed straight in and comes out as null.
template <typename T>
T* ComponentOf(Engine::GameObject* go) {
    return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

// Without a safe area root, searches start from this component's own object.
Engine::GameObject* UIManager::SafeAreaSearchRoot() const {
    return safeAreaRoot ? safeAreaRoot->gameObject() : gameObject();
}

void UIManager::BuildRuntimeBindings() {
    ResolveSettingsPanelReferences();
    ResolvePlayMinigameEntry();
    ResolveMineDefenceEntry();
    ResolveLeaderboardButton();
    ResolveLeaderboardPanel();
    ResolveMissionClaimIndicator();
    ResolveSkinsPanelReferences();
    ResolveFishPetSplitReferences();
    ResolveCoreAutoMergeVisuals();
    RegisterCoreDragHandlers();
    BuildDronePanelPresentation();
    ResolveGunPanelPresentation();
    ResolveBoostPanelReferences();
    gameplayInterstitialMessage = FindChildByName(SafeAreaSearchRoot(), "interstialmsg");
    HideGameplayInterstitialWarning();

    // The tables are cleared before filling, so binding a second time leaves no stale entries.
    // Only currencies with a text get an entry here, whereas the panel and navigation tables may
    // hold empty references.
    currencyTexts_.clear();
    if (moneyBalanceText) currencyTexts_[Data::CurrencyType::Money] = moneyBalanceText;
    if (diamondBalanceText) currencyTexts_[Data::CurrencyType::Diamond] = diamondBalanceText;
    if (orangeBalanceText) currencyTexts_[Data::CurrencyType::Orange] = orangeBalanceText;

    panels_.clear();
    panels_[GameplayTab::Battle] = battlePanel;
    panels_[GameplayTab::Guns] = gunsPanel;
    panels_[GameplayTab::Fish] = fishPanel;
    // Without a panel of its own the Pet tab opens the Fish panel, so two tabs can share one
    // object; the close buttons below take account of that.
    panels_[GameplayTab::Pet] = petPanel ? petPanel : fishPanel;
    panels_[GameplayTab::Rebirth] = rebirthPanel;
    panels_[GameplayTab::Skins] = skinsPanel;
    panels_[GameplayTab::Boosts] = boostsPanel;

    ResolveRebirthRewardedButton();

    navButtons_.clear();
    navButtons_[GameplayTab::Guns] = gunsNavButton;
    navButtons_[GameplayTab::Fish] = fishNavButton;
    navButtons_[GameplayTab::Pet] = petNavButton;
    navButtons_[GameplayTab::Rebirth] = rebirthNavButton;
    navButtons_[GameplayTab::Skins] = skinsNavButton;
    navButtons_[GameplayTab::Boosts] = boostsNavButton;

    ResolveFirstRunTutorialReferences();
    ResolveNavigationLocks();
    // Battle has no entry in the navigation table, and its button is hidden here.
    if (battleNavButton) battleNavButton->gameObject()->SetActive(false);

    // Level texts of the upgrade rows may be left to their names.
    Engine::GameObject* rowsRoot = battlePanel ? battlePanel.get() : (safeAreaRoot ? safeAreaRoot->gameObject() : nullptr);
    // References that are already set win; the name search only fills the gaps. This has to happen
    // before the stat cards are added, because they are given the plain pointers as they stand at
    // that moment.
    if (!battlePowerLevelText) battlePowerLevelText = ComponentOf<Engine::Text>(FindChildByName(rowsRoot, "LvlnumberPower"));
    if (!battleSpeedLevelText) battleSpeedLevelText = ComponentOf<Engine::Text>(FindChildByName(rowsRoot, "LvlnumberSpeed"));
    if (!battleMoneyLevelText) battleMoneyLevelText = ComponentOf<Engine::Text>(FindChildByName(rowsRoot, "Lvlnumbermoney"));
    statCards_.clear();
    AddStatCard(Data::StatType::Power, "Power", battlePowerSummaryText.get(), battlePowerLevelText.get(),
                battlePowerValueText.get(), battlePowerCostText.get(), battlePowerUpgradeButton.get());
    AddStatCard(Data::StatType::Speed, "Speed", battleSpeedSummaryText.get(), battleSpeedLevelText.get(),
                battleSpeedValueText.get(), battleSpeedCostText.get(), battleSpeedUpgradeButton.get());
    AddStatCard(Data::StatType::Money, "Gold", battleMoneySummaryText.get(), battleMoneyLevelText.get(),
                battleMoneyValueText.get(), battleMoneyCostText.get(), battleMoneyUpgradeButton.get());

    overlayCloseButtons_.clear();
    AddOverlayCloseButton(gunsPanel.get(), "Guns Close Button", false);
    AddOverlayCloseButton(fishPanel.get(), "Core Close Button", true);
    // Skipped when both tabs share one panel, which would otherwise be searched for a second close
    // button.
    if (petPanel && petPanel != fishPanel) AddOverlayCloseButton(petPanel.get(), "Pet Close Button", true);
    AddOverlayCloseButton(rebirthPanel.get(), "Rebirth Close Button", true);
    AddOverlayCloseButton(skinsPanel.get(), "Skins Close Button", false);
    // This button is already a reference, so it joins the list directly without a search by name.
    if (boostsCloseButton) overlayCloseButtons_.push_back(boostsCloseButton);

    RegisterGunSlotDragHandlers();
    RegisterPetSlotDragHandlers();
    BindRebirthUpgradeRows();
}

// Run after BuildRuntimeBindings: the loop over the overlay close buttons and the boost rows' ad
// buttons see only what has been resolved by then.
void UIManager::WireButtonListeners() {
    ReserveDrawSoundButtons();
    BindButton(gunsNavButton.get(), [this] { OnGunsNavPressed(); });
    BindButton(fishNavButton.get(), [this] { OnCoreNavPressed(); });
    BindButton(petNavButton.get(), [this] { OnDroneNavPressed(); });
    BindButton(rebirthNavButton.get(), [this] { OnRebirthNavPressed(); });
    BindButton(skinsNavButton.get(), [this] { ToggleOverlay(GameplayTab::Skins); });
    BindButton(boostsNavButton.get(), [this] { ToggleOverlay(GameplayTab::Boosts); });
    // The row numbers follow the order used for the boosts: Power 0, Speed 1, Money 2. Changing
    // one side alone would make a button start the wrong boost.
    BindButton(rewardedBoostRows_[0].AdButton.get(), [this] { RequestRewardedBoost(Data::StatType::Power); });
    BindButton(rewardedBoostRows_[1].AdButton.get(), [this] { RequestRewardedBoost(Data::StatType::Speed); });
    BindButton(rewardedBoostRows_[2].AdButton.get(), [this] { RequestRewardedBoost(Data::StatType::Money); });
    BindButton(missionButton.get(), [this] { OnMissionButtonPressed(); });
    BindButton(leaderboardButton.get(), [this] { OpenGooglePlayHighestStageLeaderboard(); });
    BindButton(settingsOpenButton_.get(), [this] { OpenSettingsPanel(); });
    BindButton(settingsCloseButton_.get(), [this] { CloseSettingsPanel(); });
    BindButton(settingsContactUsButton_.get(), [this] { OpenContactUsEmail(); });
    // The On button stands for sound being on, so pressing it switches sound off, and the Off
    // button does the reverse. The music pair works the same way.
    BindButton(settingsSoundOnButton_.get(), [this] { SetSettingsSoundEnabled(false); });
    BindButton(settingsSoundOffButton_.get(), [this] { SetSettingsSoundEnabled(true); });
    BindButton(settingsMusicOnButton_.get(), [this] { SetSettingsMusicEnabled(false); });
    BindButton(settingsMusicOffButton_.get(), [this] { SetSettingsMusicEnabled(true); });
    for (const auto& close : overlayCloseButtons_) BindButton(close.get(), [this] { CloseOverlay(); });
    BindButton(battlePowerUpgradeButton.get(), [this] { TryUpgrade(Data::StatType::Power); });
    BindButton(battleSpeedUpgradeButton.get(), [this] { TryUpgrade(Data::StatType::Speed); });
    BindButton(battleMoneyUpgradeButton.get(), [this] { TryUpgrade(Data::StatType::Money); });
    WireCollectionScreenButtons();
    if (autoBattleToggle) {
        // Both runtime and scene listeners are dropped, so wiring again does not stack handlers
        // and the one below is the only one left.
        autoBattleToggle->onValueChanged.RemoveAllListeners();
        autoBattleToggle->onValueChanged.RemoveSceneListeners();
        autoBattleToggle->onValueChanged.AddListener([this](bool on) {
            // The battle is looked up at each change, not captured, so a battle that appears or is
            // replaced later is still reached.
            if (Combat::AutoBattleManager* battle = Battle()) battle->autoRun = on;
        });
    }
    WireMinigameButtons();
}

void UIManager::ApplySafeArea(bool force) {
    if (!safeAreaRoot) return;
    const Engine::Rect area = Engine::Screen::safeArea();
    // Exact comparison is enough here, as the stored values are plain copies of an earlier
    // reading.
    const bool same = area.x == lastSafeArea_.x && area.y == lastSafeArea_.y && area.width == lastSafeArea_.width &&
                      area.height == lastSafeArea_.height;
    if (same && !force) return;
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    // A zero-sized screen (a minimised window) has no safe area to fit; try again next frame.
    if (!(width > 0.f) || !(height > 0.f) || !std::isfinite(area.width) || !std::isfinite(area.height)) return;
    // Remembered only once the checks have passed; storing it earlier would make the next call see
    // no change and skip the fit.
    lastSafeArea_ = area;
    // Anchors are fractions of the parent, so pixels are divided by the screen size. On a 1080 by
    // 2400 screen with an area starting at y 120 and 2160 high, the vertical anchors become 0.05
    // and 0.95.
    safeAreaRoot->SetAnchorMin({area.x / width, area.y / height});
    safeAreaRoot->SetAnchorMax({(area.x + area.width) / width, (area.y + area.height) / height});
    // Zero offsets put the edges exactly on the anchors; leftover offsets would shift them off the
    // safe area.
    safeAreaRoot->SetOffsetMin({0.f, 0.f});
    safeAreaRoot->SetOffsetMax({0.f, 0.f});
}

}  // namespace Quillfen::UI
