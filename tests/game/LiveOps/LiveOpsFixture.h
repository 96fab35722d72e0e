/*
 * Gives live-ops tests an empty analytics queue before and after each test, and helpers to count
 * queued events and move the virtual clock.
 */
#pragma once
#include <string>

#include "engine/Core/GameObject.h"
#include "game/AdsKit/GameAnalytics.h"
#include "support/WorldFixture.h"

namespace LiveOpsTest {

// A tick is 100 ns: 86400 s * 10000000 ticks.
constexpr int64_t kTicksPerDay = 864000000000;
constexpr int64_t kTicksPerHour = kTicksPerDay / 24;

// A world with a clean analytics queue; live-ops clocks come from the fixture's virtual clock.
class LiveOpsFixture : public TestSupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        GameAnalytics::ResetForNewProcess();
    }
    void TearDown() override {
        GameAnalytics::ResetForNewProcess();
        WorldFixture::TearDown();
    }

    static size_t CountEvents(const std::string& name) {
        size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& e : GameAnalytics::PendingEvents()) n += e.Name == name;
        return n;
    }
    // Accepts negative and fractional days, and runs no frame itself.
    void AdvanceDays(double days) { clock->AdvanceTicks(static_cast<int64_t>(days * kTicksPerDay)); }
};

}  // namespace LiveOpsTest
