/*
 * Tests which skin tiers are owned, which one is selected and how the two differ. Bonuses come
 * from the highest owned tier, while the selection is a separate choice that raises an event when
 * it changes. The fixture collects those events in a list, so a test can compare the whole
 * sequence of changes across purchases, direct tier changes and loads.
 */
#include <vector>

#include "tests/game/Model2/CollectionFixture.h"

namespace Model2Test {
namespace {

using Quillfen::Data::CurrencyType;
using Quillfen::Data::SkinManagerState;
using Quillfen::Data::StatType;

class SkinManagerTest : public CollectionFixture {
protected:
    void SetUp() override {
        // The base class must run first, since it provides the manager that the listener is
        // attached to.
        CollectionFixture::SetUp();
        skins->SelectedTierChanged().Add([this](int t) { selections.push_back(t); });
    }
    std::vector<int> selections;
};

TEST_F(SkinManagerTest, FreshManagerOwnsTierOneOnly) {
    EXPECT_EQ(skins->OwnedTiers(), std::vector<int>{1});
    EXPECT_EQ(skins->Tier(), 1);
    EXPECT_EQ(skins->OwnedCount(), 1);
    EXPECT_EQ(skins->GetPowerBonus(), 0);
    for (StatType s : {StatType::Power, StatType::Speed, StatType::Money}) EXPECT_EQ(skins->GetMultiplier(s), 1);
}

TEST_F(SkinManagerTest, CostsAndBonusesPerTier) {
    struct Row {
        int tier;
        double cost, power, speed, money;
    };
    // Cost and bonuses grow in equal steps above tier 1. Tier 15 is 14 steps: 14 × 100 = 1400
    // diamonds and 14 × 0.16 = 2.24 power. Tier 0 is below the range and gives zeros.
    const Row rows[] = {{1, 0, 0, 0, 0}, {2, 100, 0.16, 0.1, 0.05}, {15, 1400, 2.24, 1.4, 0.7}, {0, 0, 0, 0, 0}};
    for (const Row& r : rows) {
        EXPECT_EQ(skins->GetCostForTier(r.tier), r.cost) << r.tier;
        EXPECT_NEAR(skins->GetPowerBonusForTier(r.tier), r.power, 1e-12);
        EXPECT_NEAR(skins->GetSpeedBonusForTier(r.tier), r.speed, 1e-12);
        EXPECT_NEAR(skins->GetMoneyBonusForTier(r.tier), r.money, 1e-12);
    }
    skins->SetTier(15);
    EXPECT_NEAR(stats->GetMultiplier(StatType::Power), 3.24, 1e-12);
    EXPECT_NEAR(stats->GetMultiplier(StatType::Speed), 2.4, 1e-12);
    EXPECT_NEAR(stats->GetMultiplier(StatType::Money), 1.7, 1e-12);
}

TEST_F(SkinManagerTest, BuyingInAnyOrder) {
    Give(CurrencyType::Diamond, 400);
    // Tier 4 costs 300 and leaves 100, the price of tier 2. Buying tier 2 afterwards fills a gap
    // but cannot lower the highest tier, so power stays at 3 × 0.16 = 0.48.
    ASSERT_TRUE(skins->TryBuyTier(4));
    EXPECT_EQ(Balance(CurrencyType::Diamond), 100);
    EXPECT_EQ(skins->Tier(), 4);
    EXPECT_EQ(skins->OwnedTiers(), (std::vector<int>{1, 4}));
    ASSERT_TRUE(skins->TryBuyTier(2));
    EXPECT_EQ(Balance(CurrencyType::Diamond), 0);
    EXPECT_EQ(skins->Tier(), 4);
    EXPECT_NEAR(skins->GetPowerBonus(), 0.48, 1e-12);

    Give(CurrencyType::Diamond, 10000);
    EXPECT_FALSE(skins->TryBuyTier(16));
    EXPECT_FALSE(skins->TryBuyTier(0));
    EXPECT_FALSE(skins->TryBuyTier(4));
    EXPECT_FALSE(skins->TryBuyTier(1));
    EXPECT_EQ(Balance(CurrencyType::Diamond), 10000);
    // The next tier is counted from the highest owned one, so this buys 5 for 400 and skips the
    // unowned 3.
    ASSERT_TRUE(skins->TryBuyNextTier());
    EXPECT_EQ(skins->Tier(), 5);
    EXPECT_EQ(Balance(CurrencyType::Diamond), 9600);
    EXPECT_TRUE(selections.empty());  // buying never selects
}

TEST_F(SkinManagerTest, BuyingWithoutWalletWarns) {
    skins->Initialize(config, nullptr, stats);
    EXPECT_FALSE(skins->TryBuyTier(2));
    EXPECT_FALSE(skins->TryBuyTier(1));  // owned: refused before the wiring check
    EXPECT_EQ(logs->Warnings(), std::vector<std::string>{"SkinManager.TryBuyNextTier needs CurrencyManager wiring."});
}

TEST_F(SkinManagerTest, SelectionRaisesOnlyOnARealChange) {
    skins->SetTier(5);
    EXPECT_TRUE(selections.empty());
    EXPECT_FALSE(skins->SelectTier(6));
    ASSERT_TRUE(skins->SelectTier(3));
    // Selecting the current tier again succeeds but raises no second event.
    ASSERT_TRUE(skins->SelectTier(3));
    EXPECT_EQ(selections, std::vector<int>{3});
    ASSERT_TRUE(skins->SelectTier(1));
    EXPECT_NEAR(skins->GetPowerBonus(), 0.64, 1e-12);  // bonuses follow the highest owned tier
    skins->SelectTier(5);
    // Cutting ownership back to tiers 1 and 2 takes away the selected 5, so the selection has to
    // drop to 2, and that change is announced.
    skins->SetTier(2);
    EXPECT_EQ(skins->SelectedTier(), 2);
    EXPECT_EQ(skins->OwnedTiers(), (std::vector<int>{1, 2}));
    EXPECT_EQ(selections, (std::vector<int>{3, 1, 5, 2}));
}

TEST_F(SkinManagerTest, LoadAppliesTheOwnershipRule) {
    // With no owned list, the saved tier 6 stands for every tier from 1 to 6.
    SkinManagerState legacy{6, 4, std::nullopt};
    skins->LoadState(&legacy);
    EXPECT_EQ(skins->OwnedTiers(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(skins->SelectedTier(), 4);

    // Once a list is present it overrides the saved tier 6. The repeated 3 and the 20 beyond the
    // last tier are dropped, and the saved selection 4, no longer owned, falls back to 1.
    SkinManagerState messy{6, 4, std::vector<int>{1, 3, 3, 20}};
    skins->LoadState(&messy);
    EXPECT_EQ(skins->OwnedTiers(), (std::vector<int>{1, 3}));
    EXPECT_EQ(skins->Tier(), 3);
    EXPECT_EQ(skins->SelectedTier(), 1);

    // An empty list is still a list: it leaves tier 1 only, instead of granting the nine tiers
    // that a missing list would.
    SkinManagerState empty{9, 1, std::vector<int>{}};
    skins->LoadState(&empty);
    EXPECT_EQ(skins->OwnedTiers(), std::vector<int>{1});
    EXPECT_EQ(skins->Tier(), 1);
    EXPECT_EQ(selections, (std::vector<int>{4, 1}));  // the third load left the selection alone

    SkinManagerState outOfRange{-7, 99, std::nullopt};
    skins->LoadState(&outOfRange);
    EXPECT_EQ(skins->OwnedTiers(), std::vector<int>{1});

    skins->SetTier(3);
    skins->SelectTier(2);
    skins->LoadState(nullptr);
    EXPECT_EQ(skins->OwnedTiers(), std::vector<int>{1});
    EXPECT_EQ(skins->SelectedTier(), 1);

    // The missing tier 1 is put in front and the saved order of the rest is kept, so 7, 2 becomes
    // 1, 7, 2.
    SkinManagerState shuffled{0, 7, std::vector<int>{7, 2}};
    skins->LoadState(&shuffled);
    const SkinManagerState snapshot = skins->CreateStateSnapshot();
    EXPECT_EQ(snapshot.Tier, 7);
    EXPECT_EQ(snapshot.SelectedTier, 7);
    EXPECT_EQ(snapshot.OwnedTiers, (std::vector<int>{1, 7, 2}));
}

}  // namespace
}  // namespace Model2Test
