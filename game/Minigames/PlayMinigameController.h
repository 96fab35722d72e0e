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

    Managers::GunManager* Guns() const { return guns_.get(); }
    Managers::FishManager* Fish() const { return fish_.get(); }
    Managers::StageManager* Stages() const { return stages_.get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline PlayMinigameController* instance_ = nullptr;
    Engine::Event<int> playStageChanged_;
    int currentStage_ = 1;
    int highestClearedStage_ = 0;
    Engine::Ref<Managers::GunManager> guns_;
    Engine::Ref<Managers::FishManager> fish_;
    Engine::Ref<Managers::StageManager> stages_;
};

}  // namespace Quillfen::Minigames
