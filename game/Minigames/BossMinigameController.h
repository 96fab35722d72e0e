#pragma once
#include "game/Data/BossMinigameState.h"
#include "game/Minigames/MinigameControllerBase.h"

namespace Quillfen::Managers {
class GunManager;
class FishManager;
class RebirthManager;
}  // namespace Quillfen::Managers

namespace Quillfen::Minigames {

// The simulated boss run.
class BossMinigameController : public MinigameControllerBase {
public:
    MinigameMode Mode() const override { return MinigameMode::Boss; }
    // Stores the three and raises the boss level to at least 1 and the highest cleared to at least 0.
    void ConfigureCombat(Managers::GunManager* guns, Managers::FishManager* fish, Managers::RebirthManager* rebirths);

    int BossLevel() const { return bossLevel_; }
    int HighestClearedBossLevel() const { return highestClearedBossLevel_; }

    Data::BossMinigameState CreateStateSnapshot() const;
    void LoadState(const Data::BossMinigameState* state);

    Managers::GunManager* Guns() const { return guns_; }
    Managers::FishManager* Fish() const { return fish_; }
    Managers::RebirthManager* Rebirths() const { return rebirths_; }

private:
    int bossLevel_ = 1;
    int highestClearedBossLevel_ = 0;
    // Collaborators live on the composition root's object for the life of the process.
    Managers::GunManager* guns_ = nullptr;
    Managers::FishManager* fish_ = nullptr;
    Managers::RebirthManager* rebirths_ = nullptr;
};

}  // namespace Quillfen::Minigames
