/*
 * Exercises the pet manager's bonuses, paid draws, merges, slot changes and saved state against
 * the shared fixture's wallet, stat manager and log capture. The tests build an inventory through
 * the load path, act on it by index, then compare the grades left behind or the exact debug line.
 * Indices shift whenever an entry leaves the list, so the steps inside a test depend on their
 * order. The limit of twelve inventory places and three slots runs through the draw, equip and
 * load cases.
 */
#include <vector>

#include "engine/Core/Random.h"
#include "tests/game/Model2/CollectionFixture.h"

namespace Model2Test {
namespace {

using Quillfen::Data::CurrencyType;
using Quillfen::Data::PetGrade;
using Quillfen::Data::PetManagerState;
using Quillfen::Data::PetSlot;
using Quillfen::Data::PetState;
using Quillfen::Data::StatType;
using Quillfen::Managers::PetManager;

class PetManagerTest : public CollectionFixture {
protected:
    // Appends to what is already held, because it starts from a snapshot and loads that back;
    // equipped slots and earlier pets survive. The load cuts the list at twelve, so a longer total
    // loses its tail. Added pets have variant 0, which is described as "Variant 1".
    void Fill(std::initializer_list<PetGrade> grades) {
        PetManagerState state = pets->CreateStateSnapshot();
        for (PetGrade g : grades) state.Inventory.emplace_back(g, 0);
        pets->LoadState(&state);
    }
    std::vector<PetGrade> Grades() const {
        std::vector<PetGrade> out;
        for (const auto& p : pets->Inventory()) out.push_back(p->Grade);
        return out;
    }
};

TEST_F(PetManagerTest, BonusTablePerGrade) {
    struct Row {
        PetGrade grade;
        double speed;
        double money;
    };
    // Speed doubles with each grade from D to S and money triples: 0.02, 0.06, 0.18, 0.54, 1.62.
    // The last row shows that a grade value of 0, which matches no listed grade, falls back to the
    // D bonuses.
    const Row rows[] = {{PetGrade::D, 0.02, 0.02},
                        {PetGrade::C, 0.04, 0.06},
                        {PetGrade::B, 0.08, 0.18},
                        {PetGrade::A, 0.16, 0.54},
                        {PetGrade::S, 0.32, 1.62},
                        {static_cast<PetGrade>(0), 0.02, 0.02}};
    for (const Row& r : rows) {
        EXPECT_NEAR(pets->GetMoveSpeedBonus(r.grade), r.speed, 1e-12);
        EXPECT_NEAR(pets->GetMoneyBonus(r.grade), r.money, 1e-12);
    }
    EXPECT_EQ(PetManager::DescribePet(PetState(PetGrade::B, 1)), "B Variant 2");
    EXPECT_EQ(PetManager::DescribePet(PetState()), "D Variant 1");
    EXPECT_EQ(PetManager::DescribePet(nullptr), "None");
}

TEST_F(PetManagerTest, OnlyEquippedDronesFeedTheMultipliers) {
    EXPECT_EQ(stats->GetMultiplier(StatType::Speed), 1);
    pets->EquipPet(0, PetGrade::A);
    pets->EquipPet(2, PetGrade::A);
    Fill({PetGrade::S});
    // Bonuses of equipped pets are added before becoming one factor: 1 + 2 × 0.16 = 1.32 for speed
    // and 1 + 2 × 0.54 = 2.08 for money. The S pet in the inventory would push both higher if it
    // counted.
    EXPECT_NEAR(pets->GetMultiplier(StatType::Speed), 1.32, 1e-12);
    EXPECT_NEAR(pets->GetMultiplier(StatType::Money), 2.08, 1e-12);
    EXPECT_EQ(pets->GetMultiplier(StatType::Power), 1);
    EXPECT_NEAR(stats->GetMultiplier(StatType::Money), 2.08, 1e-12);
}

TEST_F(PetManagerTest, DrawsTakeDiamondsOrPlasmaUpToTheCapacity) {
    Give(CurrencyType::Money, 1000);
    Give(CurrencyType::RebirthGem, 1000);
    EXPECT_FALSE(pets->TryGacha(CurrencyType::Money));
    EXPECT_FALSE(pets->TryGacha(CurrencyType::RebirthGem));
    EXPECT_EQ(Balance(CurrencyType::Money), 1000);
    EXPECT_FALSE(pets->TryGachaWithDiamonds());

    // Records the twelve variants this seed yields, then seeds again so the draws see the same
    // sequence. This holds only while a draw takes one matching number from the shared generator;
    // an extra random call inside a draw would shift the later variants and fail the comparison.
    Engine::Random::InitState(3);
    std::vector<int> variants;
    for (int i = 0; i < 12; ++i) variants.push_back(Engine::Random::Range(0, 2));
    Engine::Random::InitState(3);

    Give(CurrencyType::Diamond, 600);
    Give(CurrencyType::Orange, 700);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(pets->TryGachaWithDiamonds());
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(pets->TryGachaWithOrange());
    ASSERT_EQ(pets->Inventory().size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(pets->Inventory()[i]->Grade, PetGrade::D);
        EXPECT_EQ(pets->Inventory()[i]->Variant, variants[i]);
    }
    // Six draws at 100 each leave 100 of the 700 Orange, enough for one more. The refusal
    // therefore comes from the full inventory, and it must not charge anything.
    EXPECT_FALSE(pets->TryGachaWithOrange());
    EXPECT_EQ(Balance(CurrencyType::Orange), 100);
    EXPECT_EQ(Balance(CurrencyType::Diamond), 0);
}

TEST_F(PetManagerTest, DrawWithoutWalletWarns) {
    pets->Initialize(config, nullptr, stats);
    EXPECT_FALSE(pets->TryGachaWithDiamonds());
    EXPECT_EQ(logs->Warnings(), std::vector<std::string>{"PetManager.TryGacha needs CurrencyManager wiring."});
}

TEST_F(PetManagerTest, MergesByGradeAndByPair) {
    Fill({PetGrade::D, PetGrade::C, PetGrade::C});
    // The D has no partner, so the merge takes the two C pets at 1 and 2 and puts one B at index
    // 1. What remains, D and B, holds no equal pair, which is why the next call fails.
    ASSERT_TRUE(pets->TryMergeAny());
    EXPECT_EQ(Grades(), (std::vector<PetGrade>{PetGrade::D, PetGrade::B}));
    EXPECT_TRUE(logs->Contains("[Pet Debug] Merge C firstIndex=1 secondIndex=2 -> resultIndex=1 result=" +
                               PetManager::DescribePet(*pets->Inventory()[1])));
    EXPECT_FALSE(pets->TryMergeAny());
    EXPECT_FALSE(pets->TryMerge(PetGrade::S));

    // Adds to the D and B left from the merge, giving D, B, S, S, B at indices 0 to 4. Index 5 is
    // thus just past the end.
    Fill({PetGrade::S, PetGrade::S, PetGrade::B});
    logs->Clear();
    EXPECT_FALSE(pets->TryMergeInventoryPair(1, 1));
    EXPECT_FALSE(pets->TryMergeInventoryPair(0, 5));
    EXPECT_FALSE(pets->TryMergeInventoryPair(0, 1));
    EXPECT_FALSE(pets->TryMergeInventoryPair(2, 3));
    EXPECT_TRUE(logs->Contains("[Pet Debug] Manual merge failed: invalid pair firstIndex=1 secondIndex=1"));
    EXPECT_TRUE(logs->Contains("[Pet Debug] Manual merge failed: invalid pair firstIndex=0 secondIndex=5"));
    // The description is read from the merged pet itself, so the expected text holds whichever
    // variant the merge gave it.
    const std::string mergedB = PetManager::DescribePet(*pets->Inventory()[1]);
    EXPECT_TRUE(logs->Contains("[Pet Debug] Manual merge failed: grade mismatch first=D Variant 1 second=" + mergedB));
    EXPECT_TRUE(logs->Contains("[Pet Debug] Manual merge failed: S is already max grade."));

    // Passing the higher index first must work too. Both B pets leave the list before the A is
    // appended, so the result lands at index 3 of four, not at 4 or 1.
    ASSERT_TRUE(pets->TryMergeInventoryPair(4, 1));
    EXPECT_EQ(Grades(), (std::vector<PetGrade>{PetGrade::D, PetGrade::S, PetGrade::S, PetGrade::A}));
    EXPECT_TRUE(logs->Contains("[Pet Debug] Manual merge firstIndex=4 first=B Variant 1 secondIndex=1 "
                               "second=" + mergedB + " -> resultIndex=3 result=" +
                               PetManager::DescribePet(*pets->Inventory()[3])));
}

TEST_F(PetManagerTest, EquipAndUnequipRespectTheCapacity) {
    Fill({PetGrade::D, PetGrade::C, PetGrade::C, PetGrade::C, PetGrade::C, PetGrade::C, PetGrade::C, PetGrade::C,
          PetGrade::C, PetGrade::C, PetGrade::C, PetGrade::A});
    ASSERT_TRUE(pets->TryEquipFromInventory(11, 0));
    EXPECT_TRUE(logs->Contains("[Pet Debug] Equipped slot=0 from inventoryIndex=11 pet=A Variant 1 "
                               "removedFromInventory=True replacedPetReturned=None inventoryCount=11"));
    Fill({PetGrade::B});  // 12 again
    // The D at index 0 leaves before the replaced A comes back to the end, so the count stays at
    // twelve. Checking for a free place up front would wrongly refuse this swap, while a plain
    // Unequip has nothing to give in exchange and fails.
    ASSERT_TRUE(pets->TryEquipFromInventory(0, 0));  // full inventory: the swap still works
    EXPECT_EQ(pets->Inventory().size(), 12u);
    EXPECT_EQ(pets->Inventory().back()->Grade, PetGrade::A);
    EXPECT_TRUE(logs->Contains("replacedPetReturned=A Variant 1 inventoryCount=12"));
    EXPECT_FALSE(pets->Unequip(0));
    EXPECT_FALSE(pets->TryEquipFromInventory(12, 0));
    EXPECT_FALSE(pets->TryEquipFromInventory(0, 3));

    ASSERT_TRUE(pets->TryMergeAny());  // frees one place
    ASSERT_TRUE(pets->Unequip(0));
    EXPECT_TRUE(logs->Contains("[Pet Debug] Unequipped slot=0 returnedToInventory=D Variant 1 inventoryCount=12"));
    EXPECT_FALSE(pets->Unequip(0));
    EXPECT_FALSE(pets->EquippedSlots()[0].IsEquipped);
}

TEST_F(PetManagerTest, LoadKeepsTwelveAndClampsVariants) {
    PetManagerState state;
    // Fifteen entries cycle through the five grades, so the kept entry at index 11 has value 1 +
    // 11 % 5 = 2, which is C. That shows the first twelve are kept in order.
    for (int i = 0; i < 15; ++i) state.Inventory.emplace_back(static_cast<PetGrade>(1 + i % 5), 0);
    state.Inventory[0].Variant = 7;
    state.Inventory[1].Variant = -2;
    state.EquippedSlots = {PetSlot(true, PetState()), PetSlot()};
    state.EquippedSlots[0].Pet.Variant = 9;
    // Equipped before the load because the saved list covers two slots only; slot 2 must come
    // through unchanged.
    pets->EquipPet(2, PetGrade::S);
    pets->LoadState(&state);
    ASSERT_EQ(pets->Inventory().size(), 12u);
    EXPECT_EQ(pets->Inventory()[0]->Variant, 1);
    EXPECT_EQ(pets->Inventory()[1]->Variant, 0);
    EXPECT_EQ(pets->Inventory()[11]->Grade, PetGrade::C);
    EXPECT_EQ(pets->EquippedSlots()[0].Pet.Variant, 1);
    EXPECT_TRUE(pets->EquippedSlots()[2].IsEquipped);  // beyond the saved list
    EXPECT_EQ(pets->EquippedSlots()[2].Pet.Grade, PetGrade::S);

    const PetManagerState snapshot = pets->CreateStateSnapshot();
    EXPECT_EQ(snapshot.EquippedSlots.size(), 3u);
    pets->LoadState(nullptr);
    EXPECT_TRUE(pets->Inventory().empty());
    pets->LoadState(&snapshot);
    EXPECT_EQ(pets->CreateStateSnapshot(), snapshot);
}

}  // namespace
}  // namespace Model2Test
