/*
 * Runs the boss and hunt minigames through the game's own root object and checks what a run pays,
 * when it ends and which level it moves. A start computes the result at once; the run then plays
 * out in game time until its finish time, and completion hands out the reward and progress. The
 * tests read that early result from LastResult and advance time to see the completion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/Minigames/BossMinigameController.h"
#include "game/Minigames/HuntMinigameController.h"
#include "game/Minigames/MinigameFixture.h"
#include "game/Utils/GameSaveData.h"

using Quillfen::Data::CurrencyType;
using Quillfen::Minigames::BossMinigameController;
using Quillfen::Minigames::HuntMinigameController;
using Quillfen::Minigames::MinigameRunResultPtr;

namespace {

class BossAndHuntTest : public MinigameTest::MinigameFixture {
protected:
    // Three XXX guns: enough to pass a level-1 boss inside the minigame limit.
    void ArmSquad() {
        for (int slot = 0; slot < 3; ++slot)
            root->GunManager()->EquipGun(slot, Quillfen::Data::GunTier::XXX, Quillfen::Data::GunFiringType::Single);
    }
};

TEST_F(BossAndHuntTest, StartBeforeInitializeIsRefusedByName) {
    // This controller sits on its own object without the root's wiring. Both ways of running must
    // decline, with false or null, and the log must name the controller.
    auto* boss = Engine::GameObject::Create("Loose")->AddComponent<BossMinigameController>();
    EXPECT_FALSE(boss->StartRun(false));
    EXPECT_EQ(boss->RunInstant(false), nullptr);
    EXPECT_TRUE(logs->Contains("BossMinigameController needs Initialize(config, currencies, stats) before running."));
}

TEST_F(BossAndHuntTest, APassedBossRunPaysOnceAndMovesOn) {
    auto* boss = root->BossMinigameController();
    EXPECT_EQ(BossMinigameController::GetBossHP(1), 50000);
    EXPECT_EQ(BossMinigameController::GetBossHP(3), 1250000);
    int completed = 0;
    boss->RunCompleted().Add([&](const MinigameRunResultPtr&) { ++completed; });
    ArmSquad();
    const double diamonds = Balance(CurrencyType::Diamond);
    // RunInstant goes from start to payout within the call, so no time has to be simulated and the
    // completion event has already fired when it returns.
    const auto result = boss->RunInstant(false);
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->Passed) << result->ClearTime;
    EXPECT_EQ(Balance(CurrencyType::Diamond), diamonds + 150);
    EXPECT_DOUBLE_EQ(result->Timer, std::min(60.0, result->ClearTime));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(boss->BossLevel(), 2);
    EXPECT_EQ(boss->HighestClearedBossLevel(), 1);
    boss->CompleteRunNow();  // idle: nothing more
    EXPECT_EQ(completed, 1);
    // The payout must also reach analytics under its own source name. The search accepts any
    // string parameter with that text, whatever the event is called.
    bool source = false;
    for (const auto& e : GameAnalytics::PendingEvents())
        for (const auto& p : e.Parameters)
            if (const auto* t = std::get_if<std::string>(&p.value); t && *t == "boss_minigame") source = true;
    EXPECT_TRUE(source);
}

TEST_F(BossAndHuntTest, AFailedBossRunEndsAtTheLimitWithNothing) {
    auto* boss = root->BossMinigameController();
    Quillfen::Data::BossMinigameState far{30, 0};
    boss->LoadState(&far);
    const double diamonds = Balance(CurrencyType::Diamond);
    ASSERT_TRUE(boss->StartRun(false));
    // The outcome is known as soon as the run starts, yet the run stays active for the full 60
    // seconds: still running at 59, over at 61.
    EXPECT_FALSE(boss->LastResult()->Passed);
    RunSeconds(59);
    EXPECT_TRUE(boss->IsRunning());
    RunSeconds(2);
    EXPECT_FALSE(boss->IsRunning());
    EXPECT_EQ(boss->LastResult()->Timer, 60);
    EXPECT_EQ(Balance(CurrencyType::Diamond), diamonds);
    EXPECT_EQ(boss->BossLevel(), 30);
}

TEST_F(BossAndHuntTest, BossProgressMovesFromTheLevelFoughtOnly) {
    auto* boss = root->BossMinigameController();
    ArmSquad();
    ASSERT_TRUE(boss->StartRun(false));
    ASSERT_TRUE(boss->LastResult()->Passed);
    // A save from another device lands during the fight: the win of level 1 must not skip past level 7.
    Quillfen::Data::BossMinigameState loaded{7, 6};
    boss->LoadState(&loaded);
    // 61 seconds pass the limit, so the won run has completed whatever its clear time was. The
    // stored progress must still be what the load put there.
    RunSeconds(61);
    EXPECT_FALSE(boss->IsRunning());
    EXPECT_EQ(boss->BossLevel(), 7);
    EXPECT_EQ(boss->HighestClearedBossLevel(), 6);
}

TEST_F(BossAndHuntTest, HuntRunsReplaceEachOtherWithoutReward) {
    auto* hunt = root->HuntMinigameController();
    int started = 0, completed = 0;
    hunt->RunStarted().Add([&](const MinigameRunResultPtr&) { ++started; });
    hunt->RunCompleted().Add([&](const MinigameRunResultPtr&) { ++completed; });
    ASSERT_TRUE(hunt->StartRun(true));
    const auto first = hunt->LastResult();
    EXPECT_TRUE(first->UsedRewardedAdMultiplier);
    EXPECT_EQ(first->StageNumber, 1);
    EXPECT_EQ(first->StageLevel, 1);
    ASSERT_TRUE(hunt->StartRun(false));
    // Starting again creates a new result record, so the pointers differ. The replaced run raises
    // no completion and therefore pays nothing.
    EXPECT_NE(hunt->LastResult(), first);
    EXPECT_EQ(started, 2);
    EXPECT_EQ(completed, 0);
    hunt->StopRun();
    EXPECT_FALSE(hunt->IsRunning());
    EXPECT_EQ(hunt->Timer(), 0);
    // Time runs past the old finish time to show that a stopped run does not complete later.
    RunSeconds(61);
    EXPECT_EQ(completed, 0);
}

TEST_F(BossAndHuntTest, InfiniteClearTimeOfAPassFinishesAtTheLimit) {
    // A record whose clear time is infinite ends at the time limit even when passed.
    struct Probe : HuntMinigameController {
        // Deriving from the controller gives the test access to GetFinishTime, so chosen results
        // can be fed in without playing a run.
        double Finish(bool passed, double clear) {
            auto r = std::make_shared<Quillfen::Minigames::MinigameRunResult>();
            r->Passed = passed;
            r->ClearTime = clear;
            return GetFinishTime(r);
        }
    };
    auto* probe = Engine::GameObject::Create("Probe")->AddComponent<Probe>();
    EXPECT_EQ(probe->Finish(true, std::numeric_limits<double>::infinity()), 60);
    // A passed run ends at its clear time, held between 0 and the limit: 12.5 stays, -3 becomes 0
    // and infinity becomes 60. A failed run ignores its clear time and takes the full 60.
    EXPECT_EQ(probe->Finish(true, 12.5), 12.5);
    EXPECT_EQ(probe->Finish(true, -3), 0);
    EXPECT_EQ(probe->Finish(false, 12.5), 60);
}

}  // namespace
