/*
 * Checks that four bonus sources multiply together inside one stat manager and follow along when
 * they are wired to another. The first test loads known levels into the sources, compares the
 * products, reads the single answers, then rewires and destroys sources while watching the
 * provider count. The second checks that a duplicate manager on the same object ends up disabled
 * and leaves the registered instance alone.
 */
#include <vector>

#include "tests/game/Model2/CollectionFixture.h"

namespace Model2Test {
namespace {

using Quillfen::Data::FishManagerState;
using Quillfen::Data::FishState;
using Quillfen::Data::FishGrade;
using Quillfen::Data::PetGrade;
using Quillfen::Data::RebirthManagerState;
using Quillfen::Data::StatType;

using MultiplierChainTest = CollectionFixture;

TEST_F(MultiplierChainTest, AllProvidersMultiplyAndRewiringMovesThem) {
    EXPECT_EQ(stats->MultiplierRequested().Count(), 4u);  // rebirth, skin, cores, drones

    RebirthManagerState levels;
    levels.PowerLevel = 10;
    levels.SpeedLevel = 10;
    rebirth->LoadState(&levels);
    skins->SetTier(15);
    FishManagerState tank({FishState(FishGrade::S)});
    fish->LoadState(&tank);
    pets->EquipPet(0, PetGrade::S);

    // Rebirth level 10 gives 1.05 to the tenth, 1.6289, skin tier 15 gives 1 + 2.24, and the S
    // core gives 2.5625. Drones leave Power at 1, so they add no factor here.
    EXPECT_NEAR(stats->GetMultiplier(StatType::Power), 1.62889462677744 * 3.24 * 2.5625, 1e-9);
    EXPECT_NEAR(stats->GetMultiplier(StatType::Speed), 1.5 * 2.4 * 1.32, 1e-9);
    EXPECT_NEAR(stats->GetMultiplier(StatType::Money), 1.7 * 2.62, 1e-9);

    // Asked in the root's wiring order: rebirth, skin, cores, drones.
    std::vector<double> answers;
    stats->MultiplierRequested().Ask([&](double r) { answers.push_back(r); return true; }, StatType::Speed);
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_NEAR(answers[0], 1.5, 1e-12);
    EXPECT_NEAR(answers[1], 2.4, 1e-12);
    EXPECT_EQ(answers[2], 1);
    EXPECT_NEAR(answers[3], 1.32, 1e-12);

    // Initializing again with the same stat manager keeps one provider each.
    Wire();
    EXPECT_EQ(stats->MultiplierRequested().Count(), 4u);

    auto* other = root->AddComponent<Quillfen::Managers::StatManager>();
    other->Initialize(config, wallet);
    // Each Initialize must both leave the old stat manager and join the new one. A source that
    // only joined would keep feeding the old manager, whose count would then stay above 0.
    rebirth->Initialize(config, wallet, other);
    skins->Initialize(config, wallet, other);
    fish->Initialize(config, wallet, other);
    pets->Initialize(config, wallet, other);
    EXPECT_EQ(stats->MultiplierRequested().Count(), 0u);
    EXPECT_EQ(other->MultiplierRequested().Count(), 4u);

    Engine::Object::DestroyImmediate(pets);
    EXPECT_EQ(other->MultiplierRequested().Count(), 3u);
    EXPECT_EQ(Quillfen::Managers::PetManager::Instance(), nullptr);
}

TEST_F(MultiplierChainTest, ASecondInstanceStandsAside) {
    auto* second = root->AddComponent<Quillfen::Managers::GunManager>();
    EXPECT_FALSE(second->enabled());
    EXPECT_EQ(Quillfen::Managers::GunManager::Instance(), guns);
}

}  // namespace
}  // namespace Model2Test
