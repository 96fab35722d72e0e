/*
 * Tests the login calendar on two levels. The record tests call the plain state with explicit
 * times and cover the 24-hour window, the seven-day cycle and the repair of bad values. The
 * fixture tests then run the manager inside the real root, where a claim touches wallet, save,
 * change event and analytics together: it either goes through in all of them or leaves balance and
 * calendar as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/Managers/CurrencyManager.h"
#include "game/Managers/DailyLoginRewardManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GooglePlayGamesCloudSaveManager.h"
#include "game/Save/SaveTestFiles.h"
#include "game/Utils/GameSaveData.h"
#include "game/Utils/SaveSystem.h"
#include "game/LiveOps/LiveOpsFixture.h"

using Quillfen::Data::CurrencyType;
using Quillfen::Data::DailyLoginRewardState;
using Quillfen::Managers::GameManager;
using Quillfen::Managers::GooglePlayGamesCloudSaveManager;
using namespace LiveOpsTest;

namespace {

constexpr int64_t T0 = 638712864000000000;  // the fixture's start

TEST(LoginCalendarRecord, ClaimWindowDaysAndCycle) {
    DailyLoginRewardState s;
    EXPECT_TRUE(s.CanClaim(T0));
    EXPECT_EQ(s.DisplayedClaimedDays(T0), 0);
    EXPECT_EQ(s.NextDay(T0), 1);
    int diamonds = -1;
    // Day 1 is due, so asking for day 2 is refused. The output is set to 0 even then; starting it
    // at -1 makes that visible.
    EXPECT_FALSE(s.TryClaim(2, T0, diamonds));
    EXPECT_EQ(diamonds, 0);
    ASSERT_TRUE(s.TryClaim(1, T0, diamonds));
    EXPECT_EQ(diamonds, 70);

    // Exactly 24 hours later a claim is due, one tick earlier it is not; a clock set back gives none.
    EXPECT_FALSE(s.CanClaim(T0 + kTicksPerDay - 1));
    EXPECT_TRUE(s.CanClaim(T0 + kTicksPerDay));
    // A time before the last claim is not due, so turning the clock back cannot win an extra day.
    EXPECT_FALSE(s.CanClaim(T0 - kTicksPerDay));

    // A month away after day 3: day 4 is next and pays 600.
    s = {3, T0};
    EXPECT_FALSE(s.TryClaim(5, T0 + 30 * kTicksPerDay, diamonds));
    // A refused claim leaves the count alone, so the right day can still be claimed at the same
    // moment.
    EXPECT_EQ(s.ClaimedDays, 3);
    ASSERT_TRUE(s.TryClaim(4, T0 + 30 * kTicksPerDay, diamonds));
    EXPECT_EQ(diamonds, 600);

    // After day 7 the calendar reads 7 until the next claim is due, then starts again at day 1.
    s = {7, T0};
    EXPECT_EQ(s.DisplayedClaimedDays(T0 + kTicksPerHour), 7);
    EXPECT_EQ(s.NextDay(T0 + kTicksPerHour), 7);
    EXPECT_FALSE(s.TryClaim(7, T0 + kTicksPerHour, diamonds));
    // The wrap follows from the time passed in: one hour after day 7 the count reads 7, a full day
    // after it reads 0. The next claim stores 1, not 8.
    EXPECT_EQ(s.DisplayedClaimedDays(T0 + kTicksPerDay), 0);
    ASSERT_TRUE(s.TryClaim(1, T0 + kTicksPerDay, diamonds));
    EXPECT_EQ(diamonds, 70);
    EXPECT_EQ(s.ClaimedDays, 1);
}

TEST(LoginCalendarRecord, SanitisedCopies) {
    struct Case {
        DailyLoginRewardState in;
        int days;
        int64_t ticks;
    };
    // Days are held between 0 and 7. A claim time of zero or less clears the days too, so {3, 0}
    // becomes an empty calendar, while {-1, 9} loses its days but keeps its time. A time that is
    // too large is cut to the maximum.
    const Case cases[] = {
        {{9, 5}, 7, 5},
        {{3, 0}, 0, 0},
        {{2, -40}, 0, 0},
        {{-1, 9}, 0, 9},
        {{4, INT64_MAX}, 4, DailyLoginRewardState::MaxUtcTicks},
    };
    for (const Case& c : cases) {
        const auto out = DailyLoginRewardState::Sanitized(&c.in);
        EXPECT_EQ(out.ClaimedDays, c.days) << c.in.ClaimedDays << "," << c.in.LastClaimUtcTicks;
        EXPECT_EQ(out.LastClaimUtcTicks, c.ticks);
    }
    // A null record gives an empty calendar.
    EXPECT_EQ(DailyLoginRewardState::Sanitized(nullptr).ClaimedDays, 0);
}

// The calendar inside the real root, save system and SQLite store.
class LoginCalendarTest : public LiveOpsFixture {
protected:
    void SetUp() override {
        LiveOpsFixture::SetUp();
        GooglePlayGamesCloudSaveManager::DisableForCurrentSession();
    }
    void TearDown() override {
        // The reverse of SetUp: the cloud save manager before the base fixture.
        GooglePlayGamesCloudSaveManager::Bootstrap();
        LiveOpsFixture::TearDown();
    }
    GameManager& Launch() { return *Engine::GameObject::Create("GameManager")->AddComponent<GameManager>(); }
    std::filesystem::path Db() const { return dataDir() / "save.sqlite3"; }
};

TEST_F(LoginCalendarTest, ClaimCreditsAndSavesAtOnce) {
    GameManager& root = Launch();
    auto* login = root.DailyLoginRewardManager();
    int changed = 0;
    login->Changed().Add([&] { ++changed; });
    const double before = root.CurrencyManager()->GetBalance(CurrencyType::Diamond);
    ASSERT_TRUE(login->CanClaim());
    EXPECT_FALSE(login->Claim(2));
    EXPECT_EQ(changed, 0);

    // A balance handler trying a second claim mid-grant is refused.
    bool reentered = true;
    root.CurrencyManager()->BalanceChanged().Add([&](CurrencyType, double) { reentered = login->Claim(2); });
    ASSERT_TRUE(login->Claim(1));
    EXPECT_FALSE(reentered);
    // Neither the refused claim nor the one tried inside the handler raises Changed, so the count
    // stays at 1.
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(root.CurrencyManager()->GetBalance(CurrencyType::Diamond), before + 70);
    EXPECT_FALSE(login->CanClaim());
    EXPECT_EQ(login->ClaimedDays(), 1);
    EXPECT_EQ(CountEvents("daily_reward_claim"), 1u);

    // Read back from the database with no Save() by the test, so the claim itself must have
    // written the days, the time and the new balance together.
    const auto stored = Quillfen::Utils::SaveSystem::DeserializeSnapshot(*SaveTest::RowText(Db()));
    EXPECT_EQ(stored.DailyLoginRewards->ClaimedDays, 1);
    EXPECT_EQ(stored.DailyLoginRewards->LastClaimUtcTicks, clock->UtcNowTicks());
    EXPECT_EQ(stored.Currencies->Diamond, before + 70);
}

TEST_F(LoginCalendarTest, FailedSaveUndoesTheClaimAndTheCredit) {
    // An existing save that does not load: every save of the session is refused.
    SaveTest::MakeDatabase(Db(), Quillfen::Utils::GameSaveData().ToJsonText(), 2);
    GameManager& root = Launch();
    auto* login = root.DailyLoginRewardManager();
    // With 5 diamonds already there, the undo has to return to 5; setting the wallet to zero would
    // be noticed.
    root.CurrencyManager()->Add(CurrencyType::Diamond, 5);
    int changed = 0;
    login->Changed().Add([&] { ++changed; });
    logs->Clear();

    EXPECT_FALSE(login->Claim(1));
    EXPECT_EQ(root.CurrencyManager()->GetBalance(CurrencyType::Diamond), 5);
    EXPECT_EQ(login->CreateStateSnapshot().ClaimedDays, 0);
    EXPECT_EQ(login->CreateStateSnapshot().LastClaimUtcTicks, 0);
    EXPECT_TRUE(login->CanClaim());
    // Changed is raised for the cancelled claim too, so listeners can show the day as due again.
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(logs->Count("Daily login reward could not be saved. Claim was cancelled; please try again."), 1u);
    // The analytics event belongs to a claim that was saved, so a cancelled one sends none.
    EXPECT_EQ(CountEvents("daily_reward_claim"), 0u);
}

}  // namespace
