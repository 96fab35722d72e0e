/*
 * Tracks the current and furthest stage and level, and builds the enemy list for a place. Changes
 * of place write the fields, drop the cached level and then call SyncProgress, which repairs the
 * values, mirrors them to the rebirth manager and raises the event, in that order. Generation
 * scales fixed tables by the tuning record and fits them to a money pool. The furthest place is
 * kept at or beyond the current one.
 */
#include "game/Managers/StageManager.h"

#include <algorithm>
#include <cmath>

#include "game/AdsKit/GameAnalytics.h"

namespace Quillfen::Managers {

using Data::StageLevelData;
using Data::StageTreeType;

namespace {
struct TreeDefinition {
    StageTreeType type;
    double hp;
    double payout;
};
constexpr TreeDefinition TreeDefinitions[3] = {
    {StageTreeType::T1, 300, 20},
    {StageTreeType::T2, 500, 36},
    {StageTreeType::T3, 800, 60},
};
// Enemies of each kind per level of every stage.
constexpr int FixedTreeCountsByLevel[5][3] = {{19, 0, 6}, {30, 23, 5}, {16, 50, 26}, {11, 44, 55}, {6, 37, 82}};
// With the table payouts of 20, 36 and 60 this mix is worth 260 + 360 + 120 = 740, the stage one
// pool of level 1.
constexpr int PlayMinigameTreeCounts[3] = {13, 10, 2};

int ClampLevel(int level) { return std::clamp(level, 1, 5); }
}  // namespace

// Biomes repeat every ten stages: stage 10 gives 10 and stage 11 gives 1.
int StageManager::GetBiome(int stage) { return (std::max(1, stage) - 1) % 10 + 1; }

// Flattens a place to one comparable number: 1-1 is 1, 3-5 is 15 and 4-1 is 16.
int StageManager::GetProgressIndex(int stage, int level) {
    // 64-bit so a huge saved stage cannot wrap the index negative.
    const int64_t index = (static_cast<int64_t>(std::max(1, stage)) - 1) * 5 + ClampLevel(level);
    return static_cast<int>(std::min<int64_t>(index, INT32_MAX));
}

void StageManager::Awake() {
    if (instance_ && instance_ != this) {
        SetEnabled(false);
        return;
    }
    instance_ = this;
    SanitizeProgress();
}

void StageManager::OnDestroy() {
    // The rebirth handler captures this and must be removed before the object goes.
    Unsubscribe();
    if (instance_ == this) instance_ = nullptr;
}


const Data::GameConfig& StageManager::GetConfig() {
    if (!config_) config_ = Data::GameConfig::CreateRuntimeDefaults();
    return *config_;
}

void StageManager::Initialize(Data::GameConfigPtr config, RebirthManager* rebirthManager) {
    config_ = std::move(config);
    // Runs before binding because a new rebirth manager is sent the current place at once.
    SanitizeProgress();
    BindRebirthManager(rebirthManager);
}

const StageLevelData& StageManager::CurrentLevelData() {
    if (!currentLevelData_) currentLevelData_ = GenerateLevel(stageNumber_, level_);
    return *currentLevelData_;
}

double StageManager::GetBasePool(int stage, int level) {
    return StageOneBasePools[ClampLevel(level) - 1] * std::pow(GetConfig().STAGE_MONEY_MULT, std::max(1, stage) - 1);
}

// Pure generation for any place: it neither reads nor fills the cache and raises no event.
StageLevelData StageManager::GenerateLevel(int stage, int level) {
    const int s = std::max(1, stage);
    const int l = ClampLevel(level);
    const auto& n = FixedTreeCountsByLevel[l - 1];
    return Generate(s, l, GetBasePool(s, l), {n[0], n[1], n[2]}, level >= 5);
}

StageLevelData StageManager::GeneratePlayMinigameStage(int stage) {
    const int s = std::max(1, stage);
    const auto& n = PlayMinigameTreeCounts;
    // Borrows the pool of level 1, then marks the result as level 0 so it cannot be taken for a
    // normal level.
    StageLevelData data = Generate(s, 1, GetBasePool(s, 1), {n[0], n[1], n[2]}, false);
    data.Level = 0;
    data.IsBossLevel = false;
    return data;
}

StageLevelData StageManager::Generate(int s, int l, double pool, Counts counts, bool withBoss) {
    const auto& config = GetConfig();
    const int n[3] = {counts.t1, counts.t2, counts.t3};
    const int total = n[0] + n[1] + n[2];
    const double hpScale = std::pow(config.STAGE_HP_MULT, s - 1);
    const double payScale = std::pow(config.STAGE_PAYOUT_MULT, s - 1);

    double scaledHp[3], scaledPay[3];
    double sumHP = 0, sumPay = 0;
    for (int i = 0; i < 3; ++i) {
        scaledHp[i] = TreeDefinitions[i].hp * hpScale;
        scaledPay[i] = TreeDefinitions[i].payout * payScale;
        sumHP += scaledHp[i] * n[i];
        sumPay += scaledPay[i] * n[i];
    }
    // A scale of zero would make the sums zero; the floor keeps the divisions below finite.
    sumHP = std::max(0.000001, sumHP);
    sumPay = std::max(0.000001, sumPay);

    StageLevelData data;
    data.StageNumber = s;
    data.Biome = GetBiome(s);
    data.Level = l;
    data.BasePool = pool;
    data.AveragePayout = pool / std::max(1, total);
    data.IsBossLevel = l == 5;
    // The targets describe the regular enemies only. On level 5 that is 6 + 37 + 82 = 125, while
    // the boss added later counts only in the actual totals.
    data.TargetTreeCount = total;
    data.TargetTotalHP = pool * config.HP_PER_PAYOUT;
    // Normalised so the regular enemies add up to the pool's HP and money whatever the scales.
    for (int i = 0; i < 3; ++i) {
        // The stage scale is in both sumHP and scaledHp, so it cancels out, and regular enemies
        // grow through the pool alone. On 1-1 the payouts sum to 19 * 20 + 6 * 60 = 740, equal to
        // the pool, so each keeps its table payout.
        const double hp = pool * config.HP_PER_PAYOUT / sumHP * scaledHp[i];
        const double payout = pool / sumPay * scaledPay[i];
        AddSpawn(data, TreeDefinitions[i].type, hp, payout, n[i]);
    }
    // The boss stands outside the normalisation: its HP does follow hpScale, and it pays nothing.
    if (withBoss) AddSpawn(data, StageTreeType::Boss, StageOneBossHP * hpScale, 0, 1);
    return data;
}

void StageManager::AddSpawn(StageLevelData& data, StageTreeType type, double hp, double payout, int count) {
    // Kinds with a zero count, such as T2 on level 1, get no entry at all.
    if (count <= 0) return;
    data.Spawns.emplace_back(type, hp, payout, count);
    data.TreeGroups.emplace_back(hp, payout, count);
    data.ActualTreeCount += count;
    data.ActualBasePayout += payout * count;
    data.ActualTotalHP += hp * count;
}

StageLevelData StageManager::GenerateCurrentLevel() {
    StageLevelData generated = GenerateLevel(stageNumber_, level_);
    currentLevelData_ = generated;
    // Listeners get the local copy, so a handler that changes the place and resets the cache does
    // not invalidate their reference.
    stageGenerated_.Raise(generated);
    return generated;
}

void StageManager::SanitizeProgress() {
    stageNumber_ = std::max(1, stageNumber_);
    maxStageNumber_ = std::max(1, maxStageNumber_);
    level_ = ClampLevel(level_);
    maxLevel_ = ClampLevel(maxLevel_);
    // Stage and level are compared as one index, since 2-1 is further than 1-5 despite its lower
    // level. The pair is then replaced together.
    if (GetProgressIndex(maxStageNumber_, maxLevel_) < GetProgressIndex(stageNumber_, level_)) {
        maxStageNumber_ = stageNumber_;
        maxLevel_ = level_;
    }
}

void StageManager::SyncProgress() {
    SanitizeProgress();
    MirrorProgressToRebirth();
    stageProgressChanged_.Raise(stageNumber_, level_);
}

void StageManager::SyncAnalyticsUnlocks() {
    const int index = GetProgressIndex(maxStageNumber_, maxLevel_);
    // Beyond 3-5 means the boss of stage 3 was beaten. This covers places reached by loading or
    // setting, where AdvanceLevel did not run.
    if (index > GetProgressIndex(3, 5)) {
        GameAnalytics::SystemUnlockOnce("core", 3);
        GameAnalytics::SystemUnlockOnce("rebirth", 3);
    }
    if (index > GetProgressIndex(5, 5)) GameAnalytics::SystemUnlockOnce("drones", 5);
}

void StageManager::AdvanceLevel() {
    const int clearedStage = stageNumber_;
    const int clearedLevel = level_;
    if (level_ < 5) {
        ++level_;
    } else {
        stageNumber_ = stageNumber_ < INT32_MAX ? stageNumber_ + 1 : stageNumber_;
        level_ = 1;
    }
    // Dropped before the events so a handler asking for CurrentLevelData gets the new place.
    currentLevelData_.reset();
    // Handlers already see the new stage and level here, but the furthest place and the rebirth
    // mirror are updated only in SyncProgress.
    stageCleared_.Raise(clearedStage, clearedLevel);
    if (clearedLevel == 5) {
        if (clearedStage == 3) {
            GameAnalytics::SystemUnlockOnce("core", 3);
            GameAnalytics::SystemUnlockOnce("rebirth", 3);
        } else if (clearedStage == 5) {
            GameAnalytics::SystemUnlockOnce("drones", 5);
        }
    }
    SyncProgress();
}

// Moving back does not lower the furthest place: a reset from 7-3 to 1-1 keeps 7-3 as the maximum.
void StageManager::SetProgress(int stage, int level) {
    stageNumber_ = std::max(1, stage);
    level_ = ClampLevel(level);
    currentLevelData_.reset();
    SyncProgress();
    SyncAnalyticsUnlocks();
    GameAnalytics::SetMaxStageReached(maxStageNumber_);
}

// May lower the maximum, but not below the current place. It raises no event.
void StageManager::SetMaxProgress(int stage, int level) {
    maxStageNumber_ = std::max(1, stage);
    maxLevel_ = ClampLevel(level);
    if (GetProgressIndex(maxStageNumber_, maxLevel_) < GetProgressIndex(stageNumber_, level_)) {
        maxStageNumber_ = stageNumber_;
        maxLevel_ = level_;
    }
}

Data::StageManagerState StageManager::CreateStateSnapshot() const {
    return Data::StageManagerState{stageNumber_, level_, maxStageNumber_, maxLevel_};
}

void StageManager::LoadState(const Data::StageManagerState* state) {
    if (!state) {
        stageNumber_ = level_ = maxStageNumber_ = maxLevel_ = 1;
        currentLevelData_.reset();
        // Place 1-1 has index 1, below both unlock thresholds, so no unlock check follows.
        SyncProgress();
        return;
    }
    stageNumber_ = std::max(1, state->StageNumber);
    level_ = ClampLevel(state->Level);
    maxStageNumber_ = std::max(1, state->MaxStageNumber);
    maxLevel_ = ClampLevel(state->MaxLevel);
    currentLevelData_.reset();
    SyncProgress();
    SyncAnalyticsUnlocks();
    GameAnalytics::SetMaxStageReached(maxStageNumber_);
}

}  // namespace Quillfen::Managers
