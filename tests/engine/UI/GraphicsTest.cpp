/*
 * Checks the geometry, texture coordinates and colours that images and texts produce, by reading
 * the batches GetMesh() returns without drawing them. Positions are in the rectangle's own space,
 * so with a centred pivot a width of 200 runs from -100 to 100. Properties are changed between
 * reads, and each read has to reflect the latest values. The text tests build on the same fixture
 * and add parsing, fitting, materials and the lifetime of cached textures.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/UI/Shadow.h"
#include "engine/UI/Text.h"
#include "tests/engine/UI/UITestSupport.h"

namespace Engine::Testing {
namespace {

class GraphicsTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
    }
    // Gives an opaque white sprite that covers its whole texture, with a centred pivot, 100 pixels
    // per unit and, unless one is passed, no border.
    static std::shared_ptr<Sprite> SpriteOf(int w, int h, Vector4 border = {}) {
        auto tex = std::make_shared<Texture2D>(w, h);
        tex->Fill({255, 255, 255, 255});
        return Sprite::Create(tex, {0.f, 0.f, float(w), float(h)}, {0.5f, 0.5f}, 100.f, border);
    }
    // Area covered by the triangles of the first batch.
    static float Area(const VertexHelper& vh) {
        // Half the absolute cross product is added for each triangle, so the winding does not
        // matter. Overlapping triangles would count twice, so an overlap shows up as too large an
        // area.
        float a = 0.f;
        for (size_t i = 0; i + 2 < vh.indices.size(); i += 3) {
            Vector3 p = vh.vertices[size_t(vh.indices[i])].position, q = vh.vertices[size_t(vh.indices[i + 1])].position,
                    r = vh.vertices[size_t(vh.indices[i + 2])].position;
            a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
        }
        return a;
    }
    Canvas* canvas = nullptr;
};

TEST_F(GraphicsTest, FilledImagesCoverTheirShare) {
    Image* img = MakeImage("Fill", canvas->transform(), {0.f, 0.f}, {200.f, 100.f});
    img->type = Image::Type::Filled;
    // The image covers 200 * 100 = 20000. An eighth of a turn cuts a triangle with two sides of 50
    // from the centre, 50 * 50 / 2 = 1250. An amount that is not a number counts as 0, and 7 is
    // held at 1.
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount, area;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, 5000.f}, {Image::FillMethod::Vertical, 1, 0.5f, 10000.f},
        {Image::FillMethod::Radial360, 0, 0.5f, 10000.f},  {Image::FillMethod::Radial360, 2, 0.125f, 1250.f},  // 45 degrees reach the long edge at 50
        {Image::FillMethod::Radial360, 1, 1.f, 20000.f},   {Image::FillMethod::Radial180, 0, 0.5f, 10000.f},
        {Image::FillMethod::Radial90, 0, 1.f, 20000.f},    {Image::FillMethod::Horizontal, 0, 0.f, 0.f},
        {Image::FillMethod::Horizontal, 0, std::numeric_limits<float>::quiet_NaN(), 0.f},
        {Image::FillMethod::Vertical, 0, 7.f, 20000.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.method)) + " origin " + std::to_string(c.origin) + " amount " +
                     std::to_string(c.amount));
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        // Turning the other way mirrors the filled part, so the covered area must stay the same.
        for (bool clockwise : {true, false}) {
            img->fillClockwise = clockwise;
            const auto& mesh = img->GetMesh();
            // One batch is expected even at amount 0, where it covers no area.
            ASSERT_EQ(mesh.size(), 1u);
            EXPECT_NEAR(Area(mesh[0].mesh), c.area, 1.f);
        }
    }
}

TEST_F(GraphicsTest, HorizontalFillFromTheRightKeepsItsTexture) {
    Image* img = MakeImage("Bar", canvas->transform(), {0.f, 0.f}, {200.f, 100.f});
    img->sprite = SpriteOf(20, 10);
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillOrigin = 1;
    img->fillAmount = 0.25f;
    const auto& v = img->GetMesh()[0].mesh.vertices;
    ASSERT_EQ(v.size(), 4u);
    // Filling from the right keeps the last quarter: 200 * 0.25 = 50 units, so x runs from 50 to
    // 100 and u from 0.75 to 1. The texture is cut off, not squeezed into the smaller part.
    EXPECT_NEAR(v[0].position.x, 50.f, 1e-3f);
    EXPECT_NEAR(v[0].uv.x, 0.75f, 1e-4f);
    EXPECT_NEAR(v[2].uv.x, 1.f, 1e-4f);
}

TEST_F(GraphicsTest, SlicedKeepsBordersAndShrinksThemWhenTooSmall) {
    Image* img = MakeImage("Panel", canvas->transform(), {0.f, 0.f}, {300.f, 200.f});
    img->sprite = SpriteOf(64, 64, {16.f, 16.f, 16.f, 16.f});
    img->type = Image::Type::Sliced;
    // Taken as a copy, because the changes below make the image build its mesh again.
    auto verts = img->GetMesh()[0].mesh.vertices;
    ASSERT_EQ(verts.size(), 36u);  // nine quads
    EXPECT_NEAR(verts[0].position.x, -150.f, 1e-3f);
    EXPECT_NEAR(verts[2].position.x, -134.f, 1e-3f);  // 16 px border at 100 pixels per unit
    EXPECT_NEAR(verts[2].uv.x, 15.5f / 64.f, 1e-4f);  // half a texel short of the slice line
    img->fillCenter = false;
    // Leaving out the centre removes one quad of four vertices: 36 - 4 = 32.
    EXPECT_EQ(img->GetMesh()[0].mesh.vertices.size(), 32u);
    // The two borders need 16 + 16 = 32 units but only 16 are there, so each shrinks to 8 and the
    // left one ends at -8 + 8 = 0.
    img->rectTransform()->SetSizeDelta({16.f, 200.f});
    verts = img->GetMesh()[0].mesh.vertices;
    EXPECT_NEAR(verts[2].position.x, 0.f, 1e-3f);  // borders meet in the middle
}

TEST_F(GraphicsTest, SlicesSampleOnlyTheirOwnTexelsUnderBilinearFiltering) {
    // A red two-texel frame around a green centre.
    auto tex = std::make_shared<Texture2D>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            bool centre = x >= 2 && x < 6 && y >= 2 && y < 6;
            tex->SetPixel32(x, y, centre ? Color32{0, 255, 0, 255} : Color32{255, 0, 0, 255});
        }
    Image* img = MakeImage("Panel", canvas->transform(), {0.f, 0.f}, {400.f, 400.f});
    img->sprite = Sprite::Create(tex, {0.f, 0.f, 8.f, 8.f}, {0.5f, 0.5f}, 100.f, {2.f, 2.f, 2.f, 2.f});
    img->type = Image::Type::Sliced;
    img->pixelsPerUnitMultiplier = 0.05f;
    const auto& vh = img->GetMesh()[0].mesh;
    ASSERT_EQ(vh.vertices.size(), 36u);
    for (size_t q = 0; q < 9; ++q) {
        SCOPED_TRACE(q);
        // The nine quads form a 3x3 grid, so number 4 is the middle one.
        bool centre = q == 4;
        for (size_t k = 0; k < 4; ++k) {
            Vector2 uv = vh.vertices[q * 4 + k].uv;
            // Bilinear sampling mixes texels within half a texel of their shared edge: at u = 2/8
            // the result would be half red and half green, at 1.5/8 it is pure red. Corners that
            // sample purely also keep the points between them pure, because the coordinates are
            // interpolated between the corners.
            Color c = tex->GetPixelBilinear(uv.x, uv.y);
            EXPECT_NEAR(c.r, centre ? 0.f : 1.f, 1e-3f);
            EXPECT_NEAR(c.g, centre ? 1.f : 0.f, 1e-3f);
        }
    }
}

TEST_F(GraphicsTest, PreserveAspectFitsInsideAroundThePivot) {
    Image* img = MakeImage("Icon", canvas->transform(), {0.f, 0.f}, {200.f, 100.f});
    img->sprite = SpriteOf(50, 50);
    img->preserveAspect = true;
    // The square sprite is limited by the height of 100, so it is drawn 100 by 100 and centred on
    // the pivot.
    EXPECT_EQ(img->drawnRect(), (Engine::Rect{-50.f, -50.f, 100.f, 100.f}));
    img->rectTransform()->SetPivot({0.f, 0.5f});
    // With the pivot at the left edge the rectangle runs from 0 to 200, and the drawn square moves
    // to its left end.
    EXPECT_EQ(img->drawnRect(), (Engine::Rect{0.f, -50.f, 100.f, 100.f}));
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->sizeDelta(), (Vector2{50.f, 50.f}));
}

TEST_F(GraphicsTest, OutlineAddsFourTintedCopiesUnderTheGraphic) {
    Image* img = MakeImage("Marker", canvas->transform(), {0.f, 0.f}, {10.f, 10.f}, Color{1.f, 1.f, 1.f, 0.5f});
    auto* outline = img->gameObject()->AddComponent<Outline>();
    outline->SetEffectColor({0.f, 0.f, 0.f, 0.8f});
    outline->SetEffectDistance({3.f, -3.f});
    const auto& v = img->GetMesh()[0].mesh.vertices;
    // Four copies and the original, with four vertices each, make 20.
    ASSERT_EQ(v.size(), 20u);
    // The first copy is shifted by +3, from -5 to -2. Its alpha is the graphic's times the
    // effect's, 0.5 * 0.8 = 0.4.
    EXPECT_NEAR(v[0].position.x, -2.f, 1e-4f);
    EXPECT_NEAR(v[0].color.a, 0.4f, 1e-4f);  // graphic alpha used
    EXPECT_EQ(v[16].color, (Color{1.f, 1.f, 1.f, 0.5f}));  // the original comes last, on top
    outline->SetEnabled(false);
    EXPECT_EQ(img->GetMesh()[0].mesh.vertices.size(), 4u);
}

class TextTest : public GraphicsTest {
protected:
    // The size is set before the text, since wrapping, ellipsis and automatic sizing all depend on
    // the rectangle.
    Text* MakeText(const std::string& s, Vector2 size, float fontSize = 30.f) {
        RectTransform* rt = Rect("Label", canvas->transform(), size);
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->fontSize = fontSize;
        t->SetText(s);
        return t;
    }
};

TEST_F(TextTest, ColourTagsSplitRuns) {
    auto runs = Text::ParseRichText("<color=#FFD114FF>+</color><color=#00FF0080>12.5a</color> left <b>", Color::white, true);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "+");
    // The hex digits are read in pairs: D1 is 209, 14 is 20, and the 80 in the second tag is an
    // alpha of 128.
    EXPECT_TRUE(Color::Approximately(runs[0].color, {1.f, 209 / 255.f, 20 / 255.f, 1.f}, 1e-3f));
    EXPECT_EQ(runs[1].text, "12.5a");
    EXPECT_NEAR(runs[1].color.a, 128 / 255.f, 1e-3f);
    // A tag the parser does not handle stays in the text as written, and so does a colour that
    // cannot be read. With the last argument false even a valid colour tag is left as text.
    EXPECT_EQ(runs[2].text, " left <b>");
    EXPECT_FALSE(runs[2].tagged);
    EXPECT_EQ(Text::ParseRichText("<color=#nothex>x", Color::white, true)[0].text, "<color=#nothex>x");
    EXPECT_EQ(Text::ParseRichText("<color=#FF0000>x", Color::white, false)[0].text, "<color=#FF0000>x");
}

TEST_F(TextTest, WrapsEllipsisAndAutoSize) {
    Text* t = MakeText("alpha beta gamma delta", {200.f, 400.f});
    EXPECT_GT(t->lineCount(), 1);
    // The preferred width is that of the text on a single line, so it can exceed the 200 units at
    // which the label wraps.
    float single = t->GetPreferredValues().x;
    EXPECT_GT(single, 200.f);
    t->enableWordWrapping = false;
    EXPECT_EQ(t->lineCount(), 1);

    t->overflowMode = TextOverflow::Ellipsis;
    std::string shown = t->GetParsedText();
    // The ellipsis is one character but three bytes in UTF-8, which is why three bytes are
    // compared here and 3 is added to the length below.
    EXPECT_EQ(shown.substr(shown.size() - 3), "\xE2\x80\xA6");
    EXPECT_LT(shown.size(), t->text().size() + 3);

    t->overflowMode = TextOverflow::Overflow;
    t->enableAutoSizing = true;
    t->fontSizeMin = 8.f;
    t->fontSizeMax = 60.f;
    float used = t->fontSizeUsed();
    // The unwrapped line was too wide at size 30, so the size that fits must be smaller, though
    // the upper limit is 60.
    EXPECT_LT(used, 30.f);
    EXPECT_GE(used, 8.f);
    // One more point would not fit on the line.
    t->fontSize = used + 1.f;
    t->enableAutoSizing = false;
    EXPECT_GT(t->GetPreferredValues().x, 200.f);
}

TEST_F(TextTest, OutlineAndUnderlayComeFromItsOwnMaterial) {
    Text* t = MakeText("<color=#FF0000FF>5</color>0", {200.f, 60.f});
    size_t plain = t->GetMesh().size();
    ASSERT_EQ(plain, 2u);  // two colour runs
    // Both labels and their settings start from a material that may be shared; a changed outline
    // must give this text its own and leave the shared one at 0.
    auto shared = t->fontSharedMaterial();
    t->SetOutlineWidth(0.5f);
    EXPECT_NE(t->fontSharedMaterial(), shared);
    EXPECT_EQ(shared->GetFloat("_OutlineWidth"), 0.f);
    // Each colour run is drawn as eight outline copies and one face: 2 * 9 = 18 batches.
    EXPECT_EQ(t->GetMesh().size(), plain * 9);
    t->fontMaterial()->EnableKeyword("UNDERLAY_ON");
    t->fontMaterial()->SetFloat("_UnderlayOffsetX", 1.f);
    // The underlay adds one batch per run, 20 in all. Index 18 is the first face, after 2
    // underlays and 16 outline copies, and the underlay sits 3 units to its right at font size 30.
    const auto& mesh = t->GetMesh();
    EXPECT_EQ(mesh.size(), plain * 10);
    // Underlays come first; the first run's face follows its eight outline copies.
    EXPECT_NEAR(mesh[0].mesh.vertices[0].position.x - mesh[plain * 9].mesh.vertices[0].position.x, 3.f, 1e-3f);
}

TEST_F(TextTest, GlyphsDrawnOnASmallScreenStayInsideTheirRectangle) {
    // A rounded, hinted small pixel size draws wider than the layout measured; the drawn runs must
    // still end inside the label (a gun card's stat badge spilled over its card at 540x960).
    for (float scale : {0.5f, 0.667f, 1.f, 1.5f})
        for (const char* value : {"679.53", "62.71a", "0.24s", "Blast Pierce", "1,234,567"}) {
            canvas->SetScaleFactor(scale);
            Text* t = MakeText(value, {56.f, 22.f}, 20.f);
            t->bold = true;
            t->enableAutoSizing = true;
            t->fontSizeMin = 4.f;
            t->fontSizeMax = 20.f;
            t->alignment = TextAlignment::Center;
            const Engine::Rect r = t->rectTransform()->rect();
            for (const auto& batch : t->GetMesh())
                for (const auto& v : batch.mesh.vertices) {
                    // The rectangle is 56 wide and centred, so x must stay between -28 and 28,
                    // give or take half a unit.
                    EXPECT_GE(v.position.x, r.xMin() - 0.5f) << value << " at " << scale;
                    EXPECT_LE(v.position.x, r.xMax() + 0.5f) << value << " at " << scale;
                }
            // Destroyed at once, so that labels do not pile up on the canvas over the 20
            // combinations.
            Object::DestroyImmediate(t->gameObject());
        }
}

// A counter's text changes all the time; the runs it no longer shows must not stay cached for
// good, while a run still on screen or used again stays the same texture.
TEST_F(TextTest, RunsNoTextShowsAnyMoreAreLetGo) {
    Text* counter = MakeText("0", {1000.f, 200.f}, 100.f);
    Text* label = MakeText("Power", {1000.f, 200.f}, 100.f);
    // The batch holds a shared reference to its texture. The counter's is watched through a weak
    // pointer and the label's through a raw one, so that the test itself keeps neither alive.
    const auto runOf = [](Text* t) { return t->GetMesh().at(0).keepAlive; };
    const std::weak_ptr<Texture2D> first = runOf(counter);
    const Texture2D* labelRun = runOf(label).get();
    ASSERT_FALSE(first.expired());
    // Hundreds of different large numbers, well past the cache's budget, over several seconds.
    for (int i = 1; i <= 300; ++i) {
        // The step keeps all 300 numbers different and seven digits long, so each needs a run of
        // its own.
        counter->SetText(std::to_string(1000000 + i * 7919));
        counter->GetMesh();
        // The label is read in each round, which marks its run as still in use while the counter's
        // old ones age.
        label->GetMesh();
        Frame();
    }
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(runOf(label).get(), labelRun);
}

}  // namespace
}  // namespace Engine::Testing
