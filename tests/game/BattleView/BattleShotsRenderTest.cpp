/*
 * Fires volleys at hand-placed enemies from the prefab-built view and checks that they are really
 * drawn offscreen. Both tests take the same path: build the view, open the screen, let frames run,
 * read the muzzle position, place enemies around it, fire and render, with no battle running. One
 * checks the counts of shots, bursts and trail images and can save pictures; the other compares
 * pixels with the shots shown and hidden. The view must exist before the screen is opened, because
 * the canvas scaler goes on the view's parent.
 */
#include <set>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/Core/Resources.h"
#include "engine/Math/Color32.h"
#include "engine/Render/Renderer.h"
#include "engine/UI/CanvasScaler.h"
#include "game/Art/ArtLibrary.h"
#include "tests/game/BattleView/BattleViewFixture.h"

namespace Quillfen::UI::BattleViewTest {
namespace {

using Data::GunFiringType;
using Engine::Vector2;
using TreePtr = BattleVisualsController::TreePtr;

// Shots of all six firing types in flight, a beam and impact bursts, drawn offscreen with the
// battle prefab's own recipes and effect art. Set QUILLFEN_SHOTS_RENDER_DIR to a folder to keep
// the frames for a look.
class BattleShotsRenderTest : public BattleViewFixture, public ::testing::WithParamInterface<Vector2> {
protected:
    void TearDown() override {
        // Closed before the fixture tears the scene down. This also runs when an ASSERT has ended
        // the test early, so the next screen size starts with a closed renderer.
        Engine::Renderer::Close();
        BattleViewFixture::TearDown();
    }

    // The phone's screen, the canvas scaled to it as the gameplay scene's is.
    bool OpenScreen(Vector2 screen) {
        auto* scaler = view->transform()->parent()->gameObject()->AddComponent<Engine::CanvasScaler>();
        scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1080, 1920};
        // Both tested screens are 9:16 like the reference, so the width and height ratios agree
        // and the blend changes nothing: 1080x1920 gives a scale of 1, 720x1280 gives 720/1080 =
        // 1280/1920 = 2/3.
        scaler->matchWidthOrHeight = 0.5f;
        return Engine::Renderer::Open(Engine::RenderBackend::Offscreen, static_cast<int>(screen.x),
                                      static_cast<int>(screen.y));
    }

    TreePtr Enemy(const char* sprite, Vector2 position, float size, int id) {
        // A field that stays put while the world scrolls (no battle runs here), above the world.
        if (!field) {
            field = NewRect("Test Enemy Field", view->transform(), {}, true);
            field->SetSiblingIndex(1);
        }
        auto* rect = NewRect(std::string("Enemy ") + std::to_string(id), field, {size, size}, false);
        rect->SetAnchoredPosition(position);
        auto entry = std::make_shared<TreeVisualEntry>();
        entry->TargetId = id;
        auto* image = rect->gameObject()->AddComponent<Engine::Image>();
        image->sprite = Art::ArtLibrary::FindSprite(sprite);
        image->preserveAspect = true;
        entry->Image = image;
        entry->Rect = rect;
        entry->IsAlive = true;
        return entry;
    }

    // Equips slot 0 with a tier XXX gun of the type, so the recipe lookup runs for that tier, and
    // returns the number of shots made. The 0 just before shooter is the count override; it leaves
    // the recipe's own count, 3 for the shotgun and 1 for the others fired here.
    int Fire(const TreePtr& target, GunFiringType type) {
        root->GunManager()->EquipGun(0, Data::GunTier::XXX, type);
        int shooter = 0;
        return view->SpawnProjectileVisuals(target, 1, 1, 1, type, 0, 0, shooter);
    }

    Engine::RectTransform* field = nullptr;
};

TEST_P(BattleShotsRenderTest, SixFiringTypesBeamsAndImpactsInFlight) {
    const Vector2 screen = GetParam();
    TestSupport::LogCapture log;
    // Capture starts before the view is built, so that warnings raised during the build are among
    // the lines checked below.
    ASSERT_NE(MakePrefabView(), nullptr);
    // The prefab's recipes and effect art reach the view through its property table.
    for (const auto& line : log.Warnings())
        EXPECT_EQ(line.find("projectile"), std::string::npos) << line;
    // Every firing type has its recipes (Single one per tier, the beam its tier D base).
    std::set<GunFiringType> types;
    for (const auto& recipe : view->shots.projectileVisualConfigs) types.insert(recipe.FiringType);
    ASSERT_EQ(types.size(), 6u);
    ASSERT_TRUE(view->shots.projectileVisualConfigs[0].HasProjectileSprite());
    ASSERT_TRUE(view->shots.generatedHitImpactFlashSprite);
    ASSERT_TRUE(OpenScreen(screen));
    RunFrames(2);
    // The enemies stand around the hero in the shot layer's coordinates.
    const Vector2 hero = view->GetProjectileStartPosition(0);

    const auto at = [&](float dx, float dy) { return Vector2{hero.x + dx, hero.y + dy}; };
    const TreePtr enemies[] = {
        Enemy("Enemy_Meadow_T1", at(180, 380), 150, 1),  Enemy("Enemy_Meadow_T2", at(420, 300), 160, 2),
        Enemy("Enemy_Meadow_T3", at(560, 80), 170, 3),   Enemy("Enemy_Meadow_T1", at(480, -180), 150, 4),
        Enemy("Enemy_Meadow_T2", at(260, -330), 160, 5), Enemy("Enemy_Meadow_Boss", at(760, 120), 300, 6),
    };
    RunFrames(1);

    // Staggered so every shot is mid-flight in the frame drawn: the slow Single first.
    EXPECT_EQ(Fire(enemies[5], GunFiringType::Single), 1);
    // At the first render the Single has flown 3 x 0.03 + 2 x 0.02 + 0.025 = 0.155 s, the shotgun,
    // pierce and blast shots 0.065 s, and the missile and beam 0.025 s.
    RunFrames(3, 0.03);
    EXPECT_EQ(Fire(enemies[1], GunFiringType::Shotgun), 3);
    EXPECT_EQ(Fire(enemies[2], GunFiringType::Pierce), 1);
    EXPECT_EQ(Fire(enemies[3], GunFiringType::Blast), 1);
    view->SpawnHitImpactParticles(enemies[0], {1, 0.92f, 0.45f, 1});
    RunFrames(2, 0.02);
    EXPECT_EQ(Fire(enemies[4], GunFiringType::Missile), 1);
    EXPECT_EQ(Fire(enemies[0], GunFiringType::BlastPierce), 1);
    view->SpawnHitImpactParticles(enemies[4], {1, 0.55f, 1, 1});
    RunFrames(1, 0.025);
    // 1 Single + 3 shotgun pellets + 1 each of Pierce, Blast, Missile and BlastPierce = 8, so none
    // has retired yet.
    ASSERT_EQ(view->projectileVisuals.size(), 8u);
    ASSERT_FALSE(view->shots.generatedHitImpactImages.empty());
    ASSERT_FALSE(view->shots.projectileTrailImages.empty());

    Engine::Renderer::RenderFrame();
    if (const char* dir = std::getenv("QUILLFEN_SHOTS_RENDER_DIR")) {
        const auto path = std::filesystem::path(dir) /
                          ("shots_" + std::to_string(static_cast<int>(screen.x)) + "x" +
                           std::to_string(static_cast<int>(screen.y)) + ".png");
        EXPECT_TRUE(Engine::Renderer::SaveScreenshot(path.string()));
        // Two later moments of the same volley.
        for (int frame = 1; frame <= 2; ++frame) {
            RunFrames(1, 0.02);
            Engine::Renderer::RenderFrame();
            auto later = path;
            // stem() drops the extension, so the 1080x1920 run writes shots_1080x1920_t1.png and
            // _t2.png, 0.02 s and 0.04 s after the first picture.
            later.replace_filename(path.stem().string() + "_t" + std::to_string(frame) + ".png");
            EXPECT_TRUE(Engine::Renderer::SaveScreenshot(later.string()));
        }
    }
}

TEST_P(BattleShotsRenderTest, EveryShotBodyIsDrawnWhereItFlies) {
    const Vector2 screen = GetParam();
    ASSERT_NE(MakePrefabView(), nullptr);
    ASSERT_TRUE(OpenScreen(screen));
    RunFrames(2);
    const Vector2 hero = view->GetProjectileStartPosition(0);
    int id = 0;
    for (GunFiringType type : {GunFiringType::Single, GunFiringType::Pierce, GunFiringType::Shotgun,
                               GunFiringType::Missile, GunFiringType::Blast}) {
        // Angles of 0, 0.5, 1, 1.5 and 2 radians on a circle of 600 send the five types in
        // different directions, which keeps their bodies apart.
        const float a = 0.5f * static_cast<float>(id);
        EXPECT_GE(Fire(Enemy("Enemy_Meadow_T1", {hero.x + 600 * std::cos(a), hero.y + 600 * std::sin(a) - 300}, 120,
                             ++id),
                       type),
                  1);
    }
    RunFrames(1, 0.03);
    Engine::Renderer::RenderFrame();
    const auto pixelAt = [](Engine::RectTransform* rect) {
        const Engine::Vector3 w = rect->TransformPoint({0, 0, 0});
        // A position with no pixel reads as 0,0,0,0 in both passes, so its difference is 0 and the
        // check at the end fails.
        return Engine::Renderer::ReadScreenPixel(static_cast<int>(w.x), static_cast<int>(w.y))
            .value_or(Engine::Color32(0, 0, 0, 0));
    };
    std::vector<std::pair<Engine::RectTransform*, Engine::Color32>> shown;
    for (const auto& shot : view->projectileVisuals) shown.emplace_back(shot->Rect.get(), pixelAt(shot->Rect.get()));
    ASSERT_EQ(shown.size(), 7u);
    for (auto& [rect, colour] : shown) rect->gameObject()->SetActive(false);
    // No frame is run between the two renders, so the shots keep their places and the same pixels
    // are read with the bodies hidden.
    view->shots.showProjectileVisuals = false;
    Engine::Renderer::RenderFrame();
    for (auto& [rect, colour] : shown) {
        const Engine::Color32 bare = pixelAt(rect);
        EXPECT_GT(std::abs(colour.r - bare.r) + std::abs(colour.g - bare.g) + std::abs(colour.b - bare.b), 40)
            << rect->gameObject()->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BattleShotsRenderTest, ::testing::Values(Vector2{1080, 1920}, Vector2{720, 1280}));

}  // namespace
}  // namespace Quillfen::UI::BattleViewTest
