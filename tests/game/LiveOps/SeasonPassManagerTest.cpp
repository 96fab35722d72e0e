/*
 * Drives a season pass through XP, levels, reward claims, ad unlocks and month changes, using live
 * currency, gun and mission managers on one game object. SetUp wires the managers into the pass
 * and records its XP and level events, so tests can check both the state and the notifications. XP
 * raises the level, the level opens rewards on the free and premium tracks, and a claim pays into
 * the wallet or the gun inventory. The fixture's clock decides which month the season belongs to,
 * so the season tests move that clock and then let the periodic check run or call the pass
 * directly.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "game/Managers/CurrencyManager.h"
#include "game/Managers/DailyMissionManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/SeasonPassManager.h"
#include "game/Managers/ShopManager.h"
#include "game/LiveOps/LiveOpsFixture.h"

using Quillfen::Data::CurrencyType;
using Quillfen::Data::GunFiringType;
using Quillfen::Data::GunTier;
using Quillfen::Data::SeasonPassManagerState;
using Quillfen::Data::SeasonPassRewardType;
using Quillfen::Data::SeasonPassTrack;
using Quillfen::Managers::SeasonPassManager;
using namespace LiveOpsTest;

namespace {

class SeasonPassManagerTest : public LiveOpsFixture {
protected:
    void SetUp() override {
        LiveOpsFixture::SetUp();
        root = Engine::GameObject::Create("Root");
        wallet = root->AddComponent<Quillfen::Managers::CurrencyManager>();
        guns = root->AddComponent<Quillfen::Managers::GunManager>();
        missions = root->AddComponent<Quillfen::Managers::DailyMissionManager>();
        pass = root->AddComponent<SeasonPassManager>();
        // The pass gets its collaborators here; the mission claim test relies on the missions
        // argument being wired to have its XP arrive. The listeners are added afterwards, so the
        // two vectors hold nothing from the initialization itself.
        pass->Initialize(nullptr, wallet, guns, missions);
        pass->XpChanged().Add([this](int level, int xp) { xpEvents.push_back({level, xp}); });
        pass->LevelChanged().Add([this](int level) { levels.push_back(level); });
    }
    double Diamonds() const { return wallet->GetBalance(CurrencyType::Diamond); }
    // A level costs 100 XP, so going from level 1 to level 8 awards 700. XP already collected
    // within the level is not subtracted and stays on top, and the target must not lie below the
    // current level or the award would be negative.
    void ReachLevel(int level) { pass->AwardXP((level - pass->CurrentLevel()) * 100); }
    // The shop goes on the same object after the pass was initialized and is not handed to it, so
    // the pass has to pick up the purchase when it is asked. Until this is called, the shop
    // pointer is null and the ad rules apply.
    void GiveAdFreePlus() {
        shop = root->AddComponent<Quillfen::Managers::ShopManager>();
        shop->State().PurchasedItemIds.push_back("iap_ad_free_plus");
    }

    Engine::GameObject* root = nullptr;
    Quillfen::Managers::CurrencyManager* wallet = nullptr;
    Quillfen::Managers::GunManager* guns = nullptr;
    Quillfen::Managers::DailyMissionManager* missions = nullptr;
    Quillfen::Managers::ShopManager* shop = nullptr;
    SeasonPassManager* pass = nullptr;
    std::vector<std::pair<int, int>> xpEvents;
    std::vector<int> levels;
};

TEST_F(SeasonPassManagerTest, XpRaisesLevelsAndStopsAtTheLast) {
    pass->SetIsPremiumUnlocked(true);
    // From level 1, 250 XP pays for two levels and leaves 50. LevelChanged fires for each level
    // gained, but XpChanged fires once per award with the final level and remainder, hence the
    // single {3, 50}.
    pass->AwardXP(250);
    EXPECT_EQ(levels, (std::vector<int>{2, 3}));
    EXPECT_EQ(xpEvents, (std::vector<std::pair<int, int>>{{3, 50}}));
    EXPECT_EQ(CountEvents("season_pass_level"), 4u);  // free and premium per level

    pass->AwardXP(50);  // exactly the rest of the level
    EXPECT_EQ(pass->CurrentLevel(), 4);
    EXPECT_EQ(pass->CurrentXp(), 0);

    // The state must carry the current season id, because a state from an earlier month is
    // replaced by a new season on load. From level 25 with 80 XP, the award of 150 needs just 20
    // to reach level 26; the other 130 are dropped, and the XP reads 0.
    SeasonPassManagerState s{pass->CurrentSeasonId(), 25, 80, false, {}};
    pass->LoadState(&s);
    xpEvents.clear();
    pass->AwardXP(150);
    EXPECT_EQ(pass->CurrentLevel(), 26);
    EXPECT_EQ(pass->CurrentXp(), 0);
    EXPECT_EQ(xpEvents.size(), 1u);
    // At the last level an award changes nothing, so it must not raise an XP event either: the
    // count stays at the one from the award before.
    pass->AwardXP(500);
    EXPECT_EQ(xpEvents.size(), 1u);
}

TEST_F(SeasonPassManagerTest, MissionClaimsFeedTheLevel) {
    missions->AddProgress(Quillfen::Data::DailyMissionType::SlayMonsters, 100000);
    // The XP reported by the claim must equal what the pass received. 80 is below the 100 a level
    // costs, so it shows up as XP within level 1 and not as a level.
    EXPECT_EQ(missions->ClaimAll(false), 80);
    EXPECT_EQ(pass->CurrentXp(), 80);
}

TEST_F(SeasonPassManagerTest, AdLevelsLockTheFreeTrackUntilWatched) {
    ReachLevel(8);
    pass->SetIsPremiumUnlocked(true);
    EXPECT_FALSE(pass->CanClaimReward(4, SeasonPassTrack::Free));
    // An unwatched ad at level 4 holds back the free rewards behind it as well, while level 3
    // before it stays open. The premium track ignores the ad locks, so these same levels are
    // claimable there.
    for (int level = 5; level <= 8; ++level) {
        EXPECT_FALSE(pass->CanClaimReward(level, SeasonPassTrack::Free)) << level;
        EXPECT_TRUE(pass->CanClaimReward(level, SeasonPassTrack::Premium)) << level;
    }
    EXPECT_TRUE(pass->CanClaimReward(3, SeasonPassTrack::Free));
    EXPECT_TRUE(pass->CanWatchFreeRewardAd(4));
    EXPECT_FALSE(pass->CanWatchFreeRewardAd(7));  // blocked by level 4
    EXPECT_FALSE(pass->CanWatchFreeRewardAd(10));  // not reached

    const std::string season = pass->CurrentSeasonId();
    // The callback is the save step, and the unlock counts only if it returns true. A false return
    // and an exception both leave level 4 locked, and the exception is caught and logged instead
    // of reaching the caller. A season id other than the current one and an empty callback are
    // refused too.
    EXPECT_FALSE(pass->CompleteFreeRewardAd(4, season, [] { return false; }));
    EXPECT_FALSE(pass->CanClaimReward(4, SeasonPassTrack::Free));
    EXPECT_FALSE(pass->CompleteFreeRewardAd(4, season, [] () -> bool { throw std::runtime_error("disk full"); }));
    EXPECT_TRUE(logs->Contains("Monthly rewarded unlock could not be saved: disk full"));
    EXPECT_FALSE(pass->CompleteFreeRewardAd(4, "1999-01", [] { return true; }));
    EXPECT_FALSE(pass->CompleteFreeRewardAd(4, season, nullptr));
    ASSERT_TRUE(pass->CompleteFreeRewardAd(4, season, [] { return true; }));
    EXPECT_TRUE(pass->CanClaimReward(4, SeasonPassTrack::Free));
    // A watched level cannot be watched again. With level 4 open the free track runs on to the
    // next ad level, 7, which now becomes watchable and in turn still blocks level 8.
    EXPECT_FALSE(pass->CanWatchFreeRewardAd(4));
    EXPECT_TRUE(pass->CanClaimReward(5, SeasonPassTrack::Free));
    EXPECT_TRUE(pass->CanWatchFreeRewardAd(7));
    EXPECT_FALSE(pass->CanClaimReward(8, SeasonPassTrack::Free));
}

TEST_F(SeasonPassManagerTest, AdFreePlusLiftsTheAdRules) {
    ReachLevel(26);
    GiveAdFreePlus();
    EXPECT_TRUE(pass->MonthlyRewardAdsBypassed());
    // The loop covers the whole pass, ad levels included: each free reward is claimable at once,
    // and no level offers an ad, since there is nothing left for one to unlock.
    for (int level = 1; level <= 26; ++level) {
        EXPECT_TRUE(pass->CanClaimReward(level, SeasonPassTrack::Free)) << level;
        EXPECT_FALSE(pass->CanWatchFreeRewardAd(level)) << level;
    }
}

TEST_F(SeasonPassManagerTest, ClaimsGrantWithTheAdMultiplier) {
    ReachLevel(3);
    std::vector<int> multipliers;
    pass->RewardClaimed().Add([&](int, SeasonPassTrack, Quillfen::Data::SeasonPassRewardDefinition, int m) {
        multipliers.push_back(m);
    });
    const size_t inventory = guns->Inventory().size();
    // Passing true applies the ad multiplier of 2, so the one gun reward of level 3 adds two guns.
    // The claim then counts as used up: a second attempt without the ad is refused as well.
    ASSERT_TRUE(pass->ClaimReward(3, SeasonPassTrack::Free, true));
    ASSERT_EQ(guns->Inventory().size(), inventory + 2);
    EXPECT_EQ(guns->Inventory().back()->Tier, GunTier::B);
    EXPECT_EQ(guns->Inventory().back()->FiringType, GunFiringType::Single);
    EXPECT_FALSE(pass->ClaimReward(3, SeasonPassTrack::Free, false));
    EXPECT_TRUE(pass->IsRewardClaimed(3, SeasonPassTrack::Free));

    EXPECT_FALSE(pass->ClaimReward(1, SeasonPassTrack::Premium, false));  // premium locked
    pass->SetIsPremiumUnlocked(true);
    const double before = Diamonds();
    ASSERT_TRUE(pass->ClaimReward(1, SeasonPassTrack::Premium, false));
    EXPECT_EQ(Diamonds(), before + 600);
    // The refused claims in between raised no event, so the list holds just the doubled free claim
    // and the plain premium one.
    EXPECT_EQ(multipliers, (std::vector<int>{2, 1}));
    // The diamonds must be reported with the track they came from. Parameters hold values of
    // several types, so get_if yields null for those that are not strings and the text is compared
    // only after that check.
    bool premiumSource = false;
    for (const auto& e : GameAnalytics::PendingEvents())
        for (const auto& p : e.Parameters)
            if (const auto* text = std::get_if<std::string>(&p.value);
                e.Name == "earn_virtual_currency" && text && *text == "season_pass_premium")
                premiumSource = true;
    EXPECT_TRUE(premiumSource);
    EXPECT_FALSE(pass->ClaimReward(4, SeasonPassTrack::Premium, false));  // not reached
    // Levels run from 1 to 26, so 0 and 27 fall just outside either end and must be refused rather
    // than looked up.
    EXPECT_FALSE(pass->ClaimReward(0, SeasonPassTrack::Free, false));
    EXPECT_FALSE(pass->ClaimReward(27, SeasonPassTrack::Free, false));
}

TEST_F(SeasonPassManagerTest, MissingWiringGrantsNothing) {
    auto* bare = Engine::GameObject::Create("Bare")->AddComponent<SeasonPassManager>();
    bare->Initialize(nullptr, nullptr, nullptr, nullptr);
    // Level 1 is reached from the start and needs no ad, so the missing wallet is what stops this
    // claim. It must also stay unclaimed, or the player would lose a reward that was never paid.
    EXPECT_FALSE(bare->ClaimReward(1, SeasonPassTrack::Free, false));
    EXPECT_FALSE(bare->IsRewardClaimed(1, SeasonPassTrack::Free));
    EXPECT_TRUE(logs->Contains("SeasonPassManager.ClaimReward needs CurrencyManager wiring for gem rewards."));
}

TEST_F(SeasonPassManagerTest, OneSeasonPaysTheTableTotals) {
    double free = 0, premium = 0;
    int freeGuns = 0, premiumGuns = 0;
    for (int level = 1; level <= 26; ++level) {
        const auto f = SeasonPassManager::GetConfiguredRewardDefinition(level, SeasonPassTrack::Free);
        const auto p = SeasonPassManager::GetConfiguredRewardDefinition(level, SeasonPassTrack::Premium);
        // Both definitions must exist before they are dereferenced below; a gap in the table ends
        // the test here. The gun counters add the comparison result, 1 for a gun and 0 otherwise.
        ASSERT_TRUE(f && p);
        free += f->Gems;
        premium += p->Gems;
        freeGuns += f->RewardType == SeasonPassRewardType::Gun;
        premiumGuns += p->RewardType == SeasonPassRewardType::Gun;
    }
    EXPECT_EQ(free, 12590);
    EXPECT_EQ(premium, 37800);
    EXPECT_EQ(freeGuns, 8);
    EXPECT_EQ(premiumGuns, 8);

    // Claimed through the manager: a whole season with the bypass and premium.
    GiveAdFreePlus();
    ReachLevel(26);
    pass->SetIsPremiumUnlocked(true);
    const size_t inventory = guns->Inventory().size();
    // 26 levels on two tracks make 52 claims, which pay the 50390 diamonds and 16 guns counted
    // above. Without the ad bypass the free track would stop at level 4. The second call finds
    // nothing left and returns 0.
    EXPECT_EQ(pass->ClaimAllAvailableRewards(), 52);
    EXPECT_EQ(Diamonds(), 12590 + 37800);
    EXPECT_EQ(guns->Inventory().size(), inventory + 16);
    EXPECT_EQ(pass->ClaimAllAvailableRewards(), 0);
}

TEST_F(SeasonPassManagerTest, ANewSeasonStartsOnlyWhenTheMonthMovesOn) {
    ReachLevel(5);
    pass->SetIsPremiumUnlocked(true);
    ASSERT_TRUE(pass->ClaimReward(1, SeasonPassTrack::Premium, false));
    const std::string season = pass->CurrentSeasonId();

    // A clock (or time zone) moved back into last month keeps the paid premium, the level and the claims.
    AdvanceDays(-2);
    clock->SetLocalUtcOffsetMinutes(-12 * 60);
    // The periodic check runs every 30 seconds, so 31 seconds give it one chance to react to the
    // clock that went back. The direct call after it must decline as well.
    RunSeconds(31);
    EXPECT_FALSE(pass->EnsureCurrentSeason());
    EXPECT_EQ(pass->CurrentSeasonId(), season);
    EXPECT_TRUE(pass->IsPremiumUnlocked());
    EXPECT_EQ(pass->CurrentLevel(), 5);
    EXPECT_TRUE(pass->IsRewardClaimed(1, SeasonPassTrack::Premium));
    clock->SetLocalUtcOffsetMinutes(0);
    AdvanceDays(2);

    // The next month starts a new season, with its events in order, within the 30 s check.
    std::vector<std::string> order;
    // These listeners are added after the clock was put right, so the list records the rollover
    // alone. Its order is part of the contract: the reset comes first, then premium, level and XP
    // report their new values.
    pass->SeasonReset().Add([&](const std::string&) { order.push_back("reset"); });
    pass->PremiumChanged().Add([&](bool on) { order.push_back(on ? "premium on" : "premium off"); });
    pass->LevelChanged().Add([&](int) { order.push_back("level"); });
    pass->XpChanged().Add([&](int, int) { order.push_back("xp"); });
    // 32 days is longer than the longest month, so this lands in a later month whatever day the
    // test starts on.
    AdvanceDays(32);
    RunSeconds(31);
    EXPECT_NE(pass->CurrentSeasonId(), season);
    EXPECT_FALSE(pass->IsPremiumUnlocked());
    EXPECT_EQ(pass->CurrentLevel(), 1);
    EXPECT_TRUE(pass->ClaimedRewards().empty());
    EXPECT_EQ(order, (std::vector<std::string>{"reset", "premium off", "level", "xp"}));

    // A saved season of an earlier month loads as a new one.
    SeasonPassManagerState old{season, 9, 40, true, {{1, true, true, false}}};
    pass->LoadState(&old);
    EXPECT_EQ(pass->CurrentLevel(), 1);
    EXPECT_FALSE(pass->IsPremiumUnlocked());
    EXPECT_TRUE(pass->ClaimedRewards().empty());
}

TEST_F(SeasonPassManagerTest, PremiumDeliveryBelongsToTheMonthItIsMadeIn) {
    pass->SetIsPremiumUnlocked(false);
    const std::string season = pass->CurrentSeasonId();
    AdvanceDays(40);  // the month moved on, and no check has run yet
    // The unlock has to roll the season over before it sets premium. In the other order, the
    // rollover would clear the premium just delivered, as the test above shows a new season does.
    pass->UnlockPremiumForCurrentSeason();
    EXPECT_NE(pass->CurrentSeasonId(), season);
    EXPECT_TRUE(pass->IsPremiumUnlocked());
    EXPECT_TRUE(pass->CreateStateSnapshot().IsPremiumUnlocked);
}

}  // namespace
