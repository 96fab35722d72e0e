/*
 * Feeds synthetic touches and mouse events to a VirtualJoystick and checks its engagement,
 * direction, knob offset and visibility. The fixture builds a small canvas, and each injected
 * event reaches the stick through the event system when a frame runs. Expected values follow from
 * the stick's geometry: it is 260 px wide, so its radius is 130 px and a drag is measured against
 * that.
 */
#include <cmath>

#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "game/UI/VirtualJoystick.h"
#include "tests/engine/UI/UITestSupport.h"

namespace Quillfen::UI {
namespace {

using Engine::Input;
using Engine::TouchPhase;
using Engine::Vector2;

// A full-screen input area with the stick (260 px, knob 120 px) and a button in its lower left.
class VirtualJoystickTest : public Engine::Testing::UITest {
protected:
    // The button ends up around pixel (200, 200): the centre of a 1080x1920 screen is (540, 960),
    // and the offset (-340, -760) is added to it. The handle and canvas group are assigned before
    // the closing Frame, so the stick's first frame already has both.
    void SetUp() override {
        UITest::SetUp();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        auto* canvas = MakeCanvas();
        area = Rect("Joystick Area", canvas->transform());
        area->SetAnchors({0, 0}, {1, 1});
        area->SetSizeDelta({0, 0});
        auto* button = MakeImage("Button", canvas->transform(), {-340, -760}, {200, 200});
        button->gameObject()->AddComponent<Engine::Button>();
        auto* background = Rect("Movement Joystick", area, {260, 260});
        background->SetAnchoredPosition({0, -250});
        auto* group = background->gameObject()->AddComponent<Engine::CanvasGroup>();
        knob = Rect("Handle", background, {120, 120});
        stick = background->gameObject()->AddComponent<VirtualJoystick>();
        stick->handle = knob;
        stick->canvasGroup = group;
        Frame();
    }
    // Injection only records the event, so a frame follows at once and the caller can check the
    // result on the next line.
    void Touch(TouchPhase phase, Vector2 p, int finger = 0) {
        Input::InjectTouch(finger, phase, p);
        Frame();
    }
    // World x and y are compared directly with touch pixels, so the canvas must keep one unit
    // equal to one pixel.
    Vector2 StickCentreOnScreen() const {
        const auto w = stick->transform()->TransformPoint({0, 0, 0});
        return {w.x, w.y};
    }
    float Alpha() const { return stick->canvasGroup->alpha; }

    Engine::RectTransform* area = nullptr;
    Engine::RectTransform* knob = nullptr;
    VirtualJoystick* stick = nullptr;
};

TEST_F(VirtualJoystickTest, FloatsUnderTheFingerAndSteersUntilReleased) {
    EXPECT_FALSE(stick->IsEngaged());
    EXPECT_EQ(Alpha(), 0.f);
    const Vector2 start{700, 1200};
    Touch(TouchPhase::Began, start);
    ASSERT_TRUE(stick->IsEngaged());
    EXPECT_EQ(stick->ActiveFingerId(), 0);
    EXPECT_NEAR(StickCentreOnScreen().x, start.x, 0.01f);
    EXPECT_NEAR(StickCentreOnScreen().y, start.y, 0.01f);
    EXPECT_EQ(Alpha(), 1.f);
    EXPECT_TRUE(stick->canvasGroup->blocksRaycasts);

    // Half the radius to the right, then twice the radius up: the knob travels at most 42 %.
    Touch(TouchPhase::Moved, start + Vector2{65, 0});
    // 65 px over the 130 px radius gives 0.5.
    EXPECT_NEAR(stick->Direction().x, 0.5f, 1e-4f);
    EXPECT_NEAR(stick->Direction().y, 0.f, 1e-4f);
    Touch(TouchPhase::Moved, start + Vector2{0, 260});
    // 260 px is twice the radius, so the direction is capped at length 1 instead of reaching 2.
    // The knob then sits 0.42 * 130 = 54.6 px from the centre.
    EXPECT_NEAR(stick->Direction().y, 1.f, 1e-4f);
    EXPECT_NEAR(knob->anchoredPosition().y, 0.42f * 130, 1e-3f);

    // A second finger changes nothing; lifting the first lets go even while the second stays.
    Input::InjectTouch(1, TouchPhase::Began, {300, 1500});
    Touch(TouchPhase::Moved, start + Vector2{0, 260});
    EXPECT_EQ(stick->ActiveFingerId(), 0);
    Input::InjectTouch(1, TouchPhase::Stationary, {300, 1500});
    // Finger 1 was injected without a frame of its own, so its Stationary and the Ended of finger
    // 0 are handled in the same frame.
    Touch(TouchPhase::Ended, start + Vector2{0, 260});
    EXPECT_FALSE(stick->IsEngaged());
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
    EXPECT_EQ(knob->anchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(Alpha(), 0.f);
    EXPECT_FALSE(stick->canvasGroup->blocksRaycasts);
}

TEST_F(VirtualJoystickTest, StartsOnlyOnEmptyGroundAndStaysInsideTheArea) {
    Touch(TouchPhase::Began, {200, 200});  // on the button
    EXPECT_FALSE(stick->IsEngaged());
    // Lifts finger 0 so that the next Began is a new touch.
    Touch(TouchPhase::Ended, {200, 200});
    // Near the right edge the whole stick is kept inside the area.
    Touch(TouchPhase::Began, {1075, 900});
    ASSERT_TRUE(stick->IsEngaged());
    // The touch is at x = 1075, but half of the stick is 130 px, so its centre stops at 950. The y
    // value needs no correction and stays at 900.
    EXPECT_NEAR(StickCentreOnScreen().x, 1080 - 130, 0.01f);
    EXPECT_NEAR(StickCentreOnScreen().y, 900, 0.01f);
}

TEST_F(VirtualJoystickTest, TheMouseSteersAsPointerMinusOne) {
    Input::InjectMouseButton(0, true, {500, 1000});
    Frame();
    ASSERT_TRUE(stick->IsEngaged());
    EXPECT_EQ(stick->ActiveFingerId(), -1);
    Input::InjectMouseMove({370, 1000});
    Frame();
    // The pointer moved 370 - 500 = -130 px, a full radius to the left.
    EXPECT_NEAR(stick->Direction().x, -1.f, 1e-4f);
    Input::InjectMouseButton(0, false, {370, 1000});
    Frame();
    EXPECT_FALSE(stick->IsEngaged());
}

TEST_F(VirtualJoystickTest, ResetReleasesAtOnceUntilTheNextNewTouch) {
    Touch(TouchPhase::Began, {600, 1100});
    Touch(TouchPhase::Moved, {700, 1100});
    ASSERT_TRUE(stick->IsEngaged());
    // No frame runs between the reset and the two checks after it, so the release must happen
    // inside the call.
    stick->ResetInput();
    EXPECT_FALSE(stick->IsEngaged());
    EXPECT_EQ(Alpha(), 0.f);
    Touch(TouchPhase::Moved, {760, 1100});  // the same finger, still down
    EXPECT_FALSE(stick->IsEngaged());
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
}

// A fixed stick answers the pointer on itself, so it stays shown (and hit-testable) at rest.
TEST_F(VirtualJoystickTest, AFixedStickStaysShownAndAnswersThePointerOnItself) {
    stick->useFloatingJoystick = false;
    stick->gameObject()->AddComponent<Engine::Image>();
    // Called after the mode switch so that the resting look of a fixed stick is applied at once;
    // the checks below run without a frame.
    stick->ResetInput();
    EXPECT_EQ(Alpha(), 1.f);
    EXPECT_TRUE(stick->canvasGroup->blocksRaycasts);
    const Vector2 centre = StickCentreOnScreen();
    Touch(TouchPhase::Began, centre);
    ASSERT_TRUE(stick->IsEngaged());
    Touch(TouchPhase::Moved, centre + Vector2{0, -65});
    EXPECT_NEAR(stick->Direction().y, -0.5f, 1e-4f);
    Touch(TouchPhase::Ended, centre + Vector2{0, -65});
    EXPECT_FALSE(stick->IsEngaged());
    EXPECT_EQ(Alpha(), 1.f);
}

}  // namespace
}  // namespace Quillfen::UI
