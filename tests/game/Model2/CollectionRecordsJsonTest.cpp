/*
 * Pins the JSON form of the saved collection records: the exact text written, an exact round trip,
 * and what is read from damaged input. The records are converted through nlohmann's ordered_json,
 * whose objects keep insertion order, so written text can be compared as a whole string. Values
 * are stored as they are, with no check against the known enum values; limits on slots or tank
 * size belong to the managers.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/Data/FishManagerState.h"
#include "game/Data/GunManagerState.h"
#include "game/Data/PetManagerState.h"
#include "game/Data/RebirthManagerState.h"
#include "game/Data/SkinManagerState.h"

namespace Model2Test {
namespace {

using namespace Quillfen::Data;
using Json = nlohmann::ordered_json;

// Accepts damaged content but needs well-formed JSON: parse throws on a syntax error before the
// record's own reading starts.
template <typename T>
T Read(const char* text) {
    return Json::parse(text).get<T>();
}

TEST(CollectionRecordsJson, RecordsWriteTheirFieldsInOrderWithEnumsAsIntegers) {
    // Enums are written by number, so renumbering one would change the meaning of existing saves:
    // C is 2 and XXX is 10. An empty slot still writes its default gun, D/Single as 1 and 0.
    GunManagerState guns({GunState(GunTier::C, GunFiringType::Pierce)},
                         {GunSlot(true, GunState(GunTier::XXX, GunFiringType::Blast)), GunSlot()});
    EXPECT_EQ(Json(guns).dump(),
              R"({"Inventory":[{"Tier":2,"FiringType":1}],"EquippedSlots":[{"IsEquipped":true,"Gun":{"Tier":10,)"
              R"("FiringType":4}},{"IsEquipped":false,"Gun":{"Tier":1,"FiringType":0}}]})");

    PetManagerState pets({PetState(PetGrade::B, 1)}, {PetSlot(true, PetState(PetGrade::S, 0))});
    EXPECT_EQ(Json(pets).dump(),
              R"({"Inventory":[{"Grade":3,"Variant":1}],"EquippedSlots":[{"IsEquipped":true,"Pet":{"Grade":5,)"
              R"("Variant":0}}]})");

    EXPECT_EQ(Json(FishManagerState({FishState(FishGrade::A)})).dump(), R"({"Tank":[{"Grade":4}]})");
    EXPECT_EQ(Json(SkinManagerState{3, 2, std::vector<int>{1, 3}}).dump(),
              R"({"Tier":3,"SelectedTier":2,"OwnedTiers":[1,3]})");
    // Eight different values, so two swapped fields would show up in the text.
    EXPECT_EQ(Json(RebirthManagerState{1, 2, 3, 4, 5, 6, 7, 8}).dump(),
              R"({"Level":1,"PowerLevel":2,"SpeedLevel":3,"MoneyLevel":4,"StageNumber":5,"StageLevel":6,)"
              R"("MaxStageNumber":7,"MaxStageLevel":8})");
}

TEST(CollectionRecordsJson, RoundTripsAreExact) {
    // Tier 99 has no enumerator but must survive the trip unchanged.
    GunManagerState guns({GunState(GunTier::SS, GunFiringType::Missile), GunState(static_cast<GunTier>(99),
                                                                                  GunFiringType::Single)},
                         {GunSlot(), GunSlot(true, GunState(GunTier::A, GunFiringType::BlastPierce)), GunSlot()});
    EXPECT_EQ(Json(guns).get<GunManagerState>(), guns);
    PetManagerState pets({PetState(PetGrade::C, 1)}, {PetSlot(), PetSlot(), PetSlot(true, PetState(PetGrade::A, 1))});
    EXPECT_EQ(Json(pets).get<PetManagerState>(), pets);
    FishManagerState fish({FishState(FishGrade::S), FishState(FishGrade::D)});
    EXPECT_EQ(Json(fish).get<FishManagerState>(), fish);
    // A missing OwnedTiers list and an empty one are different states and must stay so. The order
    // of the tiers is kept as well, even when unsorted as in 1, 7, 2.
    for (const SkinManagerState& skin :
         {SkinManagerState{6, 4, std::nullopt}, SkinManagerState{2, 1, std::vector<int>{}},
          SkinManagerState{7, 7, std::vector<int>{1, 7, 2}}})
        EXPECT_EQ(Json(skin).get<SkinManagerState>(), skin);
    RebirthManagerState rebirth{3, 3, 1, 2, 9, 4, 12, 5};
    EXPECT_EQ(Json(rebirth).get<RebirthManagerState>(), rebirth);
}

TEST(CollectionRecordsJson, DamagedTextsReadAsDefaultsWithoutLosingEntries) {
    // Missing lists, null entries, wrong types and numbers beyond the int range.
    const auto guns = Read<GunManagerState>(R"({"Inventory":[null,{"Tier":"S"},{"Tier":3.9,"FiringType":1e30},7]})");
    ASSERT_EQ(guns.Inventory.size(), 4u);
    EXPECT_EQ(guns.Inventory[0], GunState());
    EXPECT_EQ(guns.Inventory[1], GunState());
    EXPECT_EQ(guns.Inventory[2].Tier, GunTier::B);
    EXPECT_EQ(static_cast<int>(guns.Inventory[2].FiringType), std::numeric_limits<int>::max());
    EXPECT_TRUE(guns.EquippedSlots.empty());

    // IsEquipped must be a real boolean: the number 1 reads as false. A slot marked true but
    // without a gun stays equipped and gets the default gun.
    const auto slots = Read<GunManagerState>(R"({"EquippedSlots":[{"IsEquipped":true},{"IsEquipped":1,"Gun":null}]})");
    ASSERT_EQ(slots.EquippedSlots.size(), 2u);
    EXPECT_EQ(slots.EquippedSlots[0], GunSlot(true, GunState()));
    EXPECT_EQ(slots.EquippedSlots[1], GunSlot());

    // A number inside the int range is kept even if it names no grade, so -5 stays -5, while the
    // smallest 64-bit value is limited to the smallest int. A list field holding a number reads as
    // an empty list.
    const auto pets = Read<PetManagerState>(R"({"Inventory":[{"Grade":-5,"Variant":-9223372036854775808}],"EquippedSlots":5})");
    ASSERT_EQ(pets.Inventory.size(), 1u);
    EXPECT_EQ(static_cast<int>(pets.Inventory[0].Grade), -5);
    EXPECT_EQ(pets.Inventory[0].Variant, std::numeric_limits<int>::min());
    EXPECT_TRUE(pets.EquippedSlots.empty());

    // An object in place of the list gives no entries, although it looks like a single core.
    EXPECT_TRUE(Read<FishManagerState>(R"({"Tank":{"Grade":2}})").Tank.empty());
    EXPECT_EQ(Read<FishManagerState>(R"({"Tank":[null,{}]})").Tank, std::vector<FishState>(2));

    // An absent list and an explicit null both read as "no list", not as an empty one.
    EXPECT_FALSE(Read<SkinManagerState>(R"({"Tier":4})").OwnedTiers.has_value());
    EXPECT_FALSE(Read<SkinManagerState>(R"({"Tier":4,"OwnedTiers":null})").OwnedTiers.has_value());
    // The last number is the largest unsigned 64-bit value. It must be limited to the int maximum;
    // going through a signed type would turn it into -1.
    EXPECT_EQ(Read<SkinManagerState>(R"({"OwnedTiers":[2,"x",18446744073709551615]})").OwnedTiers,
              (std::vector<int>{2, 0, std::numeric_limits<int>::max()}));

    // The stage fields default to 1 and the levels to 0, so a null or missing field falls back to
    // its own default. A root of the wrong type gives the complete default record.
    EXPECT_EQ(Read<RebirthManagerState>(R"({"PowerLevel":null,"StageLevel":2})"),
              (RebirthManagerState{0, 0, 0, 0, 1, 2, 1, 1}));
    EXPECT_EQ(Read<RebirthManagerState>("[]"), RebirthManagerState());
}

}  // namespace
}  // namespace Model2Test
