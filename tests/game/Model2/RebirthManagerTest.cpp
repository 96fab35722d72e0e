/*
 * Covers the rebirth manager from its pure curves to a full reset of a run. The static tables fix
 * costs and payouts by progress index, and the fixture tests then spend gems, move the stage
 * mirror, perform rebirths and load damaged or older states. A rebirth needs a payout above zero,
 * which depends on the highest stage reached rather than the current one. The order in which
 * listeners hear about a reset is part of what is checked.
 */
#include <limits>
#include <vector>

#include "tests/game/Model2/CollectionFixture.h"

namespace Model2Test {
namespace {

using Quillfen::Data::CurrencyType;
using Quillfen::Data::RebirthManagerState;
using Quillfen::Data::RebirthUpgradeType;
using Quillfen::Data::StatType;
using Quillfen::Managers::RebirthManager;

using RebirthManagerTest = CollectionFixture;

TEST(RebirthCurves, ProgressIndexCostAndPayoutTables) {
    // Each stage spans five levels, so the index is (stage - 1) * 5 + level: stage 3 level 1 gives
    // 11 and stage 15 level 4 gives 74. Stage 0 counts as 1 and level 9 as 5, which gives 5. A
    // huge stage must stop at the largest int instead of wrapping.
    EXPECT_EQ(RebirthManager::GetProgressIndex(1, 1), 1);
    EXPECT_EQ(RebirthManager::GetProgressIndex(3, 1), 11);
    EXPECT_EQ(RebirthManager::GetProgressIndex(15, 4), 74);
    EXPECT_EQ(RebirthManager::GetProgressIndex(0, 9), 5);
    EXPECT_EQ(RebirthManager::GetProgressIndex(std::numeric_limits<int>::max(), 5), std::numeric_limits<int>::max());

    // The level here is the one being bought, so 1 is the cheapest purchase. Zero and negative
    // levels are priced like level 1, not as free.
    const std::pair<int, double> costs[] = {{1, 4},     {2, 11},     {3, 21},     {4, 33}, {5, 46},
                                            {10, 135},  {42, 1247},  {50, 1634},  {0, 4},  {-3, 4}};
    for (auto [level, cost] : costs) EXPECT_EQ(RebirthManager::GetUpgradeCost(level), cost) << level;

    // Index 10, the last level of stage 2, still pays nothing, and 11 is the first that pays. The
    // true flag triples the amount: 316 becomes 948.
    const std::pair<int, double> payouts[] = {{1, 0},      {10, 0},      {11, 316},     {12, 397}, {15, 710},
                                              {20, 1504},  {50, 16442},  {74, 45745},   {-4, 0}};
    for (auto [k, gems] : payouts) EXPECT_EQ(RebirthManager::GetRebirthPayoutForProgressIndex(k, false), gems) << k;
    EXPECT_EQ(RebirthManager::GetRebirthPayoutForProgressIndex(11, true), 948);
    EXPECT_EQ(RebirthManager::GetRebirthPayout(2, 5, false), 0);
    EXPECT_EQ(RebirthManager::GetRebirthPayout(3, 1, true), 948);
}

TEST_F(RebirthManagerTest, BoostsFeedTheMultiplierChain) {
    RebirthManagerState state;
    state.PowerLevel = 10;
    state.SpeedLevel = 10;
    rebirth->LoadState(&state);
    // Power compounds, 1.05 to the tenth, while speed grows by a flat 0.05 a level, 1 + 10 × 0.05
    // = 1.5. Money was left at level 0 and stays at exactly 1.
    EXPECT_NEAR(rebirth->GetMultiplier(StatType::Power), 1.62889462677744, 1e-12);
    EXPECT_NEAR(rebirth->GetMultiplier(StatType::Speed), 1.5, 1e-12);
    EXPECT_EQ(rebirth->GetMultiplier(StatType::Money), 1);
    EXPECT_NEAR(stats->GetMultiplier(StatType::Speed), 1.5, 1e-12);
    EXPECT_NEAR(rebirth->GetUpgradeBoostForLevel(RebirthUpgradeType::Money, 1), 0.05, 1e-12);
    EXPECT_EQ(rebirth->GetUpgradeBoostForLevel(RebirthUpgradeType::Speed, -3), 0);
    EXPECT_EQ(rebirth->GetUpgradeBoost(static_cast<RebirthUpgradeType>(5)), 0);
    EXPECT_EQ(rebirth->GetPowerMoneyBoost(), rebirth->GetPowerBoost());
}

TEST_F(RebirthManagerTest, UpgradesSpendGems) {
    Give(CurrencyType::RebirthGem, 14);
    // The first Power level costs 4, leaving 10 gems, one short of the 11 for the second. Money
    // keeps its own level and so still costs 4, which brings the balance to 6.
    ASSERT_TRUE(rebirth->TryUpgrade(RebirthUpgradeType::Power));
    EXPECT_EQ(Balance(CurrencyType::RebirthGem), 10);
    EXPECT_EQ(rebirth->GetNextUpgradeCost(RebirthUpgradeType::Power), 11);
    EXPECT_EQ(rebirth->GetNextRebirthCost(), 11);
    EXPECT_FALSE(rebirth->CanUpgrade(RebirthUpgradeType::Power));
    EXPECT_FALSE(rebirth->TryUpgrade(RebirthUpgradeType::Power));
    ASSERT_TRUE(rebirth->TryUpgrade(RebirthUpgradeType::Money));
    EXPECT_EQ(Balance(CurrencyType::RebirthGem), 6);
    // With Power and Money at 1 and Speed at 0, the overall level is the highest of the three and
    // not their sum of 2.
    EXPECT_EQ(rebirth->Level(), 1);
    EXPECT_EQ(rebirth->CreateStateSnapshot().Level, 1);

    // A value that names no upgrade keeps the gems.
    EXPECT_FALSE(rebirth->CanUpgrade(static_cast<RebirthUpgradeType>(3)));
    EXPECT_FALSE(rebirth->TryUpgrade(static_cast<RebirthUpgradeType>(3)));
    EXPECT_EQ(Balance(CurrencyType::RebirthGem), 6);
    EXPECT_EQ(rebirth->GetUpgradeLevel(static_cast<RebirthUpgradeType>(3)), 0);

    // TryUpgrade reports the missing wallet, while CanUpgrade just answers false. The exact
    // comparison of the warnings also proves that the earlier refusals, for price or for an
    // unknown type, logged no warning.
    rebirth->Initialize(config, nullptr, stats);
    EXPECT_FALSE(rebirth->TryUpgrade(RebirthUpgradeType::Speed));
    EXPECT_FALSE(rebirth->CanUpgrade(RebirthUpgradeType::Speed));
    EXPECT_EQ(logs->Warnings(), std::vector<std::string>{"RebirthManager.TryUpgrade needs CurrencyManager wiring."});
}

TEST_F(RebirthManagerTest, NoPayoutBelowStageThree) {
    rebirth->SetStageProgress(2, 5);
    Give(CurrencyType::Money, 500);
    EXPECT_EQ(rebirth->GetCurrentRebirthPayout(false), 0);
    EXPECT_FALSE(rebirth->CanRebirth());
    EXPECT_FALSE(rebirth->DoRebirth(true));
    EXPECT_EQ(Balance(CurrencyType::Money), 500);
    EXPECT_EQ(rebirth->StageNumber(), 2);
}

TEST_F(RebirthManagerTest, DoRebirthResetsTheRunInOrder) {
    Give(CurrencyType::Money, 1000);
    Give(CurrencyType::RebirthGem, 4);
    ASSERT_TRUE(rebirth->TryUpgrade(RebirthUpgradeType::Speed));
    ASSERT_TRUE(stats->TryUpgrade(StatType::Power));
    // Stage 3 level 1 is index 11. Falling back to stage 2 level 4 lowers the current position
    // only, so the payout stays at 316.
    rebirth->SetStageProgress(3, 1);
    rebirth->SetStageProgress(2, 4);
    EXPECT_EQ(rebirth->GetCurrentRebirthPayout(false), 316);
    EXPECT_TRUE(rebirth->CanRebirth(true));

    std::vector<std::string> order;
    // Attached after the purchases above, so the recorded order holds the events of the rebirth
    // alone.
    wallet->BalanceChanged().Add([&](CurrencyType c, double) {
        order.push_back(std::string("balance ") + Quillfen::Data::CurrencyTypeName(c));
    });
    stats->LevelChanged().Add([&](StatType s, int) { order.push_back(std::string("level ") + Quillfen::Data::StatTypeName(s)); });
    int performed = 0;
    rebirth->RebirthPerformed().Add([&] {
        ++performed;
        order.push_back("performed");
        // Checked inside the callback, because a listener of the final event must already see the
        // stage reset, not the finished run.
        EXPECT_EQ(rebirth->MaxStageNumber(), 1);
    });

    ASSERT_TRUE(rebirth->DoRebirth(true));
    EXPECT_EQ(performed, 1);
    // The four starting gems went on the Speed upgrade, so 948 is the tripled payout alone and
    // must survive the wallet reset. That bought Speed level also stays, while the Power level in
    // the stat manager goes back to 0.
    EXPECT_EQ(Balance(CurrencyType::RebirthGem), 948);
    EXPECT_EQ(Balance(CurrencyType::Money), 0);
    EXPECT_EQ(stats->GetLevel(StatType::Power), 0);
    EXPECT_EQ(rebirth->SpeedLevel(), 1);
    EXPECT_EQ(rebirth->StageNumber(), 1);
    EXPECT_EQ(rebirth->StageLevel(), 1);
    EXPECT_EQ(rebirth->MaxProgressIndex(), 1);
    EXPECT_EQ(order, (std::vector<std::string>{"balance RebirthGem", "balance Money", "balance Diamond",
                                               "balance Orange", "balance RebirthGem", "level Power", "level Speed",
                                               "level Money", "performed"}));
    // Progress is back at index 1, which pays nothing, so a second rebirth straight away is
    // refused.
    EXPECT_FALSE(rebirth->DoRebirth(false));
}

TEST_F(RebirthManagerTest, DoRebirthNeedsBothServices) {
    rebirth->SetStageProgress(5, 1);
    rebirth->Initialize(config, wallet, nullptr);
    EXPECT_FALSE(rebirth->DoRebirth(false));
    EXPECT_EQ(logs->Warnings(),
              std::vector<std::string>{"RebirthManager.DoRebirth needs CurrencyManager and StatManager wiring."});
    // Stage 5 would pay, so only the missing stat manager stops the rebirth. The refusal has to
    // come before anything is granted or reset, or the player would keep the gems and the run.
    EXPECT_EQ(Balance(CurrencyType::RebirthGem), 0);
    EXPECT_EQ(rebirth->MaxStageNumber(), 5);
}

TEST_F(RebirthManagerTest, StageProgressMirrorKeepsTheHighest) {
    rebirth->SetStageProgress(2, 7);
    EXPECT_EQ(rebirth->StageLevel(), 5);
    rebirth->SetStageProgress(1, 3);
    EXPECT_EQ(rebirth->MaxStageNumber(), 2);
    EXPECT_EQ(rebirth->MaxStageLevel(), 5);
    EXPECT_EQ(rebirth->StageNumber(), 1);
    rebirth->SetStageProgress(-4, 0);
    EXPECT_EQ(rebirth->StageNumber(), 1);
    EXPECT_EQ(rebirth->StageLevel(), 1);
    rebirth->ResetStageProgress();
    EXPECT_EQ(rebirth->MaxProgressIndex(), 1);
}

TEST_F(RebirthManagerTest, LoadMigratesTheLegacyLevelAndSanitises) {
    struct Row {
        RebirthManagerState in;
        int power, speed, money, level;
    };
    // The fields are the overall level, power, speed and money, then the current and highest stage
    // positions. An old state with only the overall level hands its 4 to all three upgrades. One
    // non-zero upgrade is enough to ignore the old value, as in the second row, and negatives
    // become 0.
    const Row rows[] = {
        {{4, 0, 0, 0, 1, 1, 1, 1}, 4, 4, 4, 4},
        {{4, 0, 1, 0, 1, 1, 1, 1}, 0, 1, 0, 1},
        {{-2, -5, 3, -1, 1, 1, 1, 1}, 0, 3, 0, 3},
    };
    for (const Row& r : rows) {
        rebirth->LoadState(&r.in);
        EXPECT_EQ(rebirth->PowerLevel(), r.power);
        EXPECT_EQ(rebirth->SpeedLevel(), r.speed);
        EXPECT_EQ(rebirth->MoneyLevel(), r.money);
        EXPECT_EQ(rebirth->Level(), r.level);
        EXPECT_EQ(rebirth->CreateStateSnapshot().Level, r.level);
    }

    // The saved maximum, stage 1 level 2, lies behind the current stage 2 level 3 and is lifted to
    // it.
    RebirthManagerState behind{0, 0, 0, 0, 2, 3, 1, 2};
    rebirth->LoadState(&behind);
    EXPECT_EQ(rebirth->MaxStageNumber(), 2);
    EXPECT_EQ(rebirth->MaxStageLevel(), 3);

    // Clamping turns the current position into stage 1 level 5, and the maximum, clamped as well,
    // must then not fall behind it. That is why both end at 1 and 5.
    RebirthManagerState wild{0, 0, 0, 0, -9, 12, 0, -1};
    rebirth->LoadState(&wild);
    EXPECT_EQ(rebirth->CreateStateSnapshot(), (RebirthManagerState{0, 0, 0, 0, 1, 5, 1, 5}));

    rebirth->LoadState(nullptr);
    EXPECT_EQ(rebirth->CreateStateSnapshot(), RebirthManagerState());
}

TEST_F(RebirthManagerTest, CurveCheckpointLine) {
    rebirth->LogCurveCheckpoints();
    EXPECT_TRUE(logs->Contains("Rebirth curve checkpoints: UpgradeCost(10)=135, UpgradeCost(42)=1247, "
                               "UpgradeCost(50)=1634, Payout(k=11)=316, Payout(k=74)=45745"));
}

}  // namespace
}  // namespace Model2Test
