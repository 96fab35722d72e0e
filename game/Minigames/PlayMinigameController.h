#pragma once
#include <optional>

#include "game/Data/CombatSimulationResult.h"
#include "game/Data/PlayMinigameState.h"
#include "game/Data/StageLevelData.h"
#include "game/Minigames/MinigameControllerBase.h"

namespace Quillfen::Managers {
class GunManager;
class FishManager;
class StageManager;
}  // namespace Quillfen::Managers

namespace Quillfen::Minigames {

// The free arena: all 25 enemies of an arena stage within the time limit for 30 diamonds and the
// next stage. The battle view fights it and reports the kills.
class PlayMinigameController : public MinigameControllerBase {
public:
    static constexpr double DiamondReward = 30;

    static PlayMinigameController* Instance() { return instance_; }

    MinigameMode Mode() const override { return MinigameMode::Play; }
    void ConfigureCombat(Managers::GunManager* guns, Managers::FishManager* fish, Managers::StageManager* stages);

    // The current stage, at least 1.
    int CurrentStage() const { return std::max(1, currentStage_); }
    int HighestClearedStage() const { return std::max(0, highestClearedStage_); }
    int EnemiesDestroyed() const { return std::max(0, enemiesDestroyed_); }
    int EnemiesRequired() const { return std::max(1, enemiesRequired_); }
    Engine::Event<int>& PlayStageChanged() { return playStageChanged_; }
    Engine::Event<int, int>& EnemyProgressChanged() { return enemyProgressChanged_; }

    // The arena stage of the current or last run and its prediction.
    const Data::StageLevelData* ActiveStageData() const { return activeStageData_ ? &*activeStageData_ : nullptr; }
    const Data::CombatSimulationResult& ActiveCombatResult() const { return activeCombatResult_; }

    // The battle view reports kills; the last one completes the run.
    void RegisterEnemyDestroyed(int count);

    Data::PlayMinigameState CreateStateSnapshot() const;
    void LoadState(const Data::PlayMinigameState* state);

    Managers::GunManager* Guns() const { return guns_.get(); }
    Managers::FishManager* Fish() const { return fish_.get(); }
    Managers::StageManager* Stages() const { return stages_.get(); }

    void Awake() override;
    void OnDestroy() override;

protected:
    MinigameRunResultPtr SimulateRun(bool useRewardedAdMultiplier) override;
    bool CanStartRun() override;
    void AwardResult(const MinigameRunResultPtr& result) override;

private:
    static inline PlayMinigameController* instance_ = nullptr;
    Engine::Event<int> playStageChanged_;
    Engine::Event<int, int> enemyProgressChanged_;
    int enemiesDestroyed_ = 0;
    int enemiesRequired_ = 25;
    std::optional<Data::StageLevelData> activeStageData_;
    Data::CombatSimulationResult activeCombatResult_;
    int currentStage_ = 1;
    int highestClearedStage_ = 0;
    Engine::Ref<Managers::GunManager> guns_;
    Engine::Ref<Managers::FishManager> fish_;
    Engine::Ref<Managers::StageManager> stages_;
};

}  // namespace Quillfen::Minigames
