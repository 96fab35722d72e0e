#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "engine/Core/TimeHold.h"

namespace Engine::Testing {
namespace {

class TimeHoldTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
    static double Step() {
        const double before = Time::time;
        Time::Advance(0.1);
        return Time::time - before;
    }
    const int gate = 0, offline = 0;
};

// Two holders overlapping in either order: the clock runs only once both let go, at the scale in
// force before the first; a release by one leaves the other's hold alone.
TEST_F(TimeHoldTest, OverlappingHoldsReleaseOnlyTheirOwn) {
    for (const bool firstReleasesFirst : {true, false}) {
        SCOPED_TRACE(firstReleasesFirst);
        Time::timeScale = 0.5;
        TimeHold::Hold(&gate);
        TimeHold::Hold(&offline);
        TimeHold::Hold(&offline);  // holding twice is one hold
        TimeHold::Release(firstReleasesFirst ? &gate : &offline);
        EXPECT_TRUE(TimeHold::IsHeld());
        EXPECT_EQ(Time::timeScale, 0.0);
        EXPECT_EQ(Step(), 0.0);
        TimeHold::Release(firstReleasesFirst ? &gate : &offline);  // not held any more: nothing
        EXPECT_TRUE(TimeHold::IsHeld());
        TimeHold::Release(firstReleasesFirst ? &offline : &gate);
        EXPECT_FALSE(TimeHold::IsHeld());
        EXPECT_EQ(Time::timeScale, 0.5);
        EXPECT_DOUBLE_EQ(Step(), 0.05);
    }
}

// A scale set by someone else while held does not run the game behind the hold, and it stays
// once the hold ends; a pause in force before the hold is still in force after it.
TEST_F(TimeHoldTest, ScalesSetAroundAHoldAreKept) {
    TimeHold::Hold(&gate);
    Time::timeScale = 2.0;
    EXPECT_EQ(Step(), 0.0);
    TimeHold::Release(&gate);
    EXPECT_EQ(Time::timeScale, 2.0);

    Time::timeScale = 0.0;
    TimeHold::Hold(&offline);
    TimeHold::Release(&offline);
    EXPECT_EQ(Time::timeScale, 0.0);
}

}  // namespace
}  // namespace Engine::Testing
