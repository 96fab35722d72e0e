#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Core/Resources.h"
#include "engine/Math/Color32.h"
#include "engine/Render/Renderer.h"
#include "engine/UI/CanvasScaler.h"
#include "game/Art/ArtLibrary.h"
#include "game/Scenes/BattleShotsProperties.h"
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
    void SetUp() override {
        BattleViewFixture::SetUp();
        Art::ArtLibrary::Install({Engine::Resources::Root() / "Art", {}});
    }
    void TearDown() override {
        Engine::Renderer::Close();
        Art::ArtLibrary::Uninstall();
        BattleViewFixture::TearDown();
    }

    // The shot and impact properties of the battle prefab's view, applied through the view's
    // property table; every key the table knows must read cleanly.
    void ApplyPrefabShotProperties() {
        std::ifstream in(Engine::Resources::Root() / "Scenes" / "Prefabs" / "GamePlay.Battle.json");
        ASSERT_TRUE(in);
        const auto doc = Engine::SceneJson::parse(in);
        const Engine::SceneJson* component = nullptr;
        for (const auto& c : doc["objects"][0]["components"])
            if (c["type"] == "BattleVisualsController") component = &c;
        ASSERT_NE(component, nullptr);
        Engine::ReadContext ctx;
        ctx.loadSprite = [](const std::string& name) { return Art::ArtLibrary::FindSprite(name); };
        int applied = 0;
        for (const auto& property : Scenes::BattleShotsProperties()) {
            if (!component->contains(property.name)) continue;
            ASSERT_TRUE(property.set(*view, (*component)[property.name], ctx)) << property.name << ": " << ctx.error;
            ++applied;
        }
        EXPECT_TRUE(ctx.notes.empty()) << ctx.notes.front();
        EXPECT_GE(applied, 7);
        ASSERT_EQ(view->shots.projectileVisualConfigs.size(), 6u);
    }

    TreePtr Enemy(const char* sprite, Vector2 position, float size, int id) {
        auto* rect = NewRect(std::string("Enemy ") + std::to_string(id), view->treeContainer.get(), {size, size}, false);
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

    int Fire(const TreePtr& target, GunFiringType type) {
        int shooter = 0;
        return view->SpawnProjectileVisuals(target, 1, 1, 1, type, 0, 0, shooter);
    }
};

TEST_P(BattleShotsRenderTest, SixFiringTypesBeamsAndImpactsInFlight) {
    const Vector2 screen = GetParam();
    MakeView();
    ApplyPrefabShotProperties();
    auto* canvas = view->transform()->parent()->gameObject();
    auto* scaler = canvas->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    ASSERT_TRUE(Engine::Renderer::Open(Engine::RenderBackend::Offscreen, static_cast<int>(screen.x),
                                       static_cast<int>(screen.y)));
    Engine::Renderer::clearColor = {0.42f, 0.71f, 0.38f, 1};

    auto* hero = view->playerImage.get();
    hero->sprite = Art::ArtLibrary::FindSprite("Hero_Default_Idle_0");
    hero->preserveAspect = true;
    hero->rectTransform()->SetSizeDelta({260, 260});
    auto* gun = NewRect("Weapon Image", hero->transform(), {150, 75}, false);
    gun->SetAnchoredPosition({40, -30});
    auto* gunImage = gun->gameObject()->AddComponent<Engine::Image>();
    gunImage->sprite = Art::ArtLibrary::FindSprite("Gun_Default");
    gunImage->preserveAspect = true;

    const TreePtr enemies[] = {
        Enemy("Enemy_Meadow_T1", {-390, 120}, 150, 1),  Enemy("Enemy_Meadow_T2", {-180, 380}, 160, 2),
        Enemy("Enemy_Meadow_T3", {120, 560}, 170, 3),   Enemy("Enemy_Meadow_T1", {360, 330}, 150, 4),
        Enemy("Enemy_Meadow_T2", {400, -120}, 160, 5),  Enemy("Enemy_Meadow_Boss", {-40, 820}, 300, 6),
    };
    RunFrames(1);

    // Staggered so every shot is mid-flight in the frame drawn: the slow Single first.
    EXPECT_EQ(Fire(enemies[5], GunFiringType::Single), 1);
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
    ASSERT_EQ(view->projectileVisuals.size(), 8u);
    ASSERT_FALSE(view->shots.generatedHitImpactImages.empty());
    ASSERT_FALSE(view->shots.projectileTrailImages.empty());

    Engine::Renderer::RenderFrame();
    const auto pixelAt = [&](Engine::RectTransform* rect) {
        const Engine::Vector3 w = rect->TransformPoint({0, 0, 0});
        return Engine::Renderer::ReadScreenPixel(static_cast<int>(w.x), static_cast<int>(w.y))
            .value_or(Engine::Color32(0, 0, 0, 0));
    };
    // Every body centre is brighter than the grass under it (the art is pale and tinted).
    const Engine::Color32 grass(Engine::Renderer::clearColor);
    for (const auto& shot : view->projectileVisuals) {
        if (shot->IsBeam || !shot->Image->enabled()) continue;
        const Engine::Color32 c = pixelAt(shot->Rect.get());
        EXPECT_GT(c.r + c.g + c.b, grass.r + grass.g + grass.b + 90) << shot->Image->sprite->name;
    }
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
            later.replace_filename(path.stem().string() + "_t" + std::to_string(frame) + ".png");
            EXPECT_TRUE(Engine::Renderer::SaveScreenshot(later.string()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BattleShotsRenderTest, ::testing::Values(Vector2{1080, 1920}, Vector2{720, 1280}));

}  // namespace
}  // namespace Quillfen::UI::BattleViewTest
