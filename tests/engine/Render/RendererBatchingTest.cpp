/*
 * Draws UI sprites through an offscreen 200x200 renderer and checks both the pixels that come out
 * and how many draw calls or frames that took. The fixture opens the renderer and builds a canvas
 * and three solid textures; each test then places images with Sprite, calls Frame, and only after
 * that reads the counters and pixels. Every test runs with accelerated rendering allowed and again
 * with it off, against the same expectations. Renderer settings outlive a test, so whatever
 * changes the clear colour or allowAccelerated puts it back.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Render/Material.h"
#include "engine/UI/RectMask2D.h"
#include "tests/engine/UI/UITestSupport.h"

namespace Engine::Testing {
namespace {

// A 200x200 screen with a canvas at one unit per pixel, centred.
class RendererBatchingTest : public UITest, public ::testing::WithParamInterface<bool> {
public:
    void SetUp() override {
        UITest::SetUp();
        Renderer::allowAccelerated = GetParam();
        ASSERT_TRUE(Renderer::Open(RenderBackend::Offscreen, 200, 200));
        // Skipping here ends SetUp before the canvas exists; the test body does not run, but
        // TearDown still does and restores allowAccelerated.
        if (GetParam() && !Renderer::isAccelerated()) GTEST_SKIP() << "no accelerated renderer here";
        canvas = MakeCanvas();
        // At one unit per pixel the canvas origin is pixel (100, 100): a sprite at x -20, 60 wide,
        // covers pixels 50 to 110.
        auto* scaler = canvas->GetComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
        scaler->Apply();
        for (int i = 0; i < 3; ++i) {
            textures[i] = std::make_shared<Texture2D>(2, 2);
            textures[i]->Fill({uint8_t(i == 0 ? 255 : 0), uint8_t(i == 1 ? 255 : 0), uint8_t(i == 2 ? 255 : 0), 255});
            textures[i]->filterMode = FilterMode::Point;
            textures[i]->Apply();
        }
    }
    void TearDown() override {
        UITest::TearDown();
        Renderer::allowAccelerated = true;
    }

    // Texture 0-2 (red, green, blue), or -1 for untextured white; '+' for additive.
    Image* Sprite(Transform* parent, int texture, bool additive, Vector2 pos, Vector2 size = {20.f, 20.f}) {
        Image* img = MakeImage("Sprite", parent, pos, size);
        if (texture >= 0) img->sprite = Engine::Sprite::Create(textures[texture], {0.f, 0.f, 2.f, 2.f});
        // Each additive image gets a material of its own, yet neighbours are still expected to
        // share a draw call, so runs depend on texture and blend mode, not on the material object.
        if (additive) img->SetMaterial(std::make_shared<Material>(Shader::Find("Quillfen/UI/Additive")));
        return img;
    }
    // A failed read gives {1, 2, 3, 4}, a colour no test here expects, so it fails the comparison
    // instead of passing as black.
    static Color32 At(int x, int y) { return Renderer::ReadScreenPixel(x, y).value_or(Color32{1, 2, 3, 4}); }

    Canvas* canvas = nullptr;
    std::shared_ptr<Texture2D> textures[3];
};

TEST_P(RendererBatchingTest, OneCallPerRunOfTextureAndBlendMode) {
    struct Case {
        std::string name;
        std::vector<std::pair<int, bool>> sprites;  // texture, additive
        int calls;
    };
    const std::vector<Case> cases = {
        {"one texture", {{0, false}, {0, false}, {0, false}, {0, false}, {0, false}}, 1},
        {"untextured", {{-1, false}, {-1, false}, {-1, false}}, 1},
        {"texture changes", {{0, false}, {0, false}, {1, false}, {1, false}, {0, false}}, 3},
        {"blend changes", {{0, false}, {0, true}, {0, true}, {0, false}}, 3},
        {"untextured between", {{2, false}, {-1, false}, {2, false}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = Rect("Root", canvas->transform(), {200.f, 200.f})->gameObject();
        float x = -80.f;
        // Steps of 25 leave 5 pixels between 20-wide sprites. Nothing overlaps, yet red, red,
        // green, green, red still counts 3 calls: a later sprite doesn't join an earlier run.
        for (auto [texture, additive] : c.sprites) Sprite(root->transform(), texture, additive, {x += 25.f, 0.f});
        Frame();
        EXPECT_EQ(Renderer::lastDrawCalls(), c.calls);
        // Removed at once, or this case's sprites would add to the next case's call count.
        GameObject::DestroyImmediate(root);
    }
}

TEST_P(RendererBatchingTest, DrawOrderKeptAcrossRuns) {
    // Red, then green over it, then red again over both: each overlap shows the later one.
    Sprite(canvas->transform(), 0, false, {-20.f, 0.f}, {60.f, 60.f});
    Sprite(canvas->transform(), 1, false, {0.f, 0.f}, {60.f, 60.f});
    Sprite(canvas->transform(), 0, false, {20.f, 0.f}, {20.f, 20.f});
    Frame();
    EXPECT_EQ(Renderer::lastDrawCalls(), 3);
    EXPECT_EQ(At(65, 100), (Color32{255, 0, 0, 255}));   // red alone
    EXPECT_EQ(At(100, 100), (Color32{0, 255, 0, 255}));  // green over red
    EXPECT_EQ(At(120, 100), (Color32{255, 0, 0, 255}));  // the last red over green
}

TEST_P(RendererBatchingTest, AdditiveAddsOverWhatIsBelow) {
    Renderer::clearColor = Color{0.f, 0.f, 0.4f, 1.f};
    Sprite(canvas->transform(), 0, true, {0.f, 0.f}, {40.f, 40.f});
    Image* half = Sprite(canvas->transform(), 1, true, {10.f, 0.f}, {20.f, 20.f});
    // Red covers x 80 to 120 and this green 100 to 120. At x 110 the sum is red 255, half of
    // green's 255, about 128, and the background's blue, 0.4 * 255 = 102.
    half->SetColor({1.f, 1.f, 1.f, 0.5f});
    Frame();
    Renderer::clearColor = Color{0.f, 0.f, 0.f, 1.f};
    // Both sprites are additive, but their textures differ, so they can't share a call.
    EXPECT_EQ(Renderer::lastDrawCalls(), 2);
    Color32 red = At(90, 100), both = At(110, 100);
    EXPECT_NEAR(red.r, 255, 2);
    EXPECT_NEAR(red.b, 102, 2);
    EXPECT_NEAR(both.r, 255, 2);
    EXPECT_NEAR(both.g, 128, 3);
    EXPECT_NEAR(both.b, 102, 2);
}

TEST_P(RendererBatchingTest, ClipRectanglesBoundTheirRunOnly) {
    // A 40x40 mask at the centre holding an 80x80 red sprite, then an unmasked red sprite at the
    // top-right: same texture, but the clip splits the run and must not reach the second one.
    Image* view = Sprite(canvas->transform(), 1, false, {0.f, 0.f}, {40.f, 40.f});
    view->gameObject()->AddComponent<RectMask2D>();
    // Unclipped, this sprite would span x 60 to 140; the mask cuts it to 80 to 120, so the pixel
    // at 125 tells the two apart.
    Sprite(view->transform(), 0, false, {0.f, 0.f}, {80.f, 80.f});
    Sprite(canvas->transform(), 0, false, {70.f, 70.f}, {20.f, 20.f});
    Frame();
    EXPECT_EQ(Renderer::lastDrawCalls(), 3);
    EXPECT_EQ(At(100, 100), (Color32{255, 0, 0, 255}));  // inside the mask
    EXPECT_EQ(At(125, 100), (Color32{0, 0, 0, 255}));    // the masked sprite stops at the mask
    EXPECT_EQ(At(170, 170), (Color32{255, 0, 0, 255}));  // the later sprite is not clipped
}

// A frame that would repeat the picture on the target is not drawn; any change that shows is.
TEST_P(RendererBatchingTest, AnUnchangedPictureIsDrawnOnceAndEveryChangeAgain) {
    Image* img = Sprite(canvas->transform(), 0, false, {0.f, 0.f}, {60.f, 60.f});
    Image* other = Sprite(canvas->transform(), -1, false, {60.f, 60.f});
    Frame();
    ASSERT_EQ(At(100, 100), (Color32{255, 0, 0, 255}));
    int64_t drawn = Renderer::framesDrawn();
    Frame();
    Frame();
    EXPECT_EQ(Renderer::framesDrawn(), drawn);
    EXPECT_EQ(Renderer::framesSkipped(), 2);
    EXPECT_EQ(At(100, 100), (Color32{255, 0, 0, 255}));

    struct Change {
        std::string name;
        std::function<void()> apply;
        int x, y;
        Color32 expected;
    };
    // The changes build on each other, so their order matters. Moving left by 40 puts the sprite
    // over x 30 to 90, bringing pixel 65 inside it; the blue tint then multiplies pure red to
    // black; hiding it later uncovers the clear colour.
    const std::vector<Change> changes = {
        {"moved", [&] { img->rectTransform()->SetAnchoredPosition({-40.f, 0.f}); }, 65, 100, {255, 0, 0, 255}},
        {"recoloured", [&] { img->SetColor({0.f, 0.f, 1.f, 1.f}); }, 65, 100, {0, 0, 0, 255}},
        {"pixels changed in place", [&] { textures[0]->Fill({255, 255, 255, 255}), textures[0]->Apply(); img->SetColor(Color::white); }, 65, 100, {255, 255, 255, 255}},
        {"texture swapped", [&] { img->sprite = Engine::Sprite::Create(textures[1], {0.f, 0.f, 2.f, 2.f}); img->SetAllDirty(); }, 65, 100, {0, 255, 0, 255}},
        {"hidden", [&] { img->gameObject()->SetActive(false); }, 65, 100, {0, 0, 0, 255}},
        {"clear colour", [&] { Renderer::clearColor = {0.f, 0.f, 1.f, 1.f}; }, 65, 100, {0, 0, 255, 255}},
        {"other object faded", [&] { other->SetColor({1.f, 1.f, 1.f, 0.f}); }, 160, 160, {0, 0, 255, 255}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply();
        Frame();
        // Raising the baseline here demands exactly one new drawn frame per change, and the second
        // Frame below must then add none.
        EXPECT_EQ(Renderer::framesDrawn(), ++drawn);
        EXPECT_EQ(At(c.x, c.y), c.expected);
        Frame();
        EXPECT_EQ(Renderer::framesDrawn(), drawn);
    }
    // A window whose contents were lost asks for the picture again.
    Renderer::RedrawNextFrame();
    Frame();
    EXPECT_EQ(Renderer::framesDrawn(), ++drawn);
    // The "clear colour" change left this blue, and later tests expect a black background.
    Renderer::clearColor = {0.f, 0.f, 0.f, 1.f};
}

INSTANTIATE_TEST_SUITE_P(Backends, RendererBatchingTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Accelerated" : "Software"; });

}  // namespace
}  // namespace Engine::Testing
