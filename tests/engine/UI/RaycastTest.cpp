/*
 * Checks which graphics a screen point hits and in what order. Each test builds a canvas of
 * overlapping images and asks EventSystem::RaycastAll directly, so no touch is injected and no
 * frame is run. NamesAt turns the hits into object names and TopAt keeps the first. Points are
 * screen pixels, with (540, 960) the centre of the 1080x1920 screen where most of the images sit.
 */
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectMask2D.h"
#include "tests/engine/UI/UITestSupport.h"

namespace Engine::Testing {
namespace {

class RaycastTest : public UITest {
protected:
    std::vector<std::string> NamesAt(Vector2 p) {
        std::vector<std::string> names;
        for (const auto& hit : EventSystem::RaycastAll(p)) names.push_back(hit.gameObject->name());
        return names;
    }
    std::string TopAt(Vector2 p) {
        auto names = NamesAt(p);
        // An empty string stands for no hit at all, which keeps the comparisons below to one line.
        return names.empty() ? "" : names.front();
    }
};

TEST_F(RaycastTest, TopmostInDrawingOrderFirst) {
    Canvas* canvas = MakeCanvas();
    MakeImage("Back", canvas->transform(), {0.f, 0.f}, {400.f, 400.f});
    Image* front = MakeImage("Front", canvas->transform(), {0.f, 0.f}, {100.f, 100.f});
    MakeImage("Child", front->transform(), {0.f, 0.f}, {50.f, 50.f});
    EXPECT_EQ(NamesAt({540.f, 960.f}), (std::vector<std::string>{"Child", "Front", "Back"}));
    // 120 to the right of the centre is outside Front's half width of 50 but inside Back's 200.
    EXPECT_EQ(TopAt({540.f + 120.f, 960.f}), "Back");
    EXPECT_EQ(TopAt({10.f, 10.f}), "");
    // As first sibling, Front is drawn before Back and takes Child along, so Back covers both.
    front->transform()->SetAsFirstSibling();
    EXPECT_EQ(TopAt({540.f, 960.f}), "Back");
}

TEST_F(RaycastTest, LiftedNestedCanvasBeatsAFullScreenBlockerOfItsParent) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = Rect("Panel", canvas->transform(), {300.f, 300.f});
    auto* nested = panel->gameObject()->AddComponent<Canvas>();
    panel->gameObject()->AddComponent<GraphicRaycaster>();
    MakeImage("Lifted", panel, {0.f, 0.f}, {100.f, 100.f});
    Image* blocker = MakeImage("Blocker", canvas->transform(), {0.f, 0.f}, {0.f, 0.f});
    auto* brt = blocker->rectTransform();
    // With zero size and anchors at opposite corners, the blocker fills the whole canvas. It is
    // also the later sibling, so it wins until the nested canvas sorts by its own order.
    brt->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    EXPECT_EQ(TopAt({540.f, 960.f}), "Blocker");
    nested->overrideSorting = true;
    nested->sortingOrder = 5;
    EXPECT_EQ(TopAt({540.f, 960.f}), "Lifted");
}

TEST_F(RaycastTest, WhatCatchesAndWhatLetsThrough) {
    Canvas* canvas = MakeCanvas();
    MakeImage("Back", canvas->transform(), {0.f, 0.f}, {400.f, 400.f});
    Image* clear = MakeImage("Clear", canvas->transform(), {0.f, 0.f}, {100.f, 100.f}, Color::clear);
    // An invisible image still catches touches.
    EXPECT_EQ(TopAt({540.f, 960.f}), "Clear");
    clear->raycastTarget = false;
    EXPECT_EQ(TopAt({540.f, 960.f}), "Back");
    // Each switch is turned back on before the next one is tried, so a miss can come only from the
    // switch under test.
    clear->raycastTarget = true;
    auto* group = clear->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(TopAt({540.f, 960.f}), "Back");
    group->blocksRaycasts = true;
    clear->SetEnabled(false);
    EXPECT_EQ(TopAt({540.f, 960.f}), "Back");
    clear->SetEnabled(true);
    // Without its raycaster the canvas yields no hits, not even Back, though both images are still
    // enabled.
    canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(TopAt({540.f, 960.f}), "");
}

TEST_F(RaycastTest, MaskClipsHitsAndRotationIsHonoured) {
    Canvas* canvas = MakeCanvas();
    RectTransform* view = Rect("View", canvas->transform(), {200.f, 200.f});
    view->gameObject()->AddComponent<RectMask2D>();
    MakeImage("Inside", view, {0.f, 0.f}, {600.f, 100.f});
    EXPECT_EQ(TopAt({540.f + 90.f, 960.f}), "Inside");
    // 150 is within the image's half width of 300 but beyond the mask's 100, while the 90 above is
    // within both.
    EXPECT_EQ(TopAt({540.f + 150.f, 960.f}), "");

    Image* bar = MakeImage("Bar", canvas->transform(), {0.f, -500.f}, {300.f, 20.f});
    bar->transform()->SetLocalEulerAngles({0.f, 0.f, 90.f});
    // The bar's centre is at y = 960 - 500 = 460. Turned a quarter, it reaches 150 up and down but
    // only 10 sideways, so 140 above hits and 140 to the right misses.
    EXPECT_EQ(TopAt({540.f, 460.f + 140.f}), "Bar");
    EXPECT_EQ(TopAt({540.f + 140.f, 460.f}), "");
}

}  // namespace
}  // namespace Engine::Testing
