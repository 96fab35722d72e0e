/*
 * Simulates a fight against a single boss whose HP grows with its level, and moves the player on
 * after a win. SimulateRun changes no progress: it stamps the fought level into the result, and
 * AwardResult later compares that stamp with the current level. Power and speed are built from the
 * base constants and selected boosts instead of being read from the stat manager.
 */
#include "game/Minigames/BossMinigameController.h"

#include <cmath>
#include <memory>

#include "game/Combat/CombatEngine.h"
#include "game/Data/TreeGroup.h"
#include "game/Managers/FishManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/RebirthManager.h"

namespace Quillfen::Minigames {

void BossMinigameController::ConfigureCombat(Managers::GunManager* guns, Managers::FishManager* fish,
                                             Managers::RebirthManager* rebirths) {
    guns_ = guns;
    fish_ = fish;
    rebirths_ = rebirths;
    bossLevel_ = std::max(1, bossLevel_);
    highestClearedBossLevel_ = std::max(0, highestClearedBossLevel_);
}

double BossMinigameController::GetBossHP(int level) {
    // Level 1 has exponent 0 and so exactly BaseBossHP; lower levels are treated as 1.
    return BaseBossHP * std::pow(BossHpGrowth, std::max(1, level) - 1);
}

MinigameRunResultPtr BossMinigameController::SimulateRun(bool) {
    const double hp = GetBossHP(bossLevel_);
    const Data::TreeGroup groups[] = {Data::TreeGroup{hp, 0, 1}};
    const SquadStats squad = GetSquadStats(guns_.get(), fish_.get());
    const Data::GameConfig& config = Config();
    // Boosts are fractions that multiply each other: 0.5 from rebirth and 0.2 from fish give 1.5 *
    // 1.2 = 1.8 times the base. A missing manager contributes 0, a neutral factor of 1.
    const double power = config.STAT_BASE * (1 + (rebirths_ ? rebirths_->GetPowerBoost() : 0)) *
                         (1 + (fish_ ? fish_->GetPowerBonus() : 0));
    const double speed = config.SPEED_BASE * (1 + (rebirths_ ? rebirths_->GetSpeedBoost() : 0));
    const auto prediction = Combat::CombatEngine::SimulateLevel(&config, groups, squad.shooters, power, speed, 100,
                                                                squad.critRate, squad.critDamage, true, false);
    auto r = std::make_shared<MinigameRunResult>();
    r->Passed = prediction.Passed;
    r->ClearTime = prediction.ClearTime;
    r->RewardCurrency = Data::CurrencyType::Diamond;
    r->RewardAmount = prediction.Passed ? DiamondReward : 0;
    r->TotalHits = prediction.TotalHits;
    r->TargetHP = hp;
    r->EffectivePower = power;
    r->EffectiveSpeed = speed;
    // AwardResult relies on this to recognise a result that no longer matches the current level.
    r->BossLevel = bossLevel_;
    r->TreeCount = 1;
    r->Note = "Boss disables P/S upgrade levels and skin; gun, fish, crit, and rebirth still count.";
    return r;
}

// Progress moves on from the level that was fought, and only while it is still the current one: a
// save loaded during the run must not be skipped past.
void BossMinigameController::AwardResult(const MinigameRunResultPtr& result) {
    // The base class step runs for every result, including a failed or outdated one; only the
    // level progress below is conditional.
    MinigameControllerBase::AwardResult(result);
    if (!result || !result->Passed || result->BossLevel != bossLevel_) return;
    // Beating level 4 while 4 is current gives highest 4 and current 5. If a load set the level to
    // 7 meanwhile, both values stay as loaded. The maximum keeps a higher record from a save.
    highestClearedBossLevel_ = std::max(highestClearedBossLevel_, result->BossLevel);
    // At the largest int the level stays put, as adding one would overflow.
    if (bossLevel_ < std::numeric_limits<int>::max()) bossLevel_ = result->BossLevel + 1;
}

Data::BossMinigameState BossMinigameController::CreateStateSnapshot() const {
    Data::BossMinigameState s;
    s.BossLevel = bossLevel_;
    s.HighestClearedBossLevel = highestClearedBossLevel_;
    return s;
}

// Without a state the player starts at level 1 with nothing cleared. Each value is limited on its
// own, with no check of one against the other.
void BossMinigameController::LoadState(const Data::BossMinigameState* state) {
    bossLevel_ = state ? std::max(1, state->BossLevel) : 1;
    highestClearedBossLevel_ = state ? std::max(0, state->HighestClearedBossLevel) : 0;
}

}  // namespace Quillfen::Minigames
