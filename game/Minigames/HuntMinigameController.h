#pragma once
#include "game/Minigames/MinigameControllerBase.h"

namespace Quillfen::Managers {
class GunManager;
class FishManager;
class StageManager;
}  // namespace Quillfen::Managers

namespace Quillfen::Minigames {

// The simulated hunt run.
class HuntMinigameController : public MinigameControllerBase {
public:
    MinigameMode Mode() const override { return MinigameMode::Hunt; }
    void ConfigureCombat(Managers::GunManager* guns, Managers::FishManager* fish, Managers::StageManager* stages);

    Managers::GunManager* Guns() const { return guns_; }
    Managers::FishManager* Fish() const { return fish_; }
    Managers::StageManager* Stages() const { return stages_; }

private:
    // Collaborators live on the composition root's object for the life of the process.
    Managers::GunManager* guns_ = nullptr;
    Managers::FishManager* fish_ = nullptr;
    Managers::StageManager* stages_ = nullptr;
};

}  // namespace Quillfen::Minigames
