// The hero's walk, joystick control, range lock, target indicator and result display. The hero
// engages from where it stands; nothing here moves it or locks the combat clock yet.
#include "engine/Core/GameObject.h"
#include "game/UI/BattleVisualsController.h"

namespace Quillfen::UI {

void BattleVisualsController::BeginWalkToTarget(const TreePtr& target) { walkTarget = target; }

void BattleVisualsController::UpdatePlayerMovement() {}

void BattleVisualsController::UpdateCombatRangeLock() {}

void BattleVisualsController::ConstrainPlayerToPathCorridor() {}

void BattleVisualsController::UpdateTargetIndicator(bool) {}

void BattleVisualsController::HideTargetIndicator() {}

void BattleVisualsController::ResetJoystickInputs() {}

void BattleVisualsController::ShowResultCharacter(bool) {}

void BattleVisualsController::StopVictoryConfetti() {
    if (auto* root = victoryConfettiRoot.get(); root && root->gameObject()->activeSelf())
        root->gameObject()->SetActive(false);
}

void BattleVisualsController::UpdateLevelCompleteTransition() {}

}  // namespace Quillfen::UI
