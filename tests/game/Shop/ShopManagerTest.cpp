/*
 * Calls the shop manager's grants, catalogue purchases and state loading directly, without going
 * through a store purchase. The first test loads hand-made states, the second lets time pass for
 * the per-minute bonus, and the third repeats grants to see what is paid again. The fixture still
 * supplies the real save, which the relaunch in the bonus test reads back.
 */
#include "engine/Core/Time.h"
#include "tests/game/Shop/PurchaseFixture.h"

namespace ShopTesting {
namespace {

class ShopManagerTest : public PurchaseFixture {};

TEST_F(ShopManagerTest, LoadingNormalisesAdEntitlementsAndMirrorsThemIntoRemoveAds) {
    Quillfen::Data::ShopManagerState both;
    both.PurchasedItemIds = {ShopManager::RemoveAdsIapEntitlementId, ShopManager::AdFreePlusIapEntitlementId};
    // Below the floor of 1, so loading has to raise it.
    both.XpMultiplier = 0.2;
    Shop().LoadState(&both);
    EXPECT_EQ(Shop().State().DiamondPerMinuteBonus, 2);
    EXPECT_TRUE(Shop().State().RemoveForcedAds);
    EXPECT_TRUE(Shop().State().RemoveAllAds);
    EXPECT_EQ(Shop().State().XpMultiplier, 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("removeads", 0), 1);

    Engine::PlayerPrefs::SetInt("removeads", 1);  // written by something else
    Quillfen::Data::ShopManagerState none;
    Shop().LoadState(&none);
    // The default of 1 makes a missing key fail: the mirror must have written 0.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("removeads", 1), 0);
}

TEST_F(ShopManagerTest, DiamondBonusPaysPerWholeMinuteOfUnscaledTimeAndSaves) {
    Shop().GrantRemoveAdsIapEntitlement();
    std::vector<double> credits;
    Shop().DiamondMinuteRewardGranted.Add([&](double amount) { credits.push_back(amount); });
    const double start = Diamonds();
    Engine::Time::timeScale = 0;  // a paused game clock does not stop it
    RunSeconds(59.9, 0.1);
    EXPECT_EQ(Diamonds(), start);
    // Completes 59.9 + 0.1 = 60 s, the first whole minute.
    RunSeconds(0.1, 0.1);
    EXPECT_EQ(Diamonds(), start + 1);
    EXPECT_EQ(credits, std::vector<double>{1});
    Engine::Time::timeScale = 1;
    // 150 s hold two whole minutes, so two diamonds are paid at once.
    RunFrames(1, 150);  // one long frame: two minutes, 30 s carried over
    EXPECT_EQ(Diamonds(), start + 3);
    EXPECT_NEAR(Shop().DiamondIncomeElapsedSeconds(), 30, 1e-6);
    RelaunchGame();
    EXPECT_EQ(Diamonds(), start + 3);  // each credit was saved
}

TEST_F(ShopManagerTest, RegrantsAndCatalogueItems) {
    const double start = Diamonds();
    EXPECT_TRUE(Shop().GrantBoostIapEntitlement());
    EXPECT_FALSE(Shop().GrantBoostIapEntitlement());
    EXPECT_TRUE(Shop().GrantAutoUpgradeIapEntitlement());
    // A repeated auto-upgrade grant reports true where a repeated boost reports false, yet neither
    // pays twice: 1000 + 500 = 1500.
    EXPECT_TRUE(Shop().GrantAutoUpgradeIapEntitlement());
    EXPECT_EQ(Diamonds(), start + 1500);
    const auto pack = Shop().GrantDiamondPackIapReward(ShopManager::DiamondPack240FirstBuyId, "T-1", 240);
    // The same transaction id again counts as a success with nothing granted, which lets a
    // redelivered purchase complete.
    const auto again = Shop().GrantDiamondPackIapReward(ShopManager::DiamondPack240FirstBuyId, "T-1", 240);
    EXPECT_EQ(pack.diamondsGranted, 480);
    EXPECT_TRUE(pack.firstPurchase);
    EXPECT_TRUE(again.success);
    EXPECT_EQ(again.diamondsGranted, 0);

    EXPECT_FALSE(Shop().Purchase("no_such_item"));
    EXPECT_TRUE(logs->Contains("ShopManager.Purchase unknown itemId: no_such_item"));
    ASSERT_TRUE(Shop().Purchase("luxury_pass"));
    EXPECT_EQ(Shop().State().Stars, 2);
    EXPECT_EQ(Shop().State().SeasonXp, 300);
    EXPECT_EQ(Shop().State().XpMultiplier, 1.5);
    // The luxury pass brings stars, XP and a multiplier but leaves the premium pass locked.
    EXPECT_FALSE(Shop().State().PremiumPassUnlocked);
    EXPECT_EQ(Shop().Items().size(), 13u);
    // A snapshot does not follow later changes.
    auto snapshot = Shop().CreateStateSnapshot();
    Shop().Purchase("vip_pass");
    EXPECT_EQ(snapshot.Stars, 2);
}

}  // namespace
}  // namespace ShopTesting
