#pragma once
#include <map>

#include "game/Data/MineDefenceState.h"
#include "game/Data/StatType.h"
#include "game/Minigames/MinigameControllerBase.h"

namespace Quillfen::Minigames {

// The ship-defence rules: one wave of saucers against the ship. It keeps the wave's numbers, the
// living saucers, the win and loss, the kill money, the completion diamonds and the ad bonus; the
// runtime moves the saucers and reports hits.
class MineMinigameController : public MinigameControllerBase {
public:
    static constexpr double FirstStageEnemyHealth = 419.0945836701698;
    static constexpr double EnemyHealthGrowth = 4;

    static MineMinigameController* Instance() { return instance_; }

    // Moves its upgrade handler from the previous stat manager to the new one, then stores the three.
    void Initialize(Data::GameConfigPtr config, Managers::ICurrencyService* currencyService,
                    Managers::StatManager* statManager) override;

    MinigameMode Mode() const override { return MinigameMode::Mine; }
    // The clock counts up without a limit and the run ends only when its outcome is decided.
    double TimeLimit() override { return 0; }
    bool CompletesAutomatically() const override { return false; }
    bool CanCompleteRun() const override { return outcomeDecided_; }

    // Always records the ad flag as false; raises the ship and progress events after RunStarted.
    bool StartRun(bool useRewardedAdMultiplier) override;
    // Refused: the defence needs a live battle.
    MinigameRunResultPtr RunInstant(bool useRewardedAdMultiplier) override;

    int CurrentStage() const { return std::max(1, currentStage_); }
    int HighestClearedStage() const { return std::max(0, highestClearedStage_); }
    int ActiveStage() const { return activeStage_; }
    int EnemiesRequired() const { return enemiesRequired_; }
    int EnemiesSpawned() const { return enemiesSpawned_; }
    int EnemiesDestroyed() const { return enemiesDestroyed_; }
    int EnemiesAlive() const { return static_cast<int>(livingEnemies_.size()); }
    double ShipHealth() const { return shipHealth_; }
    double ShipMaxHealth() const { return activeShipMaxHealth_; }
    double EnemyMaxHealth() const { return activeEnemyMaxHealth_; }
    double CompletionDiamonds() const { return activeCompletionDiamonds_; }
    bool OutcomeDecided() const { return outcomeDecided_; }
    bool RunWon() const { return runWon_; }
    double EnemySpawnInterval() const { return PositiveOrDefault(enemySpawnInterval, 1.5); }
    double EnemyAttackDamage() const { return PositiveOrDefault(enemyAttackDamage, 5); }
    double EnemyAttackInterval() const { return PositiveOrDefault(enemyAttackInterval, 2); }

    static int GetEnemyCountForStage(int stage);
    static double GetEnemyHealthForStage(int stage);
    static double GetCompletionDiamondsForStage(int stage);
    static double GetMoneyForEnemy(double maxHealth, double effectiveMoney);
    static bool IsPositiveFinite(double value);
    static double PositiveOrDefault(double value, double fallback) { return IsPositiveFinite(value) ? value : fallback; }

    // The runtime asks before it shows a new saucer; ids are never reused, across runs too.
    bool TryRegisterEnemySpawn(int& enemyId);
    double GetEnemyHealth(int enemyId) const;
    bool ApplyEnemyDamage(int enemyId, double damage);
    bool ApplyEnemyDamage(int enemyId, double damage, double& moneyEarned);
    bool ApplyShipDamage(double damage);
    // The completion screen's rewarded ad: twice the completion diamonds, once per won record.
    bool TryClaimCompletionAdBonus(const MinigameRunResultPtr& result);

    Engine::Event<double, double>& ShipHealthChanged() { return shipHealthChanged_; }
    Engine::Event<int, int>& EnemyProgressChanged() { return enemyProgressChanged_; }
    Engine::Event<int>& EnemyDefeated() { return enemyDefeated_; }

    Data::MineDefenceState CreateStateSnapshot() const;
    void LoadState(const Data::MineDefenceState* state);

    void Awake() override;
    void OnDestroy() override;

    // Tuning, set from the scene.
    double enemySpawnInterval = 1.5;
    double shipMaxHealth = 100;
    double enemyAttackDamage = 5;
    double enemyAttackInterval = 2;

protected:
    MinigameRunResultPtr SimulateRun(bool useRewardedAdMultiplier) override;
    bool CanStartRun() override;
    void AwardResult(const MinigameRunResultPtr& result) override;
    double GetFinishTime(const MinigameRunResultPtr&) override { return timer_; }

private:
    void OnUpgradePurchased(Data::StatType stat, int level);

    static inline MineMinigameController* instance_ = nullptr;
    std::map<int, double> livingEnemies_;
    int currentStage_ = 1;
    int highestClearedStage_ = 0;
    int activeStage_ = 1;
    double activeEnemyMaxHealth_ = FirstStageEnemyHealth;
    double activeCompletionDiamonds_ = 40;
    int nextEnemyId_ = 0;
    int enemiesRequired_ = 0;
    int enemiesSpawned_ = 0;
    int enemiesDestroyed_ = 0;
    double shipHealth_ = 0;
    double activeShipMaxHealth_ = 0;
    bool outcomeDecided_ = false;
    bool runWon_ = false;
    MinigameRunResultPtr completionRewardResult_;
    double completionRewardBase_ = 0;
    bool completionAdBonusClaimed_ = false;
    Engine::Ref<Managers::StatManager> upgradeSaveStats_;
    Engine::Connection upgradeConnection_;
    Engine::Event<double, double> shipHealthChanged_;
    Engine::Event<int, int> enemyProgressChanged_;
    Engine::Event<int> enemyDefeated_;
};

}  // namespace Quillfen::Minigames
