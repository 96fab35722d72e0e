/*
 * Checks where layout groups put their children and how large they make the panel. The fixture
 * builds a 400x600 panel under a canvas, and each test adds a group to it, fills it through
 * Children and rebuilds, either at once or by running a frame. Box then turns a child's world
 * corners into distances from the panel's left and top edges, which EXPECT_BOX compares. The
 * settings of a group are in place before the first rebuild, since the expected numbers are read
 * straight after it.
 */
#include <array>

#include "engine/UI/LayoutElement.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/LayoutRebuilder.h"
#include "tests/engine/UI/UITestSupport.h"

namespace Engine::Testing {
namespace {

class LayoutTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
        panel = Rect("Panel", canvas->transform(), {400.f, 600.f});
    }
    // Children go under the panel in index order, which is the order the groups place them in.
    std::vector<RectTransform*> Children(int n, Vector2 size = {50.f, 40.f}) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i) out.push_back(Rect("Item " + std::to_string(i), panel, size));
        return out;
    }
    // Rectangle of a child in the panel's space, as (xMin, yMax, width, height): layouts read top-down.
    static std::array<float, 4> Box(RectTransform* rt) {
        // Corners run from the bottom left clockwise, so index 1 is the top left and index 3 the
        // bottom right.
        auto c = rt->GetWorldCorners();
        auto* parent = static_cast<RectTransform*>(rt->parent());
        Vector3 tl = parent->InverseTransformPoint(c[1]), br = parent->InverseTransformPoint(c[3]);
        Engine::Rect pr = parent->rect();
        // Local y grows upwards, so the top distance is yMax minus the corner's y. The panel's own
        // rectangle is used, which keeps the result right after a fitter has resized it.
        return {tl.x - pr.xMin(), pr.yMax() - tl.y, br.x - tl.x, tl.y - br.y};
    }
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
};

// A macro rather than a function, so that a failure is reported at the line of the test that used
// it.
#define EXPECT_BOX(rt, x, top, w, h)             \
    do {                                         \
        auto b_ = Box(rt);                       \
        EXPECT_NEAR(b_[0], x, 1e-3f) << "x";     \
        EXPECT_NEAR(b_[1], top, 1e-3f) << "top"; \
        EXPECT_NEAR(b_[2], w, 1e-3f) << "w";     \
        EXPECT_NEAR(b_[3], h, 1e-3f) << "h";     \
    } while (0)

TEST_F(LayoutTest, VerticalGroupStacksWithPaddingAndSpacing) {
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 20, 5, 0};
    group->spacing = 8.f;
    group->childForceExpandHeight = false;
    group->childControlHeight = false;
    auto items = Children(3);
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // Width is controlled and expanded to the inner width; heights stay the children's own.
    EXPECT_BOX(items[0], 10.f, 5.f, 370.f, 40.f);
    // The second item starts after the top padding, one item and one gap: 5 + 40 + 8 = 53. The
    // width is 400 - 10 - 20 = 370.
    EXPECT_BOX(items[1], 10.f, 53.f, 370.f, 40.f);
    EXPECT_BOX(items[2], 10.f, 101.f, 370.f, 40.f);
    // Axis 1 is the vertical one; the sum is 5 + 120 + 16 = 141, with no gap after the last child.
    EXPECT_NEAR(group->preferredSize(1), 5.f + 3 * 40.f + 2 * 8.f, 1e-3f);
}

TEST_F(LayoutTest, HorizontalGroupSharesFlexibleSpaceAndHonoursLayoutElements) {
    auto* group = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    auto items = Children(3);
    auto* fixed = items[0]->gameObject()->AddComponent<LayoutElement>();
    fixed->preferredWidth = 100.f;
    auto* flexible = items[1]->gameObject()->AddComponent<LayoutElement>();
    flexible->flexibleWidth = 1.f;
    auto* ignored = items[2]->gameObject()->AddComponent<LayoutElement>();
    ignored->ignoreLayout = true;
    items[2]->SetAnchoredPosition({7.f, 7.f});
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_BOX(items[0], 0.f, 0.f, 100.f, 600.f);
    // The flexible child takes what the fixed one leaves, 400 - 100 = 300. The ignored third child
    // takes no share.
    EXPECT_BOX(items[1], 100.f, 0.f, 300.f, 600.f);
    EXPECT_EQ(items[2]->anchoredPosition(), (Vector2{7.f, 7.f}));
    // Switched off, the group leaves its children alone.
    group->SetEnabled(false);
    // A group still at work would shrink the first item to 10, so the unchanged 100 below proves
    // that it did nothing.
    fixed->preferredWidth = 10.f;
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_BOX(items[0], 0.f, 0.f, 100.f, 600.f);
}

TEST_F(LayoutTest, GridWithFixedColumnsAndAFittedContent) {
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100.f, 80.f};
    grid->spacing = {10.f, 20.f};
    grid->padding = {5, 5, 5, 5};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    auto* fitter = panel->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto items = Children(7);
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_BOX(items[0], 5.f, 5.f, 100.f, 80.f);
    // Third column: 5 + 2 * (100 + 10) = 225. The fourth item wraps to the second row at 5 + 80 +
    // 20 = 105.
    EXPECT_BOX(items[2], 225.f, 5.f, 100.f, 80.f);
    EXPECT_BOX(items[3], 5.f, 105.f, 100.f, 80.f);
    EXPECT_BOX(items[6], 5.f, 205.f, 100.f, 80.f);
    // Seven cells in three columns need three rows, so the fitter sets the height to 290, down
    // from 600.
    EXPECT_NEAR(panel->rect().height, 5.f + 3 * 80.f + 2 * 20.f + 5.f, 1e-3f);

    // A child being destroyed leaves the grid at the next rebuild, before the frame ends.
    Object::Destroy(items[0]->gameObject());
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_BOX(items[1], 5.f, 5.f, 100.f, 80.f);
    // Six cells are left and fill two rows: 5 + 160 + 20 + 5 = 190.
    EXPECT_NEAR(panel->rect().height, 5.f + 2 * 80.f + 20.f + 5.f, 1e-3f);
}

TEST_F(LayoutTest, FlexibleGridAndLayoutsRebuiltEachFrame) {
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {120.f, 50.f};
    auto items = Children(4);
    // No forced rebuild here: running a frame has to bring the layout up to date by itself.
    Frame();
    // Three cells fit across 400.
    EXPECT_BOX(items[2], 240.f, 0.f, 120.f, 50.f);
    EXPECT_BOX(items[3], 0.f, 50.f, 120.f, 50.f);
    items[1]->gameObject()->SetActive(false);
    Frame();
    // The inactive item gives up its cell, so the last one moves from the second row into the
    // third column, at 2 * 120.
    EXPECT_BOX(items[3], 240.f, 0.f, 120.f, 50.f);
}

}  // namespace
}  // namespace Engine::Testing
