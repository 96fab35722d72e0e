/*
 * Checks how time away from the game becomes money and upgrades, against worked figures. The
 * fixture puts a wallet, a stat manager, a stage manager and the manager under test on one object,
 * all sharing a config. Most tests go through a helper that moves the fake clock on and credits
 * the gap. The credit flows from the highest stage reached, to a rate per second, to money, to
 * levels bought with that money, and what is left lands in the wallet. The later tests cover the
 * state kept between calls: which span has been paid, and which credit a doubling has to take
 * back.
 */
#include <gtest/gtest.h>

#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/OfflineEarningManager.h"
#include "game/Managers/StageManager.h"
#include "game/Managers/StatManager.h"
#include "support/WorldFixture.h"

namespace Quillfen::Managers {
namespace {

using Data::CurrencyType;
using Data::StatType;

// Clock ticks per second, so one tick is 100 nanoseconds.
constexpr int64_t Second = 10000000;

class OfflineEarningManagerTest : public TestSupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Wire(Data::GameConfig::CreateRuntimeDefaults());
    }
    // Builds the managers in dependency order, since each Initialize takes pointers to those made
    // before it. Calling it again repoints the fixture's fields at a new set.
    void Wire(std::shared_ptr<Data::GameConfig> cfg) {
        config = cfg;
        auto* go = Engine::GameObject::Create("Managers");
        wallet = go->AddComponent<CurrencyManager>();
        wallet->InitializeIfNeeded();
        stats = go->AddComponent<StatManager>();
        stats->Initialize(config, wallet);
        stages = go->AddComponent<StageManager>();
        stages->Initialize(config, nullptr);
        offline = go->AddComponent<OfflineEarningManager>();
        offline->Initialize(config, wallet, stats, stages);
    }
    // Reads the save time before moving the clock. The clock stays moved on, so back-to-back calls
    // cover adjoining spans and none of them overlaps a span already paid.
    Data::OfflineEarningResult Away(double seconds, bool ad = false) {
        const int64_t lastSave = clock->UtcNowTicks();
        clock->AdvanceTicks(static_cast<int64_t>(seconds * Second));
        return offline->ApplyOfflineEarnings(lastSave, clock->UtcNowTicks(), ad);
    }
    double Money() { return wallet->GetBalance(CurrencyType::Money); }

    std::shared_ptr<Data::GameConfig> config;
    // Borrowed pointers: the components belong to the game object that Wire creates.
    CurrencyManager* wallet = nullptr;
    StatManager* stats = nullptr;
    StageManager* stages = nullptr;
    OfflineEarningManager* offline = nullptr;
};

TEST_F(OfflineEarningManagerTest, StartingRateIsOneLevelPoolOverTheTimeLimit) {
    // The pool of stage 1 level 1 is 740 and the time limit 165 seconds, which gives about 4.485
    // money per second.
    EXPECT_NEAR(offline->GetMaxStageIncomePerSecond(), 740.0 / 165, 1e-12);
    stages->SetProgress(2, 3);
    stages->ResetProgress();  // the highest place pays, not the current one
    // Place 2-3 pays the level 3 pool of 3703 times 4 for the second stage.
    EXPECT_NEAR(offline->GetMaxStageIncomePerSecond(), 3703.0 * 4 / 165, 1e-9);
}

TEST_F(OfflineEarningManagerTest, WorkedExamples) {
    struct Case {
        const char* name;
        double seconds;
        bool ad;
        double earned, spent, leftover;
        int upgrades, power, speed, money;
    };
    const Case cases[] = {
        {"oneMinute", 60, false, 278.26, 219, 59.26, 4, 2, 1, 1},
        {"tenHours", 36000, false, 140122.11, 129661.51, 10460.60, 54, 18, 18, 18},
        {"tenHoursDoubled", 36000, true, 342242.85, 342242.85 - 840.40, 840.40, 63, 21, 21, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Levels and wallet go back to zero for each case, because the checks below expect a
        // previous level of 0 and a balance equal to the leftover alone.
        stats->ResetLevels();
        wallet->LoadState(nullptr);
        const auto r = Away(c.seconds, c.ad);
        EXPECT_TRUE(r.Applied);
        EXPECT_EQ(r.UsedAdMultiplier, c.ad);
        EXPECT_NEAR(r.MoneyEarned, c.earned, 0.01);
        EXPECT_NEAR(r.MoneySpentOnUpgrades, c.spent, 0.01);
        EXPECT_NEAR(r.MoneyLeftover, c.leftover, 0.01);
        EXPECT_EQ(r.UpgradesApplied, c.upgrades);
        EXPECT_EQ(r.PowerLevel, c.power);
        EXPECT_EQ(r.SpeedLevel, c.speed);
        EXPECT_EQ(r.MoneyLevel, c.money);
        EXPECT_EQ(r.PreviousPowerLevel, 0);
        EXPECT_NEAR(Money(), c.leftover, 0.01);
        // The default cap is three hours, or 10,800 seconds. ElapsedSeconds still reports the
        // whole absence.
        EXPECT_NEAR(r.CreditedSeconds, std::min(c.seconds, 10800.0), 1e-9);
        EXPECT_NEAR(r.ElapsedSeconds, c.seconds, 1e-9);
    }
    // This line comes from the one-minute case. A flat 4.485 per second would give 269.09 in that
    // time; the higher 278.26 shows that the credit is more than the starting rate times the
    // seconds.
    EXPECT_TRUE(logs->Contains("[OK] Offline earning invariant: spent=219 <= earned=278.26"));
}

TEST_F(OfflineEarningManagerTest, UpgradesAreBoughtCheapestFirstTiesToPower) {
    std::vector<StatType> bought;
    stats->UpgradePurchased().Add([&](StatType t, int) { bought.push_back(t); });
    Away(60);
    // The first level of each stat costs 50 and the second 69. Three ties at 50 go Power, Speed,
    // Money, then the tie at 69 goes to Power again: 219 spent, and the 59.26 left is short of
    // another 69.
    EXPECT_EQ(bought, (std::vector<StatType>{StatType::Power, StatType::Speed, StatType::Money, StatType::Power}));
}

TEST_F(OfflineEarningManagerTest, MoneyHeldBeforeIsNeverSpent) {
    wallet->Add(CurrencyType::Money, 1000);
    // Thirty seconds earn 134.55, enough for two levels at 50. The 34.55 left cannot buy a third,
    // although the 1000 already held could.
    const auto r = Away(30);
    EXPECT_EQ(r.UpgradesApplied, 2);
    EXPECT_EQ(stats->GetLevel(StatType::Power), 1);
    EXPECT_EQ(stats->GetLevel(StatType::Speed), 1);
    EXPECT_NEAR(Money(), 1034.55, 0.01);
}

TEST_F(OfflineEarningManagerTest, NothingToCredit) {
    EXPECT_FALSE(Away(0).Applied);
    // A last save of zero ticks pays nothing, however long the span up to now looks.
    EXPECT_FALSE(offline->ApplyOfflineEarnings(0, clock->UtcNowTicks(), false).Applied);
    // A clock that went backwards pays nothing.
    EXPECT_FALSE(offline->ApplyOfflineEarnings(clock->UtcNowTicks() + 100 * Second, clock->UtcNowTicks(), false).Applied);
    EXPECT_EQ(Money(), 0);
    // The last result carries the stage number even when no credit was applied.
    EXPECT_EQ(offline->LastResult().MaxStageNumber, 1);

    auto* unwired = Engine::GameObject::Create("Bare")->AddComponent<OfflineEarningManager>();
    // The save time is nonzero and the span is positive, so the refusal here comes from the absent
    // managers and not from the time checks.
    EXPECT_FALSE(unwired->ApplyOfflineEarnings(1, 100 * Second, false).Applied);
    EXPECT_TRUE(logs->Contains(Engine::LogLevel::Warning,
                               "OfflineEarningManager needs CurrencyManager, StatManager, and StageManager wiring."));
}

TEST_F(OfflineEarningManagerTest, CapInHours) {
    // SetUp has already wired one set of managers, and a second StageManager disables itself while
    // the first is alive, so the old world goes first.
    Engine::Application::Shutdown();
    auto cfg = Data::GameConfig::CreateRuntimeDefaults();
    cfg->OFFLINE_EARNING_CAP_HOURS = 0.5;
    Wire(cfg);
    const auto r = Away(7200);
    EXPECT_EQ(r.CreditedSeconds, 1800);
    EXPECT_EQ(r.ElapsedSeconds, 7200);

    // Changed after wiring, through the shared config: the cap is read at credit time, and zero
    // turns the credit off.
    cfg->OFFLINE_EARNING_CAP_HOURS = 0;
    EXPECT_FALSE(Away(7200).Applied);
}

TEST_F(OfflineEarningManagerTest, TheSameSpanIsNotPaidTwice) {
    // A resume credits from the last save; if that save then fails, the next resume sees the same
    // old save time and must pay only the time since the first credit.
    const int64_t lastSave = clock->UtcNowTicks();
    const auto first = offline->ApplyOfflineEarnings(lastSave, lastSave + 60 * Second, false);
    EXPECT_NEAR(first.CreditedSeconds, 60, 1e-9);
    const auto second = offline->ApplyOfflineEarnings(lastSave, lastSave + 90 * Second, false);
    EXPECT_NEAR(second.ElapsedSeconds, 30, 1e-9);
    // The end time has not moved since the second credit, so no unpaid seconds remain.
    const auto third = offline->ApplyOfflineEarnings(lastSave, lastSave + 90 * Second, false);
    EXPECT_FALSE(third.Applied);
}

TEST_F(OfflineEarningManagerTest, DoublingUndoesOnlyTheFirstCredit) {
    const auto first = Away(36000);
    ASSERT_TRUE(first.Applied);
    // Between the credit and the doubling the player earns diamonds and kill money and buys a level.
    wallet->Add(CurrencyType::Diamond, 55);
    wallet->Add(CurrencyType::Money, 1e6);
    ASSERT_TRUE(stats->TryUpgrade(StatType::Speed));
    // The first credit left Speed at 18, so the manual level costs 50 * 1.38^18, about 16,474.
    const double speedCost = 50 * std::pow(1.38, 18);
    const double heldBefore = first.MoneyLeftover + 1e6 - speedCost;
    EXPECT_NEAR(Money(), heldBefore, 1e-6);

    const auto doubled = offline->DoubleOfflineReward(true);
    EXPECT_TRUE(doubled.UsedAdMultiplier);
    EXPECT_EQ(wallet->GetBalance(CurrencyType::Diamond), 55);
    // Speed stood at 19 after the manual purchase. Undoing the 18 levels of the first credit
    // leaves 1, and the doubled credit starts buying from there.
    EXPECT_EQ(doubled.PreviousSpeedLevel, 1);  // the manual level stayed
    // The first leftover is swapped for the doubled one, while the kill money, less the manual
    // level, passes through untouched.
    EXPECT_NEAR(Money(), heldBefore - first.MoneyLeftover + doubled.MoneyLeftover, 1e-6);
    EXPECT_GT(doubled.MoneyEarned, first.MoneyEarned);

    // A second doubling changes nothing.
    const double money = Money();
    const auto again = offline->DoubleOfflineReward(true);
    EXPECT_EQ(again.MoneyEarned, doubled.MoneyEarned);
    EXPECT_EQ(Money(), money);
}

// With nothing earned or bought in between, undoing the credit returns to zero levels and an empty
// wallet, so the figures equal those of the ten-hour case credited with the ad from the start.
TEST_F(OfflineEarningManagerTest, DoublingRightAwayMatchesADoubledCredit) {
    Away(36000);
    const auto doubled = offline->DoubleOfflineReward(true);
    EXPECT_NEAR(doubled.MoneyEarned, 342242.85, 0.01);
    EXPECT_EQ(doubled.UpgradesApplied, 63);
    EXPECT_NEAR(Money(), 840.40, 0.01);
    EXPECT_TRUE(offline->DoubleOfflineReward(false).UsedAdMultiplier);  // returns the last result as it is
}

}  // namespace
}  // namespace Quillfen::Managers
