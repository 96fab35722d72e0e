/*
 * Turns the time since the last save into Money and stat upgrades. A call measures the span, caps
 * it, snapshots wallet and levels into a context, and credits that context by a simulation that
 * buys the cheapest upgrade whenever the earned money covers it. The simulation keeps its own
 * totals and writes the wallet from them, so money held beforehand is not counted as income. The
 * context and last result are kept so that the same span can later be undone and credited again at
 * double income.
 */
#include "game/Managers/OfflineEarningManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "engine/Text/NumberText.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/StageManager.h"
#include "game/Managers/StatManager.h"

namespace Quillfen::Managers {

using Data::OfflineEarningResult;
using Data::StatType;

namespace {
constexpr double TicksPerSecond = 10000000.0;
}

void OfflineEarningManager::Awake() {
    if (instance_ && instance_ != this) {
        SetEnabled(false);
        return;
    }
    instance_ = this;
}

void OfflineEarningManager::OnDestroy() {
    // Only the instance that owns the pointer clears it, so destroying a disabled duplicate leaves
    // the working one reachable.
    if (instance_ == this) instance_ = nullptr;
}

void OfflineEarningManager::Initialize(Data::GameConfigPtr config, ICurrencyService* currencyService,
                                       StatManager* statManager, StageManager* stageManager) {
    config_ = std::move(config);
    currencyService_ = ServiceRef<ICurrencyService>(currencyService);
    statManager_ = Engine::Ref<StatManager>(statManager);
    stageManager_ = Engine::Ref<StageManager>(stageManager);
}

const Data::GameConfig& OfflineEarningManager::GetConfig() {
    if (!config_) config_ = Data::GameConfig::CreateRuntimeDefaults();
    return *config_;
}

// Reads the stats afresh, so the rate follows upgrades bought during the simulation. With a pool
// of 600, effective money 20, STAT_BASE 10 and TIME_LIMIT 30 it gives 600 * 2 / 30 = 40 per
// second. Both divisors are held at 1 or more, and a NaN or negative rate becomes 0.
double OfflineEarningManager::GetMaxStageIncomePerSecond() {
    auto* stages = stageManager_.get();
    auto* stats = statManager_.get();
    if (!stages || !stats) return 0;
    const auto& config = GetConfig();
    const double pool = stages->GetBasePool(stages->MaxStageNumber(), std::clamp(stages->MaxLevel(), 1, 5));
    const double rate =
        pool * (stats->GetEffectiveMoney() / std::max(1.0, config.STAT_BASE)) / std::max(1.0, config.TIME_LIMIT);
    return std::isnan(rate) ? 0 : std::max(0.0, rate);
}

OfflineEarningResult OfflineEarningManager::ApplyOfflineEarnings(int64_t lastSavedUtcTicks) {
    return ApplyOfflineEarnings(lastSavedUtcTicks, Engine::Clock::UtcNow(), false);
}

OfflineEarningResult OfflineEarningManager::EmptyResult() {
    OfflineEarningResult r;
    if (auto* stats = statManager_.get()) {
        r.PowerLevel = stats->GetLevel(StatType::Power);
        r.SpeedLevel = stats->GetLevel(StatType::Speed);
        r.MoneyLevel = stats->GetLevel(StatType::Money);
    }
    auto* stages = stageManager_.get();
    r.MaxStageNumber = stages ? std::max(1, stages->MaxStageNumber()) : 1;
    r.MaxLevel = stages ? std::clamp(stages->MaxLevel(), 1, 5) : 1;
    return r;
}

// Stage values and times come from the context, but stat levels are read at the moment of the
// call. CreditContext therefore calls it after the simulation to get the raised levels.
OfflineEarningResult OfflineEarningManager::ResultFromContext(const OfflineContext& context) const {
    OfflineEarningResult r;
    r.ElapsedSeconds = context.ElapsedSeconds;
    r.CreditedSeconds = context.CreditedSeconds;
    r.CurrentStageNumber = context.CurrentStageNumber;
    r.CurrentStageLevel = context.CurrentStageLevel;
    r.MaxStageNumber = context.MaxStageNumber;
    r.MaxLevel = context.MaxLevel;
    if (auto* stats = statManager_.get()) {
        r.PowerLevel = stats->GetLevel(StatType::Power);
        r.SpeedLevel = stats->GetLevel(StatType::Speed);
        r.MoneyLevel = stats->GetLevel(StatType::Money);
    }
    return r;
}

OfflineEarningResult OfflineEarningManager::ApplyOfflineEarnings(int64_t lastSavedUtcTicks, int64_t nowUtcTicks,
                                                                 bool useAdMultiplier) {
    if (!currencyService_ || !statManager_ || !stageManager_) {
        Engine::Debug::LogWarning("OfflineEarningManager needs CurrencyManager, StatManager, and StageManager wiring.");
        // Dropping the context makes a later DoubleOfflineReward return this empty result
        // unchanged.
        lastContext_.reset();
        lastResult_ = EmptyResult();
        return lastResult_;
    }
    if (lastSavedUtcTicks <= 0) {
        lastContext_.reset();
        lastResult_ = EmptyResult();
        return lastResult_;
    }

    const auto& config = GetConfig();
    auto* stages = stageManager_.get();
    // Time already paid for (a credit whose save then failed) is not paid again.
    const int64_t from = std::max(lastSavedUtcTicks, creditedUntilUtcTicks_);
    OfflineContext context;
    // A clock set back, or a span already paid, gives 0 and not a negative time.
    context.ElapsedSeconds = nowUtcTicks > from ? static_cast<double>(nowUtcTicks - from) / TicksPerSecond : 0.0;
    const double capHours = std::isnan(config.OFFLINE_EARNING_CAP_HOURS) ? 0 : config.OFFLINE_EARNING_CAP_HOURS;
    const double cap = std::max(0.0, capHours) * 3600.0;
    // A NaN, zero or negative cap pays nothing. With a cap of 8 hours, 10 hours away gives 36000
    // elapsed seconds and 28800 credited.
    context.CreditedSeconds = cap > 0 ? std::min(context.ElapsedSeconds, cap) : 0;
    context.StartingIncomePerSecond = GetMaxStageIncomePerSecond();
    context.CurrentStageNumber = std::max(1, stages->StageNumber());
    context.CurrentStageLevel = std::clamp(stages->Level(), 1, 5);
    context.MaxStageNumber = std::max(1, stages->MaxStageNumber());
    context.MaxLevel = std::clamp(stages->MaxLevel(), 1, 5);

    // The result still carries the elapsed time, but creditedUntilUtcTicks_ is not moved, so this
    // span stays unpaid.
    if (context.CreditedSeconds <= 0 || context.StartingIncomePerSecond <= 0) {
        lastContext_.reset();
        lastResult_ = ResultFromContext(context);
        return lastResult_;
    }

    // Both snapshots must be taken before CreditContext, which changes the wallet and the levels.
    context.StartingCurrencies = currencyService_->CreateStateSnapshot();
    context.StartingLevels = statManager_->CreateStateSnapshot();
    lastContext_ = context;
    lastResult_ = CreditContext(context, useAdMultiplier);
    // Moves to now even when the cap cut the span, so the time above the cap is not paid by a
    // later call. The max keeps an earlier nowUtcTicks from moving it back.
    creditedUntilUtcTicks_ = std::max(creditedUntilUtcTicks_, nowUtcTicks);
    return lastResult_;
}

OfflineEarningResult OfflineEarningManager::CreditContext(const OfflineContext& context, bool useAdMultiplier) {
    const double startingMoney = std::max(0.0, context.StartingCurrencies.Money);
    SimulationTotals totals;
    {
        // Every simulated upgrade would re-plan a running battle; the last re-plan is the one that counts.
        const Combat::AutoBattleManager::ReplanBatch replanOnce(Combat::AutoBattleManager::Instance());
        SetWalletMoney(startingMoney);
        totals = Simulate(context.CreditedSeconds, startingMoney, useAdMultiplier);
        // Overwrites whatever the purchases left in the wallet. Starting with 500, earning 120 and
        // spending 100 on upgrades ends at 520. It stays inside the block so that it falls within
        // the same re-plan batch.
        SetWalletMoney(startingMoney + totals.MoneyLeftover);
    }

    OfflineEarningResult r = ResultFromContext(context);
    r.Applied = true;
    r.UsedAdMultiplier = useAdMultiplier;
    r.MoneyEarned = totals.MoneyEarned;
    r.MoneySpentOnUpgrades = totals.MoneySpentOnUpgrades;
    r.MoneyLeftover = totals.MoneyLeftover;
    r.UpgradesApplied = totals.UpgradesApplied;
    r.PreviousPowerLevel = context.StartingLevels.PowerLevel;
    r.PreviousSpeedLevel = context.StartingLevels.SpeedLevel;
    r.PreviousMoneyLevel = context.StartingLevels.MoneyLevel;

    const std::string text = "Offline earning invariant: spent=" +
                             Engine::NumberText::Format(totals.MoneySpentOnUpgrades, "0.###") +
                             " <= earned=" + Engine::NumberText::Format(totals.MoneyEarned, "0.###");
    // The tolerance absorbs rounding in the sums: 0.001 for small amounts, a billionth of the
    // income for large ones. The check is logged and does not alter the result.
    if (totals.MoneySpentOnUpgrades <= totals.MoneyEarned + std::max(0.001, totals.MoneyEarned * 1e-9))
        Engine::Debug::Log("[OK] " + text);
    else
        Engine::Debug::LogError("[MISMATCH] " + text);
    return r;
}

// Jumps from one purchase to the next. With 25 seconds at a steady 10 per second and a first cost
// of 100, it saves for 10 seconds and buys. If the next cost is 200, the remaining 15 seconds add
// 150, so 250 is earned, 100 spent and 150 left.
OfflineEarningManager::SimulationTotals OfflineEarningManager::Simulate(double creditedSeconds, double startingMoney,
                                                                        bool useAdMultiplier) {
    SimulationTotals totals;
    auto* stats = statManager_.get();
    const double factor = useAdMultiplier ? 2.0 : 1.0;
    const auto rate = [&] { return factor * GetMaxStageIncomePerSecond(); };
    double remaining = std::max(0.0, creditedSeconds);
    int steps = 0;
    // From purchase to purchase rather than second by second.
    while (steps < MaxAutoUpgradeIterations && remaining > 0) {
        StatType cheapest = StatType::Power;
        double cost = std::numeric_limits<double>::infinity();
        for (StatType type : {StatType::Power, StatType::Speed, StatType::Money}) {
            const double c = stats->GetUpgradeCost(type);
            // The strict comparison settles equal costs in list order, Power before Speed before
            // Money, and passes over a NaN cost.
            if (c < cost) {
                cost = c;
                cheapest = type;
            }
        }
        if (!(cost < std::numeric_limits<double>::infinity())) break;

        if (totals.MoneyLeftover >= cost) {
            // A purchase that has to be saved for uses two steps, one to save and one to buy, out
            // of MaxAutoUpgradeIterations.
            ++steps;
            // The wallet is rewritten from the totals before each purchase, so they decide what is
            // affordable and the starting money does not.
            SetWalletMoney(startingMoney + totals.MoneyLeftover);
            if (!stats->TryUpgrade(cheapest)) break;
            totals.MoneySpentOnUpgrades += cost;
            totals.MoneyLeftover = std::max(0.0, totals.MoneyLeftover - cost);
            ++totals.UpgradesApplied;
            continue;
        }

        const double r = rate();
        // Without income no cost can be reached, and the division below needs a positive rate.
        if (!(r > 0)) break;
        const double needed = (cost - totals.MoneyLeftover) / r;
        if (needed > remaining) {
            totals.MoneyEarned += remaining * r;
            totals.MoneyLeftover += remaining * r;
            remaining = 0;
            break;
        }
        ++steps;
        totals.MoneyEarned += cost - totals.MoneyLeftover;
        // Set to the cost itself and not summed, so rounding cannot leave it just short on the
        // next pass.
        totals.MoneyLeftover = cost;
        remaining -= needed;
    }
    // Pays the time left when the loop stopped early: no finite cost, a refused upgrade or the
    // step limit. The branch that runs out of time sets remaining to 0, so it is not paid twice.
    if (remaining > 0) {
        const double tail = std::max(0.0, remaining * rate());
        totals.MoneyEarned += tail;
        totals.MoneyLeftover += tail;
    }
    return totals;
}

void OfflineEarningManager::SetWalletMoney(double value) {
    auto* wallet = currencyService_.get();
    if (!wallet) return;
    // LoadState replaces the whole wallet, so the other currencies are carried over from a fresh
    // snapshot.
    Data::CurrencyState state = wallet->CreateStateSnapshot();
    state.Money = std::max(0.0, value);
    wallet->LoadState(&state);
}

OfflineEarningResult OfflineEarningManager::DoubleOfflineReward(bool useAd) {
    // One doubling per credit: the second credit sets UsedAdMultiplier, and further calls return
    // the stored result.
    if (!useAd || !lastContext_ || !lastResult_.Applied || lastResult_.UsedAdMultiplier) return lastResult_;
    auto* wallet = currencyService_.get();
    auto* stats = statManager_.get();
    if (!wallet || !stats) return lastResult_;

    // Undo only the first credit: its leftover Money and the levels it bought. Everything the player
    // gained or spent since (other currencies, kills, manual upgrades) stays.
    const OfflineEarningResult first = lastResult_;
    SetWalletMoney(wallet->GetBalance(Data::CurrencyType::Money) - first.MoneyLeftover);
    Data::StatUpgradeState levels = stats->CreateStateSnapshot();
    // Subtracts the levels the credit added and does not restore the old level. If the credit
    // raised Power from 4 to 7 and the player then bought one more, 8 - 3 = 5 keeps that purchase.
    levels.PowerLevel = std::max(0, levels.PowerLevel - std::max(0, first.PowerLevel - first.PreviousPowerLevel));
    levels.SpeedLevel = std::max(0, levels.SpeedLevel - std::max(0, first.SpeedLevel - first.PreviousSpeedLevel));
    levels.MoneyLevel = std::max(0, levels.MoneyLevel - std::max(0, first.MoneyLevel - first.PreviousMoneyLevel));
    stats->LoadState(&levels);

    OfflineContext context = *lastContext_;
    // The credited time stays that of the first application, but balances and levels are taken
    // after the undo, so the new credit builds on what the player has now. The simulation runs
    // again at twice the rate, and as upgrades can come sooner, the income need not be exactly
    // double.
    context.StartingCurrencies = wallet->CreateStateSnapshot();
    context.StartingLevels = stats->CreateStateSnapshot();
    lastContext_ = context;
    lastResult_ = CreditContext(context, true);
    return lastResult_;
}

}  // namespace Quillfen::Managers
