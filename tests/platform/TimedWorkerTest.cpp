#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/TimedWorker.h"

namespace {

using Platform::TimedWorker;

// On the stepped clock, answers arrive only when the clock is advanced, in due order, so a run on
// a virtual clock hears them at the same game time on any machine.
class SteppedTimedWorkerTest : public testing::Test {
protected:
    void SetUp() override { TimedWorker::UseSteppedClock(0.0); }
    void TearDown() override { TimedWorker::UseSteadyClock(); }

    void Note(const std::string& what) {
        std::lock_guard lock(mutex);
        heard.push_back(what);
    }
    std::vector<std::string> Heard() {
        std::lock_guard lock(mutex);
        return heard;
    }

    std::mutex mutex;
    std::vector<std::string> heard;
};

TEST_F(SteppedTimedWorkerTest, TasksRunWhenTheClockReachesThemInDueThenSchedulingOrder) {
    TimedWorker a, b;
    a.Schedule(1.0, [this] { Note("a at 1"); });
    b.Schedule(0.5, [this] { Note("b at 0.5"); });
    a.Schedule(0.5, [this] { Note("a at 0.5, first"); });
    a.Schedule(0.5, [this] { Note("a at 0.5, second"); });
    a.Schedule(0.0, [this] { Note("a now"); });

    TimedWorker::AdvanceAllTo(0.0);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"a now"}));
    TimedWorker::AdvanceAllTo(0.75);
    std::vector<std::string> expected{"a now", "a at 0.5, first", "a at 0.5, second", "b at 0.5"};
    std::vector<std::string> got = Heard();
    // The two workers run side by side: each keeps its own order.
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_LT(std::find(got.begin(), got.end(), "a at 0.5, first"), std::find(got.begin(), got.end(), "a at 0.5, second"));
    EXPECT_NE(std::find(got.begin(), got.end(), "b at 0.5"), got.end());
    TimedWorker::AdvanceAllTo(1.0);
    EXPECT_EQ(Heard().back(), "a at 1");
}

TEST_F(SteppedTimedWorkerTest, WhatATaskSchedulesWaitsForTheNextAdvanceAndIdleIsReachedWithoutWallTime) {
    TimedWorker worker;
    worker.Schedule(0.0, [this, &worker] {
        Note("answer");
        worker.Schedule(0.0, [this] { Note("follow-up"); });
    });
    worker.Schedule(3600.0 * 5, [this] { Note("much later"); });
    TimedWorker::AdvanceAllTo(0.0);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"answer"}));
    TimedWorker::AdvanceAllTo(0.0);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"answer", "follow-up"}));
    // Nothing left is due on the stepped clock: idle at once, however far the last task lies.
    EXPECT_TRUE(worker.WaitIdle(60.0));
}

TEST(TimedWorkerTest, OnTheSteadyClockAZeroDelayTaskRunsWithoutBeingAdvanced) {
    TimedWorker worker;
    bool ran = false;
    worker.Schedule(0.0, [&] { ran = true; });
    ASSERT_TRUE(worker.WaitIdle());
    EXPECT_TRUE(ran);
}

}  // namespace
