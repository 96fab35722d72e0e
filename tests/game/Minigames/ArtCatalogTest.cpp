/*
 * Checks how the minigame art catalogs turn a stage number into an impact area or sprites,
 * including bad numbers, missing names and empty lists. Stage numbers start at 1 and wrap around
 * the entries. Sprites are found by name in the global resource registry, so the test that
 * registers some also clears them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Core/Resources.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture2D.h"
#include "game/Data/MineDefenceArtCatalog.h"

using Quillfen::Data::MineDefenceArtCatalog;
using Quillfen::Data::MineDefenceStageVisuals;
using Quillfen::Data::PlayMinigameEnvironmentCatalog;

namespace {

void ExpectRect(const Engine::Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-6f);
    EXPECT_NEAR(r.y, y, 1e-6f);
    EXPECT_NEAR(r.width, w, 1e-6f);
    EXPECT_NEAR(r.height, h, 1e-6f);
}

TEST(MinigameArtCatalog, ImpactAreaDefaultsAndClamps) {
    MineDefenceArtCatalog empty;
    for (int stage : {-1, 0, 1, 9}) ExpectRect(empty.GetStageImpactArea(stage), 0.35f, 0.39f, 0.3f, 0.26f);
    std::shared_ptr<Engine::Sprite> ship, env;
    EXPECT_FALSE(empty.TryGetStageVisuals(1, ship, env));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    MineDefenceArtCatalog c;
    // In the first entry the horizontal pair 0.0 and 0.5 leaves no room at the left edge, so the
    // width falls to the minimum of 0.02, while the vertical pair 0.5 and 0.5 spans 0.25 to 0.75.
    // The second has non-finite numbers and gets the whole default area, its finite vertical
    // values included.
    c.StageVisuals = {MineDefenceStageVisuals{"", "", {0.0f, 0.5f}, {0.5f, 0.5f}},
                      MineDefenceStageVisuals{"", "", {inf, 0.2f}, {nan, 0.1f}}};
    ExpectRect(c.GetStageImpactArea(1), 0.0f, 0.25f, 0.02f, 0.5f);
    ExpectRect(c.GetStageImpactArea(2), 0.35f, 0.39f, 0.3f, 0.26f);
    ExpectRect(c.GetStageImpactArea(3), 0.0f, 0.25f, 0.02f, 0.5f);  // stages cycle
    ExpectRect(c.GetStageImpactArea(0), 0.35f, 0.39f, 0.3f, 0.26f);
}

TEST(MinigameArtCatalog, SpritesResolveByNameAndCycle) {
    auto texture = std::make_shared<Engine::Texture2D>(4, 4);
    auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, 4, 4), Engine::Vector2(0.5f, 0.5f), 100);
    Engine::Resources::Register<Engine::Sprite>("Test/Ship", sprite);
    Engine::Resources::Register<Engine::Sprite>("Test/Space", sprite);
    MineDefenceArtCatalog c;
    c.StageVisuals = {MineDefenceStageVisuals{"Test/Ship", "Test/Space"}, MineDefenceStageVisuals{"Test/Ship", "Missing"}};
    std::shared_ptr<Engine::Sprite> ship, env;
    EXPECT_TRUE(c.TryGetStageVisuals(3, ship, env));
    EXPECT_EQ(ship, sprite);
    // The ship's name resolves but the environment's does not, so the stage is refused as a whole.
    // The ship left over from the call before must be cleared too.
    EXPECT_FALSE(c.TryGetStageVisuals(2, ship, env));
    EXPECT_FALSE(ship);

    PlayMinigameEnvironmentCatalog arena;
    EXPECT_EQ(arena.sprites.size(), 10u);
    arena.sprites[0] = "Test/Space";
    EXPECT_EQ(arena.GetSprite(0), sprite);
    // Stage 1 is the first slot, stage 11 wraps round to it past the ten entries, and 0 is treated
    // like 1.
    EXPECT_EQ(arena.GetSprite(1), sprite);
    EXPECT_EQ(arena.GetSprite(11), sprite);
    EXPECT_FALSE(arena.GetSprite(2));
    arena.sprites.clear();
    EXPECT_FALSE(arena.GetSprite(1));
    Engine::Resources::ClearRegistered();
}

}  // namespace
