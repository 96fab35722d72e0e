/*
 * Runs the arena minigame, where reported kills and not the combat prediction decide the outcome.
 * SimulateRun generates the stage, stores the prediction for others to read and returns a record
 * that counts as lost. RegisterEnemyDestroyed turns it into a win when the required count is
 * reached, and otherwise the base class clock ends the run at the time limit. A win passes through
 * AwardResult, which pays, moves to the next stage and saves.
 */
#include "game/Minigames/PlayMinigameController.h"

#include <limits>
#include <memory>

#include "game/Combat/CombatEngine.h"
#include "game/Managers/StatManager.h"

#include "game/Managers/FishManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/StageManager.h"

namespace Quillfen::Minigames {

void PlayMinigameController::Awake() {
    // The first controller to awake holds the slot; later ones leave it alone, and OnDestroy
    // clears it only for its holder.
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

bool PlayMinigameController::CanStartRun() {
    if (!MinigameControllerBase::CanStartRun()) return false;
    // Only the stage manager is required, because SimulateRun dereferences it; without guns or
    // fish the squad falls back to defaults.
    return static_cast<bool>(stages_);
}

MinigameRunResultPtr PlayMinigameController::SimulateRun(bool) {
    activeStageData_ = stages_->GeneratePlayMinigameStage(CurrentStage());
    const SquadStats squad = GetSquadStats(guns_.get(), fish_.get());
    auto* stats = GetStatManager();
    const double power = stats ? stats->GetEffectivePower() : 0;
    const double speed = stats ? stats->GetEffectiveSpeed() : 0;
    const Data::GameConfig& config = Config();
    // Firing types reach several targets here, as the arena fight does.
    activeCombatResult_ = Combat::CombatEngine::SimulateLevel(&config, activeStageData_->TreeGroups, squad.shooters,
                                                              power, speed, 100, squad.critRate, squad.critDamage,
                                                              true, true);
    enemiesDestroyed_ = 0;
    // At least 1, so a stage with a TreeCount of 0 still needs one reported kill to be won.
    enemiesRequired_ = std::max(1, activeCombatResult_.TreeCount);
    enemyProgressChanged_.Raise(0, enemiesRequired_);

    auto r = std::make_shared<MinigameRunResult>();
    // With Passed false, GetFinishTime yields the time limit. A run completed before the kills are
    // in, as RunInstant does right after the start, therefore ends unpaid.
    r->Passed = false;
    r->ClearTime = std::numeric_limits<double>::infinity();
    r->RewardCurrency = Data::CurrencyType::Diamond;
    r->RewardAmount = DiamondReward;
    r->TreeCount = activeCombatResult_.TreeCount;
    r->DestroyedCount = 0;
    r->TotalHits = activeCombatResult_.TotalHits;
    r->StageNumber = activeStageData_->StageNumber;
    r->StageLevel = 0;
    r->TargetHP = activeStageData_->ActualTotalHP;
    r->EffectivePower = power;
    r->EffectiveSpeed = speed;
    r->Note = "Play uses an independent 25-tree stage with no levels and no boss.";
    return r;
}

void PlayMinigameController::RegisterEnemyDestroyed(int count) {
    if (!IsRunning() || count <= 0 || !lastResult_) return;
    // The sum is taken in 64 bits so that a huge count cannot overflow int, then capped: 23
    // destroyed plus 5 reported gives 25 of 25.
    enemiesDestroyed_ = static_cast<int>(std::min<int64_t>(EnemiesRequired(), int64_t{EnemiesDestroyed()} + count));
    lastResult_->DestroyedCount = enemiesDestroyed_;
    enemyProgressChanged_.Raise(enemiesDestroyed_, EnemiesRequired());
    // The running state is checked again because a progress handler may have stopped the run.
    if (enemiesDestroyed_ < EnemiesRequired() || !IsRunning() || !lastResult_) return;
    // Both fields must be set before CompleteRunNow: the finish time is derived from them, and
    // AwardResult pays only when Passed is true.
    lastResult_->Passed = true;
    lastResult_->ClearTime = std::min(timer_, TimeLimit());
    CompleteRunNow();
}

void PlayMinigameController::AwardResult(const MinigameRunResultPtr& result) {
    MinigameControllerBase::AwardResult(result);
    // The diamonds are already paid by the base call; a record from a stage other than the current
    // one earns no progress.
    if (!result || !result->Passed || result->StageNumber != CurrentStage()) return;
    highestClearedStage_ = std::max(highestClearedStage_, CurrentStage());
    // Winning stage 4 makes the highest cleared stage at least 4 and the current stage 5; at the
    // int limit the stage stays put instead of overflowing.
    if (currentStage_ < std::numeric_limits<int>::max()) currentStage_ = CurrentStage() + 1;
    playStageChanged_.Raise(currentStage_);
    SaveNow();
}

Data::PlayMinigameState PlayMinigameController::CreateStateSnapshot() const {
    Data::PlayMinigameState s;
    s.CurrentStage = CurrentStage();
    s.HighestClearedStage = HighestClearedStage();
    return s;
}

void PlayMinigameController::LoadState(const Data::PlayMinigameState* state) {
    // A null state means a fresh start at stage 1 with nothing cleared; stored values below the
    // minimum are raised to it.
    currentStage_ = state ? std::max(1, state->CurrentStage) : 1;
    highestClearedStage_ = state ? std::max(0, state->HighestClearedStage) : 0;
    // The int limit has no next stage; stay on it.
    if (highestClearedStage_ < std::numeric_limits<int>::max())
        currentStage_ = std::max(currentStage_, highestClearedStage_ + 1);
    playStageChanged_.Raise(currentStage_);
}

}  // namespace Quillfen::Minigames
