/*
 * Drives buttons, toggles, sliders and scroll views through injected input and checks their events
 * and visible state. The fixture adds an event system and a canvas; Tap and Drag inject touch
 * phases and run a frame after each, so a gesture passes through the same frame loop as real
 * input. Tests then read listener counters, tints, values or content positions. Touch points are
 * screen pixels, given as kCentre plus an offset, which match positions on the canvas one to one.
 */
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Toggle.h"
#include "tests/engine/UI/UITestSupport.h"

namespace Engine::Testing {
namespace {

class WidgetsTest : public UITest {
public:
    void SetUp() override {
        UITest::SetUp();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeCanvas();
    }
    void Tap(Vector2 p) {
        // The press and the release each get their own frame, so that the widget sees a pressed
        // state in between.
        Input::InjectTouch(0, TouchPhase::Began, p);
        Frame();
        Input::InjectTouch(0, TouchPhase::Ended, p);
        Frame();
    }
    void Drag(Vector2 from, Vector2 to, int steps = 4) {
        Input::InjectTouch(0, TouchPhase::Began, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            // The cast keeps the fraction from being cut to an integer. Four steps go to 1/4, 1/2,
            // 3/4 and the full way, so the release at the end point adds no movement of its own.
            Input::InjectTouch(0, TouchPhase::Moved, from + (to - from) * (float(i) / steps));
            Frame();
        }
        Input::InjectTouch(0, TouchPhase::Ended, to);
        Frame();
    }
    Button* MakeButton(const std::string& name, Transform* parent, Vector2 pos) {
        // The image comes first: it gives the button an area to be hit and a graphic to tint.
        Image* img = MakeImage(name, parent, pos, {200.f, 100.f});
        return img->gameObject()->AddComponent<Button>();
    }
    Canvas* canvas = nullptr;
    static constexpr Vector2 kCentre{540.f, 960.f};
};

TEST_F(WidgetsTest, ButtonListenersAndInteractable) {
    Button* button = MakeButton("Buy", canvas->transform(), {0.f, 0.f});
    int scene = 0, a = 0, b = 0;
    button->onClick.AddSceneListener([&] { ++scene; });
    Connection ca = button->onClick.AddListener([&] { ++a; });
    button->onClick.AddListener([&] { ++b; });
    // Three listeners are attached, but only the one added as a scene listener counts as
    // persistent.
    EXPECT_EQ(button->onClick.GetPersistentEventCount(), 1);
    Tap(kCentre);
    EXPECT_EQ(scene + a + b, 3);

    button->onClick.RemoveListener(ca);
    Tap(kCentre);
    // After two taps the removed listener has stayed at 1 while the other has gone on to 2.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    button->onClick.RemoveAllListeners();  // the scene's listener stays
    Tap(kCentre);
    EXPECT_EQ(scene, 3);
    EXPECT_EQ(b, 2);
    button->onClick.RemoveSceneListeners();
    EXPECT_EQ(button->onClick.listenerCount(), 0);

    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->SetInteractable(false);
    Tap(kCentre);
    button->SetInteractable(true);
    // The group sits on the canvas, above the button, so this checks that an ancestor can block
    // clicks while the button itself is interactable.
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    Tap(kCentre);
    // Of the three taps, only the last one found both the button and the group interactable.
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, ColourTintFollowsPressAndDisable) {
    Button* button = MakeButton("Tinted", canvas->transform(), {0.f, 0.f});
    ColorBlock colors;
    colors.pressedColor = Color{0.5f, 0.5f, 0.5f, 1.f};
    colors.disabledColor = Color{1.f, 0.f, 0.f, 0.5f};
    // With no fade, the tint can be compared right after the frame in which the state changes.
    colors.fadeDuration = 0.f;
    button->SetColors(colors);
    Graphic* g = button->targetGraphic.get();
    ASSERT_NE(g, nullptr);
    Input::InjectTouch(0, TouchPhase::Began, kCentre);
    Frame();
    EXPECT_EQ(button->currentState(), Selectable::State::Pressed);
    EXPECT_TRUE(Color::Approximately(g->currentTint(), colors.pressedColor));
    Input::InjectTouch(0, TouchPhase::Ended, kCentre);
    Frame();
    EXPECT_TRUE(Color::Approximately(g->currentTint(), colors.normalColor));
    // A fade passes through the middle.
    colors.fadeDuration = 1.f;
    button->SetColors(colors);
    button->SetInteractable(false);
    RunSeconds(0.5);
    // Halfway through the one-second fade, green has dropped from 1 to about 0.5. The tolerance
    // leaves room for time advancing in whole frames.
    EXPECT_NEAR(g->currentTint().g, 0.5f, 0.05f);
    // 1.5 seconds have passed by now, beyond the fade's end, so the tint must rest on the target
    // and not run past it.
    RunSeconds(1.0);
    EXPECT_TRUE(Color::Approximately(g->currentTint(), colors.disabledColor));
}

TEST_F(WidgetsTest, DisabledTintShowsOnlyTheDisabledStateAndSwitchingTransitionShowsTheStateAtOnce) {
    Button* button = MakeButton("Scaled", canvas->transform(), {0.f, 0.f});
    ColorBlock colors;
    colors.pressedColor = Color{0.5f, 0.5f, 0.5f, 1.f};
    colors.disabledColor = Color{1.f, 0.f, 0.f, 0.5f};
    colors.fadeDuration = 0.f;
    button->SetColors(colors);
    Graphic* g = button->targetGraphic.get();
    // Disabled under a plain tint, then switched to no transition: no stale tint stays behind.
    button->SetInteractable(false);
    button->SetTransition(Selectable::Transition::None);
    EXPECT_TRUE(Color::Approximately(g->currentTint(), Color::white));
    // Enabling and disabling again checks that a state change under no transition leaves the tint
    // alone too.
    button->SetInteractable(true);
    button->SetInteractable(false);
    EXPECT_TRUE(Color::Approximately(g->currentTint(), Color::white));
    // Switched to the disabled-only tint while disabled: it shows at once, and goes with the state.
    button->SetTransition(Selectable::Transition::DisabledTint);
    // Nothing but the transition has changed since the button was disabled, and no frame has run,
    // so the setter itself has to apply the tint.
    EXPECT_TRUE(Color::Approximately(g->currentTint(), colors.disabledColor));
    button->SetInteractable(true);
    EXPECT_TRUE(Color::Approximately(g->currentTint(), colors.normalColor));
    Input::InjectTouch(0, TouchPhase::Began, kCentre);
    Frame();
    EXPECT_EQ(button->currentState(), Selectable::State::Pressed);
    EXPECT_TRUE(Color::Approximately(g->currentTint(), colors.normalColor));  // a press does not tint
    Input::InjectTouch(0, TouchPhase::Ended, kCentre);
    Frame();
}

TEST_F(WidgetsTest, ToggleAndSlider) {
    Image* box = MakeImage("Toggle", canvas->transform(), {0.f, 300.f}, {100.f, 100.f});
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    Image* mark = MakeImage("Checkmark", box->transform(), {0.f, 0.f}, {50.f, 50.f});
    // The mark lies over the middle of the box; letting touches through it makes the tap land on
    // the toggle's own image.
    mark->raycastTarget = false;
    toggle->graphic = mark;
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    Tap(kCentre + Vector2{0.f, 300.f});
    // A new toggle starts on, so the first tap turns it off. The mark is hidden through its tint's
    // alpha, not by disabling it.
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(mark->currentTint().a, 0.f);
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(mark->currentTint().a, 1.f);
    toggle->SetIsOn(true);
    // Only the tap was reported: the silent setter skips listeners, and setting true again changes
    // nothing.
    EXPECT_EQ(changes, std::vector<bool>{false});

    Image* track = MakeImage("Slider", canvas->transform(), {0.f, -300.f}, {400.f, 40.f});
    auto* slider = track->gameObject()->AddComponent<Slider>();
    RectTransform* fill = Rect("Fill", track->transform());
    // The fill is stretched from the left edge; the slider then moves its right anchor to show the
    // value.
    fill->SetAnchors({0.f, 0.f}, {0.f, 1.f});
    slider->fillRect = fill;
    slider->SetRange(0.f, 10.f);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    Tap(kCentre + Vector2{100.f, -300.f});  // three quarters along
    // The track is 400 wide, so 100 right of its middle is 300 from the left end: 300 / 400 =
    // 0.75, or 7.5 in the range 0 to 10.
    EXPECT_NEAR(slider->value(), 7.5f, 1e-3f);
    EXPECT_NEAR(fill->anchorMax().x, 0.75f, 1e-4f);
    Drag(kCentre + Vector2{100.f, -300.f}, kCentre + Vector2{-500.f, -300.f});
    // The drag ends 300 beyond the left end of the track, and the value stops at the minimum.
    EXPECT_EQ(slider->value(), 0.f);
    slider->wholeNumbers = true;
    slider->SetValueWithoutNotify(3.4f);
    // Whole numbers round 3.4 to 3, through the silent setter as well. The last reported value is
    // therefore still the 0 from the drag.
    EXPECT_EQ(slider->value(), 3.f);
    EXPECT_EQ(values.front(), 7.5f);
    EXPECT_EQ(values.back(), 0.f);
}

TEST_F(WidgetsTest, ScrollViewDragsItsContentAndNotClicksItsButtons) {
    Image* viewImg = MakeImage("Scroll View", canvas->transform(), {0.f, 0.f}, {400.f, 400.f});
    auto* scroll = viewImg->gameObject()->AddComponent<ScrollRect>();
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // Without inertia the content stops where the finger does, so its position can be compared
    // exactly.
    scroll->inertia = false;
    RectTransform* content = Rect("Content", viewImg->transform(), {0.f, 1000.f});
    // Stretched along the view's top with its pivot there, the content has y = 0 when scrolled to
    // the top, and y grows by the distance scrolled down.
    content->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    content->SetPivot({0.5f, 1.f});
    scroll->content = content;
    Button* row = MakeButton("Row", content, {0.f, -100.f});
    // Anchored to the content's top, the row's centre is 100 below it. The view's top is 200 above
    // the screen centre, so the row is found at 100 above the centre.
    row->GetComponent<Image>()->rectTransform()->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    int clicks = 0;
    row->onClick.AddListener([&] { ++clicks; });
    std::vector<Vector2> changes;
    scroll->onValueChanged.AddListener([&](Vector2 v) { changes.push_back(v); });

    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-4f);
    Vector2 onRow = kCentre + Vector2{0.f, 100.f};
    Drag(onRow, onRow + Vector2{0.f, 300.f});
    // The drag starts on the button, but once it scrolls the view, the release must not count as a
    // click.
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->anchoredPosition().y, 300.f, 1e-3f);
    // The content can travel 1000 - 400 = 600. At 300 it is halfway, and 1 is the top: 1 - 300 /
    // 600 = 0.5.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-3f);
    EXPECT_FALSE(changes.empty());
    // Clamped at the bottom of the content.
    Drag(kCentre, kCentre + Vector2{0.f, 900.f});
    // From 300, another 900 would reach 1200; clamping stops it at 600, the bottom.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-3f);
    scroll->SetVerticalNormalizedPosition(1.f);
    EXPECT_NEAR(content->anchoredPosition().y, 0.f, 1e-3f);
    Tap(onRow);
    // The same spot does click when the finger stays still, so it was the movement that held the
    // click back earlier.
    EXPECT_EQ(clicks, 1);

    // The mouse wheel scrolls the view under the pointer: turning it towards the user shows what is below.
    scroll->scrollSensitivity = 50.f;
    Input::InjectMouseMove(kCentre);
    Input::InjectMouseScroll({0.f, -1.f});
    Frame();
    // One notch towards the user moves the content up by the sensitivity, 50.
    EXPECT_NEAR(content->anchoredPosition().y, 50.f, 1e-3f);
    // Three notches back would be 150, more than the 50 there is to undo.
    Input::InjectMouseScroll({0.f, 3.f});
    Frame();
    EXPECT_NEAR(content->anchoredPosition().y, 0.f, 1e-3f);  // clamped at the top
}

// A desktop wheel notch moves about three rows of a list, whatever the list's row size, and a
// grid by its cells; it never pulls an elastic view past its ends.
TEST_F(WidgetsTest, AWheelNotchScrollsAboutThreeRows) {
    Image* viewImg = MakeImage("List View", canvas->transform(), {0.f, 0.f}, {400.f, 600.f});
    auto* scroll = viewImg->gameObject()->AddComponent<ScrollRect>();  // elastic, the default
    // Twelve rows of 80 with gaps of 10 repeat every 90, which makes the content 1080 tall in a
    // view of 600.
    RectTransform* content = Rect("Content", viewImg->transform(), {0.f, 12 * 90.f});
    content->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    content->SetPivot({0.5f, 1.f});
    scroll->content = content;
    auto* list = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    list->spacing = 10.f;
    // The rows keep their own 80, so the list's step is really 90 and not a stretched height.
    list->childControlHeight = list->childForceExpandHeight = false;
    for (int i = 0; i < 12; ++i) Rect("Row " + std::to_string(i), content, {400.f, 80.f});
    // The rows need a layout pass before the wheel turns, so that they stand at their final
    // places.
    Frame();
    Input::InjectMouseMove(kCentre);
    Input::InjectMouseScroll({0.f, -1.f});
    Frame();
    // Three rows of 90 make 270, with the sensitivity left at its default.
    EXPECT_NEAR(content->anchoredPosition().y, 270.f, 1e-3f);
    // Twelve notches before a single frame ask for 3240, far past the 480 that is left to scroll
    // in all (1080 - 600).
    for (int i = 0; i < 12; ++i) Input::InjectMouseScroll({0.f, -1.f});
    Frame();
    Frame();
    EXPECT_NEAR(content->anchoredPosition().y, 12 * 90.f - 600.f, 1e-3f);  // the last row at the bottom, no overshoot
    Input::InjectMouseScroll({0.f, 1.f});
    Frame();
    // One notch back from the end: 480 - 270 = 210.
    EXPECT_NEAR(content->anchoredPosition().y, 12 * 90.f - 600.f - 270.f, 1e-3f);

    // Removed at once rather than at the end of the frame, so that the grid is the only layout
    // group on the content when it is added.
    Object::DestroyImmediate(list);
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {120.f, 150.f};
    grid->spacing = {10.f, 20.f};
    // A grid row counts as cell height plus vertical gap, 150 + 20 = 170, so three make 510, still
    // under the view's 600. The argument 1 picks the vertical axis.
    EXPECT_FLOAT_EQ(scroll->WheelStep(1), 3 * 170.f);
    grid->cellSize = {120.f, 400.f};
    // Three rows of 420 would be 1260, so the step is cut to the view's height.
    EXPECT_FLOAT_EQ(scroll->WheelStep(1), 600.f);  // never more than the view at once
}

}  // namespace
}  // namespace Engine::Testing
