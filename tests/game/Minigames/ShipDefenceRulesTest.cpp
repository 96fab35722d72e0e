/*
 * Checks the ship-defence rules on the controller alone, with no scene and no frames. StartRun
 * opens a wave, TryRegisterEnemySpawn hands out saucer ids, and ApplyEnemyDamage and
 * ApplyShipDamage settle the wave, which closes inside the call that kills the last saucer or
 * empties the ship's health. The tests then read the outcome from LastResult, the currency
 * balances and the stored progress.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "game/Managers/StatManager.h"
#include "game/Minigames/MineMinigameController.h"
#include "game/Minigames/MinigameFixture.h"

using Quillfen::Data::CurrencyType;
using Quillfen::Minigames::MineMinigameController;
using Quillfen::Minigames::MinigameRunResultPtr;

namespace {

class ShipDefenceRulesTest : public MinigameTest::MinigameFixture {
protected:
    MineMinigameController& Mine() { return *root->MineMinigameController(); }
    // Spawns every saucer of the wave and returns their ids.
    std::vector<int> SpawnAll() {
        std::vector<int> ids;
        // TryRegisterEnemySpawn writes the new id into its argument and returns false once the
        // whole wave is out, which is what ends the loop.
        for (int id = 0; Mine().TryRegisterEnemySpawn(id);) ids.push_back(id);
        return ids;
    }
};

TEST(ShipDefenceTables, StageFormulas) {
    struct Row {
        int stage, saucers;
        double health, diamonds;
    };
    // Stage 0 counts as stage 1. Saucers grow by 5 a stage up to 60 (stage 5: 40 + 4 x 5) and
    // diamonds by 2 up to 60 (stage 11: 40 + 10 x 2), while health is multiplied by 4 each stage:
    // 419.09 x 4 = 1676.38 at stage 2.
    const Row rows[] = {
        {0, 40, 419.0945836701698, 40},
        {1, 40, 419.0945836701698, 40},
        {2, 45, 1676.3783346806792, 42},
        {5, 60, 107288.21341956347, 48},
        {6, 60, 429152.8536782539, 50},
        {11, 60, 419.0945836701698 * std::pow(4.0, 10), 60},
        {40, 60, 419.0945836701698 * std::pow(4.0, 39), 60},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(MineMinigameController::GetEnemyCountForStage(r.stage), r.saucers) << r.stage;
        EXPECT_DOUBLE_EQ(MineMinigameController::GetEnemyHealthForStage(r.stage), r.health) << r.stage;
        EXPECT_EQ(MineMinigameController::GetCompletionDiamondsForStage(r.stage), r.diamonds) << r.stage;
    }
    // The plain formula would overflow a double here, so the health must stop at a finite value.
    EXPECT_EQ(MineMinigameController::GetEnemyHealthForStage(100000), 1.4980776123852632e306);
    // At 100 the pay is a twenty-eighth of the health: 419.09 / 28 = 14.97. Zero, negative,
    // infinite and NaN values pay 0 instead of spoiling the balance.
    EXPECT_DOUBLE_EQ(MineMinigameController::GetMoneyForEnemy(419.0945836701698, 100), 14.967663702506064);
    for (double bad : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_EQ(MineMinigameController::GetMoneyForEnemy(419, bad), 0) << bad;
}

TEST_F(ShipDefenceRulesTest, AWonWavePaysKillsAndDiamondsAndTheAdBonusOnce) {
    int completed = 0;
    Mine().RunCompleted().Add([&](const MinigameRunResultPtr&) { ++completed; });
    ASSERT_TRUE(Mine().StartRun(true));
    EXPECT_FALSE(Mine().LastResult()->UsedRewardedAdMultiplier);
    EXPECT_EQ(Mine().EnemiesRequired(), 40);
    EXPECT_EQ(Mine().ShipHealth(), 100);
    EXPECT_FALSE(Mine().StartRun(false));  // one run at a time
    // During a live run RunInstant hands back the current result and logs its refusal.
    EXPECT_EQ(Mine().RunInstant(false), Mine().LastResult());
    EXPECT_TRUE(logs->Contains("Mine Ship Defence requires a live battle; it cannot grant an instant reward."));

    const double money = Balance(CurrencyType::Money);
    const double diamonds = Balance(CurrencyType::Diamond);
    int first = 0;
    ASSERT_TRUE(Mine().TryRegisterEnemySpawn(first));
    for (double bad : {0.0, -5.0, std::numeric_limits<double>::infinity()}) EXPECT_FALSE(Mine().ApplyEnemyDamage(first, bad));
    EXPECT_TRUE(Mine().ApplyEnemyDamage(first, 100));
    EXPECT_DOUBLE_EQ(Mine().GetEnemyHealth(first), 319.0945836701698);
    // Killing every living saucer before the whole wave has spawned is no win.
    EXPECT_TRUE(Mine().ApplyEnemyDamage(first, 1e9));
    EXPECT_FALSE(Mine().ApplyEnemyDamage(first, 1e9));  // not alive: nothing paid twice
    EXPECT_FALSE(Mine().OutcomeDecided());
    // The pay follows the saucer's full health, not the size of the last hit or the damage dealt
    // before it.
    EXPECT_DOUBLE_EQ(Balance(CurrencyType::Money), money + 14.967663702506064);

    // One saucer of the 40 was registered above, so 39 are left.
    const auto ids = SpawnAll();
    ASSERT_EQ(ids.size(), 39u);
    for (int id : ids) EXPECT_TRUE(Mine().ApplyEnemyDamage(id, 1e9));
    EXPECT_FALSE(Mine().IsRunning());
    EXPECT_EQ(completed, 1);
    const auto result = Mine().LastResult();
    EXPECT_TRUE(result->Passed);
    EXPECT_EQ(result->DestroyedCount, 40);
    EXPECT_EQ(result->RewardAmount, 40);
    EXPECT_DOUBLE_EQ(Balance(CurrencyType::Money), money + 40 * 14.967663702506064);
    EXPECT_EQ(Balance(CurrencyType::Diamond), diamonds + 40);
    EXPECT_EQ(Mine().CurrentStage(), 2);
    EXPECT_EQ(Mine().HighestClearedStage(), 1);
    EXPECT_EQ(Stored().MineDefence->CurrentStage, 2);  // saved at once

    ASSERT_TRUE(Mine().TryClaimCompletionAdBonus(result));
    EXPECT_FALSE(Mine().TryClaimCompletionAdBonus(result));
    // The wave itself paid 40 and the claim adds 80 more. The second claim on the same result is
    // refused, so the total stays at 120.
    EXPECT_EQ(Balance(CurrencyType::Diamond), diamonds + 120);  // tripled in all
    EXPECT_TRUE(result->UsedRewardedAdMultiplier);
    EXPECT_EQ(Stored().Currencies->Diamond, diamonds + 120);

    // The next run's ids continue after the last one.
    ASSERT_TRUE(Mine().StartRun(false));
    int next = 0;
    ASSERT_TRUE(Mine().TryRegisterEnemySpawn(next));
    // Ids are not reused between runs, so a late hit that carries an old id cannot match a saucer
    // of the new wave.
    EXPECT_EQ(next, ids.back() + 1);
    EXPECT_EQ(Mine().EnemiesRequired(), 45);
}

TEST_F(ShipDefenceRulesTest, ALostWaveKeepsItsKillMoneyOnly) {
    ASSERT_TRUE(Mine().StartRun(false));
    int id = 0;
    ASSERT_TRUE(Mine().TryRegisterEnemySpawn(id));
    // A kill at effective money 0 pays nothing but still counts.
    root->StatManager()->MultiplierRequested().Add([](Quillfen::Data::StatType) { return 0.0; });
    const double money = Balance(CurrencyType::Money);
    ASSERT_TRUE(Mine().ApplyEnemyDamage(id, 1e9));
    EXPECT_EQ(Balance(CurrencyType::Money), money);
    EXPECT_EQ(Mine().EnemiesDestroyed(), 1);

    const double diamonds = Balance(CurrencyType::Diamond);
    // Damage beyond the remaining health is accepted but the health stops at 0, and that same call
    // ends the run. Later damage is refused.
    EXPECT_TRUE(Mine().ApplyShipDamage(150));
    EXPECT_EQ(Mine().ShipHealth(), 0);
    EXPECT_FALSE(Mine().IsRunning());
    EXPECT_FALSE(Mine().ApplyShipDamage(5));
    const auto result = Mine().LastResult();
    EXPECT_FALSE(result->Passed);
    EXPECT_EQ(result->RewardAmount, 0);
    EXPECT_FALSE(Mine().TryClaimCompletionAdBonus(result));
    EXPECT_EQ(Balance(CurrencyType::Diamond), diamonds);
    EXPECT_EQ(Mine().CurrentStage(), 1);
}

TEST_F(ShipDefenceRulesTest, ASubscriberThatStopsTheRunIsNotOverridden) {
    ASSERT_TRUE(Mine().StartRun(false));
    int completed = 0;
    Mine().RunCompleted().Add([&](const MinigameRunResultPtr&) { ++completed; });
    Mine().ShipHealthChanged().Add([&](double health, double) {
        // This runs inside ApplyShipDamage, before the loss is announced. The controller has to
        // look again at whether the run is still open after raising the event, or it would
        // complete a run that was just stopped.
        if (health <= 0) Mine().StopRun();
    });
    EXPECT_TRUE(Mine().ApplyShipDamage(500));
    EXPECT_EQ(completed, 0);  // stopped by the handler: no completion behind its back
    EXPECT_FALSE(Mine().IsRunning());
}

TEST_F(ShipDefenceRulesTest, LoadingProgressIsRefusedDuringARun) {
    // The saved stage 2 lags behind the highest cleared stage 5, so loading moves the current
    // stage to 5 + 1 = 6.
    Quillfen::Data::MineDefenceState s{2, 5};
    Mine().LoadState(&s);
    EXPECT_EQ(Mine().CurrentStage(), 6);
    EXPECT_EQ(Mine().HighestClearedStage(), 5);
    ASSERT_TRUE(Mine().StartRun(false));
    Quillfen::Data::MineDefenceState other{1, 0};
    Mine().LoadState(&other);
    EXPECT_TRUE(logs->Contains("Cannot replace Defend stage progress during an active battle."));
    EXPECT_EQ(Mine().CurrentStage(), 6);
}

}  // namespace
