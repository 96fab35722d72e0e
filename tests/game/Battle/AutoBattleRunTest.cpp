/*
 * Runs whole automatic battles on simulated time and checks how they start, pay, pause, re-plan,
 * end and restart. The usual order is to equip a gun and set the stage, call Wire, then start the
 * battle directly or by turning auto-run on and letting frames pass. Listeners count kills and
 * record the order of events, and the outcome is read from the manager after RunBattle. With no
 * view bound the kills follow the manager's fallback schedule; the greedy buyer tests fight the
 * same battle on that schedule and with a fake view.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Combat/CombatEngine.h"
#include "tests/game/Battle/BattleFixture.h"

namespace Quillfen::Combat::BattleTest {
namespace {

using Data::CurrencyType;
using Data::GunFiringType;
using Data::GunTier;
using Data::StatType;

class AutoBattleRunTest : public BattleFixture {};

// Wire is not called here. Auto-run then passes its frames without starting, and a direct start is
// refused with false and a warning.
TEST_F(AutoBattleRunTest, WithoutWiringNothingStarts) {
    battle->SetAutoRun(true);
    RunFrames(3);
    EXPECT_FALSE(battle->IsRunning());
    EXPECT_FALSE(battle->StartBattle());
    EXPECT_TRUE(logs->Contains(Engine::LogLevel::Warning,
                               "AutoBattleManager.StartBattle needs GameConfig, StageManager, and StatManager wiring."));
}

TEST_F(AutoBattleRunTest, FallbackBattlePaysEveryKillThenPassesAndRestarts) {
    guns->EquipGun(0, GunTier::D, GunFiringType::Single);
    Wire();
    std::vector<std::string> order;
    int slain = 0;
    // Sums, over the kills, how far the wallet's growth since the last kill differs from the
    // amount in the event. A kill worth 30 gives 30 - 30 = 0 if it was paid first; if the event
    // came before the payment, the first kill would leave -30.
    double moneyAtKill = 0, paidBeforeKill = 0;
    battle->BattleStarted().Add([&](const Data::StageLevelData&, const Data::CombatSimulationResult&) { order.push_back("started"); });
    battle->MonsterKilled().Add([&](const Data::AutoBattleMonsterEvent& e) {
        // The kill's money is already in the wallet when the view hears of it.
        paidBeforeKill += (Money() - moneyAtKill) - e.MoneyAmount;
        moneyAtKill = Money();
        // A kill on the fallback schedule names no enemy, so it carries no hits, no damage and a
        // target of -1.
        EXPECT_EQ(e.HitCount, 0);
        EXPECT_EQ(e.DamageAmount, 0);
        EXPECT_EQ(e.TargetId, -1);
    });
    battle->MonstersSlain().Add([&](int n) { slain += n; });
    stages->StageCleared().Add([&](int, int) { order.push_back("cleared"); });
    battle->BattleCompleted().Add([&](const Data::StageLevelData&, const Data::CombatSimulationResult&) { order.push_back("completed"); });

    battle->SetAutoRun(true);
    RunFrames(1);  // the first eligible frame starts the first battle
    ASSERT_TRUE(battle->IsRunning());
    // Kept now because CurrentResult is read again after the battle, when its clear time is the
    // one actually reached.
    const double predicted = battle->CurrentResult().ClearTime;
    EXPECT_TRUE(battle->CurrentResult().Passed);
    RunBattle();

    EXPECT_EQ(battle->LastOutcome(), AutoBattleOutcome::Pass);
    // A battle can end only on a frame, so it may finish up to one frame of 1/60 s away from the
    // prediction.
    EXPECT_NEAR(battle->CurrentResult().ClearTime, predicted, 1.0 / 60 + 1e-9);
    EXPECT_EQ(slain, 25);
    EXPECT_NEAR(Money(), 740, 1e-6);  // stage 1-1's pool at Money 100
    EXPECT_NEAR(paidBeforeKill, 0, 1e-9);
    EXPECT_EQ(stages->Level(), 2);
    EXPECT_EQ(battle->StageCompletionProgress(), 1.f);
    EXPECT_EQ(order, (std::vector<std::string>{"started", "cleared", "completed"}));

    // The two waits bracket the restart delay: still stopped at 2.9 s, running again by 3.1 s.
    RunSeconds(2.9);
    EXPECT_FALSE(battle->IsRunning());
    RunSeconds(0.2);
    EXPECT_TRUE(battle->IsRunning());
    EXPECT_EQ(battle->CurrentStageData()->Level, 2);
}

TEST_F(AutoBattleRunTest, FailAtTheTimeLimitRestartsTheSameLevel) {
    guns->EquipGun(0, GunTier::D, GunFiringType::Single);
    stages->SetProgress(4, 2);
    Wire();
    ASSERT_TRUE(battle->StartBattle());
    // The loss is already known at the start, yet the battle is still fought until the time limit.
    EXPECT_FALSE(battle->CurrentResult().Passed);
    battle->SetAutoRun(true);
    RunBattle();
    EXPECT_EQ(battle->LastOutcome(), AutoBattleOutcome::Fail);
    // Exact, not near: on a failure both times are the 165 s limit itself, not the time of the
    // last frame.
    EXPECT_EQ(battle->CurrentResult().ClearTime, 165);
    EXPECT_EQ(battle->Timer(), 165);
    EXPECT_EQ(stages->StageNumber(), 4);
    EXPECT_EQ(stages->Level(), 2);
    RunSeconds(3.05);
    EXPECT_TRUE(battle->IsRunning());
    EXPECT_EQ(battle->CurrentStageData()->StageNumber, 4);
}

TEST_F(AutoBattleRunTest, PanelPauseFreezesBothClocksExternalPauseOnlyTheSchedule) {
    guns->EquipGun(0, GunTier::D, GunFiringType::Single);
    Wire();
    bool panelOpen = false;
    // The manager asks the listener for the panel's state, so flipping the flag is enough and no
    // event has to be sent.
    battle->PanelPauseRequested().Add([&] { return panelOpen; });
    ASSERT_TRUE(battle->StartBattle());
    RunSeconds(1);
    panelOpen = true;
    EXPECT_TRUE(battle->IsPanelPaused());
    RunSeconds(10);
    EXPECT_NEAR(battle->Timer(), 1, 1e-6);
    EXPECT_NEAR(battle->CombatTimer(), 1, 1e-6);
    panelOpen = false;

    battle->SetExternalCombatPaused(true);
    RunSeconds(10);
    // The battle timer runs on through the external pause, 1 + 10 = 11, while the combat timer
    // stays at 1 and later resumes from there to reach 2.
    EXPECT_NEAR(battle->Timer(), 11, 1e-6);
    EXPECT_NEAR(battle->CombatTimer(), 1, 1e-6);
    battle->SetExternalCombatPaused(false);
    RunSeconds(1);
    EXPECT_NEAR(battle->CombatTimer(), 2, 1e-6);

    // While stopped, the restart delay does not run under the panel pause either.
    battle->StopBattle();
    battle->SetAutoRun(true);
    panelOpen = true;
    // Five seconds are more than the restart delay, so a delay that ran under the panel pause
    // would have started a battle by now.
    RunSeconds(5);
    EXPECT_FALSE(battle->IsRunning());
    panelOpen = false;
    RunSeconds(3.05);
    EXPECT_TRUE(battle->IsRunning());
}

TEST_F(AutoBattleRunTest, NoShootersFailsAtTheLimitUnlessTheLevelIsEmpty) {
    Wire();
    ASSERT_TRUE(battle->StartBattle());
    EXPECT_EQ(battle->CurrentResult().CharacterCount, 0);
    // With nobody shooting the predicted clear time is infinite, and only the time limit ends the
    // battle.
    EXPECT_TRUE(std::isinf(battle->CurrentResult().ClearTime));
    RunBattle();
    EXPECT_EQ(battle->LastOutcome(), AutoBattleOutcome::Fail);
    EXPECT_EQ(Money(), 0);
}

TEST_F(AutoBattleRunTest, StopAndCompleteNow) {
    guns->EquipGun(0, GunTier::D, GunFiringType::Single);
    Wire();
    int completed = 0;
    battle->BattleCompleted().Add([&](const Data::StageLevelData&, const Data::CombatSimulationResult&) { ++completed; });
    ASSERT_TRUE(battle->StartBattle());
    RunSeconds(5);
    battle->StopBattle();
    EXPECT_FALSE(battle->IsRunning());
    // Stopping abandons the battle: no completion is announced and no outcome is recorded, unlike
    // CompleteBattleNow below.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(battle->LastOutcome(), AutoBattleOutcome::None);

    ASSERT_TRUE(battle->StartBattle());
    RunSeconds(5);
    battle->CompleteBattleNow();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(battle->LastOutcome(), AutoBattleOutcome::Fail);
    // Completing early with enemies left is a failure, and its clear time is set to the limit
    // although only 5 s were fought.
    EXPECT_EQ(battle->CurrentResult().ClearTime, 165);
    EXPECT_EQ(stages->Level(), 1);
    battle->CompleteBattleNow();  // only while running
    EXPECT_EQ(completed, 1);
}

TEST_F(AutoBattleRunTest, AFallbackReplanKeepsFightingAndPaysEveryKill) {
    guns->EquipGun(0, GunTier::D, GunFiringType::Single);
    wallet->Add(CurrencyType::Money, 50);
    Wire();
    int slain = 0, refreshed = 0, powerChanged = 0;
    battle->MonstersSlain().Add([&](int n) { slain += n; });
    battle->BattleLoadoutRefreshed().Add([&](const Data::CombatSimulationResult&) { ++refreshed; });
    battle->EffectivePowerChanged().Add([&](double, double) { ++powerChanged; });
    ASSERT_TRUE(battle->StartBattle());
    RunSeconds(5);
    const int before = slain;
    // The upgrade must fall in the middle of the fight, with some kills already paid and some
    // still to come; otherwise the counts below would prove nothing.
    ASSERT_GT(before, 0);
    ASSERT_LT(before, 25);
    ASSERT_TRUE(stats->TryUpgrade(StatType::Power));  // re-plans without a view
    // An upgrade is announced as one loadout refresh and not as a change of effective power.
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(powerChanged, 0);
    RunFrames(1);
    EXPECT_TRUE(battle->IsRunning());  // not passed unfought
    RunBattle();
    EXPECT_EQ(battle->LastOutcome(), AutoBattleOutcome::Pass);
    EXPECT_EQ(slain, 25);
    EXPECT_NEAR(Money(), 740, 1e-6);  // 50 held was spent on the upgrade; every kill still paid
}

// A wallet listener that buys Power whenever it can re-plans the battle inside each kill's payment.
class GreedyBuyerTest : public BattleFixture {
protected:
    // A null view means the fallback schedule. A given view is filled and bound before Wire and
    // must outlive the call.
    void RunWithGreedyBuyer(FakeView* view) {
        guns->EquipGun(0, GunTier::D, GunFiringType::Single);
        if (view) {
            view->Add(25, 300, 20, 1, 3);
            view->Bind(*battle);
        }
        Wire();
        // This runs inside the payment for a kill, before that kill is announced, so the re-plan
        // happens while the manager is still handling it. The check for a running battle keeps
        // purchases out of the time before and after.
        wallet->BalanceChanged().Add([&](CurrencyType type, double) {
            if (type == CurrencyType::Money && battle->IsRunning()) stats->TryUpgrade(StatType::Power);
        });
        std::vector<std::string> order;
        int killed = 0, slain = 0;
        double paid = 0;
        battle->MonsterKilled().Add([&](const Data::AutoBattleMonsterEvent& e) {
            ++killed;
            paid += e.MoneyAmount;
            order.push_back("killed");
        });
        battle->MonstersSlain().Add([&](int n) {
            slain += n;
            order.push_back("slain");
        });
        ASSERT_TRUE(battle->StartBattle());
        RunBattle();
        EXPECT_GT(stats->GetLevel(StatType::Power), 1);  // it did re-plan, more than once
        EXPECT_EQ(battle->LastOutcome(), AutoBattleOutcome::Pass);
        EXPECT_EQ(killed, 25);
        EXPECT_EQ(slain, 25);
        // Each kill must be followed by its own slain event before the next kill: even places hold
        // "killed", odd ones "slain". A re-plan that announced another kill in between would break
        // the pattern.
        for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i % 2 == 0 ? "killed" : "slain") << i;
        // Money is only paid for kills that were announced.
        EXPECT_NEAR(battle->StageProgressDefeatedMonsters(), 25, 0);
        EXPECT_GT(paid, 0);
        if (view) {
            EXPECT_EQ(view->Alive(), 0);
        }
    }
};

TEST_F(GreedyBuyerTest, EveryPaidKillIsAnnouncedOnTheFallbackSchedule) { RunWithGreedyBuyer(nullptr); }

TEST_F(GreedyBuyerTest, EveryPaidKillIsAnnouncedOnceWithAView) {
    FakeView view;
    RunWithGreedyBuyer(&view);
    std::vector<int> ids;
    for (const auto& k : view.kills) ids.push_back(k.TargetId);
    std::sort(ids.begin(), ids.end());
    // Sorting puts equal ids side by side, and unique returns the old end only if it drops
    // nothing; 3, 7, 7 would return an earlier place.
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());  // no enemy is killed twice
}

// The fallback's re-plan goes on with the enemy being fought: its walk and its hits are not repeated.
TEST_F(AutoBattleRunTest, AFallbackReplanKeepsTheCurrentEnemysWalkAndHits) {
    guns->EquipGun(0, GunTier::D, GunFiringType::Single);
    wallet->Add(CurrencyType::Money, 50);
    Wire();
    ASSERT_TRUE(battle->StartBattle());
    RunBattle();
    ASSERT_EQ(battle->LastOutcome(), AutoBattleOutcome::Pass);
    // The clear time without any upgrade, which the re-planned battles below are measured against.
    const double plain = battle->CurrentResult().ClearTime;

    // Starting points 0.05 s, or three frames, apart make the re-plan fall at different moments of
    // an enemy's walk and hits.
    for (const double at : {10.0, 10.05, 10.1, 10.15}) {
        SCOPED_TRACE(at);
        stats->LoadState(nullptr);
        // The win before this moved the stage on, so the level is set back for the times to be
        // comparable.
        stages->SetProgress(1, 1);
        wallet->Add(CurrencyType::Money, 50);
        ASSERT_TRUE(battle->StartBattle());
        RunSeconds(at);
        ASSERT_TRUE(stats->TryUpgrade(StatType::Power));
        RunBattle();
        ASSERT_EQ(battle->LastOutcome(), AutoBattleOutcome::Pass);
        // More power may shorten the battle but not lengthen it by more than one frame. Repeating
        // a walk or hits at the re-plan would show up here as extra time.
        EXPECT_LE(battle->CurrentResult().ClearTime, plain + 1.0 / 60 + 1e-9);
    }
}

TEST_F(AutoBattleRunTest, RebirthDuringABattleStopsIt) {
    guns->EquipGun(0, GunTier::D, GunFiringType::Single);
    stages->SetProgress(3, 1);
    Wire();
    int completed = 0;
    battle->BattleCompleted().Add([&](const Data::StageLevelData&, const Data::CombatSimulationResult&) { ++completed; });
    ASSERT_TRUE(battle->StartBattle());
    RunSeconds(3);
    ASSERT_TRUE(battle->IsRunning());
    ASSERT_TRUE(rebirth->DoRebirth(false));
    EXPECT_FALSE(battle->IsRunning());
    // Gives kills left over from the stopped battle time to show up before the wallet and the
    // completions are checked.
    RunSeconds(2);
    EXPECT_EQ(Money(), 0);  // no kill paid at the old stage's rates
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(stages->StageNumber(), 1);
    battle->SetAutoRun(true);
    // The 2 s already spent stopped and this 1.1 s come to 3.1 s, just past the restart delay, so
    // the wait counts even while auto-run is off.
    RunSeconds(1.1);
    ASSERT_TRUE(battle->IsRunning());
    EXPECT_EQ(battle->CurrentStageData()->StageNumber, 1);
}

TEST_F(AutoBattleRunTest, LateStageHitsSaturateInsteadOfKilling) {
    // Stage 40 enemies need more hits than 32 bits hold: nothing may die early from a wrapped count.
    guns->EquipGun(0, GunTier::D, GunFiringType::Single);
    stages->SetProgress(40, 3);
    Wire();
    int kills = 0;
    battle->MonsterKilled().Add([&](const Data::AutoBattleMonsterEvent&) { ++kills; });
    ASSERT_TRUE(battle->StartBattle());
    // The count stops at the largest signed 32-bit value. A need of 5,000,000,000 hits cut to 32
    // bits would read as only 705,032,704.
    EXPECT_EQ(battle->CurrentResult().TotalHits, 2147483647);
    EXPECT_FALSE(battle->CurrentResult().Passed);
    RunBattle();
    EXPECT_EQ(battle->LastOutcome(), AutoBattleOutcome::Fail);
    EXPECT_EQ(kills, 0);
}

TEST_F(AutoBattleRunTest, StatRefreshLogsOnlyOutsideTheStart) {
    guns->EquipGun(0, GunTier::D, GunFiringType::Single);
    Wire();
    ASSERT_TRUE(battle->StartBattle());
    // Starting a battle must not write the refresh line; the explicit call below does, with its
    // reason.
    EXPECT_FALSE(logs->Contains("[Combat Stat Refresh]"));
    battle->RefreshEffectiveStatMultipliers("SaveLoaded");
    EXPECT_TRUE(logs->Contains("[Combat Stat Refresh] reason=SaveLoaded effectivePower=100 critRate=0 critDmgMultiplier=1"));
}

TEST_F(AutoBattleRunTest, StageOneThreeDiagnostics) {
    guns->EquipGun(0, GunTier::D, GunFiringType::Single);
    stages->SetProgress(1, 3);
    Wire();
    ASSERT_TRUE(battle->StartBattle());
    // Ends the battle before any frame has run, and the END line still reports the full 165 s, a
    // failure and an unchanged stage 1-3.
    battle->CompleteBattleNow();
    // The text stops at "predicted=" so that the test does not fix the predicted time itself.
    EXPECT_TRUE(logs->Contains("[Stage 1-3 Diagnostic START] attempt=1 predicted="));
    EXPECT_TRUE(logs->Contains("levels=P0/S0/M0 effective=P100/S100/M100 characters=1 critRate=0 critDmg=1 "
                               "guns=slot0=D/Single/coef166, slot1=empty, slot2=empty"));
    EXPECT_TRUE(logs->Contains("[Stage 1-3 Diagnostic END] attempt=1 outcome=FAIL timer=165s clearTime=165s "
                               "timeLimit=165s stageNow=1-3 moneyBalance=0 levels=P0/S0/M0 effective=P100/S100/M100"));
}

}  // namespace
}  // namespace Quillfen::Combat::BattleTest
