/*
 * Holds the three stat levels and computes values, upgrade prices and multipliers from them on
 * request. Effective values are the level's value times a product gathered from outside providers,
 * so nothing here caches a bonus. An upgrade spends money first, then stores the level, then
 * announces it; loading stores all levels before it announces them.
 */
#include "game/Managers/StatManager.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/Core/Debug.h"
#include "game/AdsKit/GameAnalytics.h"

namespace Quillfen::Managers {

using Data::StatType;

void StatManager::Awake() {
    if (instance_ && instance_ != this) {
        SetEnabled(false);
        return;
    }
    instance_ = this;
}

void StatManager::OnDestroy() {
    // A disabled duplicate being destroyed must not unpublish the real instance.
    if (instance_ == this) instance_ = nullptr;
}

void StatManager::Initialize(Data::GameConfigPtr config, ICurrencyService* currencyService) {
    config_ = std::move(config);
    currencyService_ = currencyService;
}

const Data::GameConfig& StatManager::Config() {
    if (!config_) config_ = Data::GameConfig::CreateRuntimeDefaults();
    return *config_;
}

int StatManager::GetLevel(StatType stat) {
    if (!Data::IsValidStat(stat)) return 0;
    return levels_.Get(stat);
}

// Compound growth: level 0 gives STAT_BASE, and level 2 gives STAT_BASE times STAT_GROWTH squared.
double StatManager::GetPower() {
    const auto& c = Config();
    return c.STAT_BASE * std::pow(c.STAT_GROWTH, levels_.PowerLevel);
}

double StatManager::GetMoney() {
    const auto& c = Config();
    return c.STAT_BASE * std::pow(c.STAT_GROWTH, levels_.MoneyLevel);
}

// Speed grows by a fixed amount per level, unlike power and money.
double StatManager::GetSpeed() {
    const auto& c = Config();
    return c.SPEED_BASE + c.SPEED_PER_LVL * levels_.SpeedLevel;
}

double StatManager::GetEffectivePower() { return GetPower() * GetMultiplier(StatType::Power); }
double StatManager::GetEffectiveMoney() { return GetMoney() * GetMultiplier(StatType::Money); }
double StatManager::GetEffectiveSpeed() { return GetSpeed() * GetMultiplier(StatType::Speed); }

double StatManager::GetMultiplier(StatType stat) {
    double product = 1;
    multiplierRequested_.Ask(
        [&](double answer) {
            // Factors multiply: 1.5 and 2 give 3, and no answers give 1. NaN and infinity are
            // skipped so one bad provider cannot spoil the product, while a negative answer counts
            // as 0 and zeroes it.
            if (std::isfinite(answer)) product *= std::max(0.0, answer);
            return true;
        },
        stat);
    return product;
}

double StatManager::GetUpgradeCost(StatType stat) {
    if (!Data::IsValidStat(stat)) return std::numeric_limits<double>::infinity();
    const auto& c = Config();
    return c.COST_BASE * std::pow(c.COST_GROWTH, levels_.Get(stat));
}

bool StatManager::TryUpgrade(StatType stat) {
    ICurrencyService* wallet = currencyService_.get();
    if (!wallet) {
        Engine::Debug::LogWarning("StatManager.TryUpgrade needs an ICurrencyService before upgrades can be purchased.");
        return false;
    }
    // Checked before spending, so neither an unknown stat nor a level that would overflow costs
    // money.
    if (!Data::IsValidStat(stat) || levels_.Get(stat) == std::numeric_limits<int>::max()) return false;
    const double cost = GetUpgradeCost(stat);
    if (!wallet->Spend(Data::CurrencyType::Money, cost)) return false;
    const int newLevel = levels_.Get(stat) + 1;
    // LevelChanged is raised in here, so its listeners run before those of UpgradePurchased.
    SetLevel(stat, newLevel);
    const std::string name = Data::StatTypeName(stat);
    GameAnalytics::UpgradeBuy(name, newLevel, cost);
    GameAnalytics::SpendVirtualCurrency(Data::CurrencyType::Money, cost, name + " upgrade");
    upgradePurchased_.Raise(stat, newLevel);
    return true;
}

void StatManager::ResetLevels() {
    const Data::StatUpgradeState zero;
    // Going through LoadState means listeners hear about all three stats.
    LoadState(&zero);
}

Data::StatUpgradeState StatManager::CreateStateSnapshot() { return Data::StatUpgradeState(&levels_); }

void StatManager::LoadState(const Data::StatUpgradeState* state) {
    levels_ = Data::StatUpgradeState(state);
    // Negative saved levels become 0 before any event, so a handler that reads another stat
    // already sees its loaded value.
    levels_.PowerLevel = std::max(0, levels_.PowerLevel);
    levels_.SpeedLevel = std::max(0, levels_.SpeedLevel);
    levels_.MoneyLevel = std::max(0, levels_.MoneyLevel);
    for (StatType s : {StatType::Power, StatType::Speed, StatType::Money}) {
        // Tested on each pass, so the loop ends once the last listener has unsubscribed.
        if (levelChanged_.Count() == 0) return;
        levelChanged_.Raise(s, levels_.Get(s));
    }
}

void StatManager::SetLevel(StatType stat, int level) {
    const int stored = std::max(0, level);
    levels_.Set(stat, stored);
    levelChanged_.Raise(stat, stored);
}

}  // namespace Quillfen::Managers
