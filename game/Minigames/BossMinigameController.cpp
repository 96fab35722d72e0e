#include "game/Minigames/BossMinigameController.h"

#include "game/Managers/FishManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/RebirthManager.h"

namespace Quillfen::Minigames {

void BossMinigameController::ConfigureCombat(Managers::GunManager* guns, Managers::FishManager* fish,
                                             Managers::RebirthManager* rebirths) {
    guns_ = guns;
    fish_ = fish;
    rebirths_ = rebirths;
    bossLevel_ = std::max(1, bossLevel_);
    highestClearedBossLevel_ = std::max(0, highestClearedBossLevel_);
}

Data::BossMinigameState BossMinigameController::CreateStateSnapshot() const {
    Data::BossMinigameState s;
    s.BossLevel = bossLevel_;
    s.HighestClearedBossLevel = highestClearedBossLevel_;
    return s;
}

void BossMinigameController::LoadState(const Data::BossMinigameState* state) {
    bossLevel_ = state ? std::max(1, state->BossLevel) : 1;
    highestClearedBossLevel_ = state ? std::max(0, state->HighestClearedBossLevel) : 0;
}

}  // namespace Quillfen::Minigames
