/*
 * Tests daily missions from progress through milestones to claimed XP, and the repair and daily
 * reset of their saved state. Each test drives one DailyMissionManager and reads the outcome from
 * its return values, from the XP and progress events the fixture records, and from queued
 * analytics events. Date tests move the virtual clock and then run a frame, since the manager
 * notices a new day while frames run. Loading a state applies the same date check at once.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "game/Managers/DailyMissionManager.h"
#include "game/LiveOps/LiveOpsFixture.h"

using Quillfen::Data::DailyMissionManagerState;
using Quillfen::Data::DailyMissionType;
using Quillfen::Managers::DailyMissionManager;
using namespace LiveOpsTest;

namespace {

class DailyMissionManagerTest : public LiveOpsFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first, because it builds the world in which the Missions
        // object is created.
        LiveOpsFixture::SetUp();
        missions = Engine::GameObject::Create("Missions")->AddComponent<DailyMissionManager>();
        missions->SeasonPassXpAwarded().Add([this](int xp) { awarded.push_back(xp); });
        missions->ProgressChanged().Add([this](DailyMissionType, int) { ++progressEvents; });
    }
    DailyMissionManager* missions = nullptr;
    std::vector<int> awarded;
    int progressEvents = 0;
};

TEST_F(DailyMissionManagerTest, MilestonesBecomeClaimableAndPayXp) {
    // One short of the first milestone at 100, so the next single kill is what makes it claimable
    // and sends mission_complete.
    EXPECT_EQ(missions->AddProgress(DailyMissionType::SlayMonsters, 99), 99);
    EXPECT_FALSE(missions->CanClaim(DailyMissionType::SlayMonsters, false));
    missions->AddProgress(DailyMissionType::SlayMonsters, 1);
    EXPECT_EQ(CountEvents("mission_complete"), 1u);
    ASSERT_TRUE(missions->CanClaim(DailyMissionType::SlayMonsters, false));
    ASSERT_TRUE(missions->ClaimNext(DailyMissionType::SlayMonsters, false));
    EXPECT_EQ(awarded, std::vector<int>{5});
    EXPECT_FALSE(missions->ClaimNext(DailyMissionType::SlayMonsters, false));

    // Three milestones in one call: three completions, claimed in order by ClaimAll.
    missions->AddProgress(DailyMissionType::ClearStages, 60);
    // One event from the monsters plus three from the stages.
    EXPECT_EQ(CountEvents("mission_complete"), 4u);
    EXPECT_EQ(missions->GetClaimableCount(DailyMissionType::ClearStages, false), 3);
    awarded.clear();
    // Returns the XP total, 5 + 5 + 10 = 20, while the award event still fires once for each
    // milestone.
    EXPECT_EQ(missions->ClaimAll(false), 20);
    EXPECT_EQ(awarded, (std::vector<int>{5, 5, 10}));

    // Nothing for zero or negative amounts; progress saturates.
    const int events = progressEvents;
    missions->AddProgress(DailyMissionType::Ascend, 0);
    missions->AddProgress(DailyMissionType::Ascend, -4);
    EXPECT_EQ(progressEvents, events);
    missions->AddProgress(DailyMissionType::Ascend, INT_MAX - 1);
    // The sum would overflow an int, so progress stops at INT_MAX.
    EXPECT_EQ(missions->AddProgress(DailyMissionType::Ascend, INT_MAX), INT_MAX);

    EXPECT_TRUE(logs->Contains("Daily Mission Progress changed (Slay Monsters +99): Slay Monsters 99/100000 | "
                               "Clear Stages 0/300 | Ascend 0/6 | Play Dungeon (Mine) 0/2"));
    EXPECT_EQ(DailyMissionManager::GetTotalDailyXp(false), 195);
    // The VIP total is twice the normal one: 2 * 195 = 390.
    EXPECT_EQ(DailyMissionManager::GetTotalDailyXp(true), 390);
}

TEST_F(DailyMissionManagerTest, VipClaimsFollowNormalClaims) {
    missions->AddProgress(DailyMissionType::Ascend, 3);
    EXPECT_FALSE(missions->ClaimNext(DailyMissionType::Ascend, true));  // VIP off
    missions->SetIsVIP(true);
    // VIP status alone is not enough. A VIP claim needs a normal claim ahead of it, so after two
    // normal claims two VIP claims succeed and the third is refused.
    EXPECT_FALSE(missions->ClaimNext(DailyMissionType::Ascend, true));  // nothing claimed normally yet
    ASSERT_TRUE(missions->ClaimNext(DailyMissionType::Ascend, false));
    ASSERT_TRUE(missions->ClaimNext(DailyMissionType::Ascend, false));
    EXPECT_TRUE(missions->ClaimNext(DailyMissionType::Ascend, true));
    EXPECT_TRUE(missions->ClaimNext(DailyMissionType::Ascend, true));
    EXPECT_FALSE(missions->ClaimNext(DailyMissionType::Ascend, true));
    EXPECT_EQ(awarded, (std::vector<int>{5, 10, 5, 10}));
}

TEST_F(DailyMissionManagerTest, LoadedRecordsAreRepaired) {
    DailyMissionManagerState s;
    // Dated today so that the daily reset does not wipe the records before their repair can be
    // seen.
    s.LastResetDate = DailyMissionManager::TodayString();
    // Fields are type, progress, normal claims and VIP claims. The list holds a duplicate of type
    // 1, an unknown type 7 and nothing for types 2 and 3.
    s.Missions = {{1, 40, 12, -3}, {1, 900, 0, 0}, {7, 5, 5, 5}, {0, -8, 1, 0}};
    missions->LoadState(&s);
    const auto& m = missions->Missions();
    ASSERT_EQ(m.size(), 4u);
    // After loading there is exactly one record for each type, in type order, so a type's value
    // can serve as its index.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m[static_cast<size_t>(i)].MissionType, i);
    EXPECT_EQ(m[0].Progress, 0);
    EXPECT_EQ(m[0].ClaimedMilestones, 1);
    EXPECT_EQ(m[1].Progress, 40);  // the first ClearStages record wins
    // The 12 saved claims are cut to 5 and the -3 VIP claims raised to 0.
    EXPECT_EQ(m[1].ClaimedMilestones, 5);
    EXPECT_EQ(m[1].VipClaimedMilestones, 0);
    EXPECT_EQ(progressEvents, 0);
}

TEST_F(DailyMissionManagerTest, ResetsWhenTheLocalDateMovesOnAndNotWhenItMovesBack) {
    DailyMissionManagerState yesterday;
    // Stepping back a day and forward again yields yesterday's date in the manager's own format,
    // with the clock left where it was.
    AdvanceDays(-1);
    yesterday.LastResetDate = DailyMissionManager::TodayString();
    AdvanceDays(1);
    yesterday.IsVIP = true;
    yesterday.Missions = {{0, 500, 2, 0}};
    missions->LoadState(&yesterday);
    EXPECT_EQ(missions->GetProgress(DailyMissionType::SlayMonsters), 0);
    // VIP status survives the reset; only progress, claims and the date belong to the day.
    EXPECT_TRUE(missions->IsVIP());
    EXPECT_EQ(missions->LastResetDate(), DailyMissionManager::TodayString());

    missions->AddProgress(DailyMissionType::SlayMonsters, 150);
    ASSERT_TRUE(missions->ClaimNext(DailyMissionType::SlayMonsters, false));
    const std::string today = missions->LastResetDate();

    // The clock set back a day keeps the day's progress and claims; the milestone is not re-armed.
    AdvanceDays(-1);
    RunFrames(1);
    EXPECT_EQ(missions->GetProgress(DailyMissionType::SlayMonsters), 150);
    // Progress 150 is past the milestone at 100, so this stays false only because the claim count
    // was kept too.
    EXPECT_FALSE(missions->CanClaim(DailyMissionType::SlayMonsters, false));
    // The stored date does not follow the clock back. If it did, returning to the real day would
    // look like a new one and wipe the progress.
    EXPECT_EQ(missions->LastResetDate(), today);
    AdvanceDays(1);
    RunFrames(1);
    EXPECT_EQ(missions->GetProgress(DailyMissionType::SlayMonsters), 150);

    // The next local day clears everything within one frame, without an event.
    const int events = progressEvents;
    AdvanceDays(1);
    RunFrames(1);
    EXPECT_EQ(missions->GetProgress(DailyMissionType::SlayMonsters), 0);
    EXPECT_EQ(missions->Missions()[0].ClaimedMilestones, 0);
    EXPECT_EQ(progressEvents, events);

    // A time zone that moves the local date on counts as the next day too.
    clock->AdvanceTicks(12 * kTicksPerHour);
    RunFrames(1);
    missions->AddProgress(DailyMissionType::Ascend, 1);
    clock->SetLocalUtcOffsetMinutes(13 * 60);
    RunFrames(1);
    EXPECT_EQ(missions->GetProgress(DailyMissionType::Ascend), 0);
}

TEST_F(DailyMissionManagerTest, AnUnreadableResetDateCountsAsAnOldDay) {
    DailyMissionManagerState s;
    // Compared as plain text this would sort after any real date and, by the rule for a clock set
    // back, block the reset. It has to be parsed and rejected instead.
    s.LastResetDate = "9999-99-99x";
    s.Missions = {{0, 500, 2, 0}};
    missions->LoadState(&s);
    EXPECT_EQ(missions->GetProgress(DailyMissionType::SlayMonsters), 0);
    EXPECT_EQ(missions->LastResetDate(), DailyMissionManager::TodayString());
}

}  // namespace
