#include "game/Managers/StageManager.h"

// Until the rebirth manager exists there is nothing to bind or mirror.
namespace Quillfen::Managers {

void StageManager::BindRebirthManager(RebirthManager*) {}
void StageManager::MirrorProgressToRebirth() {}
void StageManager::Unsubscribe() {}

}  // namespace Quillfen::Managers
