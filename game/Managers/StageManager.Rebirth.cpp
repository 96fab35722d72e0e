#include "game/Managers/RebirthManager.h"
#include "game/Managers/StageManager.h"

// The stage manager's link to rebirth: a rebirth resets the place, and the place is mirrored back.
namespace Quillfen::Managers {

void StageManager::BindRebirthManager(RebirthManager* rebirthManager) {
    if (rebirthManager_.get() == rebirthManager) return;
    Unsubscribe();
    rebirthManager_ = Engine::Ref<RebirthManager>(rebirthManager);
    if (!rebirthManager) return;
    rebirthConnection_ = rebirthManager->RebirthPerformed().Add([this] { ResetProgress(); });
    rebirthManager->SetStageProgress(stageNumber_, level_);
}

void StageManager::MirrorProgressToRebirth() {
    if (RebirthManager* rebirth = rebirthManager_.get()) rebirth->SetStageProgress(stageNumber_, level_);
}

void StageManager::Unsubscribe() {
    if (RebirthManager* old = rebirthManager_.get()) old->RebirthPerformed().Remove(rebirthConnection_);
    rebirthConnection_ = {};
}

}  // namespace Quillfen::Managers
