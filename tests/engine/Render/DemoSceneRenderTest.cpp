/*
 * Draws one demo scene offscreen with both renderers and checks it by reading single pixels back.
 * SetUp picks the renderer through allowAccelerated, opens a 540x960 screen and calls Build; a
 * test then calls Frame, which draws, and probes points given in canvas units. The screenshot,
 * drag and comparison tests reuse the same scene, so moving an object in Build means working out
 * their probes again. Two plain tests at the end check textures, sprites and materials without
 * opening a renderer.
 */
#include <SDL_image.h>

#include <cstdlib>

#include "engine/Render/Material.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Text.h"
#include "tests/engine/UI/UITestSupport.h"

namespace Engine::Testing {
namespace {

// A 540x960 screen, so the 1080x1920 reference canvas is drawn at half size:
// canvas point (x, y) from the centre lands on screen pixel (270 + x/2, 480 + y/2).
// Every case runs on the accelerated renderer and on the software one, with the same probes.
class DemoSceneRenderTest : public UITest, public ::testing::WithParamInterface<bool> {
public:
    void SetUp() override {
        UITest::SetUp();
        // The flag must be set before Open, which chooses the renderer. A machine without an
        // accelerated one skips that half instead of failing, and the skip comes before the scene
        // is built.
        Renderer::allowAccelerated = GetParam();
        ASSERT_TRUE(Renderer::Open(RenderBackend::Offscreen, 540, 960));
        if (GetParam() && !Renderer::isAccelerated()) GTEST_SKIP() << "no accelerated renderer here";
        EXPECT_EQ(Renderer::isAccelerated(), GetParam());
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        Build();
    }
    void TearDown() override {
        UITest::TearDown();
        // The flag is static and outlives the fixture, so it goes back to true for later tests.
        Renderer::allowAccelerated = true;
    }

    static Vector2 ScreenOf(Vector2 canvasPoint) { return {270.f + canvasPoint.x / 2.f, 480.f + canvasPoint.y / 2.f}; }
    static Color32 At(Vector2 canvasPoint) {
        Vector2 s = ScreenOf(canvasPoint);
        // If the pixel cannot be read, {1, 2, 3, 4} comes back, a colour that no probe expects, so
        // the check fails.
        return Renderer::ReadScreenPixel(int(s.x), int(s.y)).value_or(Color32{1, 2, 3, 4});
    }
    // Compares red, green and blue only; alpha is ignored. The tolerance takes up rounding in
    // blending, such as 0.5 * 255 = 127.5.
    static bool Near(Color32 a, Color32 b, int tol = 6) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
    }

    // Later siblings are drawn over earlier ones, so the order of creation matters: the additive
    // quad must follow the red one to add to it.
    void Build() {
        Canvas* canvas = MakeCanvas();
        Transform* root = canvas->transform();
        Image* bg = MakeImage("Background", root, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f, 0.5f, 1.f});
        bg->rectTransform()->SetAnchors({0.f, 0.f}, {1.f, 1.f});

        MakeImage("Red", root, {-300.f, 600.f}, {200.f, 200.f}, Color::red);
        // Half the width of the red square, it leaves a border from x -400 to -350 where the probe
        // at -380 sees plain red.
        Image* add = MakeImage("Additive", root, {-300.f, 600.f}, {100.f, 100.f}, {0.f, 0.5f, 0.f, 1.f});
        add->SetMaterial(std::make_shared<Material>(Shader::Find("Quillfen/UI/Additive")));

        auto tex = std::make_shared<Texture2D>(2, 2);
        tex->Fill({0, 255, 0, 255});
        tex->filterMode = FilterMode::Point;
        tex->Apply();
        // 300 by 40 around (300, 600). Turned by 90 degrees it covers x 280 to 320 and y 450 to
        // 750, so (300, 700) is green and (400, 600), green if unturned, shows the background.
        Image* bar = MakeImage("Rotated", root, {300.f, 600.f}, {300.f, 40.f});
        bar->sprite = Sprite::Create(tex, {0.f, 0.f, 2.f, 2.f});
        bar->transform()->SetLocalEulerAngles({0.f, 0.f, 90.f});

        // A masked scroll view over a tall white content.
        Image* view = MakeImage("Scroll View", root, {0.f, 0.f}, {400.f, 400.f}, {0.2f, 0.2f, 0.2f, 1.f});
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        // Clamped and without inertia, the content stops where the finger stops, which lets the
        // drag test expect exact positions.
        scroll->movementType = ScrollRect::MovementType::Clamped;
        scroll->inertia = false;
        content = Rect("Content", view->transform(), {0.f, 1200.f});
        content->SetAnchors({0.f, 1.f}, {1.f, 1.f});
        // With the pivot on the top edge, anchoredPosition.y is the distance scrolled, 0 at the
        // start.
        content->SetPivot({0.5f, 1.f});
        scroll->content = content;
        Image* top = MakeImage("Top Row", content, {0.f, -100.f}, {400.f, 200.f}, Color::white);
        top->rectTransform()->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
        // The content's top lies at y 200, so this row covers -400 to -200, just below the view,
        // and stays hidden until the content is dragged.
        Image* lower = MakeImage("Lower Row", content, {0.f, -500.f}, {400.f, 200.f}, Color::yellow);
        lower->rectTransform()->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});

        // A grid of buttons.
        RectTransform* grid = Rect("Grid", root, {310.f, 310.f});
        grid->SetAnchoredPosition({0.f, -600.f});
        auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
        layout->cellSize = {150.f, 150.f};
        layout->spacing = {10.f, 10.f};
        layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        for (int i = 0; i < 4; ++i) {
            Image* cell = MakeImage("Button " + std::to_string(i), grid, {0.f, 0.f}, {10.f, 10.f},
                                    i % 2 ? Color::green : Color::white);
            auto* b = cell->gameObject()->AddComponent<Button>();
            b->onClick.AddListener([this, i] { clicked.push_back(i); });
        }

        // A popup on a lifted nested canvas beats a later sibling of its parent canvas.
        RectTransform* popup = Rect("Popup Canvas", root, {200.f, 200.f});
        popup->SetAnchoredPosition({300.f, -300.f});
        auto* nested = popup->gameObject()->AddComponent<Canvas>();
        nested->overrideSorting = true;
        nested->sortingOrder = 10;
        popup->gameObject()->AddComponent<GraphicRaycaster>();
        MakeImage("Popup", popup, {0.f, 0.f}, {200.f, 200.f}, Color::magenta);
        MakeImage("Cover", root, {300.f, -300.f}, {300.f, 300.f}, Color::cyan);

        // Half-transparent group.
        Image* faded = MakeImage("Faded", root, {-300.f, -300.f}, {200.f, 200.f}, Color::white);
        // White at half alpha over the blue of 128 gives 0.5 * 255 + 0.5 * 128, about 191, in blue
        // and 128 in red and green.
        faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;

        // A title with a coloured word and an outline.
        RectTransform* titleRect = Rect("Title", root, {900.f, 160.f});
        titleRect->SetAnchoredPosition({0.f, 850.f});
        title = titleRect->gameObject()->AddComponent<Text>();
        title->SetText("<color=#FF0000FF>HELLO</color> HI");
        title->fontSize = 100.f;
        title->bold = true;
        title->alignment = TextAlignment::Center;
        title->SetOutlineWidth(0.6f);
        title->SetOutlineColor(Color::black);
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Text* title = nullptr;
    std::vector<int> clicked;
};

TEST_P(DemoSceneRenderTest, PixelsAtKnownPoints) {
    Frame();
    EXPECT_EQ(Renderer::framesDrawn(), 1);
    EXPECT_TRUE(Near(At({-380.f, 600.f}), {255, 0, 0, 255}));      // red square outside the additive quad
    EXPECT_TRUE(Near(At({-300.f, 600.f}), {255, 128, 0, 255}));    // red plus additive green
    EXPECT_TRUE(Near(At({300.f, 700.f}), {0, 255, 0, 255}));       // the bar stands upright
    EXPECT_TRUE(Near(At({400.f, 600.f}), {0, 0, 128, 255}));       // where it would lie unrotated
    EXPECT_TRUE(Near(At({0.f, 150.f}), {255, 255, 255, 255}));     // top row inside the view
    EXPECT_TRUE(Near(At({0.f, -150.f}), {51, 51, 51, 255}));       // gap between rows: the view itself
    EXPECT_TRUE(Near(At({0.f, -210.f}), {0, 0, 128, 255}));        // content below the mask is clipped
    EXPECT_TRUE(Near(At({-80.f, -520.f}), {255, 255, 255, 255}));  // grid cell 0
    EXPECT_TRUE(Near(At({80.f, -520.f}), {0, 255, 0, 255}));       // grid cell 1
    EXPECT_TRUE(Near(At({80.f, -680.f}), {0, 255, 0, 255}));       // grid cell 3
    EXPECT_TRUE(Near(At({300.f, -300.f}), {255, 0, 255, 255}));    // lifted popup over the cover
    EXPECT_TRUE(Near(At({420.f, -300.f}), {0, 255, 255, 255}));    // the cover around it
    EXPECT_TRUE(Near(At({-300.f, -300.f}), {128, 128, 191, 255}, 8));  // white at half alpha on blue

    // The title draws red letters with dark outlines somewhere over its line.
    int red = 0, dark = 0;
    // The title's centre at canvas y 850 is screen y 905, and this band lies around it. Glyph
    // shapes and smoothing may differ between renderers, so pixels are counted instead of probed.
    for (int x = 40; x < 500; ++x)
        for (int y = 880; y < 930; ++y) {
            Color32 c = Renderer::ReadScreenPixel(x, y).value();
            red += c.r > 200 && c.g < 60;
            // The background has 128 in blue, so it cannot pass as dark; the outline can.
            dark += c.r < 30 && c.g < 30 && c.b < 30;
        }
    EXPECT_GT(red, 50);
    EXPECT_GT(dark, 50);
}

TEST_P(DemoSceneRenderTest, ScreenshotMatchesTheFrame) {
    Frame();
    std::string path = (dataDir() / "shot.png").string();
    ASSERT_TRUE(Renderer::SaveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // RGBA32 fixes the byte order in memory as red, green, blue, alpha, whatever format the PNG
    // loaded as; the pixel reads below rely on it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 540);
    EXPECT_EQ(rgba->h, 960);
    for (Vector2 p : {Vector2{-300.f, 600.f}, Vector2{300.f, -300.f}, Vector2{0.f, 150.f}}) {
        Vector2 s = ScreenOf(p);
        // Image rows run from the top, screen y from the bottom: canvas (-300, 600) is screen
        // (120, 780), stored in row 959 - 780 = 179. Rows are pitch bytes apart, which may be more
        // than 4 * 540.
        auto* px = static_cast<uint8_t*>(rgba->pixels) + (959 - int(s.y)) * rgba->pitch + int(s.x) * 4;
        Color32 expected = At(p);
        EXPECT_EQ((Color32{px[0], px[1], px[2], px[3]}), expected);
    }
    SDL_FreeSurface(rgba);
    EXPECT_FALSE(Renderer::SaveScreenshot((dataDir() / "missing-dir" / "x.png").string()));
    if (const char* keep = std::getenv("QUILLFEN_KEEP_SHOT")) Renderer::SaveScreenshot(keep);
}

TEST_P(DemoSceneRenderTest, OffscreenShotAtAnotherSizeLeavesTheBackendRunning) {
    Frame();
    std::string path = (dataDir() / "small.png").string();
    ASSERT_TRUE(Renderer::SaveOffscreenScreenshot(path, 270, 480));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 270);
    EXPECT_EQ(loaded->h, 480);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(Screen::width(), 540);
    Frame();
    EXPECT_TRUE(Near(At({300.f, -300.f}), {255, 0, 255, 255}));

    // Headless: the shot is drawn on the spot.
    Renderer::Close();
    ASSERT_TRUE(Renderer::SaveScreenshot(path));
    EXPECT_FALSE(Renderer::isOpen());
}

TEST_P(DemoSceneRenderTest, PressDragAndScrollThroughInjection) {
    Frame();
    Vector2 cell3 = ScreenOf({80.f, -680.f});
    // Each phase gets a frame of its own, so that the input is handled before the next one
    // arrives.
    Input::InjectTouch(1, TouchPhase::Began, cell3);
    Frame();
    Input::InjectTouch(1, TouchPhase::Ended, cell3);
    Frame();
    EXPECT_EQ(clicked, std::vector<int>{3});

    // Drag the content up by 400 canvas units (200 screen pixels): the yellow row comes into view.
    Vector2 from = ScreenOf({0.f, 100.f});
    Input::InjectTouch(2, TouchPhase::Began, from);
    Frame();
    for (int i = 1; i <= 4; ++i) {
        Input::InjectTouch(2, TouchPhase::Moved, from + Vector2{0.f, 50.f * i});
        Frame();
    }
    Input::InjectTouch(2, TouchPhase::Ended, from + Vector2{0.f, 200.f});
    Frame();
    EXPECT_NEAR(content->anchoredPosition().y, 400.f, 1e-2f);
    // The 1200 high content can travel 1200 - 400 = 800 units in the view, and 400 is half of it.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-3f);
    // The content's top is now at 200 + 400 = 600, which puts the yellow row at 0 to 200, its
    // lower edge on this probe.
    EXPECT_TRUE(Near(At({0.f, 0.f}), {255, 235, 4, 255}));  // yellow row now at the view's centre
    EXPECT_TRUE(clicked.size() == 1);
}

// The two backends draw the same picture: a sparse grid over the whole frame, with room for the
// edges where the rasterisers round differently.
TEST_P(DemoSceneRenderTest, SameFrameOnBothBackends) {
    if (!GetParam()) GTEST_SKIP() << "compared from the accelerated case";
    Frame();
    std::vector<Color32> accelerated;
    // A probe at every seventh pixel gives 78 by 138, or 10764 points; under 1 percent, at most
    // 106, may differ.
    for (int y = 0; y < 960; y += 7)
        for (int x = 0; x < 540; x += 7) accelerated.push_back(Renderer::ReadScreenPixel(x, y).value());
    Renderer::allowAccelerated = false;
    ASSERT_TRUE(Renderer::Open(RenderBackend::Offscreen, 540, 960));
    ASSERT_FALSE(Renderer::isAccelerated());
    Frame();
    size_t i = 0, differ = 0;
    for (int y = 0; y < 960; y += 7)
        for (int x = 0; x < 540; x += 7) differ += !Near(Renderer::ReadScreenPixel(x, y).value(), accelerated[i++], 24);
    EXPECT_LT(differ, accelerated.size() / 100) << differ << " of " << accelerated.size() << " probes differ";
}

INSTANTIATE_TEST_SUITE_P(Backends, DemoSceneRenderTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Accelerated" : "Software"; });

TEST(TextureAndSpriteTest, PixelsBoundsAndBadInput) {
    auto tex = std::make_shared<Texture2D>(8, 4);
    EXPECT_EQ(tex->GetPixel32(3, 2), (Color32{0, 0, 0, 0}));
    tex->SetPixel32(2, 1, {10, 20, 30, 200});
    tex->SetPixel32(5, 2, {0, 0, 0, 255});
    tex->SetPixel32(99, 99, {1, 1, 1, 1});  // ignored
    EXPECT_EQ(tex->GetPixel32(2, 1), (Color32{10, 20, 30, 200}));
    EXPECT_EQ(tex->GetPixel32(-5, 1), tex->GetPixel32(0, 1));  // clamped
    tex->wrapMode = TextureWrapMode::Repeat;
    EXPECT_EQ(tex->GetPixel32(10, 1), tex->GetPixel32(2, 1));
    EXPECT_FALSE(tex->SetPixels32(std::vector<Color32>(3)));

    auto sprite = Sprite::Create(tex, {0.f, 0.f, 8.f, 4.f}, {0.5f, 0.5f}, 0.f);
    EXPECT_EQ(sprite->pixelsPerUnit(), 100.f);
    // Pixels with some alpha are at (2, 1) and (5, 2): columns 2 to 5 and rows 1 to 2, hence width
    // 4 and height 2.
    EXPECT_EQ(sprite->GetAlphaBounds(), (Engine::Rect{2.f, 1.f, 4.f, 2.f}));
    // Alpha 200 of 255 is 0.78, below 0.9, so only the pixel at (5, 2) counts.
    EXPECT_EQ(sprite->GetAlphaBounds(0.9f), (Engine::Rect{5.f, 2.f, 1.f, 1.f}));
    // The rect is cut at the texture's edge, to a width of 8 - 4 = 4, and its alpha bounds count
    // from the sprite's own corner: 5 - 4 = 1.
    auto part = Sprite::Create(tex, {4.f, 0.f, 100.f, 4.f}, {0.f, 0.f});
    EXPECT_EQ(part->rect(), (Engine::Rect{4.f, 0.f, 4.f, 4.f}));
    EXPECT_EQ(part->GetAlphaBounds(), (Engine::Rect{1.f, 2.f, 1.f, 1.f}));
    EXPECT_EQ(Sprite::Create(nullptr, {0.f, 0.f, 1.f, 1.f}), nullptr);
    auto verts = sprite->vertices();
    // 8 pixels at 100 per unit are 0.08 wide, and the centred pivot puts the left edge at -0.04.
    EXPECT_NEAR(verts[0].x, -0.04f, 1e-6f);
    EXPECT_NEAR(verts[2].y, 0.02f, 1e-6f);

    tex->filterMode = FilterMode::Bilinear;
    tex->wrapMode = TextureWrapMode::Clamp;
    Texture2D ramp(2, 1);
    ramp.SetPixel(0, 0, Color::black);
    ramp.SetPixel(1, 0, Color::white);
    EXPECT_NEAR(ramp.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 0.01f);
    // A NaN coordinate gives a clear colour instead of reaching a pixel index.
    EXPECT_EQ(ramp.GetPixelBilinear(std::nanf(""), 0.f), Color::clear);
}

TEST(MaterialTest, CopiesAreIndependentAndShadersFoundByName) {
    auto additive = Shader::Find("Quillfen/UI/Additive");
    ASSERT_NE(additive, nullptr);
    EXPECT_EQ(additive->blendMode, BlendMode::Additive);
    EXPECT_EQ(Shader::Find("No/Such/Shader"), nullptr);
    Material m(additive);
    m.SetColor("_Color", Color::red);
    m.SetFloat("_Glow", 2.f);
    m.EnableKeyword("GLOW_ON");
    // The copy takes the current values, as _Glow shows, but later changes to the copy must not
    // reach the original.
    auto copy = Material::Copy(m);
    copy->SetColor("_Color", Color::blue);
    copy->DisableKeyword("GLOW_ON");
    EXPECT_EQ(m.color(), Color::red);
    EXPECT_TRUE(m.IsKeywordEnabled("GLOW_ON"));
    EXPECT_FALSE(copy->IsKeywordEnabled("GLOW_ON"));
    EXPECT_EQ(copy->GetFloat("_Glow"), 2.f);
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_FALSE(m.HasProperty("_OutlineWidth"));
    Material fallback(nullptr);
    EXPECT_EQ(fallback.blendMode(), BlendMode::Normal);
}

}  // namespace
}  // namespace Engine::Testing
