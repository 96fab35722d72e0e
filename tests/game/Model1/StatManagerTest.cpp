/*
 * Checks StatManager's levels, value curves and purchases against a real CurrencyManager on the
 * same object. SetUp wires the two and subscribes to both stat events; a test then drives the
 * manager and reads back stat values, the wallet balance, the pending analytics and one shared log
 * of raised events. The analytics queue is static and outlives a test, so it is reset before and
 * after each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/StatManager.h"
#include "support/WorldFixture.h"

using Quillfen::Data::CurrencyType;
using Quillfen::Data::GameConfig;
using Quillfen::Data::StatType;
using Quillfen::Data::StatUpgradeState;
using Quillfen::Managers::CurrencyManager;
using Quillfen::Managers::StatManager;

namespace {

class StatManagerTest : public TestSupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        GameAnalytics::ResetForNewProcess();
        auto* go = Engine::GameObject::Create("Root");
        wallet = go->AddComponent<CurrencyManager>();
        stats = go->AddComponent<StatManager>();
        stats->Initialize(GameConfig::CreateRuntimeDefaults(), wallet);
        // Both handlers append to the same log, so a test can compare the order between the two
        // events and not just how often each was raised.
        stats->LevelChanged().Add([this](StatType s, int l) { log.push_back("level " + Name(s, l)); });
        stats->UpgradePurchased().Add([this](StatType s, int l) { log.push_back("bought " + Name(s, l)); });
    }
    void TearDown() override {
        GameAnalytics::ResetForNewProcess();
        WorldFixture::TearDown();
    }
    static std::string Name(StatType s, int l) { return std::string(Quillfen::Data::StatTypeName(s)) + " " + std::to_string(l); }

    CurrencyManager* wallet = nullptr;
    StatManager* stats = nullptr;
    std::vector<std::string> log;
};

TEST_F(StatManagerTest, CurvesFollowTheTuningRecord) {
    EXPECT_DOUBLE_EQ(stats->GetPower(), 100);
    EXPECT_DOUBLE_EQ(stats->GetUpgradeCost(StatType::Power), 50);
    StatUpgradeState levels(10, 10, 1);
    stats->LoadState(&levels);
    EXPECT_NEAR(stats->GetPower(), 209.97, 0.005);
    EXPECT_DOUBLE_EQ(stats->GetSpeed(), 180);
    EXPECT_DOUBLE_EQ(stats->GetMoney(), 107.7);
    EXPECT_NEAR(stats->GetUpgradeCost(StatType::Money), 69, 1e-9);
    levels = StatUpgradeState(2, 0, 0);
    stats->LoadState(&levels);
    EXPECT_NEAR(stats->GetUpgradeCost(StatType::Power), 95.22, 1e-9);
}

// Initialize is not called on this manager, so it must supply its own config before the first
// read.
TEST_F(StatManagerTest, WithoutARecordUsesPrivateDefaults) {
    auto* other = Engine::GameObject::Create("Other")->AddComponent<StatManager>();
    EXPECT_DOUBLE_EQ(other->GetSpeed(), 100);
    EXPECT_EQ(other->Config().name, "Runtime GameConfig Defaults");
}

TEST_F(StatManagerTest, MultiplierIsTheProductOfUsableAnswersAskedEveryRead) {
    EXPECT_DOUBLE_EQ(stats->GetEffectivePower(), stats->GetPower());
    double answer = 2;
    int asked = 0;
    // Captures by reference, so changing answer between reads shows whether the manager asks again
    // or keeps an old product. Two reads of effective power must give asked == 2.
    stats->MultiplierRequested().Add([&](StatType s) {
        ++asked;
        return s == StatType::Power ? answer : 1.0;
    });
    // NaN and infinity are dropped from the product instead of spoiling it: 100 * 2 stays 200 with
    // both handlers attached.
    stats->MultiplierRequested().Add([](StatType) { return std::nan(""); });
    stats->MultiplierRequested().Add([](StatType) { return std::numeric_limits<double>::infinity(); });
    EXPECT_DOUBLE_EQ(stats->GetEffectivePower(), 200);
    answer = 5;
    EXPECT_DOUBLE_EQ(stats->GetEffectivePower(), 500);
    EXPECT_EQ(asked, 2);
    // A negative answer ends in 0, not in -100. Speed is unaffected, because the first handler
    // answers 1.0 for stats other than power.
    answer = -1;
    EXPECT_EQ(stats->GetEffectivePower(), 0);
    EXPECT_DOUBLE_EQ(stats->GetEffectiveSpeed(), 100);
}

TEST_F(StatManagerTest, UpgradeSpendsThenRaisesThenReportsThenRaises) {
    wallet->Add(CurrencyType::Money, 50);
    int pendingBefore = static_cast<int>(GameAnalytics::PendingEvents().size());
    // Runs while the purchase event is being raised, so it sees the queue as other listeners
    // would: both analytics events must already be there.
    stats->UpgradePurchased().Add([&](StatType, int) {
        // Analytics is reported before the purchase event.
        EXPECT_EQ(static_cast<int>(GameAnalytics::PendingEvents().size()), pendingBefore + 2);
    });
    ASSERT_TRUE(stats->TryUpgrade(StatType::Power));
    EXPECT_EQ(wallet->GetBalance(CurrencyType::Money), 0);
    EXPECT_EQ(stats->GetLevel(StatType::Power), 1);
    // The level event comes first, so a listener to the purchase event already sees the new level.
    EXPECT_EQ(log, (std::vector<std::string>{"level Power 1", "bought Power 1"}));

    // One purchase queues exactly two events, the upgrade and then the spend. std::get throws if
    // the stored type differs, so these lines pin the parameter types (int64_t for the level,
    // double for the amount) as well as the values.
    const auto& events = GameAnalytics::PendingEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Name, "upgrade_buy");
    EXPECT_EQ(std::get<std::string>(events[0].Parameters[0].value), "power");
    EXPECT_EQ(std::get<int64_t>(events[0].Parameters[1].value), 1);
    EXPECT_EQ(events[1].Name, "spend_virtual_currency");
    EXPECT_EQ(std::get<double>(events[1].Parameters[1].value), 50);
    EXPECT_EQ(std::get<std::string>(events[1].Parameters[2].value), "power_upgrade");
}

TEST_F(StatManagerTest, UnaffordableUpgradeChangesNothing) {
    // One cent under the level 0 cost of 50. A refusal must leave the level, the balance, the
    // event log and the analytics queue as they were.
    wallet->Add(CurrencyType::Money, 49.99);
    EXPECT_FALSE(stats->TryUpgrade(StatType::Speed));
    EXPECT_EQ(stats->GetLevel(StatType::Speed), 0);
    EXPECT_EQ(wallet->GetBalance(CurrencyType::Money), 49.99);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(GameAnalytics::PendingEvents().empty());
}

TEST_F(StatManagerTest, UpgradeWithoutWalletWarns) {
    auto* lone = Engine::GameObject::Create("Lone")->AddComponent<StatManager>();
    EXPECT_FALSE(lone->TryUpgrade(StatType::Power));
    EXPECT_TRUE(logs->Contains(Engine::LogLevel::Warning,
                               "StatManager.TryUpgrade needs an ICurrencyService before upgrades can be purchased."));
}

// A negative saved level is raised to 0. Loading raises one level event per stat in a fixed order,
// even for a stat whose level did not change, such as Money staying at 0. ResetLevels announces in
// the same way, and the cost falls back to that of level 0.
TEST_F(StatManagerTest, LoadStateClampsAndRaisesThreeTimes) {
    StatUpgradeState loaded(-4, 3, 0);
    stats->LoadState(&loaded);
    EXPECT_EQ(stats->GetLevel(StatType::Power), 0);
    EXPECT_EQ(stats->GetLevel(StatType::Speed), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"level Power 0", "level Speed 3", "level Money 0"}));

    log.clear();
    stats->ResetLevels();
    EXPECT_EQ(log, (std::vector<std::string>{"level Power 0", "level Speed 0", "level Money 0"}));
    EXPECT_DOUBLE_EQ(stats->GetUpgradeCost(StatType::Speed), 50);
}

// The wallet is filled first, so the refusal can only come from the stat value and not from a lack
// of money. An unknown stat reads as level 0 with the neutral multiplier 1, and nothing is
// charged.
TEST_F(StatManagerTest, InvalidStatIsRefusedWithoutThrowing) {
    const auto bad = static_cast<StatType>(7);
    wallet->Add(CurrencyType::Money, 1e9);
    EXPECT_EQ(stats->GetLevel(bad), 0);
    EXPECT_FALSE(stats->TryUpgrade(bad));
    EXPECT_DOUBLE_EQ(stats->GetMultiplier(bad), 1);
    EXPECT_EQ(wallet->GetBalance(CurrencyType::Money), 1e9);
}

TEST_F(StatManagerTest, TopLevelCannotBeBought) {
    // At the largest int another level would overflow, so the purchase has to be refused even with
    // the largest finite double in the wallet.
    StatUpgradeState top(std::numeric_limits<int>::max(), 0, 0);
    stats->LoadState(&top);
    wallet->Add(CurrencyType::Money, std::numeric_limits<double>::max());
    EXPECT_FALSE(stats->TryUpgrade(StatType::Power));
    EXPECT_EQ(stats->GetLevel(StatType::Power), std::numeric_limits<int>::max());
}

}  // namespace
