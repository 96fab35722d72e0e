/*
 * Exercises a wallet's rules for adding, spending, loading and copying balances. The fixture
 * builds a fresh manager for each test and records its balance events, so a test can check both
 * the stored amount and what listeners were told, in order. Tests that need money first add it and
 * then clear the recorded events, so that the later checks see just the step under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/Core/GameObject.h"
#include "game/Managers/CurrencyManager.h"
#include "support/WorldFixture.h"

using Quillfen::Data::CurrencyState;
using Quillfen::Data::CurrencyType;
using Quillfen::Managers::CurrencyManager;

namespace {

class CurrencyManagerTest : public TestSupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        wallet = Engine::GameObject::Create("Wallet")->AddComponent<CurrencyManager>();
        // The handler is added once the component exists, so events raised during its creation
        // would not be recorded. The value passed is the new balance, not the change: spending 0
        // from 7 records 7.
        wallet->BalanceChanged().Add([this](CurrencyType c, double v) { events.emplace_back(c, v); });
    }
    CurrencyManager* wallet = nullptr;
    std::vector<std::pair<CurrencyType, double>> events;
};

TEST_F(CurrencyManagerTest, AddIgnoresAmountsThatAreNotFinitePositive) {
    const double amounts[] = {0, -5, std::nan(""), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    for (double a : amounts) wallet->Add(CurrencyType::Money, a);
    EXPECT_EQ(wallet->GetBalance(CurrencyType::Money), 0);
    EXPECT_TRUE(events.empty());

    wallet->Add(CurrencyType::Orange, 2.5);
    EXPECT_EQ(wallet->GetBalance(CurrencyType::Orange), 2.5);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(CurrencyType::Orange, 2.5));
}

TEST_F(CurrencyManagerTest, AddThatWouldOverflowKeepsTheLargestBalance) {
    // The sum max + max is infinity in a double, so the second Add has to stop at max instead of
    // storing the sum.
    const double max = std::numeric_limits<double>::max();
    wallet->Add(CurrencyType::Money, max);
    wallet->Add(CurrencyType::Money, max);
    EXPECT_EQ(wallet->GetBalance(CurrencyType::Money), max);
    EXPECT_EQ(events.back(), std::make_pair(CurrencyType::Money, max));
}

TEST_F(CurrencyManagerTest, SpendNeedsTheWholeAmount) {
    wallet->Add(CurrencyType::Diamond, 100);
    EXPECT_TRUE(wallet->Spend(CurrencyType::Diamond, 100));
    EXPECT_EQ(wallet->GetBalance(CurrencyType::Diamond), 0);

    wallet->Add(CurrencyType::Diamond, 99.999);
    // Clearing here drops the events of the setup above, so the empty list at the end shows that
    // the refused spends raise nothing.
    events.clear();
    // 99.999 is short of 100, so the spend is refused as a whole and nothing is taken.
    EXPECT_FALSE(wallet->Spend(CurrencyType::Diamond, 100));
    EXPECT_EQ(wallet->GetBalance(CurrencyType::Diamond), 99.999);
    for (double bad : {-1.0, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(wallet->Spend(CurrencyType::Diamond, bad)) << bad;
    EXPECT_TRUE(events.empty());
}

TEST_F(CurrencyManagerTest, SpendingZeroSucceedsAndRaises) {
    wallet->Add(CurrencyType::Money, 7);
    events.clear();
    EXPECT_TRUE(wallet->Spend(CurrencyType::Money, 0));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(CurrencyType::Money, 7.0));
}

TEST_F(CurrencyManagerTest, LoadStateSanitisesAndRaisesInOrder) {
    // A null record loads as all zeros and still raises one event per currency, in the order of
    // the list below.
    wallet->LoadState(nullptr);
    const std::vector<std::pair<CurrencyType, double>> zeros = {
        {CurrencyType::Money, 0}, {CurrencyType::Diamond, 0}, {CurrencyType::Orange, 0}, {CurrencyType::RebirthGem, 0}};
    EXPECT_EQ(events, zeros);

    events.clear();
    CurrencyState loaded;
    // Fields are judged one by one: negative, NaN and infinite values become 0, while the valid 4
    // next to them is kept.
    loaded.Money = -3;
    loaded.Diamond = std::nan("");
    loaded.Orange = 4;
    loaded.RebirthGem = std::numeric_limits<double>::infinity();
    wallet->LoadState(&loaded);
    const std::vector<std::pair<CurrencyType, double>> expected = {
        {CurrencyType::Money, 0}, {CurrencyType::Diamond, 0}, {CurrencyType::Orange, 4}, {CurrencyType::RebirthGem, 0}};
    EXPECT_EQ(events, expected);
}

TEST_F(CurrencyManagerTest, SnapshotIsACopy) {
    wallet->Add(CurrencyType::Money, 50);
    const CurrencyState snapshot = wallet->CreateStateSnapshot();
    // Spending after the snapshot leaves 50 - 20 = 30 in the wallet while the snapshot still holds
    // 50.
    ASSERT_TRUE(wallet->Spend(CurrencyType::Money, 20));
    EXPECT_EQ(snapshot.Money, 50);
    EXPECT_EQ(wallet->GetBalance(CurrencyType::Money), 30);
}

TEST_F(CurrencyManagerTest, InvalidCurrencyIsRefusedWithoutThrowing) {
    // 9 names no currency. The record's own Get throws for it, whereas the manager answers with a
    // zero balance and refusals, even for a cost of 0.
    const auto bad = static_cast<CurrencyType>(9);
    EXPECT_NO_THROW(wallet->Add(bad, 5));
    EXPECT_EQ(wallet->GetBalance(bad), 0);
    EXPECT_FALSE(wallet->CanAfford(bad, 0));
    EXPECT_FALSE(wallet->Spend(bad, 0));
    EXPECT_TRUE(events.empty());
    CurrencyState record;
    EXPECT_THROW(record.Get(bad), std::out_of_range);
}

TEST_F(CurrencyManagerTest, SecondInstanceDisablesItself) {
    // The wallet from SetUp came first, so it stays the instance.
    auto* second = Engine::GameObject::Create("Other")->AddComponent<CurrencyManager>();
    EXPECT_FALSE(second->enabled());
    EXPECT_EQ(CurrencyManager::Instance(), wallet);
}

}  // namespace
