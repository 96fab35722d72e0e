#include "game/Minigames/HuntMinigameController.h"

#include "game/Managers/FishManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/StageManager.h"

namespace Quillfen::Minigames {

void HuntMinigameController::ConfigureCombat(Managers::GunManager* guns, Managers::FishManager* fish,
                                             Managers::StageManager* stages) {
    guns_ = guns;
    fish_ = fish;
    stages_ = stages;
}

}  // namespace Quillfen::Minigames
