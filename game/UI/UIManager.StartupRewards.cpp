/*
 * Holds back the daily login and offline earning panels at start-up until the player can attend to
 * them. A routine closes the login panel, queues the offline one and then checks once a frame
 * whether the tutorial or the update gate still stands in the way. HandleStartupRewardsPause can
 * end that wait through the cancel flag, but has no effect once the panels are released.
 */
#include "engine/Core/Routine.h"
#include "engine/Core/Time.h"
#include "game/Managers/DailyLoginRewardManager.h"
#include "game/Managers/GameManager.h"
#include "game/UI/DailyMissions/DailyLoginRewardPanelUI.h"
#include "game/UI/IUpdateGate.h"
#include "game/UI/OfflineEarningPanelController.h"
#include "game/UI/UIManager.h"

namespace Quillfen::UI {

using DailyMissions::DailyLoginRewardPanelUI;

void UIManager::StartStartupRewardRoutine() { StartRoutine(ShowStartupRewardPanelsAfterUpdateCheck()); }

Engine::Routine UIManager::ShowStartupRewardPanelsAfterUpdateCheck() {
    Engine::Ref<OfflineEarningPanelController> offline(GetComponent<OfflineEarningPanelController>());
    startupDailyRewardPanel_ = gameObject()->GetComponentInChildren<DailyLoginRewardPanelUI>(true);
    // The login panel must not show before its turn.
    if (startupDailyRewardPanel_) startupDailyRewardPanel_->Close();
    if (offline) offline->QueueStartupPresentation(startupDailyRewardPanel_ ? startupDailyRewardPanel_->gameObject() : nullptr);
    // A negative value means the delay after the tutorial has not started counting.
    double tutorialGunsClosedAt = -1;
    for (;;) {
        if (startupRewardPanelsCancelled_) co_return;
        bool hold = false;
        if (deferStartupRewardsForTutorial_) {
            const bool gunsOpen = gunsPanel && gunsPanel->activeInHierarchy();
            if (GetTutorialStep() < TutorialComplete || gunsOpen) {
                hold = true;
                // Reopening the guns screen throws away the time already waited, so the full delay
                // runs again after the next close.
                tutorialGunsClosedAt = -1;
            } else {
                if (tutorialGunsClosedAt < 0) tutorialGunsClosedAt = Engine::Time::unscaledTime;
                // If the guns screen is first seen closed at 40 seconds and the delay is D, the
                // hold ends at 40 + D, in unscaled time.
                hold = Engine::Time::unscaledTime - tutorialGunsClosedAt < FirstRunDailyRewardDelaySeconds;
            }
        }
        // With no gate present, the update check does not hold anything back.
        if (const IUpdateGate* gate = UpdateGate())
            hold = hold || !gate->HasCompletedInitialCheck() || gate->IsChecking() || gate->IsUpdateRequired();
        if (!hold) break;
        co_await Engine::NextFrame{};
    }
    if (startupRewardPanelsCancelled_) co_return;
    // The login panel gets its turn before the offline controller is released.
    ShowAvailableDailyLoginReward();
    deferStartupRewardsForTutorial_ = false;
    if (offline) offline->ReleaseStartupPresentation();
    // From here on, leaving the app no longer cancels anything.
    startupRewardsReleased_ = true;
}

void UIManager::ShowAvailableDailyLoginReward() {
    // The argument true includes inactive children, which is needed because the panel is normally
    // closed when it is looked up.
    auto* panel = gameObject()->GetComponentInChildren<DailyLoginRewardPanelUI>(true);
    if (!panel) return;
    Managers::DailyLoginRewardManager* login = gameManager_ ? gameManager_->DailyLoginRewardManager() : nullptr;
    if (login && login->CanClaim())
        panel->Open();
    else
        panel->Close();
    UpdateGameplayPanelAudioState();
}

bool UIManager::ShouldPauseMainBattleForPanels() {
    const bool gunsOpen = gunsPanel && gunsPanel->activeInHierarchy();
    // During the tutorial, and until its rewards are released or cancelled, an open guns screen
    // also pauses the battle. Afterwards just the login panel does.
    if (gunsOpen && (deferStartupRewardsForTutorial_ || GetTutorialStep() < TutorialComplete)) return true;
    return startupDailyRewardPanel_ && startupDailyRewardPanel_->gameObject()->activeInHierarchy();
}

void UIManager::HandleStartupRewardsPause(bool paused) {
    if (!paused) return;
    // While the tutorial holds the panels, leaving the app changes nothing; otherwise a player who
    // leaves while they still wait (for the update check or the delay) does not get them in this run.
    const bool gunsOpen = gunsPanel && gunsPanel->activeInHierarchy();
    if (deferStartupRewardsForTutorial_ && (GetTutorialStep() <= TutorialWaitForGunSlotTwo || gunsOpen)) return;
    if (startupRewardsReleased_) return;
    // The routine reads this flag at its next step and ends without showing either panel.
    startupRewardPanelsCancelled_ = true;
    deferStartupRewardsForTutorial_ = false;
}

}  // namespace Quillfen::UI
