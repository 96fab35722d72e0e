/*
 * Tests the replaceable global clock: which clock answers by default, how a virtual one is moved
 * by hand, and whether it can be read from another thread meanwhile. Clock::SetCurrent changes
 * state shared by the whole process, so every test here holds a guard that puts the system clock
 * back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <memory>
#include <thread>

#include "engine/Core/Clock.h"
#include "engine/Text/TimeText.h"

using Engine::Clock;
using Engine::TimeText;
using Engine::VirtualClock;

namespace {
// Works from the destructor so that the clock is restored on every way out of a test; null selects
// the system clock.
struct RestoreClock {
    ~RestoreClock() { Clock::SetCurrent(nullptr); }
};
}  // namespace

TEST(Clock, SystemClockByDefaultAndAfterReset) {
    RestoreClock restore;
    Clock::SetCurrent(std::make_shared<VirtualClock>(5));
    Clock::SetCurrent(nullptr);
    EXPECT_NE(dynamic_cast<Engine::SystemClock*>(&Clock::Current()), nullptr);
    const int64_t now = Clock::UtcNow();
    // The range is wide on purpose, as the real date is unknown to the test.
    EXPECT_GT(now, *TimeText::TicksFromDate(2020, 1, 1));
    EXPECT_LT(now, *TimeText::TicksFromDate(2200, 1, 1));
    const int32_t offset = Clock::Current().LocalUtcOffsetMinutes();
    EXPECT_GE(offset, -14 * 60);
    EXPECT_LE(offset, 14 * 60);
}

TEST(Clock, VirtualClockReplacesTheWallClock) {
    RestoreClock restore;
    auto clock = std::make_shared<VirtualClock>(*TimeText::TicksFromDate(2024, 3, 1), 120);
    Clock::SetCurrent(clock);
    EXPECT_EQ(TimeText::FormatTicks(Clock::UtcNow()), "2024-03-01T00:00:00.0000000Z");
    EXPECT_EQ(Clock::LocalNow() - Clock::UtcNow(), 120 * TimeText::TicksPerMinute);

    clock->AdvanceSeconds(1.5);
    EXPECT_EQ(TimeText::FormatTicks(Clock::UtcNow()), "2024-03-01T00:00:01.5000000Z");
    clock->AdvanceSeconds(-3600);
    // Going back 3600 s from just after midnight on 1 March lands on 29 February, since 2024 is a
    // leap year.
    EXPECT_EQ(TimeText::FormatTicks(Clock::UtcNow()), "2024-02-29T23:00:01.5000000Z");
    // A NaN step is ignored, so the single tick after it is the whole difference: .5000000 becomes
    // .5000001.
    clock->AdvanceSeconds(std::numeric_limits<double>::quiet_NaN());
    clock->AdvanceTicks(1);
    EXPECT_EQ(TimeText::FormatTicks(Clock::UtcNow()), "2024-02-29T23:00:01.5000001Z");
    clock->SetLocalUtcOffsetMinutes(-300);
    // 23:00 UTC less 300 minutes is 18:00 on the same day.
    EXPECT_EQ(TimeText::FormatDate(Clock::LocalNow()), "2024-02-29");

    clock->SetUtcTicks(std::numeric_limits<int64_t>::max() - 5);
    // Five below the maximum plus 100 would overflow, so the clock stops at the maximum instead of
    // wrapping to a negative time.
    clock->AdvanceTicks(100);
    EXPECT_EQ(clock->UtcNowTicks(), std::numeric_limits<int64_t>::max());
    clock->AdvanceSeconds(1e300);
    EXPECT_EQ(clock->UtcNowTicks(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(VirtualClock().UtcNowTicks(), *TimeText::TicksFromDate(2025, 1, 1));
}

TEST(Clock, WorkerThreadReadsWhileTheMainThreadAdvances) {
    RestoreClock restore;
    auto clock = std::make_shared<VirtualClock>(1000);
    Clock::SetCurrent(clock);
    std::atomic<bool> backwards{false};
    std::atomic<bool> done{false};
    std::thread reader([&] {
        int64_t last = 0;
        while (!done.load()) {
            const int64_t now = Clock::UtcNow();
            // The clock is only moved forward here, so a smaller reading than the last would mean
            // a torn or stale value.
            if (now < last) backwards = true;
            last = now;
        }
    });
    for (int i = 0; i < 20000; ++i) clock->AdvanceTicks(1);
    done = true;
    reader.join();
    EXPECT_FALSE(backwards.load());
    EXPECT_EQ(clock->UtcNowTicks(), 21000);
}
