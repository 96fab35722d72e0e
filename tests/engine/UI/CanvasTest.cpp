/*
 * Exercises how a canvas maps between its own units and the screen: scale from the resolution,
 * safe area clipping, projection through a camera, point tests on turned and scaled rectangles,
 * and sorting of nested canvases. The tests change Screen, canvas or transform state and read the
 * results back without running a frame, so the getters have to reflect the latest values by
 * themselves. The expected numbers rest on a starting screen of 1080x1920, whose centre (540, 960)
 * is where a child with anchored position zero sits.
 */
#include <cmath>

#include "engine/Render/Camera.h"
#include "engine/UI/RectTransformUtility.h"
#include "tests/engine/UI/UITestSupport.h"

namespace Engine::Testing {
namespace {

using CanvasTest = UITest;

// The width and height ratios against 1080x1920 are blended as logarithms. At 2160x1920 with match
// 0.5 the ratios are 2 and 1, their base-2 logarithms 1 and 0, the blend 0.5 and the scale 2^0.5,
// about 1.414; a plain average would give 1.5.
TEST_F(CanvasTest, ScalerMatchesWidthOrHeightLogarithmically) {
    struct Case {
        int w, h;
        float match, scale;
    } cases[] = {
        {1080, 1920, 0.f, 1.f},  {540, 960, 0.f, 0.5f},   {2160, 1920, 0.f, 2.f},  {2160, 1920, 1.f, 1.f},
        {2160, 1920, 0.5f, std::sqrt(2.f)}, {1080, 3840, 0.5f, std::sqrt(2.f)}, {720, 1280, 1.f, 2.f / 3.f},
    };
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match));
        scaler->matchWidthOrHeight = c.match;
        Screen::SetResolution(c.w, c.h);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        // The canvas covers the screen in its own units.
        auto corners = canvas->rectTransform()->GetWorldCorners();
        ExpectNear(corners[0], {0.f, 0.f, 0.f}, 1e-2f);
        ExpectNear(corners[2], {float(c.w), float(c.h), 0.f}, 1e-2f);
    }
}

TEST_F(CanvasTest, ZeroSizedWindowStaysFinite) {
    Canvas* canvas = MakeCanvas();
    Screen::SetResolution(0, 0);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    // Holding the size at 1x1 keeps the logarithm of the ratios finite; a zero ratio would give
    // minus infinity.
    EXPECT_TRUE(std::isfinite(canvas->scaleFactor()));
    EXPECT_GT(canvas->scaleFactor(), 0.f);
    RectTransform* child = Rect("Child", canvas->transform());
    EXPECT_TRUE(std::isfinite(child->position().x));
    EXPECT_EQ(canvas->GetComponent<CanvasScaler>()->ComputeScaleFactor(0, 0), 1.f);
}

TEST_F(CanvasTest, SafeAreaIsClippedToTheScreen) {
    Screen::SetSafeArea({0.f, 100.f, 2000.f, 1700.f});
    EXPECT_EQ(Screen::safeArea(), (Engine::Rect{0.f, 100.f, 1080.f, 1700.f}));
    // A new resolution drops the earlier safe area instead of clipping it again, which would have
    // left {0, 100, 800, 500}.
    Screen::SetResolution(800, 600);
    EXPECT_EQ(Screen::safeArea(), (Engine::Rect{0.f, 0.f, 800.f, 600.f}));
}

TEST_F(CanvasTest, CameraCanvasProjectsLikeAnOverlay) {
    GameObject* camGo = GameObject::Create("Main Camera");
    auto* cam = camGo->AddComponent<Camera>();
    // Half the view height is 9.6 units, so 1920 pixels span 19.2 units, 100 pixels to the unit.
    // The camera stands off the origin so that a projection ignoring its position would fail.
    cam->orthographicSize = 9.6f;
    camGo->transform()->SetPosition({3.f, -2.f, -10.f});
    Canvas* canvas = MakeCanvas();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    Canvas::ForceUpdateCanvases();
    RectTransform* child = Rect("Child", canvas->transform(), {100.f, 100.f});
    child->SetAnchoredPosition({200.f, -300.f});
    Vector2 screen = RectTransformUtility::WorldToScreenPoint(cam, child->position());
    EXPECT_NEAR(screen.x, 540.f + 200.f, 1e-2f);
    EXPECT_NEAR(screen.y, 960.f - 300.f, 1e-2f);

    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(child, {760.f, 650.f}, cam, local));
    EXPECT_NEAR(local.x, 20.f, 1e-2f);
    EXPECT_NEAR(local.y, -10.f, 1e-2f);
    // The child reaches 50 units either side of its centre at (740, 660): x 760 is 20 away and
    // inside, 860 is 120 away and outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(child, {760.f, 650.f}, cam));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(child, {860.f, 650.f}, cam));
}

TEST_F(CanvasTest, ScreenPointToLocalPointOnAScaledRotatedRect) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = Rect("Rotated", canvas->transform(), {200.f, 100.f});
    rt->SetLocalEulerAngles({0.f, 0.f, 90.f});
    rt->SetLocalScale({2.f, 2.f, 1.f});
    Vector2 local;
    // The rectangle's local +x points up the screen, doubled.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {540.f, 960.f + 100.f}, nullptr, local));
    EXPECT_NEAR(local.x, 50.f, 1e-3f);
    EXPECT_NEAR(local.y, 0.f, 1e-3f);
    // Edge-on rectangles are missed, not divided by zero.
    rt->SetLocalEulerAngles({0.f, 90.f, 0.f});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {540.f, 960.f}, nullptr, local));
}

TEST_F(CanvasTest, NestedCanvasSortingOrder) {
    Canvas* root = MakeCanvas();
    RectTransform* childRect = Rect("Nested", root->transform());
    auto* nested = childRect->gameObject()->AddComponent<Canvas>();
    EXPECT_TRUE(root->isRootCanvas());
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), root);
    root->sortingOrder = 3;
    EXPECT_EQ(nested->effectiveSortingOrder(), 3);
    nested->overrideSorting = true;
    nested->sortingOrder = 7;
    EXPECT_EQ(nested->effectiveSortingOrder(), 7);
}

}  // namespace
}  // namespace Engine::Testing
