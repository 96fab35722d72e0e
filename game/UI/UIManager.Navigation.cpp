/*
 * Switches the tab panels over the battle screen and handles what hangs on that: stage locks, the
 * mission indicator, the settings panel and battle-sound suppression. Two fields, hasOpenOverlay_
 * and openOverlayTab_, hold the state; opening or closing a tab writes them first, and
 * ApplyPanelVisibility then derives from them which panels show, before content is refreshed and
 * layout rebuilt. The Resolve methods look up scene objects by name and set their starting
 * visibility. ResolveGameplayAudioBlockingPanels gathers its list from the panels found by then,
 * so it has to run after the others, and UpdateGameplayPanelAudioState checks that list for a
 * visible panel.
 */
#include <algorithm>
#include <cctype>

#include "engine/Core/Debug.h"
#include "engine/Core/Routine.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/ScrollRect.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/Managers/DailyMissionManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/SeasonPassManager.h"
#include "game/Managers/StageManager.h"
#include "game/UI/NameMatch.h"
#include "game/UI/UIButtonSoundController.h"
#include "game/UI/UIManager.h"

namespace Quillfen::UI {

namespace {
// Accepts null, so a failed FindChildByName can be passed straight in and simply yields a null
// component.
template <typename T>
T* ComponentOf(Engine::GameObject* go) {
    return go ? go->GetComponent<T>() : nullptr;
}
Engine::GameObject* ObjectOf(Engine::Component* c) { return c ? c->gameObject() : nullptr; }

// Compared with whole object names, ignoring case, in ResolveGameplayAudioBlockingPanels. Renaming
// one of these objects in the scene takes it off the blocking list without any warning.
constexpr const char* kAudioBlockingPanelNames[] = {
    "AutoUpgradePanel", "DailyReward", "OfflineEarning", "updatePanel", "shoppanel", "DiamondsAndRemoveads",
    "RateUsScreen", "AdNotAvailable", "LoadingAdCanvas", "CongratsCoins", "CongratsUnlockedLevel", "CongratsDoubleReward"};
}  // namespace

// ---- Overlays

void UIManager::OpenOverlay(GameplayTab tab) {
    // Battle is the base screen and not an overlay, so asking for it means closing whatever is
    // open.
    if (tab == GameplayTab::Battle) {
        CloseOverlay();
        return;
    }
    hasOpenOverlay_ = true;
    openOverlayTab_ = tab;
    // The two fields above must be set before this call, which reads both. Layout comes last so
    // that it measures the content as RefreshAll left it.
    ApplyPanelVisibility();
    RefreshAll(true);
    ForcePanelLayout(tab);
}

void UIManager::CloseOverlay() {
    hasOpenOverlay_ = false;
    openOverlayTab_ = GameplayTab::Battle;
    ApplyPanelVisibility();
    RefreshAll(false);
    ForcePanelLayout(GameplayTab::Battle);
}

void UIManager::ToggleOverlay(GameplayTab tab) {
    // With Guns open, pressing Guns closes it, while pressing Pet goes directly to
    // OpenOverlay(Pet) with no close in between.
    if (tab == GameplayTab::Battle || (hasOpenOverlay_ && openOverlayTab_ == tab))
        CloseOverlay();
    else
        OpenOverlay(tab);
}

// Brings every tab panel in line with the two overlay fields. It also ends the gun-slot hover and
// the skin preview on each change, and the tutorial gun reveal unless Guns is the open tab, since
// these belong to a panel that may be about to disappear.
void UIManager::ApplyPanelVisibility() {
    RestoreGunSlotDropHover();
    StopSkinCharacterPreviewAnimation();
    if (!(hasOpenOverlay_ && openOverlayTab_ == GameplayTab::Guns)) StopTutorialGunReveal();
    // Checking count first matters: operator[] on a missing tab would insert an empty entry into
    // panels_.
    Engine::GameObject* battle = panels_.count(GameplayTab::Battle) ? panels_[GameplayTab::Battle].get() : nullptr;
    if (battle) {
        // The battle panel stays active under every overlay and goes first among its siblings, so
        // the others draw over it.
        battle->SetActive(true);
        battle->transform()->SetAsFirstSibling();
    }
    // Everything else goes off before the open tab goes on. If two tabs share one object,
    // switching off afterwards would hide the panel just opened; the comparison with battle
    // protects a tab that shares the battle object in the same way.
    for (const auto& [tab, panel] : panels_)
        if (tab != GameplayTab::Battle && panel && panel.get() != battle) panel->SetActive(false);
    if (hasOpenOverlay_) {
        auto it = panels_.find(openOverlayTab_);
        if (it != panels_.end() && it->second) {
            it->second->SetActive(true);
            // Over the battle and the other tab panels, but under what is authored after them
            // (top bar, settings, missions, popups): those open over a tab and must stay on top.
            Engine::Transform* open = it->second->transform();
            int top = open->GetSiblingIndex();
            // Sibling indices only compare under one parent, so panels elsewhere are skipped. With
            // tab panels at 1, 2 and 4 and the top bar at 5, opening the one at 1 moves it to 4,
            // still below the bar.
            for (const auto& [tab, panel] : panels_)
                if (panel && panel->transform()->parent() == open->parent())
                    top = std::max(top, panel->transform()->GetSiblingIndex());
            open->SetSiblingIndex(top);
        }
    }
    ApplyFishPetSectionVisibility();
    for (const auto& [tab, button] : navButtons_)
        if (button)
            if (auto* image = button->gameObject()->GetComponent<Engine::Image>()) image->SetColor({1.f, 1.f, 1.f, 1.f});
}

// Fish and Pet are two sections that can live in one panel, so showing the panel is not enough and
// the section must be picked too. With neither tab open both sections go off and the title keeps
// its last text.
void UIManager::ApplyFishPetSectionVisibility() {
    const bool fish = hasOpenOverlay_ && openOverlayTab_ == GameplayTab::Fish;
    const bool pet = hasOpenOverlay_ && openOverlayTab_ == GameplayTab::Pet;
    if (fishSection) fishSection->SetActive(fish);
    if (petSection) petSection->SetActive(pet);
    if (fishPetTitleText && (fish || pet)) fishPetTitleText->SetText(pet ? "Pet" : "Core");
}

// Rebuilds a panel from the inside out and scrolls its lists to the top. A tab without a panel, or
// one whose transform is no RectTransform, is left alone.
void UIManager::ForcePanelLayout(GameplayTab tab) {
    auto it = panels_.find(tab);
    if (it == panels_.end() || !it->second) return;
    auto* panelRect = dynamic_cast<Engine::RectTransform*>(it->second->transform());
    if (!panelRect) return;
    Engine::Canvas::ForceUpdateCanvases();
    for (Engine::ScrollRect* scroll : it->second->GetComponentsInChildren<Engine::ScrollRect>(true)) {
        Engine::RectTransform* content = scroll->content.get();
        if (!content) continue;
        // A grid's content is sized for its number of children before the rebuild below lays it
        // out.
        if (content->gameObject()->GetComponent<Engine::GridLayoutGroup>())
            ResizeGridContent(content, content->childCount());
        content->SetAnchoredPosition({0.f, 0.f});
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
        // 1 is the top of the list. The value is relative to the content height, so it has to be
        // set after the rebuild.
        scroll->SetVerticalNormalizedPosition(1.f);
    }
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(panelRect);
    Engine::Canvas::ForceUpdateCanvases();
}

// ---- Tabs and locks

void UIManager::OnGunsNavPressed() {
    ToggleOverlay(GameplayTab::Guns);
    // Pressing the button counts for the tutorial only at this step. Moving the step on keeps
    // later presses from sending open_guns again.
    if (GetTutorialStep() == TutorialWaitForGunsButton) {
        GameAnalytics::FtueStep("open_guns", 1);
        SetTutorialStep(TutorialWaitForGetGun);
        ApplyFirstRunTutorialState();
    }
}

void UIManager::OnCoreNavPressed() {
    if (IsStageCompleted(CoreUnlockCompletedStage))
        ToggleOverlay(GameplayTab::Fish);
    else
        ShowLockedMessage(coreLockedMessage_.get());
}

void UIManager::OnDroneNavPressed() {
    if (IsStageCompleted(DroneUnlockCompletedStage))
        ToggleOverlay(GameplayTab::Pet);
    else
        ShowLockedMessage(droneLockedMessage_.get());
}

void UIManager::OnRebirthNavPressed() {
    if (IsStageCompleted(RebirthUnlockCompletedStage))
        ToggleOverlay(GameplayTab::Rebirth);
    else
        ShowLockedMessage(rebirthLockedMessage_.get());
}

// A stage counts as completed once the highest stage is beyond it: with a highest stage of 4,
// stage 3 is completed and stage 4 is not. Without a game or stage manager the answer is false, so
// the tabs stay locked.
bool UIManager::IsStageCompleted(int stage) const {
    Managers::StageManager* stages = gameManager_ ? gameManager_->StageManager() : nullptr;
    return stages && stages->MaxStageNumber() > stage;
}

void UIManager::ShowLockedMessage(Engine::GameObject* message) {
    if (!message) return;
    // The messages share one place over the battlefield: the newest replaces the one showing.
    for (auto* other : {&coreLockedMessage_, &droneLockedMessage_, &rebirthLockedMessage_}) {
        if (!*other || other->get() == message || !(*other)->activeSelf()) continue;
        // The hide timer must go together with its message. Left running, it would cut the message
        // short if it were shown again soon.
        if (auto it = lockedMessageCoroutines_.find(other->get()); it != lockedMessageCoroutines_.end()) {
            StopRoutine(it->second);
            lockedMessageCoroutines_.erase(it);
        }
        (*other)->SetActive(false);
    }
    message->SetActive(true);
    message->transform()->SetAsLastSibling();
    // Each tap restarts the 2 s.
    if (auto it = lockedMessageCoroutines_.find(message); it != lockedMessageCoroutines_.end()) {
        // Taps at 0 s and 1.5 s keep the message up until 3.5 s; with the first timer still alive
        // it would vanish at 2 s.
        StopRoutine(it->second);
        lockedMessageCoroutines_.erase(it);
    }
    lockedMessageCoroutines_[message] = StartRoutine(HideLockedMessageAfterDelay(message));
}

Engine::Routine UIManager::HideLockedMessageAfterDelay(Engine::Ref<Engine::GameObject> message) {
    co_await Engine::WaitForSecondsRealtime{LockedMessageSeconds};
    // The object may have been destroyed during the wait. The map entry is erased as the routine
    // ends, so no one later tries to stop a finished routine.
    if (message) {
        lockedMessageCoroutines_.erase(message.get());
        message->SetActive(false);
    }
}

void UIManager::RefreshNavigationUnlocks() {
    Managers::StageManager* stages = gameManager_ ? gameManager_->StageManager() : nullptr;
    // A missing manager or a number below 1 counts as stage 1, which shows all three lock visuals.
    const int m = std::max(1, stages ? stages->MaxStageNumber() : 1);
    // The buttons stay pressable while locked, because the press is what brings up the locked
    // message.
    if (fishNavButton) fishNavButton->SetInteractable(true);
    if (petNavButton) petNavButton->SetInteractable(true);
    if (coreNavLockedVisual_) coreNavLockedVisual_->SetActive(m < 4);
    if (droneNavLockedVisual_) droneNavLockedVisual_->SetActive(m < 6);
    if (rebirthNavLockedVisual_) rebirthNavLockedVisual_->SetActive(m < 4);
    // Takes a message down together with its timer, for the case that the tab unlocks while the
    // message is still showing.
    auto hide = [this](Engine::Ref<Engine::GameObject>& message) {
        if (!message || !message->activeSelf()) return;
        if (auto it = lockedMessageCoroutines_.find(message.get()); it != lockedMessageCoroutines_.end()) {
            StopRoutine(it->second);
            lockedMessageCoroutines_.erase(it);
        }
        message->SetActive(false);
    };
    // At a highest stage of 4 the core and rebirth messages go; the drone message waits until 6.
    // These limits match the lock visuals above and should change together with them.
    if (m > 3) {
        hide(rebirthLockedMessage_);
        hide(coreLockedMessage_);
    }
    if (m > 5) hide(droneLockedMessage_);
}

void UIManager::ResolveNavigationLocks() {
    auto lockOf = [](const Engine::Ref<Engine::Button>& button) {
        return FindDirectChildByPrefix(button ? button->gameObject() : nullptr, "locked");
    };
    // The message is searched for under the button's parent, not under the button, unlike the lock
    // visual, which is a direct child.
    auto messageOf = [](const Engine::Ref<Engine::Button>& button, const char* name) -> Engine::GameObject* {
        Engine::Transform* parent = button ? button->transform()->parent() : nullptr;
        return parent ? FindChildByName(parent->gameObject(), name) : nullptr;
    };
    coreNavLockedVisual_ = lockOf(fishNavButton);
    droneNavLockedVisual_ = lockOf(petNavButton);
    rebirthNavLockedVisual_ = lockOf(rebirthNavButton);
    coreLockedMessage_ = messageOf(fishNavButton, "lockedmsgforCore");
    droneLockedMessage_ = messageOf(petNavButton, "lockedmsgforDrone");
    rebirthLockedMessage_ = messageOf(rebirthNavButton, "lockedmsgforAsend");
    for (auto* message : {&coreLockedMessage_, &droneLockedMessage_, &rebirthLockedMessage_})
        if (*message) (*message)->SetActive(false);
}

void UIManager::ResolveFishPetSplitReferences() {
    // With no pet panel assigned, both tabs use the fish panel and ApplyFishPetSectionVisibility
    // chooses the section.
    if (!petPanel) petPanel = fishPanel;
    if (fishPanel) {
        if (!fishSection) fishSection = FindChildByName(fishPanel.get(), "Fish Section");
        if (!petSection) petSection = FindChildByName(fishPanel.get(), "Pet Section");
        if (!fishPetTitleText) fishPetTitleText = ComponentOf<Engine::Text>(FindChildByName(fishPanel.get(), "Fish Pet Title"));
    }
    SetButtonLabel(rebirthNavButton.get(), "Ascend");
    SetButtonLabel(skinsNavButton.get(), "Skins");
}

// ---- Missions and leaderboard

void UIManager::OnMissionButtonPressed() {
    if (!dailyMissionsPanel) {
        Engine::Debug::Log("Daily Missions panel reference not set.");
        return;
    }
    dailyMissionsPanel->SetActive(!dailyMissionsPanel->activeSelf());
}

void UIManager::ResolveMissionClaimIndicator() {
    if (missionClaimIndicator_ || !missionButton) return;
    missionClaimIndicator_ = FindDirectChildByPrefix(missionButton->gameObject(), "excalamatory");
    if (missionClaimIndicator_) missionClaimIndicator_->SetActive(false);
}

void UIManager::RefreshMissionClaimIndicator() {
    // The lookup is retried on each refresh until the indicator is found, so a button assigned
    // late still gets one.
    if (!missionClaimIndicator_) ResolveMissionClaimIndicator();
    if (!missionClaimIndicator_ || !gameManager_) return;
    const bool claimable = HasClaimableDailyMissionReward() || HasClaimableMonthlyReward();
    if (missionClaimIndicator_->activeSelf() != claimable) missionClaimIndicator_->SetActive(claimable);
}

bool UIManager::HasClaimableDailyMissionReward() const {
    Managers::DailyMissionManager* missions = gameManager_ ? gameManager_->DailyMissionManager() : nullptr;
    if (!missions) return false;
    for (const auto& state : missions->Missions())
        if (missions->CanClaim(static_cast<Data::DailyMissionType>(state.MissionType), false)) return true;
    return false;
}

bool UIManager::HasClaimableMonthlyReward() const {
    Managers::SeasonPassManager* pass = gameManager_ ? gameManager_->SeasonPassManager() : nullptr;
    if (!pass) return false;
    // Both reward tracks are checked for each level reached, capped at MaxLevel. A current level
    // of 0 skips the loop and gives false.
    for (int level = 1; level <= std::min(pass->CurrentLevel(), Managers::SeasonPassManager::MaxLevel); ++level)
        if (pass->CanClaimReward(level, Data::SeasonPassTrack::Free) || pass->CanClaimReward(level, Data::SeasonPassTrack::Premium))
            return true;
    return false;
}

void UIManager::ResolveLeaderboardButton() {
    if (leaderboardButton) return;
    Engine::GameObject* root = SafeAreaSearchRoot();
    // Without a root the loop runs over an empty vector and falls through to the warning.
    // Otherwise the first button whose squashed name contains the word wins.
    for (Engine::Button* button : root ? root->GetComponentsInChildren<Engine::Button>(true) : std::vector<Engine::Button*>{}) {
        if (SquashName(button->gameObject()->name()).find("leaderboard") != std::string::npos) {
            leaderboardButton = button;
            return;
        }
    }
    Engine::Debug::LogWarning("Leaderboard button was not found under the gameplay canvas.");
}

void UIManager::ResolveLeaderboardPanel() {
    if (leaderboardPanel) return;
    Engine::GameObject* found = FindChildByName(SafeAreaSearchRoot(), "LeaderBoard");
    // The name alone is not enough; the object must also pass IsLeaderboardPanel before it is
    // kept.
    if (found && IsLeaderboardPanel(found)) {
        leaderboardPanel = found;
        return;
    }
    Engine::Debug::LogWarning("Custom LeaderBoard panel was not found under the gameplay canvas.");
}

// ---- Settings

void UIManager::ResolveSettingsPanelReferences() {
    Engine::GameObject* root = SafeAreaSearchRoot();
    settingsPanel_ = FindChildByName(root, "SettingPanel");
    settingsOpenButton_ = ComponentOf<Engine::Button>(FindChildByName(root, "setting"));
    Engine::GameObject* panel = settingsPanel_.get();
    settingsCloseButton_ = ComponentOf<Engine::Button>(FindChildByName(panel, "CrossBtn"));
    settingsContactUsButton_ = ComponentOf<Engine::Button>(FindChildByName(panel, "contactus"));
    // Both rows name their children toggleon and toggleoff, so each pair is searched for inside
    // its own row. Searching the whole panel could not tell sound from music.
    Engine::GameObject* sound = FindChildByName(panel, "soundbg");
    Engine::GameObject* music = FindChildByName(panel, "musicbg");
    settingsSoundOnButton_ = ComponentOf<Engine::Button>(FindChildByName(sound, "toggleon"));
    settingsSoundOffButton_ = ComponentOf<Engine::Button>(FindChildByName(sound, "toggleoff"));
    settingsMusicOnButton_ = ComponentOf<Engine::Button>(FindChildByName(music, "toggleon"));
    settingsMusicOffButton_ = ComponentOf<Engine::Button>(FindChildByName(music, "toggleoff"));
    RefreshSettingsToggleVisuals();
    if (settingsPanel_) settingsPanel_->SetActive(false);
}

// Exactly one button of each pair is active: the on button while the setting is on, the off button
// while it is off.
void UIManager::RefreshSettingsToggleVisuals() {
    const bool sound = UIButtonSoundController::SoundEnabled();
    const bool music = UIButtonSoundController::MusicEnabled();
    if (auto* go = ObjectOf(settingsSoundOnButton_.get())) go->SetActive(sound);
    if (auto* go = ObjectOf(settingsSoundOffButton_.get())) go->SetActive(!sound);
    if (auto* go = ObjectOf(settingsMusicOnButton_.get())) go->SetActive(music);
    if (auto* go = ObjectOf(settingsMusicOffButton_.get())) go->SetActive(!music);
}

void UIManager::OpenSettingsPanel() {
    if (!settingsPanel_) return;
    RefreshSettingsToggleVisuals();
    settingsPanel_->SetActive(true);
    UpdateGameplayPanelAudioState();
}

void UIManager::CloseSettingsPanel() {
    if (settingsPanel_) settingsPanel_->SetActive(false);
    UpdateGameplayPanelAudioState();
}

void UIManager::SetSettingsSoundEnabled(bool enabled) {
    UIButtonSoundController::SetSoundEnabled(enabled);
    RefreshSettingsToggleVisuals();
}

void UIManager::SetSettingsMusicEnabled(bool enabled) {
    UIButtonSoundController::SetMusicEnabled(enabled);
    RefreshSettingsToggleVisuals();
}

// ---- Battle-sound suppression

void UIManager::AddGameplayAudioBlockingPanel(Engine::GameObject* panel) {
    // Null and known panels are dropped, so a panel that is both a tab and on the name list is
    // entered once.
    if (!panel) return;
    for (const auto& known : gameplayAudioBlockingPanels_)
        if (known.get() == panel) return;
    gameplayAudioBlockingPanels_.push_back(panel);
}

void UIManager::ResolveGameplayAudioBlockingPanels() {
    gameplayAudioBlockingPanels_.clear();
    // The battle panel is left out because it stays active; on the list it would suppress the
    // battle sound for good.
    for (const auto& [tab, panel] : panels_)
        if (tab != GameplayTab::Battle) AddGameplayAudioBlockingPanel(panel.get());
    AddGameplayAudioBlockingPanel(dailyMissionsPanel.get());
    AddGameplayAudioBlockingPanel(leaderboardPanel.get());
    AddGameplayAudioBlockingPanel(settingsPanel_.get());
    AddMinigameAudioBlockingPanels();
    // Walks every RectTransform in the scene and compares each with the name list, which is too
    // costly to repeat often. The update below uses the stored list instead.
    for (Engine::RectTransform* rect : Engine::GameObject::FindObjectsOfType<Engine::RectTransform>(true)) {
        Engine::GameObject* go = rect->gameObject();
        for (const char* name : kAudioBlockingPanelNames)
            if (EqualsIgnoringCase(go->name(), name)) {
                AddGameplayAudioBlockingPanel(go);
                break;
            }
    }
}

void UIManager::UpdateGameplayPanelAudioState() {
    bool suppressed = false;
    // activeInHierarchy rather than activeSelf: a panel switched on under a hidden parent is not
    // visible and must not silence the battle. Destroyed panels read as null and are skipped.
    for (const auto& panel : gameplayAudioBlockingPanels_)
        if (panel && panel->activeInHierarchy()) {
            suppressed = true;
            break;
        }
    // The sound controller is told about changes only, so opening a second blocking panel over the
    // first sends nothing.
    if (suppressed == gameplayPanelAudioSuppressed_) return;
    gameplayPanelAudioSuppressed_ = suppressed;
    UIButtonSoundController::SetGameplayPanelAudioSuppressed(suppressed);
}

}  // namespace Quillfen::UI
