/*
 * Declares the rebirth economy: curve constants, upgrade levels, stage progress and the links to
 * the currency and stat services. Price and payout formulas are static and depend only on their
 * arguments and the constants, while boosts also read the config. Progress enters through
 * SetStageProgress, sets the payout and is cleared by DoRebirth; upgrade levels outlast it.
 */
#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "game/Data/GameConfig.h"
#include "game/Data/RebirthManagerState.h"
#include "game/Data/RebirthUpgradeType.h"
#include "game/Data/StatType.h"
#include "game/Managers/ICurrencyService.h"
#include "game/Managers/IStatService.h"
#include "game/Managers/ServiceRef.h"
#include "game/Managers/SingleInstance.h"
#include "game/Managers/StatMultiplierProvider.h"

namespace Quillfen::Managers {

class StatManager;

// Rebirth ("ASCEND"): trades the run's progress for gems, which buy three permanent upgrades.
class RebirthManager : public Engine::Component {
public:
    // Stage 3 level 1. It is also the divisor of the payout curve, so changing it moves the unlock
    // and rescales the payouts after it.
    static constexpr int RebirthUnlockProgressIndex = 11;
    // Level n costs 3.8 x n^1.55, rounded: 11 gems for level 2.
    static constexpr double CostCoefficient = 3.8;
    static constexpr double CostExponent = 1.55;
    // The payout at the unlock index, before any ad factor.
    static constexpr double PayoutBase = 316.0;
    static constexpr double PayoutExponent = 2.61;
    static constexpr double RewardedAdPayoutMultiplier = 3.0;

    static RebirthManager* Instance() { return SingleInstance<RebirthManager>::Get(); }

    // Raised after a rebirth reset the run.
    Engine::Event<>& RebirthPerformed() { return rebirthPerformed_; }

    void Initialize(Data::GameConfigPtr config, ICurrencyService* currencyService, StatManager* statManager);

    double GetPowerBoost();
    double GetSpeedBoost();
    double GetMoneyBoost();
    double GetPowerMoneyBoost() { return GetPowerBoost(); }
    int GetUpgradeLevel(Data::RebirthUpgradeType type) const;
    double GetUpgradeBoost(Data::RebirthUpgradeType type);
    // Accepts a level the player does not own yet, so the gain of the next upgrade can be worked
    // out without buying it.
    double GetUpgradeBoostForLevel(Data::RebirthUpgradeType type, int level);
    double GetNextUpgradeCost(Data::RebirthUpgradeType type) const;
    static double GetUpgradeCost(int targetLevel);
    static double GetRebirthCostForLevel(int targetLevel) { return GetUpgradeCost(targetLevel); }
    double GetNextRebirthCost() const;
    bool CanUpgrade(Data::RebirthUpgradeType type);
    bool TryUpgrade(Data::RebirthUpgradeType type);

    double GetCurrentRebirthPayout(bool useAdMultiplier) const;
    static double GetRebirthPayout(int stage, int levelInStage, bool useAdMultiplier);
    static double GetRebirthPayoutForProgressIndex(int progressIndex, bool useAdMultiplier);
    bool CanRebirth() { return CanRebirth(false); }
    bool CanRebirth(bool useAdMultiplier);
    bool DoRebirth(bool useAdMultiplier);

    void SetStageProgress(int stage, int levelInStage);
    void ResetStageProgress();
    void SyncLegacyLevel();

    Data::RebirthManagerState CreateStateSnapshot() const;
    void LoadState(const Data::RebirthManagerState* state);
    void LogCurveCheckpoints() const;

    // 5 x (max(1, stage) - 1) + clamp(level, 1, 5), saturating at the int range.
    static int GetProgressIndex(int stage, int levelInStage);

    // The provider on the stat manager's multiplier chain.
    double GetMultiplier(Data::StatType stat);

    // The highest of the three upgrade levels, not their sum: 2, 5 and 3 give 5.
    int Level() const;
    int PowerLevel() const { return powerLevel_; }
    int SpeedLevel() const { return speedLevel_; }
    int MoneyLevel() const { return moneyLevel_; }
    int StageNumber() const { return stageNumber_; }
    int StageLevel() const { return stageLevel_; }
    int MaxStageNumber() const { return maxStageNumber_; }
    int MaxStageLevel() const { return maxStageLevel_; }
    int MaxProgressIndex() const { return GetProgressIndex(maxStageNumber_, maxStageLevel_); }
    const Data::GameConfig& Config();

    void Awake() override;
    void OnDestroy() override;

private:
    // Points at the stored level so that TryUpgrade can raise it in place.
    int* LevelField(Data::RebirthUpgradeType type);

    Engine::Event<> rebirthPerformed_;
    int level_ = 0;
    int powerLevel_ = 0;
    int speedLevel_ = 0;
    int moneyLevel_ = 0;
    int stageNumber_ = 1;
    int stageLevel_ = 1;
    // Furthest point of the current run, not of all time: a rebirth sets it back to stage 1 level
    // 1.
    int maxStageNumber_ = 1;
    int maxStageLevel_ = 1;
    // May be null until Config fills it with defaults, which is why the boost getters are not
    // const.
    Data::GameConfigPtr config_;
    ServiceRef<ICurrencyService> currencyService_;
    ServiceRef<IStatService> statService_;
    StatMultiplierProvider provider_;
};

}  // namespace Quillfen::Managers
