/*
 * Plays the free arena by reporting kills straight to its controller, without a screen. Unlike the
 * boss run, the outcome comes from these kills: reaching the required 25 completes and pays the
 * run at that moment, and the time limit fails it otherwise. The tests check the events, the
 * balance, the stage progress and the stored save.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/Minigames/MinigameFixture.h"
#include "game/Minigames/PlayMinigameController.h"

using Quillfen::Data::CurrencyType;
using Quillfen::Minigames::MinigameRunResultPtr;
using Quillfen::Minigames::PlayMinigameController;

namespace {

class FreeArenaControllerTest : public MinigameTest::MinigameFixture {
protected:
    PlayMinigameController& Play() { return *root->PlayMinigameController(); }
};

TEST_F(FreeArenaControllerTest, ClearingTheArenaPaysOnceAndUnlocksTheNextStage) {
    std::vector<std::string> order;
    Play().EnemyProgressChanged().Add([&](int destroyed, int required) {
        order.push_back(std::to_string(destroyed) + "/" + std::to_string(required));
    });
    Play().RunStarted().Add([&](const MinigameRunResultPtr&) { order.push_back("started"); });
    int completed = 0;
    Play().RunCompleted().Add([&](const MinigameRunResultPtr&) { ++completed; });
    ASSERT_TRUE(Play().StartRun(false));
    // The progress is set back to 0 of 25 before the start is announced, so a listener to the
    // start already sees the new run's numbers.
    EXPECT_EQ(order, (std::vector<std::string>{"0/25", "started"}));
    ASSERT_TRUE(Play().ActiveStageData());
    EXPECT_EQ(Play().ActiveStageData()->ActualTreeCount, 25);

    const double diamonds = Balance(CurrencyType::Diamond);
    // Steps of half a second add up to 42.5 without rounding error, which lets the clear time be
    // compared closely below.
    RunSeconds(42.5, 0.5);
    // Zero kills change nothing, and 30 at once are cut to the 25 the arena holds, so the run
    // completes once with an exact count.
    Play().RegisterEnemyDestroyed(0);
    Play().RegisterEnemyDestroyed(30);
    EXPECT_EQ(completed, 1);
    const auto result = Play().LastResult();
    EXPECT_TRUE(result->Passed);
    EXPECT_EQ(result->DestroyedCount, 25);
    EXPECT_DOUBLE_EQ(result->ClearTime, 42.5);
    EXPECT_DOUBLE_EQ(result->Timer, 42.5);
    EXPECT_EQ(Balance(CurrencyType::Diamond), diamonds + 30);
    EXPECT_EQ(Play().CurrentStage(), 2);
    EXPECT_EQ(Play().HighestClearedStage(), 1);
    EXPECT_EQ(Stored().Play->CurrentStage, 2);
    // The result held here is the run's own record, so a late kill that was still counted would
    // show up in it.
    Play().RegisterEnemyDestroyed(1);  // after the end: not counted
    EXPECT_EQ(result->DestroyedCount, 25);
    EXPECT_EQ(completed, 1);
}

TEST_F(FreeArenaControllerTest, TheTimeLimitFailsTheRunAndAStartReplacesIt) {
    ASSERT_TRUE(Play().StartRun(false));
    const auto first = Play().LastResult();
    Play().RegisterEnemyDestroyed(3);
    ASSERT_TRUE(Play().StartRun(false));  // replaces the run: kills start again
    EXPECT_NE(Play().LastResult(), first);
    EXPECT_EQ(Play().EnemiesDestroyed(), 0);
    const double diamonds = Balance(CurrencyType::Diamond);
    // 61 seconds pass the 60-second limit with no kills in the second run: no diamonds, and the
    // stage stays at 1.
    RunSeconds(61);
    EXPECT_FALSE(Play().IsRunning());
    EXPECT_FALSE(Play().LastResult()->Passed);
    EXPECT_EQ(Play().LastResult()->Timer, 60);
    EXPECT_EQ(Balance(CurrencyType::Diamond), diamonds);
    EXPECT_EQ(Play().CurrentStage(), 1);
}

}  // namespace
