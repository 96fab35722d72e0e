/*
 * Covers several services around the core game: stat multipliers from the shop and from timed
 * boosts, progress records of the minigames, and the daily and seasonal records. Two themes recur.
 * Services that subscribe to a stat manager must not subscribe twice and must move their handler
 * when given another one. Records passed to LoadState are corrected on the way in, so the tests
 * load out-of-range values and read the result back through snapshots or getters.
 */
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Text/NumberText.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/DailyLoginRewardManager.h"
#include "game/Managers/DailyMissionManager.h"
#include "game/Managers/SeasonPassManager.h"
#include "game/Managers/ShopManager.h"
#include "game/Managers/StatManager.h"
#include "game/Minigames/BossMinigameController.h"
#include "game/Minigames/MineMinigameController.h"
#include "game/Minigames/PlayMinigameController.h"
#include "game/UI/UIManager.h"
#include "support/WorldFixture.h"

using namespace Quillfen;
using Data::StatType;

namespace {

// Gives each test one root object with a stat manager, to which the tests add the services they
// need.
class NeighbourServicesTest : public TestSupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        root = Engine::GameObject::Create("Root");
        stats = root->AddComponent<Managers::StatManager>();
    }
    Engine::GameObject* root = nullptr;
    Managers::StatManager* stats = nullptr;
};

TEST_F(NeighbourServicesTest, ShopMultiplierFollowsThePermanentBuffs) {
    auto* shop = root->AddComponent<Managers::ShopManager>();
    shop->Initialize(nullptr, nullptr, stats);
    shop->Initialize(nullptr, nullptr, stats);  // the same stat manager again adds no second provider
    struct Case {
        bool powerMoney, power;
        double p, s, m;
    };
    // Each buff triples power, so both together give 3 * 3 = 9. Money is tripled by the first buff
    // alone, and speed is not affected.
    const Case cases[] = {{false, false, 1, 1, 1}, {true, false, 3, 1, 3}, {false, true, 3, 1, 1}, {true, true, 9, 1, 3}};
    for (const auto& c : cases) {
        // The flags change after Initialize and are picked up at once, because the stat manager
        // asks for the multiplier on each request.
        shop->State().PermanentPowerMoneyBuff = c.powerMoney;
        shop->State().PermanentPowerBuff = c.power;
        EXPECT_EQ(stats->GetMultiplier(StatType::Power), c.p);
        EXPECT_EQ(stats->GetMultiplier(StatType::Speed), c.s);
        EXPECT_EQ(stats->GetMultiplier(StatType::Money), c.m);
    }
    // A value that names no stat gets the neutral factor 1.
    EXPECT_EQ(shop->GetMultiplier(static_cast<StatType>(5)), 1);

    auto* other = Engine::GameObject::Create("Other")->AddComponent<Managers::StatManager>();
    // Moving to another stat manager must remove the old handler, or both would be multiplied. The
    // new one gives 9 because the last case left both buffs on.
    shop->Initialize(nullptr, nullptr, other);
    EXPECT_EQ(stats->MultiplierRequested().Count(), 0u);
    EXPECT_EQ(other->GetMultiplier(StatType::Power), 9);
}

TEST_F(NeighbourServicesTest, RewardedBoostAppliesUntilItsExpiry) {
    auto* ui = Engine::GameObject::Create("UI")->AddComponent<UI::UIManager>();
    ui->BindStatManager(stats);
    EXPECT_EQ(stats->GetMultiplier(StatType::Power), 1);

    const double now = UI::UIManager::UtcNowSeconds();
    // The expiry is an absolute time, 60 seconds ahead. Advancing the test clock by 61 passes it,
    // and the multiplier falls back to 1 with no other call.
    UI::UIManager::SetBoostExpiryUtcSeconds(StatType::Power, now + 60);
    EXPECT_EQ(stats->GetMultiplier(StatType::Power), 3);
    EXPECT_EQ(stats->GetMultiplier(StatType::Speed), 1);
    // A factor below 1 is raised to 1, so a boost cannot weaken a stat.
    ui->rewardedBoostMultiplier = 0.5f;
    EXPECT_EQ(stats->GetMultiplier(StatType::Power), 1);
    ui->rewardedBoostMultiplier = 3.f;
    clock->AdvanceSeconds(61);
    EXPECT_EQ(stats->GetMultiplier(StatType::Power), 1);

    // Expiry text that cannot be read as a number counts as no boost.
    Engine::PlayerPrefs::SetString(UI::UIManager::MoneyBoostExpiryKey, "garbage");
    EXPECT_EQ(ui->GetRewardedBoostMultiplier(StatType::Money), 1);
    EXPECT_EQ(ui->GetRewardedBoostMultiplier(static_cast<StatType>(3)), 1);
}

TEST_F(NeighbourServicesTest, MinigameProgressRecordsAreSanitised) {
    auto* mine = root->AddComponent<Minigames::MineMinigameController>();
    auto* play = root->AddComponent<Minigames::PlayMinigameController>();
    auto* boss = root->AddComponent<Minigames::BossMinigameController>();

    // A current stage of 0 is not taken over: with 4 as the second value, the stage becomes 5, one
    // past it. A null record starts again at 1.
    Data::MineDefenceState mineState{0, 4};
    mine->LoadState(&mineState);
    EXPECT_EQ(mine->CreateStateSnapshot().CurrentStage, 5);
    mine->LoadState(nullptr);
    EXPECT_EQ(mine->CreateStateSnapshot().CurrentStage, 1);

    int raised = 0;
    play->PlayStageChanged().Add([&](int stage) { raised = stage; });
    Data::PlayMinigameState playState{-3, -1};
    play->LoadState(&playState);
    EXPECT_EQ(play->CurrentStage(), 1);
    EXPECT_EQ(play->CreateStateSnapshot().HighestClearedStage, 0);
    // The stored stage 2 lies behind the 6 already cleared, so loading moves on to 6 + 1 = 7 and
    // tells the listeners.
    playState = {2, 6};
    play->LoadState(&playState);
    EXPECT_EQ(raised, 7);

    Data::BossMinigameState bossState{0, -2};
    boss->LoadState(&bossState);
    EXPECT_EQ(boss->BossLevel(), 1);
    EXPECT_EQ(boss->HighestClearedBossLevel(), 0);
    EXPECT_EQ(boss->TimeLimit(), 60);
}

TEST_F(NeighbourServicesTest, MineMovesItsUpgradeHandlerWithTheStatManager) {
    auto* mine = root->AddComponent<Minigames::MineMinigameController>();
    mine->Initialize(nullptr, nullptr, stats);
    // Repeating the call with the same stat manager must leave one handler, or each upgrade would
    // be handled twice.
    mine->Initialize(nullptr, nullptr, stats);
    EXPECT_EQ(stats->UpgradePurchased().Count(), 1u);
    auto* other = Engine::GameObject::Create("Other")->AddComponent<Managers::StatManager>();
    mine->Initialize(nullptr, nullptr, other);
    EXPECT_EQ(stats->UpgradePurchased().Count(), 0u);
    EXPECT_EQ(other->UpgradePurchased().Count(), 1u);
}

TEST_F(NeighbourServicesTest, LiveOpsRecordsCompleteAndResetByDate) {
    auto* missions = root->AddComponent<Managers::DailyMissionManager>();
    Data::DailyMissionManagerState old;
    // The stored date is long past, so loading starts a new day: progress falls from 40 to 0, the
    // date becomes today and the list is filled up to four missions. The VIP flag survives the
    // reset.
    old.LastResetDate = "2000-12-31";
    old.IsVIP = true;
    old.Missions = {{0, 40, 1, 0}};
    missions->LoadState(&old);
    auto snapshot = missions->CreateStateSnapshot();
    EXPECT_EQ(snapshot.LastResetDate, Managers::DailyMissionManager::TodayString());
    EXPECT_EQ(snapshot.LastResetDate.size(), 10u);
    EXPECT_TRUE(snapshot.IsVIP);
    ASSERT_EQ(snapshot.Missions.size(), 4u);
    EXPECT_EQ(snapshot.Missions[0].Progress, 0);

    auto* pass = root->AddComponent<Managers::SeasonPassManager>();
    Data::SeasonPassManagerState passState;
    // The season has to be the current one, or the stored level and XP would be discarded before
    // their limits could be checked.
    passState.SeasonId = Managers::SeasonPassManager::CurrentMonthSeasonId();
    // The level is cut from 40 to 26 and the XP from 250 to 99.
    passState.CurrentLevel = 40;
    passState.CurrentXp = 250;
    passState.ClaimedRewards = {{0, true, false, false}, {3, true, true, false}};
    pass->LoadState(&passState);
    EXPECT_EQ(pass->CurrentLevel(), 26);
    EXPECT_EQ(pass->CurrentXp(), 99);
    ASSERT_EQ(pass->ClaimedRewards().size(), 2u);
    EXPECT_EQ(pass->ClaimedRewards()[0].Level, 1);  // raised to the first level
    // A record from another season starts over at level 1 under the current month's id.
    passState.SeasonId = "2000-11";
    pass->LoadState(&passState);
    EXPECT_EQ(pass->CurrentSeasonId(), Managers::SeasonPassManager::CurrentMonthSeasonId());
    EXPECT_EQ(pass->CurrentLevel(), 1);

    auto* login = root->AddComponent<Managers::DailyLoginRewardManager>();
    int changed = 0;
    login->Changed().Add([&] { ++changed; });
    // With 0 as the second value the 9 claimed days are dropped to 0; with 5 they are kept but cut
    // to 7.
    Data::DailyLoginRewardState loginState{9, 0};
    login->LoadState(&loginState);
    EXPECT_EQ(login->CreateStateSnapshot().ClaimedDays, 0);
    loginState = {9, 5};
    login->LoadState(&loginState);
    EXPECT_EQ(login->CreateStateSnapshot().ClaimedDays, 7);
    // Each of the two loads raised the event once, corrected values included.
    EXPECT_EQ(changed, 2);
}

}  // namespace
