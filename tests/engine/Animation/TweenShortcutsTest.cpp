/*
 * Checks the DO* helpers that tween a RectTransform, Graphic or CanvasGroup directly. The tests
 * build a small UI, start tweens on it, advance one frame at a time through Step and compare the
 * object's own properties with hand-computed values. No tween moves until a frame runs, so the
 * step lengths in a test add up to its timeline.
 */
#include "engine/Animation/TweenShortcuts.h"

#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"
#include "tests/engine/UI/UITestSupport.h"

using namespace Engine;

namespace {

class TweenShortcutsTest : public Engine::Testing::UITest {
protected:
    void TearDown() override {
        // Tweens go first, while the UI objects they point at still exist.
        Tweens::KillAll();
        UITest::TearDown();
    }
    void Step(double dt) { RunFrames(1, dt); }
};

TEST_F(TweenShortcutsTest, AnchoredPositionMovesLinearlyToItsDestination) {
    RectTransform* hero = Rect("Hero", MakeCanvas()->transform());
    hero->SetAnchoredPosition({100.f, 0.f});
    bool done = false;
    Tween walk = DOAnchorPos(hero, {300.f, 100.f}, 1.f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    Step(0.25);
    EXPECT_NEAR(hero->anchoredPosition().x, 150.f, 1e-3);
    EXPECT_NEAR(hero->anchoredPosition().y, 25.f, 1e-3);
    walk.Pause();
    Step(0.5);
    walk.Play();
    // The running steps, 0.25 and 0.75 s, add up to the 1 s duration. Had Play restarted the
    // tween, it would stand at 0.75 s here and not be done.
    Step(0.75);
    EXPECT_TRUE(done);
    EXPECT_NEAR(hero->anchoredPosition().x, 300.f, 1e-3);

    DOAnchorPosY(hero, 0.f, 0.5f).SetEase(Ease::Linear);
    Step(0.25);
    EXPECT_NEAR(hero->anchoredPosition().x, 300.f, 1e-3);
    EXPECT_NEAR(hero->anchoredPosition().y, 50.f, 1e-3);
}

TEST_F(TweenShortcutsTest, APressAndSpringBackChainRunsOnUnscaledTime) {
    RectTransform* button = Rect("Button", MakeCanvas()->transform());
    Sequence press = Tweens::Sequence();
    press.Append(DOScale(button, 0.85f, 0.06f).SetEase(Ease::OutQuad))
        .Append(DOScale(button, 1.f, 0.12f).SetEase(Ease::OutBack));
    // Set on the sequence after its steps were appended, yet it must govern them too.
    press.SetUpdate(true);
    Time::timeScale = 0.0;  // the game clock is paused; UI feedback still runs
    Step(0.06);
    EXPECT_NEAR(button->localScale().x, 0.85f, 1e-4);
    float peak = 0.f;
    // Twelve steps cover the 0.12 s spring. The overshoot lies in the middle, so the peak is
    // tracked frame by frame: halfway, OutBack gives about 0.85 + 0.15 * 1.088 = 1.013.
    for (int i = 0; i < 12; ++i) {
        Step(0.01);
        peak = std::max(peak, button->localScale().x);
    }
    EXPECT_GT(peak, 1.f);  // the spring overshoots
    EXPECT_NEAR(button->localScale().x, 1.f, 1e-4);
    EXPECT_FALSE(press.IsActive());
}

TEST_F(TweenShortcutsTest, FadesChangeOnlyTheAlpha) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("Image", canvas->transform(), {}, {10.f, 10.f}, Color(1.f, 0.5f, 0.25f, 1.f));
    auto* text = Rect("Label", canvas->transform())->gameObject()->AddComponent<Text>();
    text->SetColor(Color(0.f, 1.f, 0.f, 0.f));
    auto* group = Rect("Group", canvas->transform())->gameObject()->AddComponent<CanvasGroup>();
    DOFade(image, 0.f, 1.f).SetEase(Ease::Linear);
    DOFade(text, 1.f, 1.f).SetEase(Ease::Linear);
    DOFade(group, 0.5f, 1.f).SetEase(Ease::Linear);
    Step(0.5);
    EXPECT_FLOAT_EQ(image->color().a, 0.5f);
    EXPECT_FLOAT_EQ(image->color().g, 0.5f);
    EXPECT_FLOAT_EQ(text->color().a, 0.5f);
    EXPECT_FLOAT_EQ(text->color().g, 1.f);
    EXPECT_FLOAT_EQ(group->alpha, 0.75f);
    // The image's fade has 0.5 s left, so both tweens end in the same step and the colour must
    // win.
    DOColor(image, Color::blue, 0.5f).SetEase(Ease::Linear);
    Step(0.5);
    EXPECT_TRUE(Color::Approximately(image->color(), Color::blue));
}

TEST_F(TweenShortcutsTest, ATweenOfADestroyedObjectEndsQuietlyAndNullTargetsGiveEmptyHandles) {
    RectTransform* target = Rect("Target", MakeCanvas()->transform());
    int completes = 0;
    Tween t = DOScale(target, 2.f, 1.f).OnComplete([&] { ++completes; });
    Tween m = DOLocalMove(target, {5.f, 5.f, 0.f}, 1.f);
    Step(0.1);
    // Destruction is deferred, so a second step is needed for the tweens to meet a target that is
    // gone.
    Object::Destroy(target->gameObject());  // at the end of this frame
    Step(0.1);
    Step(0.1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(m.IsActive());
    EXPECT_EQ(completes, 0);

    EXPECT_FALSE(DOAnchorPos(nullptr, {}, 1.f).IsActive());
    // The cast picks the Graphic overload; a bare nullptr would also match CanvasGroup.
    EXPECT_FALSE(DOFade(static_cast<Graphic*>(nullptr), 0.f, 1.f).IsActive());
    EXPECT_FALSE(DOMove(nullptr, {}, 1.f).IsActive());
}

}  // namespace
