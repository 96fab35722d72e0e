/*
 * Pins down the tween core: easing, timing, callbacks, handles, sequences, loops and lifetime.
 * Most tests animate the fixture's single float through a getter and setter, run frames of chosen
 * length and compare the float with a value worked out by hand. A tween reads its start through
 * the getter when it first runs, not when it is created, so what a test writes to the float
 * beforehand matters. Handles are weak: once a tween ends or is killed, its handle reads as empty.
 */
#include "engine/Animation/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/Core/Application.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "tests/engine/Animation/FrameDriver.h"

using namespace Engine;

namespace {

class TweenTest : public AnimTest::FrameDriver {
protected:
    // Both lambdas capture the fixture, so the tween must not outlive it; the base TearDown kills
    // what is left. Tweens made here share one float, and two running at once would overwrite each
    // other.
    Tween FloatTween(float to, float duration) {
        return Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, to, duration);
    }
    float value = 0.f;
};

// Expected values at a quarter, half and three quarters of a one-second tween from 0 to 10.
struct EaseCase {
    Ease ease;
    float at25, at50, at75;
};

TEST_F(TweenTest, ValueAtGivenTimesFollowsTheEasing) {
    // OutQuad is 1 - (1 - t)^2, so a quarter of the way gives 1 - 0.5625 = 0.4375, or 4.375 out of
    // 10. InCubic is t^3, so halfway gives 0.125, or 1.25.
    const EaseCase cases[] = {
        {Ease::Linear, 2.5f, 5.f, 7.5f},
        {Ease::OutQuad, 4.375f, 7.5f, 9.375f},
        {Ease::InCubic, 0.15625f, 1.25f, 4.21875f},
        {Ease::OutBack, 8.1741f, 10.877f, 10.6414f},  // overshoots past the end value
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The start is read from value, so the previous case's 10 has to be cleared first.
        value = 0.f;
        Tween t = FloatTween(10.f, 1.f).SetEase(c.ease);
        Frames(1, 0.25);
        EXPECT_NEAR(value, c.at25, 1e-3);
        Frames(1, 0.25);
        EXPECT_NEAR(value, c.at50, 1e-3);
        Frames(1, 0.25);
        EXPECT_NEAR(value, c.at75, 1e-3);
        Frames(1, 0.25);
        // The last frame must land on the exact end value, OutBack included, whatever the curve
        // did before.
        EXPECT_FLOAT_EQ(value, 10.f);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, FinishesOnTheFrameThatReachesTheDurationAndThenReadsEmpty) {
    int updates = 0, completes = 0, kills = 0;
    Tween t = FloatTween(1.f, 1.f).SetEase(Ease::Linear);
    t.OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Frames(59, 1.0 / 60.0);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(completes, 0);
    // The finish test therefore has to tolerate rounding, or the tween would need a 61st frame.
    Frames(1, 1.0 / 60.0);  // sixty frames of 1/60 s sum to a hair under 1 s
    EXPECT_FLOAT_EQ(value, 1.f);
    // The finishing frame counts as an update as well, and a natural finish fires OnKill after
    // completion just as a kill would end it.
    EXPECT_EQ(updates, 60);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t);
    EXPECT_FALSE(t.IsPlaying());
    Frames(5, 1.0 / 60.0);
    EXPECT_EQ(completes, 1);
    // Calls on an empty handle are harmless.
    t.Pause();
    t.Kill(true);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ScaledTweensStopWithTheGameClockAndUnscaledOnesDoNot) {
    float unscaled = 0.f;
    FloatTween(1.f, 1.f).SetEase(Ease::Linear);
    Tweens::To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.f, 1.f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    Time::timeScale = 0.0;
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(value, 0.f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    // At double speed a 0.25 s frame is worth 0.5 s to the scaled tween, while the unscaled one
    // goes from 0.5 to 0.75.
    Time::timeScale = 2.0;
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FLOAT_EQ(unscaled, 0.75f);
}

TEST_F(TweenTest, PauseHoldsThePositionAndPlayContinuesFromIt) {
    Tween t = FloatTween(1.f, 1.f).SetEase(Ease::Linear);
    Frames(2, 0.2);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // Two seconds pass while paused, twice the duration, so any leaked time would show as a
    // finished tween.
    Frames(10, 0.2);
    EXPECT_FLOAT_EQ(value, 0.4f);
    t.Play();
    Frames(1, 0.2);
    EXPECT_FLOAT_EQ(value, 0.6f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.6f);
}

TEST_F(TweenTest, KillLeavesTheValueOrCompletesIt) {
    int completes = 0;
    Tween a = FloatTween(1.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Frames(1, 0.5);
    a.Kill();
    EXPECT_FALSE(a);
    Frames(2, 0.5);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(completes, 0);

    // Starts from the 0.5 that the killed tween left behind.
    Tween b = FloatTween(4.f, 1.f).OnComplete([&] { ++completes; });
    b.Kill(true);
    EXPECT_FLOAT_EQ(value, 4.f);  // never started: the start is captured, then the end applied
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(b);
    // An old handle never reaches a new tween that reuses its storage.
    Tween c = FloatTween(8.f, 1.f);
    Frames(1, 0.1);
    // Both handles are stale by now. If they were matched by storage slot alone, these calls could
    // kill or pause c.
    b.Kill();
    a.Pause();
    EXPECT_TRUE(c.IsPlaying());
    EXPECT_FALSE(c == b);
}

TEST_F(TweenTest, TweenOfADestroyedTargetEndsQuietly) {
    GameObject* go = GameObject::Create("Moving");
    int sets = 0, callbacks = 0;
    // The lambdas never touch go; SetTarget is what ties the tween to the object's life.
    Tween t = Tweens::To<float>([] { return 0.f; }, [&](float) { ++sets; }, 1.f, 1.f).SetTarget(go);
    t.OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
    Frames(1, 0.1);
    EXPECT_EQ(sets, 1);
    EXPECT_TRUE(Tweens::IsTweening(go));
    Object::DestroyImmediate(go);
    // The frame after the destruction must neither call the setter nor report completion or a
    // kill.
    Frames(1, 0.1);
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);  // completing a tween whose target is gone stays quiet too
    EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenTest, ZeroOrNonFiniteTimingsFinishAtOnceWithoutNaN) {
    const float bad[] = {0.f, -1.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    for (float d : bad) {
        value = 0.f;
        int completes = 0;
        // The same bad number serves as duration and delay, so an infinite delay must not leave
        // the tween waiting forever.
        Tween t = FloatTween(3.f, d).SetDelay(d).OnComplete([&] { ++completes; });
        Frames(1, 0.016);
        EXPECT_FLOAT_EQ(value, 3.f) << d;
        EXPECT_EQ(completes, 1) << d;
        EXPECT_FALSE(t) << d;
    }
    value = 0.f;
    FloatTween(1.f, 1.f).SetEase(Ease::Linear);
    // A NaN frame must count as no time at all; adding it to the elapsed time would poison the
    // tween for good.
    Frames(1, std::numeric_limits<double>::quiet_NaN());
    EXPECT_FLOAT_EQ(value, 0.f);
}

TEST_F(TweenTest, DelayWaitsBeforeCapturingTheStart) {
    FloatTween(10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(1, 0.25);
    value = 6.f;  // changed during the delay: the tween starts from here
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(value, 6.f);
    // The delay ended exactly on the previous frame, so this one is half of the duration: 6 + (10
    // - 6) * 0.5 = 8.
    Frames(1, 0.5);
    EXPECT_FLOAT_EQ(value, 8.f);
}

TEST_F(TweenTest, SequencePlaysItsStepsInOrderFromWhereThePreviousEnded) {
    std::vector<int> order;
    Sequence seq = Tweens::Sequence();
    seq.Append(FloatTween(2.f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { order.push_back(1); }))
        .AppendInterval(0.25f)
        .AppendCallback([&] { order.push_back(2); })
        .Append(FloatTween(0.f, 0.5f).SetEase(Ease::Linear));
    seq.OnComplete([&] { order.push_back(3); });
    // 0.5 + 0.25 + 0.5; the callback takes no time.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the steps belong to the sequence
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(value, 1.f);
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(value, 2.f);
    Frames(1, 0.25);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(value, 2.f);
    // The last step captures its start when its turn comes, so it runs from 2 to 0 and reads 1
    // halfway. Captured at creation, the start would have been 0.
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(value, 1.f);
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(value, 0.f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(seq);
}

TEST_F(TweenTest, KillingASequenceStopsItsSteps) {
    Tween step = FloatTween(1.f, 1.f).SetEase(Ease::Linear);
    Sequence seq = Tweens::Sequence();
    seq.Append(step);
    Frames(1, 0.5);
    seq.Kill();
    // The handle of an appended step stays valid, but the step ends with its sequence.
    EXPECT_FALSE(step.IsActive());
    Frames(2, 0.5);
    EXPECT_FLOAT_EQ(value, 0.5f);
    // Completing runs the rest of a sequence to its end at once.
    value = 0.f;
    Sequence other = Tweens::Sequence();
    int called = 0;
    other.Append(FloatTween(5.f, 1.f)).AppendCallback([&] { ++called; });
    // No frame has run yet, so Complete must start the step, apply its end value and fire the
    // callback by itself.
    other.Complete();
    EXPECT_FLOAT_EQ(value, 5.f);
    EXPECT_EQ(called, 1);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
    // The walk pattern: a completion starts the next tween, which runs from the next frame.
    Tween second;
    Tween first = FloatTween(1.f, 0.5f).SetEase(Ease::Linear);
    first.OnComplete([&] { second = FloatTween(0.f, 0.5f).SetEase(Ease::Linear); });
    Frames(1, 0.5);
    EXPECT_TRUE(second.IsActive());
    // The new tween must not advance in the frame that created it, or value would already have
    // left 1.
    EXPECT_FLOAT_EQ(value, 1.f);
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(value, 0.5f);
    // A tween that kills itself from its own update stops there.
    int updates = 0;
    // Declared before it is assigned so that the lambda can capture it by reference; by the first
    // update it holds the real handle.
    Tween self;
    self = FloatTween(9.f, 1.f).OnUpdate([&] {
        ++updates;
        self.Kill();
    });
    Frames(3, 0.1);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(self);
}

TEST_F(TweenTest, YoyoLoopsGoBackAndForth) {
    Tween t = FloatTween(1.f, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo);
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(value, 0.5f);
    // At 0.75 s the second loop is half done, going from 1 to 0. Three loops of 0.5 s end at 1.5
    // s, and the odd count leaves the value at 1.
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(value, 0.5f);  // on the way back
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(value, 0.f);
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(value, 1.f);
    EXPECT_FALSE(t);
}

TEST_F(TweenTest, KillByTargetAndShutdownForgetEverything) {
    GameObject* a = GameObject::Create("A");
    FloatTween(1.f, 1.f).SetTarget(a);
    FloatTween(1.f, 1.f).SetTarget(a);
    Tween other = FloatTween(1.f, 1.f);
    // Returns the number killed; the tween without a target is not counted or touched.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_TRUE(other.IsActive());
    int kills = 0;
    other.OnKill([&] { ++kills; });
    Application::Shutdown();
    EXPECT_EQ(Tweens::ActiveCount(), 0);  // dropped without callbacks into the old world
    EXPECT_EQ(kills, 0);
    EXPECT_FALSE(other.IsActive());
}

}  // namespace
