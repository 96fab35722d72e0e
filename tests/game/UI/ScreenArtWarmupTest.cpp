#include <SDL.h>

#include <atomic>
#include <memory>

#include "engine/Render/Sprite.h"
#include "engine/UI/Text.h"
#include "game/UI/ScreenArtWarmup.h"
#include "tests/engine/UI/UITestSupport.h"

namespace Engine::Testing {
namespace {

using Quillfen::UI::ScreenArtWarmup;

// A closed screen (an image of art a worker is still drawing, and a text) over a red backdrop, on
// the offscreen renderer, with the warm-up watching it from the first frame.
class ScreenArtWarmupTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        ScreenArtWarmup::startDelaySeconds = 0;
        if (!Renderer::Open(RenderBackend::Offscreen, 200, 200)) GTEST_SKIP() << "no offscreen renderer";
        Canvas* canvas = MakeCanvas();
        canvas->GetComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
        canvas->GetComponent<CanvasScaler>()->Apply();
        MakeImage("Backdrop", canvas->transform(), {0.f, 0.f}, {200.f, 200.f}, Color::red);
        screen = Rect("Screen", canvas->transform(), {200.f, 200.f})->gameObject();
        art = Texture2D::CreateWithPixelSource(16, 16, [](Texture2D& t) { t.Fill(Color32{0, 255, 0, 255}); });
        art->SetPixelSource([](Texture2D& t) { t.Fill(Color32{0, 255, 0, 255}); }, [this] { return artReady.load(); });
        image = MakeImage("Art", screen->transform(), {0.f, 0.f}, {50.f, 50.f});
        image->sprite = Sprite::Create(art, {0.f, 0.f, 16.f, 16.f}, {0.5f, 0.5f}, 100.f);
        image->SetVerticesDirty();
        label = GameObject::CreateWith<RectTransform>("Label", screen->transform())->AddComponent<Text>();
        static_cast<RectTransform*>(label->transform())->SetSizeDelta({180.f, 60.f});
        label->SetText("SPACE RANGER");
        screen->SetActive(false);
        warmup = GameObject::CreateWith<RectTransform>("Shell")->AddComponent<ScreenArtWarmup>();
        warmup->Watch(screen);
        warmup->Watch(screen);
    }
    void TearDown() override {
        ScreenArtWarmup::startDelaySeconds = 1.0;
        ScreenArtWarmup::frameBudgetSeconds = 0.002;
        UITest::TearDown();
    }
    // What the target holds now, read from the driver (not the renderer's copy of the last frame).
    Color32 TargetPixel(int x, int y) {
        uint8_t p[4] = {};
        SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(Renderer::sdlRenderer(), &r, SDL_PIXELFORMAT_RGBA32, p, 4);
        return Color32{p[0], p[1], p[2], p[3]};
    }

    GameObject* screen = nullptr;
    std::shared_ptr<Texture2D> art;
    std::atomic<bool> artReady{false};
    Image* image = nullptr;
    Text* label = nullptr;
    ScreenArtWarmup* warmup = nullptr;
};

TEST_F(ScreenArtWarmupTest, ClosedScreensArtIsMadeAndDrawnUnseenBeforeItOpens) {
    RunFrames(30);
    // The text's glyphs are made and drawn once; the art still being drawn waits for its worker.
    EXPECT_FALSE(warmup->done());
    EXPECT_EQ(label->meshBuilds(), 1u);
    const size_t glyphTextures = warmup->texturesWarmed();
    EXPECT_GE(glyphTextures, 1u);
    const Color32 before = TargetPixel(0, 0);
    EXPECT_EQ(before.r, 255);
    const int64_t drawn = Renderer::framesDrawn();
    artReady = true;
    RunFrames(3);
    EXPECT_TRUE(warmup->done());
    EXPECT_EQ(warmup->texturesWarmed(), glyphTextures + 1);
    // Nothing of it shows: the frames were not drawn again and the target is as it was.
    EXPECT_EQ(Renderer::framesDrawn(), drawn);
    const Color32 after = TargetPixel(0, 0);
    EXPECT_EQ(after.r, before.r);
    EXPECT_EQ(after.g, before.g);
    EXPECT_EQ(after.b, before.b);

    // Opening the screen draws what was made, without making it again.
    screen->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(label->meshBuilds(), 1u);
    auto centre = Renderer::ReadScreenPixel(100, 100);
    ASSERT_TRUE(centre.has_value());
    EXPECT_EQ(centre->g, 255);
}

// A whole sheet on an open screen is left out until it reaches the driver, one a frame; small art
// is drawn at once.
TEST_F(ScreenArtWarmupTest, AnOpenScreensLargeArtShowsOnceItsTextureIsHandedOver) {
    auto sheetTexture = [] {
        auto t = std::make_shared<Texture2D>(600, 600);
        t->Fill(Color32{0, 0, 255, 255});
        return t;
    };
    Image* first = MakeImage("Sheet 1", screen->transform(), {-50.f, 0.f}, {40.f, 40.f});
    Image* second = MakeImage("Sheet 2", screen->transform(), {50.f, 0.f}, {40.f, 40.f});
    first->sprite = Sprite::Create(sheetTexture(), {0.f, 0.f, 600.f, 600.f});
    second->sprite = Sprite::Create(sheetTexture(), {0.f, 0.f, 600.f, 600.f});
    image->sprite = Sprite::Create(std::make_shared<Texture2D>(16, 16), {0.f, 0.f, 16.f, 16.f});
    ScreenArtWarmup::frameBudgetSeconds = 0;  // one a frame
    screen->SetActive(true);
    for (Image* i : {first, second, image}) warmup->HoldUntilWarm(i);
    EXPECT_FALSE(first->enabled());
    EXPECT_FALSE(second->enabled());
    EXPECT_TRUE(image->enabled());
    RunFrames(1);
    EXPECT_TRUE(first->enabled());
    EXPECT_FALSE(second->enabled());
    RunFrames(1);
    EXPECT_TRUE(second->enabled());
    warmup->HoldUntilWarm(first);  // already handed over
    EXPECT_TRUE(first->enabled());
}

TEST_F(ScreenArtWarmupTest, ARunThatShowsNothingWarmsNothing) {
    Application::drawsNothing = true;
    artReady = true;
    auto sheet = std::make_shared<Texture2D>(600, 600);
    image->sprite = Sprite::Create(sheet, {0.f, 0.f, 600.f, 600.f});
    warmup->HoldUntilWarm(image);
    EXPECT_TRUE(image->enabled());
    RunFrames(10);
    Application::drawsNothing = false;
    EXPECT_EQ(warmup->texturesWarmed(), 0u);
    EXPECT_EQ(label->meshBuilds(), 0u);
}

}  // namespace
}  // namespace Engine::Testing
