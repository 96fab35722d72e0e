#include "game/Minigames/PlayMinigameController.h"

#include "game/Managers/FishManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/StageManager.h"

namespace Quillfen::Minigames {

void PlayMinigameController::Awake() {
    if (!instance_) instance_ = this;
}

void PlayMinigameController::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void PlayMinigameController::ConfigureCombat(Managers::GunManager* guns, Managers::FishManager* fish,
                                             Managers::StageManager* stages) {
    guns_ = guns;
    fish_ = fish;
    stages_ = stages;
}

Data::PlayMinigameState PlayMinigameController::CreateStateSnapshot() const {
    Data::PlayMinigameState s;
    s.CurrentStage = CurrentStage();
    s.HighestClearedStage = HighestClearedStage();
    return s;
}

void PlayMinigameController::LoadState(const Data::PlayMinigameState* state) {
    currentStage_ = state ? std::max(1, state->CurrentStage) : 1;
    highestClearedStage_ = state ? std::max(0, state->HighestClearedStage) : 0;
    // The int limit has no next stage; stay on it.
    if (highestClearedStage_ < std::numeric_limits<int>::max())
        currentStage_ = std::max(currentStage_, highestClearedStage_ + 1);
    playStageChanged_.Raise(currentStage_);
}

}  // namespace Quillfen::Minigames
