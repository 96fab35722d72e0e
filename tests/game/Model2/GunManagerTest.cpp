/*
 * Tests GunManager from its static tables through paid draws and merges to the equipped slots and
 * saved state. Guns enter the inventory by a draw or by AddGunToInventory, move between it and the
 * slots by equipping and unequipping, and leave it in pairs when merged. Many checks compare exact
 * log lines, so wording and index numbers are part of what is pinned. The change event concerns
 * the slots alone; draws do not raise it.
 */
#include <algorithm>
#include <vector>

#include "engine/Core/Random.h"
#include "tests/game/Model2/CollectionFixture.h"

namespace Model2Test {
namespace {

using Quillfen::Data::CurrencyType;
using Quillfen::Data::GunFiringType;
using Quillfen::Data::GunManagerState;
using Quillfen::Data::GunSlot;
using Quillfen::Data::GunState;
using Quillfen::Data::GunTier;
using Quillfen::Managers::GunManager;

class GunManagerTest : public CollectionFixture {
protected:
    // Uses the Single type throughout, so the gun descriptions in the expected log lines are known
    // in advance.
    void AddGuns(std::initializer_list<GunTier> tiers) {
        for (GunTier t : tiers) guns->AddGunToInventory(t, GunFiringType::Single);
    }
    std::vector<GunTier> InventoryTiers() const {
        std::vector<GunTier> tiers;
        for (const auto& g : guns->Inventory()) tiers.push_back(g->Tier);
        return tiers;
    }
    int changes = 0;
    // Starts the count, so call it before the step under test; changes made earlier are not
    // included.
    void CountChanges() {
        guns->EquippedGunsChanged().Add([this] { ++changes; });
    }
};

// Needs no fixture, since the tables are static functions.
TEST(GunTables, PowerTargetsAndDescriptions) {
    struct Row {
        int tier;
        double power;
    };
    // Tiers run from 1 (D) to 10 (XXX). The values 0 and 11 lie just outside and fall back to 100,
    // less than the 166 of a D gun.
    const Row rows[] = {{1, 166},   {2, 333},   {3, 666},    {4, 1333},    {5, 2666}, {6, 10000},
                        {7, 25000}, {8, 75000}, {9, 375000}, {10, 1500000}, {0, 100},  {11, 100}};
    for (const Row& r : rows) EXPECT_EQ(GunManager::GetCoefficient(static_cast<GunTier>(r.tier)), r.power) << r.tier;

    const double targets[] = {1, 2.0, 2.7, 3.3, 4.0, 5.0};
    for (int t = 0; t < 6; ++t) EXPECT_EQ(GunManager::GetTargetsPerShot(static_cast<GunFiringType>(t)), targets[t]);
    // An unknown firing type hits one target, like Single.
    EXPECT_EQ(GunManager::GetTargetsPerShot(static_cast<GunFiringType>(9)), 1);

    EXPECT_EQ(GunManager::DescribeGun(GunState()), "D/Single/coef166");
    EXPECT_EQ(GunManager::DescribeGun(GunState(GunTier::XXX, GunFiringType::BlastPierce)), "XXX/BlastPierce/coef1500000");
    // Values without a name are printed as their number, so a log line stays readable for a
    // damaged save.
    EXPECT_EQ(GunManager::DescribeGun(GunState(static_cast<GunTier>(11), static_cast<GunFiringType>(7))),
              "11/7/coef100");
    EXPECT_EQ(GunManager::DescribeGun(nullptr), "None");
}

TEST_F(GunManagerTest, GachaChargesDiamondsAndDrawsTheTypeFromTheSharedGenerator) {
    CountChanges();
    Give(CurrencyType::Diamond, 99);
    EXPECT_FALSE(guns->TryGacha());
    EXPECT_TRUE(guns->Inventory().empty());
    EXPECT_EQ(Balance(CurrencyType::Diamond), 99);

    // Records the three numbers the generator will give, then rewinds it with the same seed. The
    // draws below match only if each one takes exactly one number from the shared generator; an
    // additional call inside TryGacha would shift the sequence.
    Engine::Random::InitState(7);
    std::vector<int> expected;
    for (int i = 0; i < 3; ++i) expected.push_back(Engine::Random::Range(0, 6));
    Engine::Random::InitState(7);

    Give(CurrencyType::Diamond, 201);  // 300 in all: three draws
    // Occupies index 0 with a gun that was not drawn, so the drawn ones start at index 1. Adding
    // it must not use up a random number.
    guns->AddGunToInventory(GunTier::C, GunFiringType::Pierce);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(guns->TryGacha());
    EXPECT_FALSE(guns->TryGacha());
    EXPECT_EQ(Balance(CurrencyType::Diamond), 0);
    ASSERT_EQ(guns->Inventory().size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(guns->Inventory()[i + 1]->Tier, GunTier::D);
        EXPECT_EQ(static_cast<int>(guns->Inventory()[i + 1]->FiringType), expected[i]);
    }
    const GunState last = *guns->Inventory().back();
    EXPECT_TRUE(logs->Contains("[Gun Debug] Gacha added inventoryIndex=3 gun=" + GunManager::DescribeGun(last)));
    // Draws change the inventory but not the slots, so the event stays silent.
    EXPECT_EQ(changes, 0);
}

TEST_F(GunManagerTest, GachaWithoutWalletWarns) {
    guns->Initialize(config, nullptr, nullptr);
    // The entire list of warnings is compared, so a second one would fail the test too.
    EXPECT_FALSE(guns->TryGacha());
    EXPECT_EQ(logs->Warnings(), std::vector<std::string>{"GunManager.TryGacha needs CurrencyManager wiring."});
}

TEST_F(GunManagerTest, MergeOfATierKeepsTheOthersInOrderAndAppendsTheResult) {
    // The C guns sit at 1 and 4. Taking both out leaves D, A, S, and the B result goes to index 3,
    // which is the resultIndex in the log.
    AddGuns({GunTier::D, GunTier::C, GunTier::A, GunTier::S, GunTier::C});
    const auto keptA = guns->Inventory()[2];
    ASSERT_TRUE(guns->TryMerge(GunTier::C));
    EXPECT_EQ(InventoryTiers(), (std::vector<GunTier>{GunTier::D, GunTier::A, GunTier::S, GunTier::B}));
    EXPECT_EQ(guns->Inventory()[1], keptA);  // the same item, not a copy
    const GunState result = *guns->Inventory().back();
    EXPECT_TRUE(logs->Contains("[Gun Debug] Merge C firstIndex=1 first=C/Single/coef333 secondIndex=4 "
                               "second=C/Single/coef333 -> resultIndex=3 result=" +
                               GunManager::DescribeGun(result)));

    EXPECT_FALSE(guns->TryMerge(GunTier::C));
    // XXX has no tier above it, so a matching pair is refused and both guns stay: 4 + 2 = 6.
    AddGuns({GunTier::XXX, GunTier::XXX});
    EXPECT_FALSE(guns->TryMerge(GunTier::XXX));
    EXPECT_EQ(guns->Inventory().size(), 6u);
}

TEST_F(GunManagerTest, PairMergeRefusals) {
    AddGuns({GunTier::D, GunTier::C, GunTier::D});
    // Drops the messages from adding guns, so the checks below see only what the merge attempts
    // log.
    logs->Clear();
    // In turn: the same gun twice, an index past the end, a negative index, and two valid guns of
    // different tiers. None of them may remove a gun, as the size of 5 at the end confirms.
    EXPECT_FALSE(guns->TryMergeInventoryPair(2, 2));
    EXPECT_FALSE(guns->TryMergeInventoryPair(0, 7));
    EXPECT_FALSE(guns->TryMergeInventoryPair(-1, 0));
    EXPECT_FALSE(guns->TryMergeInventoryPair(0, 1));
    EXPECT_TRUE(logs->Contains("[Gun Debug] Manual merge failed: invalid pair firstIndex=2 secondIndex=2"));
    EXPECT_TRUE(logs->Contains("[Gun Debug] Manual merge failed: invalid pair firstIndex=0 secondIndex=7"));
    EXPECT_TRUE(logs->Contains(
        "[Gun Debug] Manual merge failed: tier mismatch first=D/Single/coef166 second=C/Single/coef333"));
    AddGuns({GunTier::XXX, GunTier::XXX});
    EXPECT_FALSE(guns->TryMergeInventoryPair(3, 4));
    EXPECT_TRUE(logs->Contains("[Gun Debug] Manual merge failed: XXX is already max tier."));
    EXPECT_EQ(guns->Inventory().size(), 5u);
}

TEST_F(GunManagerTest, PairMergeRemovesBothAndLogsTheRandomType) {
    AddGuns({GunTier::SS, GunTier::D, GunTier::SS});
    // The higher index is given first. Both guns must go whatever the order, leaving D at 0 and
    // the SSS result at 1, while the log names them in the order of the call.
    ASSERT_TRUE(guns->TryMergeInventoryPair(2, 0));
    EXPECT_EQ(InventoryTiers(), (std::vector<GunTier>{GunTier::D, GunTier::SSS}));
    // The firing type of the result is random, so the expected text is built from the gun that was
    // actually made.
    const GunState result = *guns->Inventory().back();
    EXPECT_TRUE(logs->Contains("[Gun Debug] Manual merge firstIndex=2 first=SS/Single/coef10000 secondIndex=0 "
                               "second=SS/Single/coef10000 -> resultIndex=1 result=" +
                               GunManager::DescribeGun(result) + " randomType=" +
                               Quillfen::Data::GunFiringTypeName(result.FiringType)));
}

TEST_F(GunManagerTest, MergeAnyTakesTheLowestTierFirstAndNeverXXX) {
    // Both tiers have a pair, and the lower one wins: the two D guns become a C behind the two
    // already there. Just one merge happens per call, although the C guns could be merged next.
    AddGuns({GunTier::D, GunTier::C, GunTier::C, GunTier::D});
    ASSERT_TRUE(guns->TryMergeAny());
    EXPECT_EQ(InventoryTiers(), (std::vector<GunTier>{GunTier::C, GunTier::C, GunTier::C}));

    // Loading null empties the inventory, which gives the second half a fresh start.
    guns->LoadState(nullptr);
    AddGuns({GunTier::XXX, GunTier::XXX, GunTier::XX});
    logs->Clear();
    EXPECT_FALSE(guns->TryMergeAny());
    EXPECT_TRUE(logs->Contains("[Gun Debug] Merge Any found no available same-tier pair."));
}

TEST_F(GunManagerTest, EquipIntoAnEquippedSlotReturnsThePreviousGun) {
    CountChanges();
    guns->EnsureStarterGunEquipped();
    guns->AddGunToInventory(GunTier::A, GunFiringType::Blast);
    guns->AddGunToInventory(GunTier::B, GunFiringType::Pierce);
    logs->Clear();
    // The first argument is the inventory index and the second the slot. A leaves the inventory,
    // and the starter D goes to its end, so the count stays at 2, now B and D.
    ASSERT_TRUE(guns->TryEquipFromInventory(0, 0));
    EXPECT_EQ(guns->EquippedSlots()[0].Gun, GunState(GunTier::A, GunFiringType::Blast));
    EXPECT_EQ(guns->Inventory().size(), 2u);
    EXPECT_EQ(*guns->Inventory().back(), GunState(GunTier::D, GunFiringType::Single));
    EXPECT_TRUE(logs->Contains("[Gun Debug] Equipped slot=0 from inventoryIndex=0 gun=A/Blast/coef1333 "
                               "removedFromInventory=True replacedGunReturned=D/Single/coef166 inventoryCount=2"));

    // Slot 2 was empty, so nothing comes back and the count falls to 1.
    ASSERT_TRUE(guns->TryEquipFromInventory(0, 2));
    EXPECT_TRUE(logs->Contains("replacedGunReturned=None inventoryCount=1"));
    EXPECT_EQ(changes, 3);

    // One gun is left, so inventory index 1 is out of range, as are slots 3 and -1 with three
    // slots. Refused calls raise no event.
    EXPECT_FALSE(guns->TryEquipFromInventory(1, 0));
    EXPECT_FALSE(guns->TryEquipFromInventory(0, 3));
    EXPECT_FALSE(guns->TryEquipFromInventory(0, -1));
    EXPECT_EQ(changes, 3);
}

TEST_F(GunManagerTest, TheLastEquippedGunStays) {
    CountChanges();
    // Equips a starter only while no gun is equipped, so the second call returns false and changes
    // nothing.
    ASSERT_TRUE(guns->EnsureStarterGunEquipped());
    EXPECT_FALSE(guns->EnsureStarterGunEquipped());
    EXPECT_TRUE(logs->Contains("[Gun Debug] Starter equipped slot=0 gun=D/Single/coef166"));
    EXPECT_FALSE(guns->Unequip(0));
    EXPECT_TRUE(
        logs->Contains("[Gun Debug] Unequip blocked slot=0 because at least one gun must stay equipped."));
    EXPECT_FALSE(guns->Unequip(1));  // empty slot: silent
    EXPECT_FALSE(guns->Unequip(5));

    // A second equipped gun is what makes unequipping slot 0 possible. Afterwards slot 1 holds the
    // last gun and is blocked in its turn.
    guns->EquipGun(1, GunTier::S, GunFiringType::Missile);
    EXPECT_TRUE(logs->Contains("[Gun Debug] Force equipped slot=1 gun=S/Missile/coef2666"));
    ASSERT_TRUE(guns->Unequip(0));
    EXPECT_TRUE(logs->Contains("[Gun Debug] Unequipped slot=0 returnedToInventory=D/Single/coef166 inventoryCount=1"));
    EXPECT_FALSE(guns->EquippedSlots()[0].IsEquipped);
    // An emptied slot is put back to the default gun, so no trace of the old one remains in its
    // data or in a snapshot.
    EXPECT_EQ(guns->EquippedSlots()[0].Gun, GunState());
    EXPECT_FALSE(guns->Unequip(1));
    EXPECT_EQ(guns->GetEquippedSlotCount(), 1);
    EXPECT_EQ(changes, 3);  // starter, forced equip, unequip
}

// Unlike TryEquipFromInventory, this call does not return the replaced gun: the A gun is gone and
// the inventory stays empty. Slot 3 does not exist with three slots, so that call has no effect.
TEST_F(GunManagerTest, ForcedEquipDiscardsTheOldGunAndIgnoresABadSlot) {
    guns->EquipGun(0, GunTier::A, GunFiringType::Single);
    guns->EquipGun(0, GunTier::B, GunFiringType::Single);
    guns->EquipGun(3, GunTier::B, GunFiringType::Single);
    EXPECT_TRUE(guns->Inventory().empty());
    EXPECT_EQ(guns->EquippedSlots()[0].Gun.Tier, GunTier::B);
    EXPECT_EQ(guns->GetEquippedSlotCount(), 1);
}

TEST_F(GunManagerTest, CombatLoadoutSkipsEmptySlots) {
    EXPECT_FALSE(guns->HasEquippedCharacter());
    EXPECT_TRUE(guns->CreateEquippedCharacters().empty());
    guns->EquipGun(0, GunTier::A, GunFiringType::Blast);
    // Leaves slot 1 empty. The loadout closes the gap, so the second character is at list position
    // 1 but carries SlotIndex 2; code that needs the slot must use that field and not the
    // position.
    guns->EquipGun(2, GunTier::D, GunFiringType::Single);
    const auto characters = guns->CreateEquippedCharacters();
    ASSERT_EQ(characters.size(), 2u);
    EXPECT_EQ(characters[0].GunPower, 1333);
    EXPECT_EQ(characters[0].FiringType, GunFiringType::Blast);
    EXPECT_EQ(characters[0].SlotIndex, 0);
    EXPECT_EQ(characters[1].GunPower, 166);
    EXPECT_EQ(characters[1].FiringType, GunFiringType::Single);
    EXPECT_EQ(characters[1].SlotIndex, 2);
    EXPECT_TRUE(guns->HasEquippedCharacter());
}

TEST_F(GunManagerTest, SnapshotIsADeepCopyAndLoadKeepsSlotsBeyondTheSavedList) {
    guns->EquipGun(2, GunTier::X, GunFiringType::Shotgun);
    AddGuns({GunTier::C});
    GunManagerState saved = guns->CreateStateSnapshot();
    ASSERT_EQ(saved.EquippedSlots.size(), 3u);
    // Added after the snapshot was taken, so the saved copy must still hold one gun.
    AddGuns({GunTier::D});
    EXPECT_EQ(saved.Inventory.size(), 1u);

    GunManagerState two;
    two.Inventory = {GunState(GunTier::B, GunFiringType::Pierce), GunState(static_cast<GunTier>(42),
                                                                           static_cast<GunFiringType>(-3))};
    // The save lists two slots while the manager has three. Slot 2 is not mentioned, so it keeps
    // its X/Shotgun gun; a listed but empty slot, like slot 1, is cleared.
    two.EquippedSlots = {GunSlot(true, GunState(GunTier::A, GunFiringType::Single)), GunSlot()};
    guns->LoadState(&two);
    EXPECT_EQ(InventoryTiers(), (std::vector<GunTier>{GunTier::B, static_cast<GunTier>(42)}));
    EXPECT_EQ(guns->Inventory()[1]->FiringType, static_cast<GunFiringType>(-3));  // taken as stored
    EXPECT_TRUE(guns->EquippedSlots()[0].IsEquipped);
    EXPECT_FALSE(guns->EquippedSlots()[1].IsEquipped);
    EXPECT_EQ(guns->EquippedSlots()[2], GunSlot(true, GunState(GunTier::X, GunFiringType::Shotgun)));

    // Null clears the inventory but not the slots: A in slot 0 and X in slot 2 remain.
    guns->LoadState(nullptr);
    EXPECT_TRUE(guns->Inventory().empty());
    EXPECT_EQ(guns->GetEquippedSlotCount(), 2);

    guns->LoadState(&saved);
    EXPECT_EQ(guns->CreateStateSnapshot(), saved);
}

TEST_F(GunManagerTest, FewerSlotsThanInUseReturnTheirGunsToTheInventory) {
    guns->EquipGun(0, GunTier::A, GunFiringType::Single);
    guns->EquipGun(2, GunTier::S, GunFiringType::Blast);
    // Works on a copy, so the fixture's shared config keeps its slot count.
    auto smaller = std::make_shared<Quillfen::Data::GameConfig>(*config);
    smaller->MAX_CHARACTERS = 2;
    // Slot 2 no longer exists, so its S gun moves to the inventory instead of being lost, while
    // slot 0 is kept.
    guns->Initialize(smaller, wallet, stats);
    EXPECT_EQ(guns->EquippedSlots().size(), 2u);
    ASSERT_EQ(guns->Inventory().size(), 1u);
    EXPECT_EQ(*guns->Inventory()[0], GunState(GunTier::S, GunFiringType::Blast));

    GunManagerState wide;
    wide.EquippedSlots = {GunSlot(true, GunState(GunTier::B, GunFiringType::Single)), GunSlot(),
                          GunSlot(true, GunState(GunTier::SS, GunFiringType::Pierce)), GunSlot()};
    // The same rule applies to a save with more slots than the config allows: SS from slot 2 ends
    // up in the inventory. The size is 1 because the earlier S gun was replaced by the saved,
    // empty inventory before SS was added.
    guns->LoadState(&wide);
    EXPECT_EQ(guns->GetEquippedSlotCount(), 1);
    ASSERT_EQ(guns->Inventory().size(), 1u);
    EXPECT_EQ(guns->Inventory()[0]->Tier, GunTier::SS);

    smaller->MAX_CHARACTERS = 0;  // at least one slot
    // The changed limit takes effect through Initialize. Zero is raised to one.
    guns->Initialize(smaller, wallet, stats);
    EXPECT_EQ(guns->EquippedSlots().size(), 1u);
}

}  // namespace
}  // namespace Model2Test
