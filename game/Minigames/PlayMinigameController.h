#pragma once
#include "game/Data/PlayMinigameState.h"
#include "game/Minigames/MinigameControllerBase.h"

namespace Quillfen::Managers {
class GunManager;
class FishManager;
class StageManager;
}  // namespace Quillfen::Managers

namespace Quillfen::Minigames {

// The free-arena challenge.
class PlayMinigameController : public MinigameControllerBase {
public:
    static PlayMinigameController* Instance() { return instance_; }

    MinigameMode Mode() const override { return MinigameMode::Play; }
    void ConfigureCombat(Managers::GunManager* guns, Managers::FishManager* fish, Managers::StageManager* stages);

    // The current stage, at least 1.
    int CurrentStage() const { return std::max(1, currentStage_); }
    int HighestClearedStage() const { return std::max(0, highestClearedStage_); }
    Engine::Event<int>& PlayStageChanged() { return playStageChanged_; }

    Data::PlayMinigameState CreateStateSnapshot() const;
    void LoadState(const Data::PlayMinigameState* state);

    Managers::GunManager* Guns() const { return guns_; }
    Managers::FishManager* Fish() const { return fish_; }
    Managers::StageManager* Stages() const { return stages_; }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline PlayMinigameController* instance_ = nullptr;
    Engine::Event<int> playStageChanged_;
    int currentStage_ = 1;
    int highestClearedStage_ = 0;
    // Collaborators live on the composition root's object for the life of the process.
    Managers::GunManager* guns_ = nullptr;
    Managers::FishManager* fish_ = nullptr;
    Managers::StageManager* stages_ = nullptr;
};

}  // namespace Quillfen::Minigames
