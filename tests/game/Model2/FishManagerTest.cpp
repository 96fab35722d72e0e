/*
 * Tests the tank of cores in FishManager: the bonuses summed over it, paid draws, merges, the size
 * limit and loading. Fill sets the tank through LoadState, which costs nothing and raises no
 * change event, and Grades reads it back in order. Merging removes two cores and appends the
 * result at the end, so the expected lists check positions as well as grades.
 */
#include <vector>

#include "tests/game/Model2/CollectionFixture.h"

namespace Model2Test {
namespace {

using Quillfen::Data::CurrencyType;
using Quillfen::Data::FishGrade;
using Quillfen::Data::FishManagerState;
using Quillfen::Data::FishState;
using Quillfen::Data::StatType;

class FishManagerTest : public CollectionFixture {
protected:
    // Replaces the whole tank instead of adding to it, and is subject to the same limit of twenty
    // as a loaded save.
    void Fill(std::initializer_list<FishGrade> grades) {
        FishManagerState state;
        for (FishGrade g : grades) state.Tank.emplace_back(g);
        fish->LoadState(&state);
    }
    std::vector<FishGrade> Grades() const {
        std::vector<FishGrade> out;
        for (const auto& f : fish->Tank()) out.push_back(f->Grade);
        return out;
    }
    // Counts change events, but only in tests that subscribe a handler to raise it.
    int changes = 0;
};

TEST_F(FishManagerTest, BonusTablePerGrade) {
    struct Row {
        FishGrade grade;
        double power, crit, critDamage;
    };
    // Each grade is worth 2.5 times the one before in all three columns, for example power 0.04,
    // 0.1, 0.25.
    const Row rows[] = {{FishGrade::D, 0.04, 0.01, 0.08},
                        {FishGrade::C, 0.1, 0.025, 0.2},
                        {FishGrade::B, 0.25, 0.0625, 0.5},
                        {FishGrade::A, 0.625, 0.15625, 1.25},
                        {FishGrade::S, 1.5625, 0.390625, 3.125}};
    for (const Row& r : rows) {
        Fill({r.grade});
        EXPECT_NEAR(fish->GetPowerBonus(), r.power, 1e-12);
        EXPECT_NEAR(fish->GetCritRate(), r.crit, 1e-12);
        EXPECT_NEAR(fish->GetCritDamageBonus(), r.critDamage, 1e-12);
    }
    // Three S cores give 3 * 0.390625 = 1.171875, a rate above 1.
    Fill({FishGrade::S, FishGrade::S, FishGrade::S});
    EXPECT_NEAR(fish->GetCritRate(), 1.171875, 1e-12);  // not clamped here
}

TEST_F(FishManagerTest, EveryCoreInTheTankCounts) {
    // Bonuses are added, not multiplied: power is 1 + 1.5625 + 0.625 = 3.1875, and crit damage is
    // 1 + 3.125 + 1.25 = 5.375. The last check reads the power value through StatManager, which
    // shows that the fish manager answers its multiplier request.
    Fill({FishGrade::S, FishGrade::A});
    EXPECT_NEAR(fish->GetMultiplier(StatType::Power), 3.1875, 1e-12);
    EXPECT_NEAR(fish->GetCritRate(), 0.546875, 1e-12);
    EXPECT_NEAR(fish->GetCritDamageMultiplier(), 5.375, 1e-12);
    EXPECT_EQ(fish->GetMultiplier(StatType::Speed), 1);
    EXPECT_NEAR(stats->GetMultiplier(StatType::Power), 3.1875, 1e-12);
}

TEST_F(FishManagerTest, DrawsStopAtTwentyWhileMergesGoOn) {
    fish->FishChanged().Add([this] { ++changes; });
    Give(CurrencyType::Diamond, 199);
    EXPECT_FALSE(fish->TryGacha());
    // The balance is now 400, so one draw at 200 leaves exactly enough for another. The later
    // refusal is therefore due to the full tank and not to money.
    Give(CurrencyType::Diamond, 201);
    ASSERT_TRUE(fish->TryGacha());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Balance(CurrencyType::Diamond), 200);

    Fill(std::initializer_list<FishGrade>{});
    FishManagerState full;
    full.Tank.assign(20, FishState(FishGrade::D));
    fish->LoadState(&full);
    EXPECT_EQ(changes, 1);  // loading raises nothing
    EXPECT_FALSE(fish->TryGacha());
    EXPECT_EQ(Balance(CurrencyType::Diamond), 200);
    // A merge works in a full tank because it shrinks it: 20 - 2 + 1 = 19, which makes room for
    // the next draw. The merge and that draw bring the count of changes from 1 to 3.
    ASSERT_TRUE(fish->TryMergeAny());
    EXPECT_EQ(fish->Tank().size(), 19u);
    ASSERT_TRUE(fish->TryGacha());
    EXPECT_EQ(changes, 3);
}

TEST_F(FishManagerTest, DrawWithoutWalletWarns) {
    fish->Initialize(config, nullptr, stats);
    EXPECT_FALSE(fish->TryGacha());
    EXPECT_EQ(logs->Warnings(), std::vector<std::string>{"FishManager.TryGacha needs CurrencyManager wiring."});
}

TEST_F(FishManagerTest, MergeAnyTakesTheLowestGrade) {
    // The D pair goes first although a B pair is present too, and its result is appended, giving
    // C, B, B, C. That new C pairs with the old one in the second call. S is the top grade, so two
    // of them are no pair.
    Fill({FishGrade::D, FishGrade::D, FishGrade::C, FishGrade::B, FishGrade::B});
    ASSERT_TRUE(fish->TryMergeAny());
    EXPECT_EQ(Grades(), (std::vector<FishGrade>{FishGrade::C, FishGrade::B, FishGrade::B, FishGrade::C}));
    ASSERT_TRUE(fish->TryMergeAny());
    EXPECT_EQ(Grades(), (std::vector<FishGrade>{FishGrade::B, FishGrade::B, FishGrade::B}));
    Fill({FishGrade::S, FishGrade::S});
    EXPECT_FALSE(fish->TryMergeAny());
    EXPECT_FALSE(fish->TryMerge(FishGrade::S));
}

TEST_F(FishManagerTest, PairMergeLines) {
    fish->FishChanged().Add([this] { ++changes; });
    Fill({FishGrade::S, FishGrade::S, FishGrade::C, FishGrade::A, FishGrade::C});
    EXPECT_FALSE(fish->TryMergeInventoryPair(0, 0));
    EXPECT_FALSE(fish->TryMergeInventoryPair(0, 1));
    EXPECT_FALSE(fish->TryMergeInventoryPair(2, 3));
    EXPECT_TRUE(logs->Contains("[Core Debug] Manual merge failed: invalid pair firstIndex=0 secondIndex=0"));
    EXPECT_TRUE(logs->Contains("[Core Debug] Manual merge failed: S is already max grade."));
    EXPECT_TRUE(logs->Contains("[Core Debug] Manual merge failed: grade mismatch first=C second=A"));
    EXPECT_EQ(changes, 0);

    // The larger index comes first, so removing one core must not shift the other before it is
    // taken out. The log keeps the indices in the caller's order.
    ASSERT_TRUE(fish->TryMergeInventoryPair(4, 2));
    EXPECT_EQ(Grades(), (std::vector<FishGrade>{FishGrade::S, FishGrade::S, FishGrade::A, FishGrade::B}));
    EXPECT_TRUE(logs->Contains("[Core Debug] Manual merge firstIndex=4 secondIndex=2 grade=C -> B"));
    EXPECT_EQ(changes, 1);
}

TEST_F(FishManagerTest, LoadKeepsTwentyAndNoRecordEmptiesTheTank) {
    FishManagerState many;
    // Five S cores follow twenty C cores, so the snapshot shows that the first twenty are kept and
    // the surplus is dropped.
    for (int i = 0; i < 25; ++i) many.Tank.emplace_back(i < 20 ? FishGrade::C : FishGrade::S);
    fish->LoadState(&many);
    EXPECT_EQ(fish->Tank().size(), 20u);
    EXPECT_EQ(fish->CreateStateSnapshot().Tank, std::vector<FishState>(20, FishState(FishGrade::C)));
    fish->LoadState(nullptr);
    EXPECT_TRUE(fish->Tank().empty());
}

TEST_F(FishManagerTest, HeldCoresKeepTheirIdentityUntilRemoved) {
    Fill({FishGrade::A, FishGrade::D, FishGrade::D});
    // A merge elsewhere in the tank must leave this core as the same object, not rebuild it as an
    // equal one. Code holding on to a core between merges depends on that.
    const auto held = fish->Tank()[0];
    ASSERT_TRUE(fish->TryMerge(FishGrade::D));
    EXPECT_EQ(fish->Tank()[0], held);
    EXPECT_EQ(held->Grade, FishGrade::A);
}

}  // namespace
}  // namespace Model2Test
