#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/Core/Resources.h"
#include "engine/Math/Color32.h"
#include "engine/Render/Renderer.h"
#include "game/Art/ArtLibrary.h"
#include "tests/game/BattleView/BattleViewFixture.h"

namespace Quillfen::UI::BattleViewTest {
namespace {

// A running boss battle drawn offscreen: enemies with their shadows and health bars. Set
// QUILLFEN_BATTLE_VIEW_SHOT to a PNG path to keep the frame for a look.
class BattleViewRenderTest : public BattleViewFixture {
protected:
    void SetUp() override {
        BattleViewFixture::SetUp();
        Art::ArtLibrary::Install({Engine::Resources::Root() / "Art", {}});
        // Half the phone's size, the canvas scaled to it, as the prefab's own render test draws.
        ASSERT_TRUE(Engine::Renderer::Open(Engine::RenderBackend::Offscreen, 540, 960));
    }
    void TearDown() override {
        Engine::Renderer::Close();
        Art::ArtLibrary::Uninstall();
        BattleViewFixture::TearDown();
    }
};

TEST_F(BattleViewRenderTest, RunningBattleShowsEnemiesWithShadowsAndHealthBars) {
    // The biome's enemy art where the art folder has it; the types' own tints otherwise.
    MakeView([](BattleVisualsController& v) {
        v.treeT1Sprite = Art::ArtLibrary::FindSprite("Enemy_Meadow_T1");
        v.treeT2Sprite = Art::ArtLibrary::FindSprite("Enemy_Meadow_T2");
        v.treeT3Sprite = Art::ArtLibrary::FindSprite("Enemy_Meadow_T3");
        v.activeBossSprite = Art::ArtLibrary::FindSprite("Enemy_Meadow_Boss");
        v.treeT1Scale = 0.5f;
        v.treeT2Scale = 0.56f;
        v.treeT3Scale = 0.62f;
    });
    auto* scaler = view->GetComponentInParent<Engine::Canvas>()->gameObject()->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    view->playerImage->SetColor({0.25f, 0.45f, 0.95f, 1});
    Engine::Renderer::clearColor = {0.42f, 0.71f, 0.38f, 1};
    root->StageManager()->SetProgress(1, 5);
    RunFrames(1);
    ASSERT_TRUE(battle->StartBattle());
    RunSeconds(1);
    // Jump the world to the first target's framing instead of watching the long scroll.
    view->SetWorldScrollOffset(view->WorldTargetOffset().x, view->WorldTargetOffset().y);
    RunSeconds(2);
    ASSERT_TRUE(view->playbackActive);
    ASSERT_GT(view->ActiveTreeVisualCount(), 0);

    // Probe the enemy in front of the hero: its bar's fill is the bar red, its shadow darker than
    // the ground.
    const BattleVisualsController::TreePtr probe = view->currentTarget;
    ASSERT_TRUE(probe);
    ASSERT_TRUE(probe->HealthBarBackgroundImage->gameObject()->activeInHierarchy());
    Engine::Renderer::RenderFrame();
    // An overlay canvas's world space is the screen's pixels.
    const auto pixelAt = [](Engine::RectTransform* rect, Engine::Vector2 local) {
        const Engine::Vector3 w = rect->TransformPoint({local.x, local.y, 0});
        return Engine::Renderer::ReadScreenPixel(static_cast<int>(w.x), static_cast<int>(w.y))
            .value_or(Engine::Color32(0, 0, 0, 0));
    };
    auto* fill = probe->HealthBarFillRect.get();
    const Engine::Rect fr = fill->rect();
    const Engine::Color32 bar = pixelAt(fill, {fr.x + fr.width * 0.5f, fr.y + fr.height * 0.25f});
    EXPECT_GT(bar.r, 200);
    EXPECT_LT(bar.g, 120);
    const Engine::Color32 ground = Engine::Color32(Engine::Renderer::clearColor);
    const Engine::Color32 shadow = pixelAt(probe->ShadowRect.get(), {0, 0});
    EXPECT_LT(shadow.g, ground.g - 30);  // darker than the ground around it
    if (const char* path = std::getenv("QUILLFEN_BATTLE_VIEW_SHOT")) {
        EXPECT_TRUE(Engine::Renderer::SaveScreenshot(path));
    }
}

}  // namespace
}  // namespace Quillfen::UI::BattleViewTest
