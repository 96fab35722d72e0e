/*
 * Exercises the button press shrink, the tap burst and the tutorial bubble frame picker, then
 * reads back scales, colours and positions. The base fixture builds a 1080 by 1920 canvas with an
 * event system, and TapBurstTest adds a tap area and a burst of named image parts to it. The
 * installer tests make buttons, call Bootstrap, change something and step one frame of 0.25 s so
 * that a new scan runs before they look. The press and curve tests call the components directly
 * instead, and the bubble test needs no scene at all.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Screen.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "game/UI/TapFeedbackAnimator.h"
#include "game/UI/TutorialTapBubblesAnimator.h"
#include "game/UI/UIButtonPressFeedbackInstaller.h"
#include "game/UI/UIButtonPressScale.h"
#include "support/WorldFixture.h"

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;
using namespace Quillfen::UI;

// CreateWith<RectTransform> gives the object a RectTransform as its transform, which is what makes
// the static_cast valid.
RectTransform* Rect(const std::string& name, Engine::Transform* parent, Vector2 size = {200.f, 200.f},
                    Vector2 pos = {0.f, 0.f}) {
    auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// The handler body is empty because carrying the drag interface is enough to have a button
// excluded from the press scale.
struct DragCard : Engine::Component, Engine::IBeginDragHandler {
    void OnBeginDrag(Engine::PointerEventData&) override {}
};

class PressFeedbackTest : public TestSupport::WorldFixture {
protected:
    // The world comes up first because the objects below are created in it. Input and screen size
    // are set through static calls, so both are put into a known state before the canvas exists.
    void SetUp() override {
        WorldFixture::SetUp();
        Engine::Renderer::Close();
        Engine::Input::Reset();
        Engine::Screen::SetResolution(1080, 1920);
        GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        GameObject* c = GameObject::CreateWith<RectTransform>("Canvas");
        canvas = c->AddComponent<Engine::Canvas>();
        c->AddComponent<Engine::CanvasScaler>();
        c->AddComponent<Engine::GraphicRaycaster>();
    }
    // A test may end with a mouse button still held, as the burst test does, so input is reset
    // before the next test can see it.
    void TearDown() override {
        Engine::Input::Reset();
        WorldFixture::TearDown();
    }
    // Without a parent the button goes straight under the canvas. Its own image becomes the target
    // graphic.
    Engine::Button* MakeButton(const std::string& name, Engine::Transform* parent = nullptr, Vector2 pos = {0.f, 0.f}) {
        auto* rt = Rect(name, parent ? parent : canvas->transform(), {200.f, 200.f}, pos);
        auto* image = rt->gameObject()->AddComponent<Engine::Image>();
        auto* b = rt->gameObject()->AddComponent<Engine::Button>();
        b->targetGraphic = image;
        return b;
    }
    static float ScaleOf(Engine::Component* c) { return c->transform()->localScale().x; }
    Engine::Canvas* canvas = nullptr;
};

TEST_F(PressFeedbackTest, PlainButtonsGetThePressScaleAndExcludedOnesDoNot) {
    auto* plain = MakeButton("Play");
    // Each of these four is excluded for a different reason: "CLOSE" inside its own name in
    // capitals, "Cross" in its parent's name, "Auto Merge" written with a space, and a drag
    // handler next to the button.
    auto* close = MakeButton("Core CLOSE Button");
    auto* crossParent = Rect("CrossBtn Holder", canvas->transform());
    auto* underCross = MakeButton("Inner", crossParent);
    auto* autoMerge = MakeButton("Drone Auto Merge");
    auto* card = MakeButton("Gun Card");
    card->gameObject()->AddComponent<DragCard>();
    UIButtonPressFeedbackInstaller::Bootstrap();
    ASSERT_NE(UIButtonPressFeedbackInstaller::Instance(), nullptr);

    EXPECT_NE(plain->GetComponent<UIButtonPressScale>(), nullptr);
    EXPECT_EQ(plain->transition, Engine::Selectable::Transition::DisabledTint);
    for (auto* excluded : {close, underCross, autoMerge, card})
        EXPECT_EQ(excluded->GetComponent<UIButtonPressScale>(), nullptr) << excluded->gameObject()->name();

    // Made after Bootstrap, so it can get its press scale from a later scan alone.
    auto* late = MakeButton("Runtime Card");
    RunFrames(1, 0.25);
    EXPECT_NE(late->GetComponent<UIButtonPressScale>(), nullptr);

    // A button that becomes excluded keeps its component, switched off.
    late->gameObject()->AddComponent<DragCard>();
    RunFrames(1, 0.25);
    EXPECT_FALSE(late->GetComponent<UIButtonPressScale>()->enabled());
}

// What a scan decided is kept between scans; a rename or a move under another parent is seen at
// the next one, and so is a colour transition someone else put back.
TEST_F(PressFeedbackTest, RenamesAndMovesChangeTheVerdictAtTheNextScan) {
    auto* holder = Rect("Holder", canvas->transform());
    auto* shelf = Rect("Shelf", canvas->transform());
    auto* button = MakeButton("Shop", holder);
    UIButtonPressFeedbackInstaller::Bootstrap();
    auto* scale = button->GetComponent<UIButtonPressScale>();
    ASSERT_NE(scale, nullptr);

    // The button itself is untouched here; the verdict has to change because of an ancestor's
    // name.
    holder->gameObject()->SetName("Close Holder");
    RunFrames(1, 0.25);
    EXPECT_FALSE(scale->enabled());

    button->transform()->SetParent(shelf, false);
    RunFrames(1, 0.25);
    EXPECT_TRUE(scale->enabled());

    // The button keeps its direct parent and the shelf moves instead, so a check of the button's
    // own parent pointer would miss this.
    auto* cross = Rect("Cross", canvas->transform());
    shelf->SetParent(cross, false);
    RunFrames(1, 0.25);
    EXPECT_FALSE(scale->enabled());

    // Two changes land before one scan, which must both switch the scale back on and replace the
    // colour tint.
    cross->gameObject()->SetName("Frame");
    button->SetTransition(Engine::Selectable::Transition::ColorTint);
    RunFrames(1, 0.25);
    EXPECT_TRUE(scale->enabled());
    EXPECT_EQ(button->transition, Engine::Selectable::Transition::DisabledTint);
}

// A scan with nothing new since the last one is cut short, and must still end where a full
// one would: a press scale someone switched off is switched on again, a tint set outside a scan
// and noted is put back, and an excluded button's scale is put back to normal at every scan.
TEST_F(PressFeedbackTest, ScansWithNothingNewEndWhereAFullScanWould) {
    auto* button = MakeButton("Shop");
    auto* close = MakeButton("Close");
    UIButtonPressFeedbackInstaller::Bootstrap();
    auto* scale = button->GetComponent<UIButtonPressScale>();
    ASSERT_NE(scale, nullptr);
    // Made while the button was plain, then kept, switched off, once it became a close button.
    auto* closeScale = close->gameObject()->AddComponent<UIButtonPressScale>();
    // This scan meets the new component and switches it off. The one after it finds nothing new,
    // so the checks below start from a settled state.
    RunFrames(1, 0.25);
    EXPECT_FALSE(closeScale->enabled());
    RunFrames(1, 0.25);

    scale->SetEnabled(false);
    RunFrames(1, 0.25);
    EXPECT_TRUE(scale->enabled());

    // Writing the field directly bypasses SetTransition, so the installer is told through
    // NoteTransitionSet.
    button->transition = Engine::Selectable::Transition::None;
    UIButtonPressFeedbackInstaller::NoteTransitionSet();
    RunFrames(1, 0.25);
    EXPECT_EQ(button->transition, Engine::Selectable::Transition::DisabledTint);

    // The scale must return to 1 although the button's press scale component is switched off.
    close->transform()->SetLocalScale({2.f, 2.f, 1.f});
    RunFrames(1, 0.25);
    EXPECT_FLOAT_EQ(ScaleOf(close), 1.f);
    EXPECT_FALSE(closeScale->enabled());
}

// The component is added by hand and its pointer handlers are called directly, so no installer
// scan or raycast affects the result.
TEST_F(PressFeedbackTest, PressShrinksAndEveryReleaseSpringsBack) {
    auto* button = MakeButton("Play");
    auto* scale = button->gameObject()->AddComponent<UIButtonPressScale>();
    Engine::PointerEventData e;
    scale->OnPointerDown(e);
    RunFrames(6, 1.0 / 60);  // 0.1 s: the press is complete
    EXPECT_NEAR(ScaleOf(button), 0.85f, 1e-4);
    scale->OnPointerUp(e);
    RunFrames(9, 1.0 / 60);
    EXPECT_NEAR(ScaleOf(button), 1.f, 1e-4);

    // A very short tap still dips to 85% before it springs back.
    scale->OnPointerDown(e);
    // The press lasts 0.01 s of the 0.1 s that a full shrink takes, so the dip has to finish after
    // the release. The loop keeps the lowest scale seen over the next 0.2 s, and the wider
    // tolerance allows for the bottom falling between two frames.
    RunFrames(1, 0.01);
    scale->OnPointerUp(e);
    float lowest = 1.f;
    for (int i = 0; i < 20; ++i) {
        RunFrames(1, 0.01);
        lowest = std::min(lowest, ScaleOf(button));
    }
    EXPECT_NEAR(lowest, 0.85f, 0.01f);
    EXPECT_NEAR(ScaleOf(button), 1.f, 1e-4);

    // Sliding off springs back; a disabled button does not shrink; time scale 0 changes nothing.
    Engine::Time::timeScale = 0.0;
    scale->OnPointerDown(e);
    RunFrames(6, 1.0 / 60);
    scale->OnPointerExit(e);
    RunFrames(9, 1.0 / 60);
    EXPECT_NEAR(ScaleOf(button), 1.f, 1e-4);
    // Time scale is static and would carry over into the next case, so it goes back to 1 first.
    Engine::Time::timeScale = 1.0;
    button->SetInteractable(false);
    scale->OnPointerDown(e);
    RunFrames(6, 1.0 / 60);
    EXPECT_FLOAT_EQ(ScaleOf(button), 1.f);
    EXPECT_FALSE(scale->pressed());
}

class TapBurstTest : public PressFeedbackTest {
protected:
    // The area is centred 270 left of the middle and 540 wide, so it spans x from 0 to 540 and, at
    // 960 high, y from 480 to 1440.
    void SetUp() override {
        PressFeedbackTest::SetUp();
        area = Rect("Tap Area", canvas->transform(), {540.f, 960.f}, {-270.f, 0.f});  // left half
        auto* root = Rect("tap_Glow_Cyan", area, {100.f, 100.f});
        // The 0.8 alpha is the base that the glow curve is multiplied by in the curve test.
        root->gameObject()->AddComponent<Engine::Image>()->SetColor({0.f, 1.f, 1.f, 0.8f});
        // Names decide each part's kind, and creation order decides its index: the root is 0, Ring
        // 1, the sparkles 2 and 3, then the glint and the dot.
        for (const char* name : {"Ring", "Sparkle A", "Sparkle B", "Center_Glint", "Dot"}) {
            auto* part = Rect(name, root, {20.f, 20.f}, {10.f, 10.f});
            part->gameObject()->AddComponent<Engine::Image>();
        }
        burst = root->gameObject()->AddComponent<TapFeedbackAnimator>();
    }
    // Throws on an unknown name, since there is no part to return a reference to; gtest reports
    // that as a failure.
    const TapFeedbackAnimator::Part& PartNamed(const std::string& name) {
        for (const auto& p : burst->parts())
            if (p.Image->gameObject()->name() == name) return p;
        throw std::runtime_error(name);
    }
    RectTransform* area = nullptr;
    TapFeedbackAnimator* burst = nullptr;
};

TEST_F(TapBurstTest, BurstsStartUnderTapsInsideTheAreaOnly) {
    // The root's own image counts as a part, which makes six with the five children.
    ASSERT_EQ(burst->parts().size(), 6u);
    EXPECT_EQ(burst->parts()[0].Kind, TapFeedbackAnimator::PartKind::Glow);
    EXPECT_EQ(PartNamed("Center_Glint").Kind, TapFeedbackAnimator::PartKind::Glint);
    // Parts must not catch raycasts, or the burst would cover the UI it is drawn over.
    EXPECT_FALSE(burst->parts()[1].Image->raycastTarget);

    Engine::Input::InjectTouch(0, Engine::TouchPhase::Began, {800.f, 960.f});  // the right half
    RunFrames(1);
    EXPECT_FALSE(burst->playing());
    Engine::Input::InjectTouch(0, Engine::TouchPhase::Ended, {800.f, 960.f});
    RunFrames(1);
    Engine::Input::InjectMouseButton(0, true, {200.f, 900.f});
    RunFrames(1);
    EXPECT_TRUE(burst->playing());
    const Vector2 first{burst->transform()->localPosition().x, burst->transform()->localPosition().y};
    Engine::Input::InjectMouseButton(0, false, {200.f, 900.f});
    RunFrames(1);
    Engine::Input::InjectMouseButton(0, true, {300.f, 1200.f});  // a second tap restarts under it
    RunFrames(1);
    // Comparing the two positions gives the tap offsets, 300 - 200 and 1200 - 900, without
    // depending on where the area's origin lies.
    EXPECT_NEAR(burst->transform()->localPosition().x - first.x, 100.f, 1e-2);
    EXPECT_NEAR(burst->transform()->localPosition().y - first.y, 300.f, 1e-2);
    EXPECT_LT(burst->elapsed(), 0.02f);
    RunFrames(20);  // past 0.3 s
    EXPECT_FALSE(burst->playing());
    for (const auto& p : burst->parts()) EXPECT_EQ(p.Image->color().a, 0.f);
}

TEST_F(TapBurstTest, FramesFollowTheirCurves) {
    burst->Play();
    auto alphaOf = [&](const char* name) { return PartNamed(name).Image->color().a; };
    burst->ApplyFrame(0.3f);
    EXPECT_NEAR(alphaOf("Center_Glint"), 1.f, 1e-5);
    burst->ApplyFrame(0.6f);
    EXPECT_NEAR(alphaOf("Center_Glint"), 0.f, 1e-5);
    burst->ApplyFrame(0.05f);
    // With the base alpha of 0.8 this comes to 0.36.
    EXPECT_NEAR(burst->parts()[0].Image->color().a, 0.8f * 0.9f * 0.5f, 1e-5);  // glow: 0.9 A, A = 0.5
    // Sparkles at even and odd positions of the part list turn opposite ways.
    burst->ApplyFrame(0.5f);
    const float a = PartNamed("Sparkle A").Rect->localEulerAngles().z;
    const float b = PartNamed("Sparkle B").Rect->localEulerAngles().z;
    // A cubic ease-out: at 0.5 it gives 0.875, so the sparkles turn 10.5 degrees each way, the
    // ring reaches 1.03125 and the dot sits at 11.05.
    const float e = 1.f - std::pow(0.5f, 3.f);
    // The remainder folds an angle into -180 to 180, so a turn read back as 349.5 compares as
    // -10.5.
    EXPECT_NEAR(std::remainder(a, 360.f), 12.f * e, 1e-3);   // index 2
    EXPECT_NEAR(std::remainder(b, 360.f), -12.f * e, 1e-3);  // index 3
    EXPECT_NEAR(PartNamed("Ring").Rect->localScale().x, 0.55f + 0.55f * e, 1e-5);
    EXPECT_NEAR(PartNamed("Dot").Rect->localPosition().x, 10.f * (0.72f + 0.44f * e), 1e-3);
}

TEST(TutorialTapBubblesTest, FramesShowFromTheTapForTheirLength) {
    // Five frames of 0.05 s from 0.49 s into the cycle: visible from 0.49 s to 0.74 s.
    const struct {
        float cycle;
        int frame;
    } cases[] = {{0.f, -1}, {0.48f, -1}, {0.49f, 0}, {0.54f, 1}, {0.73f, 4}, {0.7399f, 4}, {0.75f, -1}, {0.9f, -1}};
    // The index is the time since the start divided by the frame length, rounded down: 0.73 gives
    // 0.24 / 0.05 = 4.8, so frame 4. Times outside the window give -1.
    for (const auto& c : cases) EXPECT_EQ(TutorialTapBubblesAnimator::GetFrameIndex(c.cycle, 0.49f, 0.05f, 5), c.frame) << c.cycle;
    // A zero frame length, a zero frame count and a NaN time must each give -1, not a division by
    // zero or a meaningless index.
    EXPECT_EQ(TutorialTapBubblesAnimator::GetFrameIndex(0.5f, 0.49f, 0.f, 5), -1);
    EXPECT_EQ(TutorialTapBubblesAnimator::GetFrameIndex(0.5f, 0.49f, 0.05f, 0), -1);
    EXPECT_EQ(TutorialTapBubblesAnimator::GetFrameIndex(NAN, 0.49f, 0.05f, 5), -1);
}

}  // namespace
