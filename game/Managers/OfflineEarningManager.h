#pragma once
#include <cstdint>
#include <optional>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/Data/CurrencyState.h"
#include "game/Data/GameConfig.h"
#include "game/Data/OfflineEarningResult.h"
#include "game/Data/StatType.h"
#include "game/Data/StatUpgradeState.h"
#include "game/Managers/ICurrencyService.h"
#include "game/Managers/ServiceRef.h"

namespace Quillfen::Managers {

class StatManager;
class StageManager;

// Money earned while away, at the rate of the highest stage reached, spent on the cheapest stat
// upgrades as it comes in, as an idle player would.
class OfflineEarningManager : public Engine::Component {
public:
    static constexpr int MaxAutoUpgradeIterations = 100000;

    static OfflineEarningManager* Instance() { return instance_; }

    void Initialize(Data::GameConfigPtr config, ICurrencyService* currencyService, StatManager* statManager,
                    StageManager* stageManager);

    // Measured to the clock's current UTC time, without the ad multiplier.
    Data::OfflineEarningResult ApplyOfflineEarnings(int64_t lastSavedUtcTicks);
    // Ticks are 100 ns since 0001-01-01 UTC; a last save of 0 or less gives the empty result.
    Data::OfflineEarningResult ApplyOfflineEarnings(int64_t lastSavedUtcTicks, int64_t nowUtcTicks,
                                                    bool useAdMultiplier);
    // Re-credits the last application with doubled income, undoing only what that credit added.
    Data::OfflineEarningResult DoubleOfflineReward(bool useAd);
    double GetMaxStageIncomePerSecond();

    const Data::OfflineEarningResult& LastResult() const { return lastResult_; }

    void Awake() override;
    void OnDestroy() override;

private:
    struct OfflineContext {
        int CurrentStageNumber = 0;
        int CurrentStageLevel = 0;
        double ElapsedSeconds = 0;
        double CreditedSeconds = 0;
        double StartingIncomePerSecond = 0;
        int MaxStageNumber = 1;
        int MaxLevel = 1;
        Data::CurrencyState StartingCurrencies;
        Data::StatUpgradeState StartingLevels;
    };
    struct SimulationTotals {
        double MoneyEarned = 0;
        double MoneySpentOnUpgrades = 0;
        double MoneyLeftover = 0;
        int UpgradesApplied = 0;
    };

    Data::OfflineEarningResult CreditContext(const OfflineContext& context, bool useAdMultiplier);
    SimulationTotals Simulate(double creditedSeconds, double startingMoney, bool useAdMultiplier);
    Data::OfflineEarningResult EmptyResult();
    Data::OfflineEarningResult ResultFromContext(const OfflineContext& context) const;
    void SetWalletMoney(double value);
    const Data::GameConfig& GetConfig();

    static inline OfflineEarningManager* instance_ = nullptr;
    Data::OfflineEarningResult lastResult_;
    Data::GameConfigPtr config_;
    ServiceRef<ICurrencyService> currencyService_;
    Engine::Ref<StatManager> statManager_;
    Engine::Ref<StageManager> stageManager_;
    std::optional<OfflineContext> lastContext_;
    // The moment up to which offline time has been paid, so a resume after a failed save cannot pay it twice.
    int64_t creditedUntilUtcTicks_ = 0;
};

}  // namespace Quillfen::Managers
