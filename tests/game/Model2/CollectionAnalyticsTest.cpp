/*
 * Pins the analytics that draws, merges, skin purchases and rebirth leave in the GameAnalytics
 * queue, including their order. Each test funds the wallet, resets the queue, acts through the
 * managers and compares the queue flattened to text by Events(). The highest weapon tier goes
 * through a separate list of user properties, read by WeaponTierProperty(). Both lists are static,
 * so the fixture resets them around each test.
 */
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "game/AdsKit/GameAnalytics.h"
#include "tests/game/Model2/CollectionFixture.h"

namespace Model2Test {
namespace {

using Quillfen::Data::CurrencyType;
using Quillfen::Data::FishGrade;
using Quillfen::Data::FishManagerState;
using Quillfen::Data::FishState;
using Quillfen::Data::GunFiringType;
using Quillfen::Data::GunManagerState;
using Quillfen::Data::GunSlot;
using Quillfen::Data::GunState;
using Quillfen::Data::GunTier;
using Quillfen::Data::PetGrade;
using Quillfen::Data::PetManagerState;
using Quillfen::Data::RebirthUpgradeType;

class CollectionAnalyticsTest : public CollectionFixture {
protected:
    void SetUp() override {
        CollectionFixture::SetUp();
        GameAnalytics::ResetForNewProcess();
    }
    void TearDown() override {
        GameAnalytics::ResetForNewProcess();
        CollectionFixture::TearDown();
    }
    // Each pending event as "name key=value ...".
    static std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (const auto& e : GameAnalytics::PendingEvents()) {
            std::ostringstream line;
            line << e.Name;
            for (const auto& p : e.Parameters) {
                line << ' ' << p.name << '=';
                // Parameter values are a variant, so one generic lambda prints whichever type is
                // held. Doubles use the default stream format, which is why an amount of 100.0
                // appears as "100" in the expected texts.
                std::visit(
                    [&](const auto& v) {
                        // The branch must be chosen at compile time: the lambda is instantiated
                        // for the item list too, and a plain if would still need an operator<< for
                        // that vector. The decay strips the const reference from the type of v
                        // before the comparison.
                        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::vector<Platform::AnalyticsItem>>)
                            line << "[items]";
                        else
                            line << v;
                    },
                    p.value);
            }
            out.push_back(line.str());
        }
        return out;
    }
    static std::string WeaponTierProperty() {
        std::string last;
        // Keeps the last match, because the property can be queued several times and the newest
        // entry is the current value. The result is empty if it was never set.
        for (const auto& [name, value] : GameAnalytics::PendingUserProperties())
            if (name == "highest_weapon_tier") last = value;
        return last;
    }
};

TEST_F(CollectionAnalyticsTest, GunDrawsAndMergesReportSpendPullAndTier) {
    Give(CurrencyType::Diamond, 250);
    // Resets after funding, so the expected list holds only what the draw and the merge report.
    GameAnalytics::ResetForNewProcess();
    ASSERT_TRUE(guns->TryGacha());
    // Gives the drawn D gun a partner, so TryMergeAny has a pair. Adding a gun this way queues no
    // event, as the list below shows, though it can raise the tier property.
    guns->AddGunToInventory(GunTier::D, GunFiringType::Single);
    ASSERT_TRUE(guns->TryMergeAny());
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            "spend_virtual_currency virtual_currency_name=diamonds value=100 item_name=gun_gacha",
                            "gacha_pull banner=guns currency=diamonds cost=100 result_tier=d pull_count=1",
                            "merge_perform item_type=gun from_tier=d to_tier=c"}));
    EXPECT_EQ(WeaponTierProperty(), "C");

    guns->AddGunToInventory(GunTier::SSS, GunFiringType::Single);
    EXPECT_EQ(WeaponTierProperty(), "SSS");
    // The equipped XXX outranks the XX in the inventory, so the property must consider the slots
    // as well as the inventory, and must be refreshed on load and not just on a merge.
    GunManagerState saved({GunState(GunTier::XX, GunFiringType::Single)},
                          {GunSlot(true, GunState(GunTier::XXX, GunFiringType::Single))});
    guns->LoadState(&saved);
    EXPECT_EQ(WeaponTierProperty(), "XXX");
}

TEST_F(CollectionAnalyticsTest, DroneAndCoreDrawsAndMerges) {
    Give(CurrencyType::Orange, 200);
    Give(CurrencyType::Diamond, 200);
    GameAnalytics::ResetForNewProcess();
    ASSERT_TRUE(pets->TryGachaWithOrange());
    ASSERT_TRUE(pets->TryGachaWithOrange());
    ASSERT_TRUE(pets->TryMerge(PetGrade::D));
    ASSERT_TRUE(fish->TryGacha());
    // Replaces the core just drawn with two of grade A, so the merge result is known. Loading
    // queues nothing: the expected list goes straight from the draw to the merge.
    FishManagerState tank({FishState(FishGrade::A), FishState(FishGrade::A)});
    fish->LoadState(&tank);
    ASSERT_TRUE(fish->TryMergeInventoryPair(0, 1));
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            "spend_virtual_currency virtual_currency_name=orange value=100 item_name=drone_gacha",
                            "gacha_pull banner=drones currency=orange cost=100 result_tier=d pull_count=1",
                            "spend_virtual_currency virtual_currency_name=orange value=100 item_name=drone_gacha",
                            "gacha_pull banner=drones currency=orange cost=100 result_tier=d pull_count=1",
                            "merge_perform item_type=drone from_tier=d to_tier=c",
                            "spend_virtual_currency virtual_currency_name=diamonds value=200 item_name=core_gacha",
                            "gacha_pull banner=cores currency=diamonds cost=200 result_tier=d pull_count=1",
                            "merge_perform item_type=core from_tier=a to_tier=s"}));
}

TEST_F(CollectionAnalyticsTest, SkinsAndRebirth) {
    Give(CurrencyType::Diamond, 300);
    Give(CurrencyType::RebirthGem, 4);
    GameAnalytics::ResetForNewProcess();
    // The balances match the prices exactly: 300 diamonds for tier 4 and 4 gems for the speed
    // upgrade.
    ASSERT_TRUE(skins->TryBuyTier(4));
    ASSERT_TRUE(rebirth->TryUpgrade(RebirthUpgradeType::Speed));
    rebirth->SetStageProgress(3, 5);  // progress index 15
    ASSERT_TRUE(rebirth->DoRebirth(false));
    const auto events = Events();
    // Stops before the indexing below could run past the end. More events may follow the first
    // four, so the size is a lower bound.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[0], "spend_virtual_currency virtual_currency_name=diamonds value=300 item_name=skin_4");
    EXPECT_EQ(events[1],
              "spend_virtual_currency virtual_currency_name=ascend_gems value=4 item_name=speed_permanent_upgrade");
    EXPECT_EQ(events[2], "earn_virtual_currency virtual_currency_name=ascend_gems value=710 source=rebirth");
    // rfind with start position 0 can match only at the front, so this is a prefix test.
    // Parameters after gems_earned are left open, and the full text is printed on failure.
    EXPECT_EQ(events[3].rfind("rebirth max_stage=3 gems_earned=710", 0), 0u) << events[3];
}

}  // namespace
}  // namespace Model2Test
