/*
 * Tracks the run's stage progress and three permanent upgrade levels, and links them through gems:
 * the furthest stage reached sets the payout of a rebirth, and gems buy levels that feed the stat
 * multipliers. Stage and level are folded into one progress index, which drives both the payout
 * curve and the test for a new best. A rebirth clears stages, money and stat levels but leaves the
 * upgrade levels alone. Initialize has to supply the currency and stat services before a rebirth
 * can go through.
 */
#include "game/Managers/RebirthManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/Core/Debug.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/Managers/StatManager.h"

namespace Quillfen::Managers {

using Data::RebirthUpgradeType;

namespace {

// Halves away from zero, as the cost and payout tables are written.
double RoundAway(double value) { return std::round(value); }

std::string Whole(double value) { return std::to_string(static_cast<long long>(std::llround(value))); }

}  // namespace

void RebirthManager::Awake() {
    if (!SingleInstance<RebirthManager>::Claim(*this)) return;
}

void RebirthManager::OnDestroy() {
    provider_.Reset();
    SingleInstance<RebirthManager>::Release(*this);
}

void RebirthManager::Initialize(Data::GameConfigPtr config, ICurrencyService* currencyService,
                                StatManager* statManager) {
    config_ = std::move(config);
    currencyService_ = currencyService;
    statService_ = statManager;
    provider_.Bind(statManager, [this](Data::StatType stat) { return GetMultiplier(stat); });
}

const Data::GameConfig& RebirthManager::Config() {
    if (!config_) config_ = Data::GameConfig::CreateRuntimeDefaults();
    return *config_;
}

int RebirthManager::Level() const { return std::max({powerLevel_, speedLevel_, moneyLevel_}); }

// Five levels make a stage, so stage 3 level 1 is 5 x 2 + 1 = 11. The sum runs in 64 bits because
// a large stage times five would overflow an int before the cap applies.
int RebirthManager::GetProgressIndex(int stage, int levelInStage) {
    const int64_t index = 5 * (static_cast<int64_t>(std::max(1, stage)) - 1) + std::clamp(levelInStage, 1, 5);
    return static_cast<int>(std::min<int64_t>(index, std::numeric_limits<int>::max()));
}

// Null for a value outside the three upgrades, which TryUpgrade takes as a refusal before any gems
// are spent.
int* RebirthManager::LevelField(RebirthUpgradeType type) {
    switch (type) {
        case RebirthUpgradeType::Power: return &powerLevel_;
        case RebirthUpgradeType::Speed: return &speedLevel_;
        case RebirthUpgradeType::Money: return &moneyLevel_;
    }
    return nullptr;
}

int RebirthManager::GetUpgradeLevel(RebirthUpgradeType type) const {
    switch (type) {
        case RebirthUpgradeType::Power: return powerLevel_;
        case RebirthUpgradeType::Speed: return speedLevel_;
        case RebirthUpgradeType::Money: return moneyLevel_;
    }
    return 0;
}

// Power and Money compound while Speed grows in equal steps. With RB_PM_GROWTH at 1.1, level 2
// gives 1.1^2 - 1 = 0.21; with RB_SPEED_PER_LVL at 0.05, level 3 gives 0.15. Level 0 and below
// give 0.
double RebirthManager::GetUpgradeBoostForLevel(RebirthUpgradeType type, int level) {
    const int n = std::max(0, level);
    const auto& c = Config();
    switch (type) {
        case RebirthUpgradeType::Power:
        case RebirthUpgradeType::Money: return std::pow(c.RB_PM_GROWTH, n) - 1;
        case RebirthUpgradeType::Speed: return c.RB_SPEED_PER_LVL * n;
    }
    return 0;
}

double RebirthManager::GetUpgradeBoost(RebirthUpgradeType type) {
    return GetUpgradeBoostForLevel(type, GetUpgradeLevel(type));
}

double RebirthManager::GetPowerBoost() { return GetUpgradeBoost(RebirthUpgradeType::Power); }
double RebirthManager::GetSpeedBoost() { return GetUpgradeBoost(RebirthUpgradeType::Speed); }
double RebirthManager::GetMoneyBoost() { return GetUpgradeBoost(RebirthUpgradeType::Money); }

double RebirthManager::GetMultiplier(Data::StatType stat) {
    switch (stat) {
        case Data::StatType::Power: return 1 + GetPowerBoost();
        case Data::StatType::Speed: return 1 + GetSpeedBoost();
        case Data::StatType::Money: return 1 + GetMoneyBoost();
    }
    return 1;
}

// Price of reaching targetLevel: level 1 costs 3.8, rounded to 4, and level 10 costs 3.8 x
// 10^1.55, about 134.8, rounded to 135. Targets below 1 are priced as 1.
double RebirthManager::GetUpgradeCost(int targetLevel) {
    return RoundAway(CostCoefficient * std::pow(std::max(1.0, static_cast<double>(targetLevel)), CostExponent));
}

double RebirthManager::GetNextUpgradeCost(RebirthUpgradeType type) const {
    // Widened before adding one, so a level at the int maximum does not overflow.
    return GetUpgradeCost(static_cast<int>(std::min<int64_t>(static_cast<int64_t>(GetUpgradeLevel(type)) + 1,
                                                             std::numeric_limits<int>::max())));
}

double RebirthManager::GetNextRebirthCost() const { return GetNextUpgradeCost(RebirthUpgradeType::Power); }

bool RebirthManager::CanUpgrade(RebirthUpgradeType type) {
    ICurrencyService* wallet = currencyService_.get();
    return wallet && Data::IsValidRebirthUpgrade(type) &&
           wallet->CanAfford(Data::CurrencyType::RebirthGem, GetNextUpgradeCost(type));
}

bool RebirthManager::TryUpgrade(RebirthUpgradeType type) {
    ICurrencyService* wallet = currencyService_.get();
    if (!wallet) {
        Engine::Debug::LogWarning("RebirthManager.TryUpgrade needs CurrencyManager wiring.");
        return false;
    }
    // A type without a level would take the gems and give nothing; a level at the top cannot rise.
    int* field = LevelField(type);
    if (!field || *field == std::numeric_limits<int>::max()) return false;
    // Read before the level rises, since the increment would change the price; the same figure
    // goes to Spend and to the analytics.
    const double cost = GetNextUpgradeCost(type);
    if (!wallet->Spend(Data::CurrencyType::RebirthGem, cost)) return false;
    *field += 1;
    SyncLegacyLevel();
    GameAnalytics::SpendVirtualCurrency(Data::CurrencyType::RebirthGem, cost,
                                        Data::RebirthUpgradeTypeName(type) + " permanent upgrade");
    return true;
}

// Pays nothing below index 11, then 316 x (k / 11)^2.61: index 11 pays 316 and index 22 pays 1929.
// The ad factor is applied before rounding, so index 12 pays 397 without it and 1190 with it, not
// 3 x 397 = 1191.
double RebirthManager::GetRebirthPayoutForProgressIndex(int progressIndex, bool useAdMultiplier) {
    const int k = std::max(1, progressIndex);
    if (k < RebirthUnlockProgressIndex) return 0;
    const double factor = useAdMultiplier ? RewardedAdPayoutMultiplier : 1.0;
    return RoundAway(factor * PayoutBase *
                     std::pow(static_cast<double>(k) / RebirthUnlockProgressIndex, PayoutExponent));
}

double RebirthManager::GetRebirthPayout(int stage, int levelInStage, bool useAdMultiplier) {
    return GetRebirthPayoutForProgressIndex(GetProgressIndex(stage, levelInStage), useAdMultiplier);
}

// Uses the furthest stage of the run, so going back to an earlier stage does not lower the payout.
double RebirthManager::GetCurrentRebirthPayout(bool useAdMultiplier) const {
    return GetRebirthPayout(maxStageNumber_, maxStageLevel_, useAdMultiplier);
}

bool RebirthManager::CanRebirth(bool useAdMultiplier) {
    return currencyService_ && GetCurrentRebirthPayout(useAdMultiplier) > 0;
}

bool RebirthManager::DoRebirth(bool useAdMultiplier) {
    ICurrencyService* wallet = currencyService_.get();
    IStatService* stats = statService_.get();
    if (!wallet || !stats) {
        Engine::Debug::LogWarning("RebirthManager.DoRebirth needs CurrencyManager and StatManager wiring.");
        return false;
    }
    // Worked out before ResetStageProgress, which brings the index to 1 and so the payout to 0.
    const double gems = GetCurrentRebirthPayout(useAdMultiplier);
    // The negated test also refuses NaN, which a plain gems <= 0 would let through.
    if (!(gems > 0)) return false;

    const int maxStageBefore = maxStageNumber_;
    wallet->Add(Data::CurrencyType::RebirthGem, gems);
    GameAnalytics::EarnVirtualCurrency(Data::CurrencyType::RebirthGem, gems, "rebirth");
    GameAnalytics::Rebirth(maxStageBefore, gems);

    ResetStageProgress();
    // Taken after the gems are added, so the balances written back with Money at 0 are those after
    // the payout.
    Data::CurrencyState balances = wallet->CreateStateSnapshot();
    balances.Money = 0;
    wallet->LoadState(&balances);
    stats->ResetLevels();
    // Raised last, so listeners see the run already reset.
    rebirthPerformed_.Raise();
    return true;
}

// The best pair only moves forward here and is replaced as a whole. Comparing indexes lets stage 2
// level 1 (6) beat stage 1 level 5 (5), which comparing levels alone would get wrong.
void RebirthManager::SetStageProgress(int stage, int levelInStage) {
    stageNumber_ = std::max(1, stage);
    stageLevel_ = std::clamp(levelInStage, 1, 5);
    if (GetProgressIndex(stageNumber_, stageLevel_) > MaxProgressIndex()) {
        maxStageNumber_ = stageNumber_;
        maxStageLevel_ = stageLevel_;
    }
}

void RebirthManager::ResetStageProgress() {
    stageNumber_ = 1;
    stageLevel_ = 1;
    maxStageNumber_ = 1;
    maxStageLevel_ = 1;
}

void RebirthManager::SyncLegacyLevel() { level_ = Level(); }

Data::RebirthManagerState RebirthManager::CreateStateSnapshot() const {
    Data::RebirthManagerState state;
    state.Level = Level();
    state.PowerLevel = powerLevel_;
    state.SpeedLevel = speedLevel_;
    state.MoneyLevel = moneyLevel_;
    state.StageNumber = stageNumber_;
    state.StageLevel = stageLevel_;
    state.MaxStageNumber = maxStageNumber_;
    state.MaxStageLevel = maxStageLevel_;
    return state;
}

void RebirthManager::LoadState(const Data::RebirthManagerState* state) {
    if (!state) {
        level_ = powerLevel_ = speedLevel_ = moneyLevel_ = 0;
        ResetStageProgress();
        return;
    }
    // A save with Level 7 and three zero upgrades loads as 7 in each. Snapshots from
    // CreateStateSnapshot have Level 0 when all three are zero, so they never take that path.
    const int legacy = std::max(0, state->Level);
    powerLevel_ = std::max(0, state->PowerLevel);
    speedLevel_ = std::max(0, state->SpeedLevel);
    moneyLevel_ = std::max(0, state->MoneyLevel);
    // Saves from before the three upgrades had one level for all of them.
    if (powerLevel_ == 0 && speedLevel_ == 0 && moneyLevel_ == 0 && legacy > 0)
        powerLevel_ = speedLevel_ = moneyLevel_ = legacy;
    SyncLegacyLevel();
    stageNumber_ = std::max(1, state->StageNumber);
    stageLevel_ = std::clamp(state->StageLevel, 1, 5);
    maxStageNumber_ = std::max(1, state->MaxStageNumber);
    maxStageLevel_ = std::clamp(state->MaxStageLevel, 1, 5);
    // Saved pairs may disagree, so this restores the rule that the best progress is not behind the
    // current one.
    if (GetProgressIndex(stageNumber_, stageLevel_) > MaxProgressIndex()) {
        maxStageNumber_ = stageNumber_;
        maxStageLevel_ = stageLevel_;
    }
}

// Logs fixed points of both curves, useful after changing a constant. Index 11 shows the bare
// PayoutBase, because the ratio there is 1.
void RebirthManager::LogCurveCheckpoints() const {
    Engine::Debug::Log("Rebirth curve checkpoints: UpgradeCost(10)=" + Whole(GetUpgradeCost(10)) +
                       ", UpgradeCost(42)=" + Whole(GetUpgradeCost(42)) + ", UpgradeCost(50)=" +
                       Whole(GetUpgradeCost(50)) + ", Payout(k=11)=" +
                       Whole(GetRebirthPayoutForProgressIndex(11, false)) +
                       ", Payout(k=74)=" + Whole(GetRebirthPayoutForProgressIndex(74, false)));
}

}  // namespace Quillfen::Managers
