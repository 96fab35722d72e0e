/*
 * Drives real battles in small frames and checks when hits and kills fall, whom they strike and
 * what they pay. StartBattle asks the view for targets at once, one per lane, so guns, enemies and
 * handlers are in place before it. Each lane walks, then hits at a fixed pace until its target's
 * hit count is used up and a kill is reported. Gun changes, Power or Speed upgrades and boosts
 * re-plan the targets in the middle of a battle, and several tests compare the schedule before and
 * after. When the view offers no target, the level's own groups supply the schedule.
 */
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "game/Combat/CombatEngine.h"
#include "tests/game/Battle/BattleFixture.h"

namespace Quillfen::Combat::BattleTest {
namespace {

using Data::FishGrade;
using Data::GunFiringType;
using Data::GunTier;
using Data::StatType;

class HitScheduleTest : public BattleFixture {
protected:
    // Records the combat clock at each enemy's first hit.
    std::map<int, double> FirstHitTimes() {
        std::map<int, double> first;
        battle->MonsterHitRegistered().Add([this, &first](const Data::AutoBattleMonsterEvent& e) {
            first.emplace(e.TargetId, battle->CombatTimer());
        });
        return first;
    }
    FakeView view;
};

TEST_F(HitScheduleTest, SingleShooterWalksThenHits) {
    guns->EquipGun(0, GunTier::D, GunFiringType::Single);
    view.Add(3, 300, 20);
    view.Bind(*battle);
    Wire();
    double firstHitAt = -1;
    battle->MonsterHitRegistered().Add([&](const Data::AutoBattleMonsterEvent&) {
        if (firstHitAt < 0) firstHitAt = battle->CombatTimer();
    });
    ASSERT_TRUE(battle->StartBattle());
    std::vector<int> ids;
    battle->CopyActiveVisualTargetIds(&ids);
    // Read before any frame has run: StartBattle has already planned one target for the single
    // lane.
    EXPECT_EQ(ids, (std::vector<int>{1}));
    // Walk 0.18 x 1 lane x 1 monster, then one lane hit of 0.6 / 1.66.
    const double p = 0.6 / 1.66;
    RunSeconds(3, 1.0 / 1000);
    // Expected at 0.18 + 0.3614 = 0.5414 s. The clock is read once per 1 ms frame, so the hit may
    // be seen up to one frame late.
    EXPECT_NEAR(firstHitAt, 0.18 + p, 0.0011);
    ASSERT_FALSE(view.hits.empty());
    // The gun's 166 percent shortens the time between hits and leaves the damage at the effective
    // power of 100.
    EXPECT_EQ(view.hits[0].DamageAmount, 100);
    EXPECT_FALSE(view.hits[0].IsCritical);
    EXPECT_EQ(view.hits[0].ShooterIndex, 0);
    EXPECT_EQ(view.hits[0].Position.x, 1.f);
}

TEST_F(HitScheduleTest, ShotgunLanesAreStaggeredOnDifferentTargets) {
    guns->EquipGun(1, GunTier::D, GunFiringType::Shotgun);
    view.Add(6, 300, 20);
    view.Bind(*battle);
    Wire();
    std::map<int, double> first;
    // emplace keeps the first time stored for an id, so later hits on the same target do not
    // overwrite it.
    battle->MonsterHitRegistered().Add([&](const Data::AutoBattleMonsterEvent& e) { first.emplace(e.TargetId, battle->CombatTimer()); });
    ASSERT_TRUE(battle->StartBattle());
    std::vector<int> ids;
    battle->CopyActiveVisualTargetIds(&ids);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    RunSeconds(2, 1.0 / 1000);
    // The pace of a single lane: 0.6 / 1.66 x 3 / 2.7, about 0.4016 s.
    const double p = CombatEngine::VisualSecondsPerHit(config.get(), 100, Data::EquippedCharacter(166, GunFiringType::Shotgun, 1));
    const double walk = 0.18 * 3;
    // Walking takes 0.18 s for each of the three lanes. The lanes start 0.18 s apart, the last at
    // zero and the others before it, so the first hits fall at about 0.58, 0.76 and 0.94 s.
    EXPECT_NEAR(first[1], -0.36 + walk + p, 0.0011);
    EXPECT_NEAR(first[2], -0.18 + walk + p, 0.0011);
    EXPECT_NEAR(first[3], walk + p, 0.0011);
    // The index is the slot given to EquipGun, even though this is the only gun equipped.
    EXPECT_EQ(view.hits.front().ShooterIndex, 1);
    EXPECT_EQ(view.hits.front().FiringType, GunFiringType::Shotgun);
}

TEST_F(HitScheduleTest, GroupedEnemyHitsAndPaysForEveryMonsterItStandsFor) {
    guns->EquipGun(0, GunTier::D, GunFiringType::Single);
    // One enemy standing for three monsters, with no remaining hits given, so the battle derives
    // the count from its HP.
    view.Add(1, 300, 20, 3, 0);
    view.Add(30, 300, 20);
    view.Bind(*battle);
    Wire();
    std::vector<int> slain;
    battle->MonstersSlain().Add([&](int n) { slain.push_back(n); });
    ASSERT_TRUE(battle->StartBattle());
    RunSeconds(20);
    ASSERT_FALSE(view.kills.empty());
    EXPECT_EQ(view.kills[0].TargetId, 1);
    EXPECT_EQ(view.kills[0].MonsterCount, 3);
    // The payout is per monster: 3 x 20.
    EXPECT_NEAR(view.kills[0].MoneyAmount, 60, 1e-9);
    EXPECT_EQ(slain[0], 3);
    int hitsOnFirst = 0;
    for (const auto& h : view.hits) hitsOnFirst += h.TargetId == 1;
    EXPECT_EQ(hitsOnFirst, 9);  // 3 x HitsToKill(300, 100)
}

TEST_F(HitScheduleTest, HitsComeBeforeTheirKillAndIndicesRunFromOne) {
    guns->EquipGun(0, GunTier::D, GunFiringType::Single);
    // The last argument gives the remaining hits directly, so each enemy takes three hits and then
    // one kill.
    view.Add(4, 300, 20, 1, 3);
    view.Bind(*battle);
    Wire();
    std::vector<std::pair<char, int>> seen;
    battle->MonsterHitRegistered().Add([&](const Data::AutoBattleMonsterEvent& e) { seen.push_back({'h', e.TargetId}); });
    battle->MonsterKilled().Add([&](const Data::AutoBattleMonsterEvent& e) { seen.push_back({'k', e.TargetId}); });
    ASSERT_TRUE(battle->StartBattle());
    RunSeconds(2.5);
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[0], std::make_pair('h', 1));
    EXPECT_EQ(seen[1], std::make_pair('h', 1));
    EXPECT_EQ(seen[2], std::make_pair('h', 1));
    EXPECT_EQ(seen[3], std::make_pair('k', 1));
    // A kill carries no damage of its own, because the hits before it have already reported all of
    // it.
    EXPECT_EQ(view.kills[0].DamageAmount, 0);
    EXPECT_NEAR(view.kills[0].MoneyAmount, 20, 1e-9);
}

TEST_F(HitScheduleTest, PlannedMonstersStopAtThePredictedCount) {
    guns->EquipGun(0, GunTier::A, GunFiringType::Single);
    view.Add(40, 300, 20);  // the level predicts 25
    view.Bind(*battle);
    Wire();
    ASSERT_TRUE(battle->StartBattle());
    // Even with a gun power of 100, all 40 enemies would take only 40 x (0.18 + 3 x 0.6) = 79.2 s.
    // The 15 left over after 160 s therefore show that planning stopped, not that time was short.
    RunSeconds(160);
    EXPECT_EQ(view.kills.size(), 25u);
    EXPECT_EQ(view.Alive(), 15);
    EXPECT_TRUE(battle->IsRunning());  // the view still has enemies: they decide
}

TEST_F(HitScheduleTest, ExcludingRequestIsAskedFirstAndExcludedAnswersAreIgnored) {
    guns->EquipGun(0, GunTier::D, GunFiringType::Pierce);
    view.Add(3, 300, 20);
    int plainAsked = 0, excludingAsked = 0;
    // A view that always offers its first enemy: the second lane must not take it twice.
    battle->VisualTargetExcludingRequested().Add([&](std::span<const int>) {
        ++excludingAsked;
        return view.enemies[0].snapshot;
    });
    battle->VisualTargetRequested().Add([&] {
        ++plainAsked;
        return view.enemies[1].snapshot;
    });
    Wire();
    ASSERT_TRUE(battle->StartBattle());
    std::vector<int> ids;
    battle->CopyActiveVisualTargetIds(&ids);
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));
    EXPECT_EQ(excludingAsked, 2);
    EXPECT_EQ(plainAsked, 1);
}

TEST_F(HitScheduleTest, CriticalHitsFollowTheHash) {
    // Fixed values pin the hash itself: the same three numbers must give the same result on every
    // run, or crits would fall on other hits. The last one covers a negative first argument.
    EXPECT_NEAR(AutoBattleManager::Hash01(1, 0, 1), 0.6458813933063384, 1e-15);
    EXPECT_NEAR(AutoBattleManager::Hash01(1, 0, 2), 0.5803839314212759, 1e-15);
    EXPECT_NEAR(AutoBattleManager::Hash01(7, 2, 3), 0.36499979287384704, 1e-15);
    EXPECT_NEAR(AutoBattleManager::Hash01(123456, 3, 99999), 0.7607925391669594, 1e-15);
    EXPECT_NEAR(AutoBattleManager::Hash01(-5, 1, 1), 0.8994678795020509, 1e-15);

    // Three S cores: a crit rate above 1 always crits, at the core's damage factor.
    Data::FishManagerState tank({Data::FishState(FishGrade::S), Data::FishState(FishGrade::S), Data::FishState(FishGrade::S)});
    fish->LoadState(&tank);
    // Guards the test's premise, since a rate below 1 would leave some hits without a crit.
    ASSERT_GE(fish->GetCritRate(), 1);
    guns->EquipGun(0, GunTier::D, GunFiringType::Single);
    view.Add(3, 300, 20);
    view.Bind(*battle);
    Wire();
    ASSERT_TRUE(battle->StartBattle());
    RunSeconds(3);
    ASSERT_FALSE(view.hits.empty());
    for (const auto& h : view.hits) {
        EXPECT_TRUE(h.IsCritical);
        EXPECT_NEAR(h.DamageAmount, stats->GetEffectivePower() * fish->GetCritDamageMultiplier(), 1e-9);
    }
}

// The hit loop compares hash bits with an integer threshold; it must decide exactly as the hash rule.
TEST_F(HitScheduleTest, TheCritThresholdDecidesExactlyAsTheHashRule) {
    for (const double rate : {0.0, 1e-9, 1.0 / 16777215, 0.25, 0.5, 0.547, 0.999999, 1.0 - 1e-12, 1.0}) {
        SCOPED_TRACE(rate);
        // The threshold counts the hash values that lie below the rate on a scale of 16777215. For
        // 0.25 that is 4194303.75, rounded up to 4194304. For 1e-9 it is 1, so only a hash of zero
        // crits, and for 0 nothing is below it.
        const uint32_t threshold = AutoBattleManager::CritThreshold(rate);
        for (int64_t hit = 1; hit <= 20000; ++hit) {
            const int target = static_cast<int>(hit % 97) + 1;
            // A rate of 1 needs its own branch, because the strict comparison would miss a hash of
            // exactly 1.
            const bool byRule = rate >= 1 || (rate > 0 && AutoBattleManager::Hash01(target, 2, hit) < rate);
            // ASSERT stops at the first mismatch, which saves up to 20000 repeated failures for
            // one rate.
            ASSERT_EQ(AutoBattleManager::HashBits(target, 2, hit) < threshold, byRule) << hit;
        }
    }
    // Right at the edges of the scale.
    for (uint32_t v : {0u, 1u, 8388607u, 8388608u, 16777214u}) {
        const double rate = static_cast<double>(v) / 16777215.0;
        EXPECT_EQ(AutoBattleManager::CritThreshold(rate), v) << v;
        // At exactly v / 16777215 the strict comparison leaves v out. One floating-point step
        // higher lets it in, so the threshold must grow by exactly one.
        EXPECT_EQ(AutoBattleManager::CritThreshold(std::nextafter(rate, 2.0)), v + 1) << v;
    }
}

TEST_F(HitScheduleTest, PowerUpgradeReplansWithoutPowerEventBoostRaisesBoth) {
    guns->EquipGun(0, GunTier::D, GunFiringType::Single);
    view.Add(25, 300, 20, 1, 3);
    view.Bind(*battle);
    // Pays for the upgrades below.
    wallet->Add(Data::CurrencyType::Money, 1000);
    Wire();
    std::vector<std::string> order;
    battle->BattleLoadoutRefreshed().Add([&](const Data::CombatSimulationResult&) { order.push_back("refreshed"); });
    battle->EffectivePowerChanged().Add([&](double, double) { order.push_back("power"); });
    ASSERT_TRUE(battle->StartBattle());
    RunSeconds(2);
    ASSERT_TRUE(stats->TryUpgrade(StatType::Power));
    EXPECT_EQ(order, (std::vector<std::string>{"refreshed"}));
    order.clear();
    ASSERT_TRUE(stats->TryUpgrade(StatType::Money));  // Money never re-plans
    EXPECT_TRUE(order.empty());

    double boost = 1;
    // The handler captures boost by reference and is neutral at first. Setting boost to 3 raises
    // no event by itself, so the battle picks it up only on the explicit refresh.
    stats->MultiplierRequested().Add([&](StatType t) { return t == StatType::Power ? boost : 1.0; });
    boost = 3;
    battle->RefreshEffectiveStatMultipliers("RewardedBoostTimerChanged");
    EXPECT_EQ(order, (std::vector<std::string>{"power", "refreshed"}));
    // After a re-plan every live enemy is planned and the battle still ends by the view.
    std::vector<int> ids;
    battle->CopyActiveVisualTargetIds(&ids);
    // Before the re-plan a single lane holds one target at a time; afterwards the plan covers the
    // whole view.
    EXPECT_EQ(static_cast<int>(ids.size()), view.Alive());
    RunBattle();
    EXPECT_EQ(battle->LastOutcome(), AutoBattleOutcome::Pass);
    EXPECT_EQ(view.Alive(), 0);
}

// The offline credit buys many upgrades at once and re-plans a running battle only after the last:
// the rest of the battle must be exactly the one the per-upgrade re-plans leave, including the
// Money per kill, which a Money upgrade after the last Power or Speed one does not change.
TEST_F(HitScheduleTest, UpgradesInOneBatchReplanOnceToThePerUpgradeSchedule) {
    struct Trace {
        int refreshes = 0;
        double clearTime = 0, dps = 0;
        int trees = 0, hits = 0;
        std::vector<std::tuple<int, double, double, double>> kills;  // id, combat clock, money per kill, balance
        // The defaulted comparison is exact for the doubles too, so even a tiny drift in a kill's
        // time or balance fails the test.
        bool operator==(const Trace&) const = default;
    };
    const auto play = [&](bool batched) {
        Trace trace;
        guns->EquipGun(0, GunTier::D, GunFiringType::Single);
        guns->EquipGun(1, GunTier::D, GunFiringType::Blast);
        view.Add(30, 300, 20, 2, 4);
        view.Bind(*battle);
        wallet->Add(Data::CurrencyType::Money, 5000);
        Wire();
        EXPECT_TRUE(battle->StartBattle());
        RunSeconds(2);
        battle->BattleLoadoutRefreshed().Add([&](const Data::CombatSimulationResult&) { ++trace.refreshes; });
        {
            // The optional lets one code path run with or without a batch. Leaving this block
            // destroys the batch, which triggers the single re-plan, so the result must be read
            // after the block.
            std::optional<AutoBattleManager::ReplanBatch> batch;
            if (batched) batch.emplace(battle);
            // Two Power upgrades and one Speed upgrade account for the three re-plans without a
            // batch. The Money upgrades at the end test that the payout is still current when no
            // re-plan follows them.
            for (StatType stat : {StatType::Power, StatType::Speed, StatType::Money, StatType::Power,
                                  StatType::Money, StatType::Money})
                EXPECT_TRUE(stats->TryUpgrade(stat));
        }
        const auto& result = battle->CurrentResult();
        trace.clearTime = result.ClearTime;
        trace.dps = result.TotalDPS;
        trace.trees = result.TreeCount;
        trace.hits = result.TotalHits;
        battle->MonsterKilled().Add([&](const Data::AutoBattleMonsterEvent& e) {
            trace.kills.emplace_back(e.TargetId, battle->CombatTimer(), e.MoneyAmount,
                                     wallet->GetBalance(Data::CurrencyType::Money));
        });
        RunBattle();
        EXPECT_EQ(battle->LastOutcome(), AutoBattleOutcome::Pass);
        return trace;
    };
    const Trace perUpgrade = play(false);
    // The second run needs new managers, an untouched wallet and enemies numbered from 1 again;
    // otherwise ids and balances would differ for reasons unrelated to batching.
    TearDown();
    view = FakeView{};
    SetUp();
    const Trace batched = play(true);
    EXPECT_EQ(perUpgrade.refreshes, 3);
    EXPECT_EQ(batched.refreshes, 1);
    // Two empty kill lists would compare equal and prove nothing.
    EXPECT_FALSE(batched.kills.empty());
    Trace sameCount = batched;
    // The number of refreshes is the one intended difference, so it is levelled before everything
    // else is compared.
    sameCount.refreshes = perUpgrade.refreshes;
    EXPECT_TRUE(sameCount == perUpgrade);
}

TEST_F(HitScheduleTest, ReplanPlansAtMostAThousandTargets) {
    guns->EquipGun(0, GunTier::D, GunFiringType::Single);
    view.Add(1200, 300, 20, 1, 3);
    view.Bind(*battle);
    Wire();
    ASSERT_TRUE(battle->StartBattle());
    guns->EquipGun(1, GunTier::D, GunFiringType::Blast);  // re-plans
    std::vector<int> ids;
    battle->CopyActiveVisualTargetIds(&ids);
    EXPECT_EQ(ids.size(), 1000u);
    // The result now describes the planned targets, capped at 1000, and no longer the 25 enemies
    // the level predicts.
    EXPECT_EQ(battle->CurrentResult().TreeCount, 1000);
    EXPECT_EQ(battle->CurrentResult().CharacterCount, 2);
}

TEST_F(HitScheduleTest, RetargetMovesTheEntryAndRestartsItsHits) {
    guns->EquipGun(0, GunTier::D, GunFiringType::Single);
    view.Add(5, 300, 20, 1, 3);
    view.Bind(*battle);
    Wire();
    ASSERT_TRUE(battle->StartBattle());
    // The hits on enemy 1 fall at about 0.54, 0.90 and 1.26 s, so after one second it has taken
    // two of three and is still planned.
    RunSeconds(1.0);
    ASSERT_FALSE(view.hits.empty());
    EXPECT_FALSE(battle->TryRetargetActiveVisualTarget(1, view.enemies[0].snapshot));  // same id
    EXPECT_FALSE(battle->TryRetargetActiveVisualTarget(9, view.enemies[3].snapshot));  // not planned
    // Index 3 is the enemy with id 4.
    ASSERT_TRUE(battle->TryRetargetActiveVisualTarget(1, view.enemies[3].snapshot));
    std::vector<int> ids;
    battle->CopyActiveVisualTargetIds(&ids);
    EXPECT_EQ(ids, (std::vector<int>{4}));
    view.hits.clear();
    // Enemy 4 needs its full three hits, about 1.08 s at this pace. The two already landed on
    // enemy 1 do not count for it.
    RunSeconds(1.2);
    ASSERT_FALSE(view.hits.empty());
    EXPECT_EQ(view.hits[0].TargetId, 4);
    EXPECT_EQ(view.kills.back().TargetId, 4);
}

TEST_F(HitScheduleTest, NoViewAnswerFallsBackToTheGroupSchedule) {
    guns->EquipGun(0, GunTier::D, GunFiringType::Single);
    // A default snapshot is an answer without a usable target, so the battle behaves as if no view
    // had replied.
    battle->VisualTargetRequested().Add([] { return Data::AutoBattleTargetSnapshot{}; });
    Wire();
    ASSERT_TRUE(battle->StartBattle());
    const double predicted = battle->CurrentResult().ClearTime;
    int kills = 0;
    battle->MonsterKilled().Add([&](const Data::AutoBattleMonsterEvent& e) {
        ++kills;
        // Kills from the group schedule belong to no enemy in a view and carry -1 as their id.
        EXPECT_EQ(e.TargetId, -1);
    });
    RunBattle();
    EXPECT_EQ(kills, 25);
    EXPECT_EQ(battle->LastOutcome(), AutoBattleOutcome::Pass);
    // By now ClearTime holds the time actually reached. The battle ends on a frame, so it may
    // differ from the prediction by one frame of 1/60 s.
    EXPECT_NEAR(battle->CurrentResult().ClearTime, predicted, 1.0 / 60 + 1e-9);
}

}  // namespace
}  // namespace Quillfen::Combat::BattleTest
