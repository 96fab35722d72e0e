/*
 * Plays 31 days in a row through the real game root and checks what the login calendar, the daily
 * missions and the monthly pass pay out together. A simulated day claims the login reward, raises
 * the game's own events, claims the missions and then the pass rewards, so that the day's mission
 * XP is in before the pass is asked; it ends with a save and a clock moved on by one day. A
 * relaunch then loads that save into a second root, which must keep wallet and calendar while
 * missions and pass start over.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/DailyLoginRewardManager.h"
#include "game/Managers/DailyMissionManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GooglePlayGamesCloudSaveManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/RebirthManager.h"
#include "game/Managers/SeasonPassManager.h"
#include "game/Managers/StageManager.h"
#include "game/Minigames/MineMinigameController.h"
#include "game/Utils/SaveSystem.h"
#include "game/LiveOps/LiveOpsFixture.h"

using Quillfen::Data::CurrencyType;
using Quillfen::Managers::GameManager;
using Quillfen::Managers::GooglePlayGamesCloudSaveManager;
using Quillfen::Minigames::MinigameRunResult;
using Mission = Quillfen::Data::DailyMissionType;
using namespace LiveOpsTest;

namespace {

class LiveOpsMonthTest : public LiveOpsFixture {
protected:
    void SetUp() override {
        LiveOpsFixture::SetUp();
        // Comes after the base set-up; TearDown goes in reverse, the cloud save manager first and
        // the base fixture last.
        GooglePlayGamesCloudSaveManager::DisableForCurrentSession();
    }
    void TearDown() override {
        GooglePlayGamesCloudSaveManager::Bootstrap();
        LiveOpsFixture::TearDown();
    }
    GameManager& Launch() { return *Engine::GameObject::Create("GameManager")->AddComponent<GameManager>(); }

    // One day of play as the game's own events report it.
    static void PlayADay(GameManager& root) {
        root.AutoBattleManager()->MonstersSlain().Raise(1500);
        for (int i = 0; i < 5; ++i) root.StageManager()->StageCleared().Raise(1, i + 1);
        root.RebirthManager()->RebirthPerformed().Raise();
        auto lost = std::make_shared<MinigameRunResult>();
        auto won = std::make_shared<MinigameRunResult>();
        won->Passed = true;
        // The lost run leaves Passed at its default. Raising both kinds shows that the mission
        // counts won runs: counting finished runs would give 2.
        root.MineMinigameController()->RunCompleted().Raise(lost);
        root.MineMinigameController()->RunCompleted().Raise(won);
    }
};

TEST_F(LiveOpsMonthTest, AMonthOfDaysThenANewSeason) {
    GameManager& root = Launch();
    auto* login = root.DailyLoginRewardManager();
    auto* missions = root.DailyMissionManager();
    auto* pass = root.SeasonPassManager();
    const double startDiamonds = root.CurrencyManager()->GetBalance(CurrencyType::Diamond);
    const size_t startGuns = root.GunManager()->Inventory().size();
    const std::string january = pass->CurrentSeasonId();

    int loginDiamonds = 0;
    for (int day = 0; day < 31; ++day) {
        SCOPED_TRACE(day);
        ASSERT_EQ(pass->CurrentSeasonId(), january);
        const int next = login->NextDay();
        // Day 0 gives 1, day 6 gives 7 and day 7 gives 1 again. The reward table is indexed from
        // 0, hence next - 1 below.
        EXPECT_EQ(next, day % 7 + 1);
        ASSERT_TRUE(login->Claim(next));
        loginDiamonds += Quillfen::Data::DailyLoginRewardState::DiamondRewards[static_cast<size_t>(next - 1)];
        EXPECT_FALSE(login->CanClaim());

        PlayADay(root);
        EXPECT_EQ(missions->GetProgress(Mission::PlayDungeonMine), 1);  // the lost run does not count
        EXPECT_EQ(missions->ClaimAll(false), 35);
        // Ten days of 35 XP make 350, which is level 4 with 50 XP over. That level's free reward
        // needs a watched ad first, and the callback saves the unlock.
        if (day == 9) {
            ASSERT_TRUE(pass->CanWatchFreeRewardAd(4));
            ASSERT_TRUE(pass->CompleteFreeRewardAd(4, january, [&] { return root.SaveSystem()->Save(); }));
        }
        pass->ClaimAllAvailableRewards();
        ASSERT_TRUE(root.SaveSystem()->Save());
        AdvanceDays(1);
    }
    // 31 days of 35 XP: level 11 with 85 XP. Free rewards of levels 1 to 6 (level 7's ad was never watched).
    EXPECT_EQ(loginDiamonds, 4 * 4570 + 70 + 200 + 400);
    EXPECT_EQ(pass->CurrentLevel(), 11);
    EXPECT_EQ(pass->CurrentXp(), 85);
    // Level 11 is reached, but 1110 is the sum for six levels, because the unwatched ad of level 7
    // also holds back the free rewards behind it.
    EXPECT_EQ(root.CurrencyManager()->GetBalance(CurrencyType::Diamond), startDiamonds + loginDiamonds + 1110);
    EXPECT_EQ(root.GunManager()->Inventory().size(), startGuns + 2);

    // February, after a relaunch: the calendar goes on, the missions are a new day, the pass a new season.
    Relaunch();
    // The earlier pointers belong to the first launch, so state is read through next from here on.
    // january is a string copy and stays valid.
    GameManager& next = Launch();
    EXPECT_EQ(next.CurrencyManager()->GetBalance(CurrencyType::Diamond), startDiamonds + loginDiamonds + 1110);
    EXPECT_EQ(next.DailyLoginRewardManager()->NextDay(), 4);  // 31 claims: day 3 of the fifth cycle
    EXPECT_EQ(next.DailyMissionManager()->GetProgress(Mission::SlayMonsters), 0);
    EXPECT_NE(next.SeasonPassManager()->CurrentSeasonId(), january);
    EXPECT_EQ(next.SeasonPassManager()->CurrentLevel(), 1);
    EXPECT_TRUE(next.SeasonPassManager()->ClaimedRewards().empty());
}

}  // namespace
