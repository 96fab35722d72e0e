/*
 * Shows the offline earnings once, through a result that waits in pendingResult_. Queueing copies
 * the result in, releasing sets a flag, and Update displays it when both have happened, the update
 * gate is open and the daily panel is gone. Showing or closing the panel empties pendingResult_,
 * so the same result is not displayed again.
 */
#include "game/UI/OfflineEarningPanelController.h"

#include <algorithm>
#include <cmath>

#include "game/Managers/GameManager.h"
#include "game/Managers/OfflineEarningManager.h"
#include "game/UI/ActiveState.h"
#include "game/UI/IUpdateGate.h"

namespace Quillfen::UI {

// The flag is static and shared by every instance, so it outlives a destroyed panel until this
// call clears it.
void OfflineEarningPanelController::ResetStartupPresentation() { startupPresentationQueued_ = false; }

void OfflineEarningPanelController::Awake() {
    SetShown(panel, false);
    if (closeButton) closeConnection_ = closeButton->onClick.AddListener([this] { Close(); });
}

void OfflineEarningPanelController::OnDestroy() {
    if (closeButton) closeButton->onClick.RemoveListener(closeConnection_);
}

void OfflineEarningPanelController::QueueStartupPresentation(Engine::GameObject* dailyPanel) {
    if (startupPresentationQueued_) return;  // once per process
    // Set before the manager and the result are checked, so a launch with nothing to show uses up
    // its turn too.
    startupPresentationQueued_ = true;
    dailyRewardPanel_ = dailyPanel;
    Managers::GameManager* root = Managers::GameManager::Instance();
    Managers::OfflineEarningManager* offline = root ? root->OfflineEarningManager() : nullptr;
    if (!offline) return;
    const Data::OfflineEarningResult& result = offline->LastResult();
    // Stored by value, so later changes to the manager's last result do not alter what the panel
    // will show.
    if (result.Applied && result.CreditedSeconds > 0 && result.MoneyEarned > 0) pendingResult_ = result;
}

// May come before or after queueing, since Update tests both conditions each frame.
void OfflineEarningPanelController::ReleaseStartupPresentation() { startupPresentationReady_ = true; }

void OfflineEarningPanelController::Close() {
    // Dropping the result as well as hiding the panel keeps Update from opening it on a later
    // frame.
    pendingResult_.reset();
    SetShown(panel, false);
}

void OfflineEarningPanelController::OnApplicationPause(bool paused) {
    if (paused) Close();
}

IUpdateGate* OfflineEarningPanelController::Gate() const {
    // The gate may be set in the scene or sit on this object, as the screen's own does.
    return GetComponent<IUpdateGate>();
}

void OfflineEarningPanelController::Update() {
    if (const IUpdateGate* gate = Gate();
        gate && (!gate->HasCompletedInitialCheck() || gate->IsChecking() || gate->IsUpdateRequired())) {
        // A waiting result is left in place here, so it can still appear once the gate opens.
        SetShown(panel, false);
        return;
    }
    if (!startupPresentationReady_ || !pendingResult_ || !panel) return;
    // Tested every frame, so the panel opens on the first update after the daily panel or one of
    // its parents is hidden. Without a daily panel there is no wait.
    if (dailyRewardPanel_ && dailyRewardPanel_->activeInHierarchy()) return;
    // The texts are filled before the panel is activated, so it never appears with old values.
    Display(*pendingResult_);
    pendingResult_.reset();
    panel->SetActive(true);
}

std::string OfflineEarningPanelController::FormatTime(double elapsedSeconds) {
    // Infinity and NaN become 0 and negatives clamp to 0. The upper bound stays below the largest
    // long long, which keeps the cast defined.
    const double clamped = std::isfinite(elapsedSeconds) ? std::clamp(elapsedSeconds, 0.0, 9.2e18) : 0.0;
    const auto s = static_cast<long long>(std::floor(clamped));
    // Shows two units and drops the rest: 90061 s gives "1d 1h", 3661 s gives "1h 1m", 90 s gives
    // "0h 1m" and 59.9 s gives "0m 59s".
    if (s >= 86400) return std::to_string(s / 86400) + "d " + std::to_string(s % 86400 / 3600) + "h";
    if (s < 60) return "0m " + std::to_string(s) + "s";
    return std::to_string(s / 3600) + "h " + std::to_string(s % 3600 / 60) + "m";
}

void OfflineEarningPanelController::Display(const Data::OfflineEarningResult& result) {
    if (creditedTime) creditedTime->SetText(FormatTime(result.ElapsedSeconds));  // the whole time away
    if (currentStage)
        currentStage->SetText(std::to_string(result.CurrentStageNumber) + "-" + std::to_string(result.CurrentStageLevel));
    if (highestStage) highestStage->SetText(std::to_string(result.MaxStageNumber) + "-" + std::to_string(result.MaxLevel));
    power.Display(result.PreviousPowerLevel, result.PowerLevel);
    speed.Display(result.PreviousSpeedLevel, result.SpeedLevel);
    money.Display(result.PreviousMoneyLevel, result.MoneyLevel);
}

void OfflineEarningPanelController::StatRow::Display(int previous, int updated) const {
    // A drop counts as no change: 5 to 3 shows "Lvl.3" and "+0 Levels" with the unchanged mark,
    // while 4 to 5 shows "+1 Level" with the highlighted background.
    const int increase = std::max(0, updated - previous);
    if (PreviousLevel) PreviousLevel->SetText("Previously " + std::to_string(previous));
    if (UpdatedLevel) UpdatedLevel->SetText("Lvl." + std::to_string(updated));
    if (Increase) Increase->SetText("+" + std::to_string(increase) + (increase == 1 ? " Level" : " Levels"));
    SetShown(UpdatedBackground, increase > 0);
    SetShown(Unchanged, increase == 0);
}

}  // namespace Quillfen::UI
