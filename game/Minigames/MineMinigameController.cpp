/*
 * Keeps the score of a live ship-defence battle and pays for it. SimulateRun predicts nothing: it
 * resets the wave and returns an open record. Spawns and hits are then reported from outside, and
 * the last kill or the ship's loss sets outcomeDecided_, after which no further spawn or damage is
 * accepted. AwardResult turns that outcome into diamonds and stage progress, and the winning
 * record can afterwards claim one ad bonus.
 */
#include "game/Minigames/MineMinigameController.h"

#include <cmath>
#include <limits>
#include <memory>

#include "engine/Core/Debug.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/Managers/StatManager.h"

namespace Quillfen::Minigames {

namespace {
// A wave has at most 60 enemies, so this cap keeps health times count, the record's TargetHP, at
// no more than half the largest double.
constexpr double MaxEnemyHealth = std::numeric_limits<double>::max() / 120;
}

void MineMinigameController::Awake() {
    // The first instance keeps the slot; a later one does not replace it.
    if (!instance_) instance_ = this;
}

void MineMinigameController::OnDestroy() {
    // The handler captures this object, so it must be disconnected before the object goes away.
    if (upgradeSaveStats_ && upgradeConnection_) upgradeSaveStats_->UpgradePurchased().Remove(upgradeConnection_);
    upgradeConnection_ = {};
    if (instance_ == this) instance_ = nullptr;
}

void MineMinigameController::Initialize(Data::GameConfigPtr config, Managers::ICurrencyService* currencyService,
                                        Managers::StatManager* statManager) {
    // Repeating the call with the same manager keeps the existing connection, so one purchase
    // never triggers two saves.
    if (upgradeSaveStats_.get() != statManager || !upgradeConnection_) {
        if (upgradeSaveStats_ && upgradeConnection_) upgradeSaveStats_->UpgradePurchased().Remove(upgradeConnection_);
        upgradeConnection_ = {};
        upgradeSaveStats_ = statManager;
        if (statManager)
            upgradeConnection_ = statManager->UpgradePurchased().Add(
                [this](Data::StatType stat, int level) { OnUpgradePurchased(stat, level); });
    }
    MinigameControllerBase::Initialize(std::move(config), currencyService, statManager);
}

// An upgrade bought during the defence is saved at once instead of waiting for the next autosave.
void MineMinigameController::OnUpgradePurchased(Data::StatType, int) {
    if (IsRunning()) SaveNow();
}

bool MineMinigameController::IsPositiveFinite(double value) { return std::isfinite(value) && value > 0; }

int MineMinigameController::GetEnemyCountForStage(int stage) {
    const int s = std::max(1, stage);
    // Stage 1 has 40 enemies, stage 3 has 50, and from stage 5 on the count stays at 60.
    return 40 + 5 * std::min(4, s - 1);
}

double MineMinigameController::GetEnemyHealthForStage(int stage) {
    const int s = std::max(1, stage);
    // Stage 3 gives about 419.09 x 16 = 6705.5. For very high stages the power becomes infinite,
    // and the minimum brings it back to the cap.
    return std::min(FirstStageEnemyHealth * std::pow(EnemyHealthGrowth, s - 1), MaxEnemyHealth);
}

double MineMinigameController::GetCompletionDiamondsForStage(int stage) {
    const int s = std::max(1, stage);
    // Stage 1 pays 40, stage 6 pays 50, and from stage 11 on the reward stays at 60.
    return 40 + 2 * std::min(10, s - 1);
}

double MineMinigameController::GetMoneyForEnemy(double maxHealth, double effectiveMoney) {
    if (!IsPositiveFinite(maxHealth) || !IsPositiveFinite(effectiveMoney)) return 0;
    // A health of 2800 with effective money 100 gives 2800 / 28 x 100 / 100 = 100.
    const double money = maxHealth / 28 * effectiveMoney / 100;
    // The product can still overflow to infinity, which pays 0 instead.
    return IsPositiveFinite(money) ? money : 0;
}

bool MineMinigameController::CanStartRun() {
    if (IsRunning()) return false;
    // A cleared stage cannot be fought again. This also stops play at the int limit, where the
    // current stage cannot move past the cleared one.
    if (HighestClearedStage() >= CurrentStage()) return false;
    return MinigameControllerBase::CanStartRun();
}

bool MineMinigameController::StartRun(bool) {
    if (!MinigameControllerBase::StartRun(false)) return false;
    // Only a successful start reaches these events, which show listeners the new wave's opening
    // numbers.
    shipHealthChanged_.Raise(shipHealth_, activeShipMaxHealth_);
    enemyProgressChanged_.Raise(enemiesDestroyed_, enemiesRequired_);
    return true;
}

MinigameRunResultPtr MineMinigameController::RunInstant(bool) {
    Engine::Debug::LogWarning("Mine Ship Defence requires a live battle; it cannot grant an instant reward.");
    // The previous record is handed back unchanged, so nothing new is paid.
    return lastResult_;
}

MinigameRunResultPtr MineMinigameController::SimulateRun(bool) {
    // Forgetting the rewarded record ends the previous win's claim to an ad bonus.
    completionRewardResult_.reset();
    completionRewardBase_ = 0;
    completionAdBonusClaimed_ = false;
    livingEnemies_.clear();
    // The wave works from its own copies of stage, health and reward, because AwardResult advances
    // currentStage_ while the finished battle is still being reported.
    activeStage_ = std::max(1, currentStage_);
    enemiesRequired_ = GetEnemyCountForStage(activeStage_);
    activeEnemyMaxHealth_ = GetEnemyHealthForStage(activeStage_);
    activeCompletionDiamonds_ = GetCompletionDiamondsForStage(activeStage_);
    enemiesSpawned_ = 0;
    enemiesDestroyed_ = 0;
    // The maximum is fixed here, so changing the tuning field during a battle does not affect it.
    shipHealth_ = activeShipMaxHealth_ = PositiveOrDefault(shipMaxHealth, 100);
    outcomeDecided_ = false;
    runWon_ = false;

    auto r = std::make_shared<MinigameRunResult>();
    r->Passed = false;
    // Stands until AwardResult writes the real elapsed time.
    r->ClearTime = std::numeric_limits<double>::infinity();
    r->RewardCurrency = Data::CurrencyType::Diamond;
    r->RewardAmount = 0;
    r->StageNumber = activeStage_;
    r->TreeCount = enemiesRequired_;
    r->TargetHP = activeEnemyMaxHealth_ * enemiesRequired_;
    if (auto* stats = GetStatManager()) {
        r->EffectivePower = stats->GetEffectivePower();
        r->EffectiveSpeed = stats->GetEffectiveSpeed();
    }
    r->Note = "Ship Defence: one wave, elapsed timer, destroy every saucer before the ship is destroyed.";
    return r;
}

bool MineMinigameController::TryRegisterEnemySpawn(int& enemyId) {
    enemyId = 0;
    if (!IsRunning() || outcomeDecided_ || enemiesSpawned_ >= enemiesRequired_ ||
        nextEnemyId_ >= std::numeric_limits<int>::max())
        return false;
    // Ids start at 1, leaving 0 to mean a refused spawn. The counter is not reset with the wave,
    // so a late hit from an earlier run finds no enemy.
    enemyId = ++nextEnemyId_;
    livingEnemies_[enemyId] = activeEnemyMaxHealth_;
    ++enemiesSpawned_;
    return true;
}

// A destroyed or unknown id reads as 0 health.
double MineMinigameController::GetEnemyHealth(int enemyId) const {
    const auto it = livingEnemies_.find(enemyId);
    return it == livingEnemies_.end() ? 0 : it->second;
}

bool MineMinigameController::ApplyEnemyDamage(int enemyId, double damage) {
    double money = 0;
    return ApplyEnemyDamage(enemyId, damage, money);
}

bool MineMinigameController::ApplyEnemyDamage(int enemyId, double damage, double& moneyEarned) {
    moneyEarned = 0;
    if (!IsRunning() || !IsPositiveFinite(damage) || outcomeDecided_) return false;
    const auto it = livingEnemies_.find(enemyId);
    if (it == livingEnemies_.end()) return false;
    // Overkill is cut off: a hit of 500 on 419.09 health leaves 0.
    const double remaining = std::max(0.0, it->second - damage);
    if (remaining > 0) {
        it->second = remaining;
        return true;
    }
    // Removed before any event is raised, so a second hit on this id is refused and the kill pays
    // once.
    livingEnemies_.erase(it);
    ++enemiesDestroyed_;
    if (lastResult_) lastResult_->DestroyedCount = enemiesDestroyed_;
    // An empty field is not enough: with 12 of 40 spawned and all 12 destroyed, the battle goes
    // on.
    const bool won = enemiesSpawned_ == enemiesRequired_ && enemiesDestroyed_ == enemiesRequired_ && livingEnemies_.empty();
    // Decided before the payout and the events, so a listener that reports ship damage can no
    // longer turn the win into a loss.
    if (won) outcomeDecided_ = runWon_ = true;

    auto* stats = GetStatManager();
    const double amount = GetMoneyForEnemy(activeEnemyMaxHealth_, stats ? stats->GetEffectiveMoney() : 0);
    // The kill still counts when the payment is skipped because the new balance would not be a
    // positive finite number.
    if (amount > 0 && currencyService_ && IsPositiveFinite(currencyService_->GetBalance(Data::CurrencyType::Money) + amount)) {
        currencyService_->Add(Data::CurrencyType::Money, amount);
        moneyEarned = amount;
        GameAnalytics::EarnVirtualCurrency(Data::CurrencyType::Money, amount, "Ship Defence enemy");
        SaveNow();
    }
    // A subscriber may stop or restart the run; only the same run is completed.
    const MinigameRunResultPtr run = lastResult_;
    enemyDefeated_.Raise(enemyId);
    enemyProgressChanged_.Raise(enemiesDestroyed_, enemiesRequired_);
    if (won && lastResult_ == run) CompleteRunNow();
    return true;
}

bool MineMinigameController::ApplyShipDamage(double damage) {
    if (!IsRunning() || !IsPositiveFinite(damage) || outcomeDecided_) return false;
    shipHealth_ = std::max(0.0, shipHealth_ - damage);
    if (shipHealth_ <= 0) {
        // Set before the event, so hits reported by its listeners are refused.
        outcomeDecided_ = true;
        runWon_ = false;
    }
    const MinigameRunResultPtr run = lastResult_;
    shipHealthChanged_.Raise(shipHealth_, activeShipMaxHealth_);
    if (outcomeDecided_ && lastResult_ == run) CompleteRunNow();
    return true;
}

void MineMinigameController::AwardResult(const MinigameRunResultPtr& result) {
    if (!result) return;
    // A run that ends undecided counts as not won and pays nothing.
    const bool won = runWon_ && outcomeDecided_;
    result->Passed = won;
    result->RewardCurrency = Data::CurrencyType::Diamond;
    result->ClearTime = timer_;
    result->UsedRewardedAdMultiplier = false;
    // Diamonds are paid only for the first clear of the current stage; any other outcome falls
    // through to a reward of 0.
    if (won && activeStage_ == CurrentStage() && HighestClearedStage() < activeStage_) {
        result->RewardAmount = activeCompletionDiamonds_;
        // Clearing stage 3 makes the current stage 4 and the highest cleared 3. Progress moves
        // before the base class handles the award, so code called from there already sees the new
        // stage.
        currentStage_ = activeStage_ < std::numeric_limits<int>::max() ? activeStage_ + 1 : activeStage_;
        highestClearedStage_ = activeStage_;
        MinigameControllerBase::AwardResult(result);
        // TryClaimCompletionAdBonus accepts only this very record.
        completionRewardResult_ = result;
        completionRewardBase_ = result->RewardAmount;
        SaveNow();
        return;
    }
    result->RewardAmount = 0;
}

bool MineMinigameController::TryClaimCompletionAdBonus(const MinigameRunResultPtr& result) {
    // A won battle may claim even while its run still counts as running, since the outcome can no
    // longer change.
    if (IsRunning() && !(outcomeDecided_ && runWon_)) return false;
    if (!result || completionAdBonusClaimed_ || result != lastResult_ || result != completionRewardResult_) return false;
    if (!IsPositiveFinite(completionRewardBase_) || !currencyService_) return false;
    // Marked before the payment, so a nested call from a balance listener cannot claim twice.
    completionAdBonusClaimed_ = true;
    result->UsedRewardedAdMultiplier = true;
    // Added on top of the reward already paid: 40 diamonds bring 80 more, 120 in all.
    const double bonus = 2 * completionRewardBase_;
    currencyService_->Add(Data::CurrencyType::Diamond, bonus);
    GameAnalytics::EarnVirtualCurrency(Data::CurrencyType::Diamond, bonus, "defend minigame rewarded ad");
    SaveNow();
    return true;
}

Data::MineDefenceState MineMinigameController::CreateStateSnapshot() const {
    Data::MineDefenceState s;
    s.CurrentStage = CurrentStage();
    s.HighestClearedStage = HighestClearedStage();
    return s;
}

void MineMinigameController::LoadState(const Data::MineDefenceState* state) {
    if (IsRunning()) {
        Engine::Debug::LogWarning("Cannot replace Defend stage progress during an active battle.");
        return;
    }
    // Without a saved state, progress starts at stage 1 with nothing cleared.
    highestClearedStage_ = state ? std::max(0, state->HighestClearedStage) : 0;
    const int savedCurrent = state ? std::max(1, state->CurrentStage) : 1;
    // The int limit has no next stage; stay on it.
    const int next = highestClearedStage_ < std::numeric_limits<int>::max() ? highestClearedStage_ + 1 : highestClearedStage_;
    // The current stage always lies past the cleared one where possible: cleared 7 with a saved
    // current of 3 loads as 8, while a saved 12 stays 12.
    currentStage_ = std::max(next, savedCurrent);
}

}  // namespace Quillfen::Minigames
