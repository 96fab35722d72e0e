/*
 * Checks that cached UI results are recomputed when an input changes and left alone otherwise.
 * Layout passes and mesh builds are observed through counters, of which only the differences
 * matter, while rectangles are compared by value. Several inputs are plain fields without a
 * setter, so the change has to be noticed when the frame runs or when the mesh or rectangle is
 * next read.
 */
#include "engine/UI/LayoutElement.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/Text.h"
#include "tests/engine/UI/UITestSupport.h"

namespace Engine::Testing {
namespace {

// A fitted vertical list of wrapped texts inside a canvas.
class DirtyTrackingTest : public UITest {
protected:
    // The list starts with height 0 and takes its height from the fitter. The closing Frame()
    // settles the first layout, so that each test begins with nothing left to rebuild.
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
        list = Rect("List", canvas->transform(), {400.f, 0.f});
        group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
        group->childForceExpandHeight = false;
        list->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 3; ++i) {
            RectTransform* rt = Rect("Row " + std::to_string(i), list, {400.f, 10.f});
            auto* t = rt->gameObject()->AddComponent<Text>();
            t->SetText("A short line");
            t->fontSize = 30.f;
            rows.push_back(t);
        }
        Frame();
    }
    float Height(Text* t) { return t->rectTransform()->rect().height; }
    // The counter is shared by all layouts and keeps growing, so the difference around one frame
    // gives that frame's rebuilds.
    long long rebuildsAfterFrame() {
        long long before = LayoutRebuilder::rebuildCount();
        Frame();
        return LayoutRebuilder::rebuildCount() - before;
    }

    Canvas* canvas = nullptr;
    RectTransform* list = nullptr;
    VerticalLayoutGroup* group = nullptr;
    std::vector<Text*> rows;
};

TEST_F(DirtyTrackingTest, LayoutIsRebuiltOnlyWhenAnInputChanged) {
    const float line = Height(rows[0]);
    // Rows are created 10 high; a greater height shows that the group has sized them from their
    // text.
    ASSERT_GT(line, 10.f);
    EXPECT_EQ(rebuildsAfterFrame(), 0);
    EXPECT_EQ(rebuildsAfterFrame(), 0);

    // Each kind of change lays the list out once, and the frame after costs nothing again.
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"text", [&] { rows[1]->SetText("A much longer line of text that has to wrap onto a second line"); }},
        {"font size field", [&] { rows[0]->fontSize = 60.f; }},
        {"layout element field", [&] { rows[2]->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 200.f; }},
        {"active flag", [&] { rows[2]->gameObject()->SetActive(false); }},
        {"group field", [&] { group->spacing = 25.f; }},
        {"parent rectangle", [&] { list->SetSizeDelta({300.f, list->sizeDelta().y}); }},
    };
    // The changes pile up from case to case, so their order matters: the third row gets its
    // preferred height while it is still active, and is switched off afterwards.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        float before = list->rect().height;
        c.change();
        EXPECT_EQ(rebuildsAfterFrame(), 1);
        EXPECT_NE(list->rect().height, before);
        EXPECT_EQ(rebuildsAfterFrame(), 0);
    }
    EXPECT_GT(Height(rows[1]), 1.5f * line);
    // Only two rows are active by now, so there is a single gap of 25 between them.
    EXPECT_NEAR(list->rect().height, Height(rows[0]) + Height(rows[1]) + 25.f, 0.01f);
}

TEST_F(DirtyTrackingTest, MeshesAreRebuiltOnlyWhenWhatTheyAreMadeOfChanged) {
    Text* t = rows[0];
    // The first call makes sure a mesh exists, so that the count taken next covers only what
    // follows.
    t->GetMesh();
    const uint64_t builds = t->meshBuilds();
    t->GetMesh();
    Frame();
    t->GetMesh();
    EXPECT_EQ(t->meshBuilds(), builds);
    t->SetText("A short line");  // the same text
    t->GetMesh();
    EXPECT_EQ(t->meshBuilds(), builds);
    t->SetColor(Color::red);
    EXPECT_EQ(t->GetMesh().back().mesh.vertices[0].color, Color::red);
    t->alignment = TextAlignment::Right;
    t->GetMesh();
    t->SetOutlineWidth(0.2f);
    t->GetMesh();
    // Colour, alignment and outline width each cost one build, because the mesh was fetched after
    // each change.
    EXPECT_EQ(t->meshBuilds(), builds + 3);

    Image* img = MakeImage("Bar", canvas->transform(), {0.f, 0.f}, {200.f, 20.f});
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->GetMesh();
    const uint64_t imageBuilds = img->meshBuilds();
    img->GetMesh();
    EXPECT_EQ(img->meshBuilds(), imageBuilds);
    img->fillAmount = 0.5f;
    // The bar runs from -100 to 100, so half of it ends at -100 + 200 * 0.5 = 0. Vertex 0 is on
    // the left edge, vertex 2 on the right.
    EXPECT_NEAR(img->GetMesh()[0].mesh.vertices[2].position.x, 0.f, 1e-3f);
    auto tex = std::make_shared<Texture2D>(4, 4);
    img->sprite = Sprite::Create(tex, {0.f, 0.f, 4.f, 4.f});
    EXPECT_EQ(img->GetMesh()[0].texture, tex.get());
    img->rectTransform()->SetSizeDelta({100.f, 20.f});
    EXPECT_NEAR(img->GetMesh()[0].mesh.vertices[2].position.x, 0.f, 1e-3f);
    EXPECT_NEAR(img->GetMesh()[0].mesh.vertices[0].position.x, -50.f, 1e-3f);
    // Fill amount, sprite and size make three builds; the second read after the resize reuses the
    // mesh.
    EXPECT_EQ(img->meshBuilds(), imageBuilds + 3);
}

TEST_F(DirtyTrackingTest, RememberedRectanglesFollowEveryChangeAbove) {
    RectTransform* outer = Rect("Outer", canvas->transform(), {300.f, 300.f});
    RectTransform* mid = Rect("Mid", outer, {0.f, 0.f});
    mid->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    RectTransform* leaf = Rect("Leaf", mid, {-20.f, -20.f});
    leaf->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    // Stretched anchors span the parent and the size delta is added: 300 - 20 = 280. No frame runs
    // in this test, so a change to an ancestor must reach the leaf at its next read.
    EXPECT_EQ(leaf->rect().width, 280.f);
    outer->SetSizeDelta({500.f, 300.f});
    EXPECT_EQ(leaf->rect().width, 480.f);
    // The middle rectangle now spans only the right half of 500, so the leaf is 250 - 20 = 230
    // wide.
    mid->SetAnchorMin({0.5f, 0.f});
    EXPECT_EQ(leaf->rect().width, 230.f);
    mid->SetPivot({0.f, 0.f});
    EXPECT_EQ(leaf->rect().width, 230.f);
    // Under a parent without a rectangle the anchors span nothing.
    GameObject* plain = GameObject::Create("Plain");
    leaf->SetParent(plain->transform(), false);
    EXPECT_EQ(leaf->rect().width, -20.f);
    leaf->SetParent(outer, false);
    EXPECT_EQ(leaf->rect().width, 480.f);
    Screen::SetResolution(540, 960);
    RectTransform* full = Rect("Full", canvas->transform(), {0.f, 0.f});
    full->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    // At half the resolution the scale is 0.5, and 540 pixels are still 1080 canvas units.
    EXPECT_EQ(full->rect().width, 1080.f);
    static_cast<CanvasScaler*>(canvas->GetComponent<CanvasScaler>())->matchWidthOrHeight = 1.f;
    Screen::SetResolution(1080, 1080);
    EXPECT_EQ(full->rect().height, 1920.f);
    // Matching the height gives a scale of 1080 / 1920 = 0.5625, so the 1080 pixels of width
    // become 1920 units.
    EXPECT_NEAR(full->rect().width, 1920.f, 1e-2f);
}

}  // namespace
}  // namespace Engine::Testing
