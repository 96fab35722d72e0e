// Calls into the characters, weapons and effects families. Until those families exist each one
// does the least it may: nothing is drawn, no shot is spawned, and no result is made up.
#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "game/UI/BattleVisualsController.h"

namespace Quillfen::UI {

void BattleVisualsController::UpdateLayeredMuzzleEffects() {}
void BattleVisualsController::ClearLayeredMuzzleEffects(bool) {}


// The damage of a hit is summed on its enemy; the popup that shows it comes with the popup family.
void BattleVisualsController::QueueDamagePopup(const TreePtr& entry, double damageAmount, bool isCritical) {
    if (!entry) return;
    entry->PendingDamagePopupAmount += std::max(0.0, damageAmount);
    entry->PendingDamagePopupCritical = entry->PendingDamagePopupCritical || isCritical;
    if (entry->DamagePopupReadyTime < 0) entry->DamagePopupReadyTime = static_cast<float>(Engine::Time::time);
}

void BattleVisualsController::FlushPendingDamagePopup(const TreePtr& entry) {
    if (!entry) return;
    entry->PendingDamagePopupAmount = 0;
    entry->PendingDamagePopupCritical = false;
    entry->DamagePopupReadyTime = -1;
}

void BattleVisualsController::UpdatePendingDamagePopups() {}
void BattleVisualsController::UpdateMoneyPopups() {}
void BattleVisualsController::ShowMoneyPopup(const TreePtr&, double, float, float) {}
void BattleVisualsController::SpawnCashParticles(const TreePtr&, int) {}
void BattleVisualsController::UpdateCashParticles() {}

}  // namespace Quillfen::UI
