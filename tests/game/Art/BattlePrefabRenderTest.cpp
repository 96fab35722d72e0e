// The battle prefab built by the scene loader under a 1080x1920 canvas and rendered offscreen at two
// phone sizes: the background layers fill the battle view and the hero stands on them. The frames go
// to the build folder (battle-prefab-WxH.png) to be looked at.
#include <gtest/gtest.h>

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Render/Renderer.h"
#include "engine/Scene/SceneDocuments.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/RectTransform.h"
#include "game/Art/ArtLibrary.h"
#include "support/WorldFixture.h"

#ifndef QUILLFEN_BUILD_DIR
#define QUILLFEN_BUILD_DIR "."
#endif

namespace {

using namespace Engine;

class BattlePrefabRenderTest : public TestSupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Renderer::Close();
        Quillfen::Art::ArtLibrary::Install({});
    }
    void TearDown() override {
        Renderer::Close();
        Quillfen::Art::ArtLibrary::Uninstall();
        WorldFixture::TearDown();
    }
};

TEST_F(BattlePrefabRenderTest, TheBackgroundFillsTheBattleViewAndTheHeroStandsOnIt) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{720, 1280}}) {
        ASSERT_TRUE(Renderer::Open(RenderBackend::Offscreen, w, h));
        auto* canvasObject = GameObject::CreateWith<RectTransform>("Gameplay Canvas");
        canvasObject->AddComponent<Canvas>();
        auto* scaler = canvasObject->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1080, 1920};
        scaler->matchWidthOrHeight = 0.5f;
        ASSERT_NE(Prefabs::Instantiate("GamePlay.Battle", canvasObject->transform()), nullptr);
        RunFrames(3);
        EXPECT_TRUE(Renderer::SaveScreenshot(std::string(QUILLFEN_BUILD_DIR) + "/battle-prefab-" + std::to_string(w) +
                                             "x" + std::to_string(h) + ".png"));

        // Screen pixels, y up. The battle view spans 21 % to 82 % of the height.
        auto at = [&, w = w, h = h](float fx, float fy) { return Renderer::ReadScreenPixel(int(fx * w), int(fy * h)).value(); };
        int lit = 0, samples = 0;
        for (float fy = 0.23f; fy < 0.81f; fy += 0.02f)
            for (float fx = 0.02f; fx < 1.f; fx += 0.04f, ++samples) {
                const auto c = at(fx, fy);
                lit += (c.r + c.g + c.b) > 60;
            }
        EXPECT_EQ(lit, samples) << w << "x" << h << ": the background leaves holes";
        EXPECT_LT(at(0.5f, 0.9f).r + at(0.5f, 0.9f).g + at(0.5f, 0.9f).b, 30) << "the battle view spills over the top bar";
        const auto sky = at(0.7f, 0.78f);
        EXPECT_GT(sky.b, sky.r) << "the meadow sky is blue";
        // The hero stands left of centre, a little above the view's middle: its face is skin-toned.
        int skin = 0;
        for (int y = int(0.47f * h); y < int(0.60f * h); ++y)
            for (int x = int(0.10f * w); x < int(0.32f * w); ++x) {
                const auto c = Renderer::ReadScreenPixel(x, y).value();
                skin += c.r > 230 && c.g > 180 && c.g < 235 && c.b > 140 && c.b < 210;
            }
        EXPECT_GT(skin, w / 12) << w << "x" << h << ": no hero face found";
        GameObject::DestroyImmediate(canvasObject);
        Renderer::Close();
    }
}

}  // namespace
