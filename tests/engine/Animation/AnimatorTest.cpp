/*
 * Exercises the Animator's state machine without any drawing: playing, looping, blending, speed,
 * rebinding and layers. The fixture builds a four-state controller and attaches it to one object;
 * the tests then pass time with Frames(count, seconds) and read back the state name, frame index
 * and normalized time. Clip lengths are round numbers, so the expected values can be worked out by
 * hand as time multiplied by rate.
 */
#include "engine/Animation/Animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "tests/engine/Animation/FrameDriver.h"

using namespace Engine;

namespace {

// Clips of empty frames: the tests read frame indices, not sprites.
std::shared_ptr<AnimationClip> Clip(const char* name, int frames, float fps, bool loop) {
    return AnimationClip::Create(name, std::vector<std::shared_ptr<Sprite>>(static_cast<size_t>(frames)), fps, loop);
}

class AnimatorTest : public AnimTest::FrameDriver {
protected:
    void SetUp() override {
        FrameDriver::SetUp();
        controller = AnimatorController::Create("Hero");
        controller->AddState("Idle", Clip("idle", 4, 10.f, true));   // 0.4 s loop
        controller->AddState("Walk", Clip("walk", 8, 20.f, true));   // 0.4 s loop
        // Victory lasts 5 / 10 = 0.5 s and names a follower, whereas Fail has none. That one
        // difference decides whether a one-pass state moves on or stays.
        controller->AddState("Victory", Clip("win", 5, 10.f, false)).next = "Idle";
        controller->AddState("Fail", Clip("fail", 2, 10.f, false));  // holds its last frame
        animator = GameObject::Create("Hero")->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
    }
    // The name is kept in a static string so that the pointer outlives the call, as EXPECT_STREQ
    // needs. The next call overwrites it, so two results must not be held side by side.
    const char* Current() const {
        auto info = animator->GetCurrentAnimatorStateInfo(0);
        static std::string name;
        name = std::string(info.name);
        return name.c_str();
    }
    std::shared_ptr<AnimatorController> controller;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TheFrameFollowsTheClockAndLoopsWrap) {
    EXPECT_STREQ(Current(), "Idle");  // the first state is the default
    struct Step {
        double dt;
        int frame;
        float normalized;
    };
    // The steps add up to 0, 0.1, 0.25, 0.4 and 0.75 s of a 0.4 s loop. Normalized time keeps
    // counting whole passes, so 0.75 / 0.4 = 1.875, and the 0.875 left within the pass picks frame
    // 3 of 4.
    const Step steps[] = {{0.0, 0, 0.f}, {0.1, 1, 0.25f}, {0.15, 2, 0.625f}, {0.15, 0, 1.f}, {0.35, 3, 1.875f}};
    for (const Step& s : steps) {
        Frames(1, s.dt);
        EXPECT_EQ(animator->currentFrame(), s.frame) << s.dt;
        EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, s.normalized, 1e-5);
    }
}

TEST_F(AnimatorTest, AOnePassStateHoldsItsLastFrameOrMovesOn) {
    animator->Play("Fail");
    Frames(1, 1.0);
    EXPECT_EQ(animator->currentFrame(), 1);
    // The clip lasts 0.2 s, so 1 s is five lengths: normalized time runs on past 1 while the shown
    // frame stays at the last.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 5.f);
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).loop);

    animator->Play("Victory");
    // 0.4 s is still inside the 0.5 s clip, so the last frame shows but the state has not yet
    // ended.
    Frames(4, 0.1);
    EXPECT_STREQ(Current(), "Victory");
    EXPECT_EQ(animator->currentFrame(), 4);
    Frames(1, 0.15);  // 0.05 s past its end: Idle, with the leftover time
    EXPECT_STREQ(Current(), "Idle");
    // The 0.05 s left over is carried into Idle, 0.05 / 0.4 = 0.125. Dropping it would make
    // chained states lag behind the clock.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.125f, 1e-5);
}

TEST_F(AnimatorTest, PlayKeepsARunningStateUnlessATimeIsGiven) {
    Frames(1, 0.2);
    // Without a time, Play on the state already running leaves it at 0.2 s, frame 2, so repeated
    // calls do not restart it. An explicit 0 does.
    animator->Play("Idle");
    EXPECT_EQ(animator->currentFrame(), 2);
    animator->Play("Idle", 0, 0.f);
    EXPECT_EQ(animator->currentFrame(), 0);
    // Layer -1 leaves the choice of layer to the animator. The start time is a share of the clip:
    // 0.5 of 8 frames is frame 4.
    animator->Play("Base Layer.Walk", -1, 0.5f);  // the layer prefix is accepted
    EXPECT_STREQ(Current(), "Walk");
    EXPECT_EQ(animator->currentFrame(), 4);
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Walk"));
    EXPECT_TRUE(info.IsName("Base Layer.Walk"));
    EXPECT_FALSE(info.IsName("Idle"));
    EXPECT_FALSE(info.IsName(""));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Walk"));
    // An unknown state or layer is ignored, and the state that was playing carries on.
    animator->Play("NoSuchState");
    animator->Play("Walk", 3);  // no such layer
    EXPECT_STREQ(Current(), "Walk");
}

TEST_F(AnimatorTest, CrossFadeBlendsIntoTheNextStateOverAShareOfTheCurrentOne) {
    // The fade lasts 0.5 * 0.4 = 0.2 s. Until it is over, the current state info still reports
    // Idle and the next state info reports Walk.
    animator->CrossFade("Walk", 0.5f);  // half of Idle's 0.4 s
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_STREQ(Current(), "Idle");
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Walk"));
    animator->CrossFade("Walk", 0.5f);  // already on its way: no restart
    // A quarter of the way in, Idle at 0.05 s is on frame 0 while Walk would already be on frame
    // 1, so the index tells which of the two is showing.
    Frames(1, 0.05);
    EXPECT_EQ(animator->currentFrame(), 0);  // the outgoing state still shows
    // At 0.1 s Walk, with 20 frames a second, is on frame 2, where Idle would be on frame 1.
    Frames(1, 0.05);
    EXPECT_EQ(animator->currentFrame(), 2);  // past halfway the incoming one does
    Frames(1, 0.1);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_STREQ(Current(), "Walk");
    // Walk has been running since the fade began, so it arrives at 0.2 of its 0.4 s and does not
    // start again from 0.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5);
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).name.empty());

    animator->CrossFade("Idle", 0.f);  // zero length: at once
    EXPECT_STREQ(Current(), "Idle");
    EXPECT_FALSE(animator->IsInTransition(0));
    // Here the length is in seconds and not a share of the current state, so a single 0.1 s frame
    // completes it.
    animator->CrossFadeInFixedTime("Walk", 0.1f);
    Frames(1, 0.1);
    EXPECT_STREQ(Current(), "Walk");
}

TEST_F(AnimatorTest, SpeedAndUpdateModeSetHowFastTimePasses) {
    // Doubled speed turns 0.1 s into 0.2 s of clip time, which is frame 2 at 10 frames a second.
    animator->speed = 2.f;
    Frames(1, 0.1);
    EXPECT_EQ(animator->currentFrame(), 2);
    // Zero, negative and NaN speeds each hold the clock: there is no playing backwards, and a NaN
    // must not get into the stored time.
    const float frozen[] = {0.f, -1.f, std::numeric_limits<float>::quiet_NaN()};
    for (float s : frozen) {
        animator->speed = s;
        Frames(3, 0.1);
        EXPECT_EQ(animator->currentFrame(), 2) << s;
    }
    animator->speed = 1.f;
    // A time scale of 0 stops the animator in its normal mode. After the switch to unscaled time
    // the same 0.1 s step counts again and moves frame 2 to 3.
    Time::timeScale = 0.0;
    Frames(1, 0.1);
    EXPECT_EQ(animator->currentFrame(), 2);
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    Frames(1, 0.1);
    EXPECT_EQ(animator->currentFrame(), 3);
}

// Disabling takes the animator off the frame loop's clock but leaves direct Update calls working.
// The 0.2 s spent disabled is not made up later: the manual 0.1 s and one enabled frame of 0.1 s
// give frame 2.
TEST_F(AnimatorTest, ADisabledAnimatorHoldsAndManualUpdatesStillWork) {
    animator->SetEnabled(false);
    Frames(2, 0.1);
    EXPECT_EQ(animator->currentFrame(), 0);
    animator->Update(0.f);  // evaluation only
    EXPECT_EQ(animator->currentFrame(), 0);
    animator->Update(0.1f);
    EXPECT_EQ(animator->currentFrame(), 1);
    animator->SetEnabled(true);
    Frames(1, 0.1);
    EXPECT_EQ(animator->currentFrame(), 2);
}

TEST_F(AnimatorTest, ANewControllerRebindsToItsDefaultState) {
    animator->Play("Walk");
    Frames(1, 0.1);
    animator->SetRuntimeAnimatorController(controller);  // the same one: nothing changes
    EXPECT_STREQ(Current(), "Walk");
    auto result = AnimatorController::Create("Result");
    result->AddState("Fail", Clip("f", 2, 10.f, false));
    result->AddState("Victory", Clip("v", 2, 10.f, false));
    // The default is an index into the layer's states in the order they were added, so 1 is
    // Victory. It is set before the controller is assigned because assigning enters the default
    // state.
    result->layers[0].defaultState = 1;
    animator->SetRuntimeAnimatorController(result);
    EXPECT_STREQ(Current(), "Victory");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);
    // Play moves away from the default first, so that Rebind has something to undo.
    animator->Play("Fail");
    animator->Rebind();
    EXPECT_STREQ(Current(), "Victory");

    // Taking the controller away must leave an animator that can still be called: Play and the
    // frame loop do nothing, the name is empty and the frame is -1, meaning none.
    animator->SetRuntimeAnimatorController(nullptr);
    EXPECT_FALSE(animator->isInitialized());
    EXPECT_EQ(animator->layerCount(), 0);
    animator->Play("Fail");
    Frames(1, 0.1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).name.empty());
    EXPECT_EQ(animator->currentFrame(), -1);
}

TEST_F(AnimatorTest, ClipsWithoutFramesOrRateNeverDivideByZero) {
    auto odd = AnimatorController::Create("Odd");
    odd->AddState("Empty", Clip("e", 0, 10.f, true));
    odd->AddState("NoRate", Clip("z", 3, 0.f, true));
    odd->AddState("NoClip", nullptr);
    odd->AddState("Bad", Clip("n", 3, std::numeric_limits<float>::quiet_NaN(), false));
    animator->SetRuntimeAnimatorController(odd);
    const char* names[] = {"Empty", "NoRate", "NoClip", "Bad"};
    // Frame -1 means there is nothing to show, for a clip without frames or no clip at all. The
    // other two do have frames but no usable rate, so they stay on frame 0.
    const int frames[] = {-1, 0, -1, 0};
    for (int i = 0; i < 4; ++i) {
        // Starts halfway in on purpose: with a length of 0 a share of the clip has no meaning, so
        // normalized time must read 0 and not NaN or infinity.
        animator->Play(names[i], 0, 0.5f);
        Frames(2, 0.1);
        auto info = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(info.IsName(names[i]));
        EXPECT_FLOAT_EQ(info.normalizedTime, 0.f) << names[i];
        EXPECT_FLOAT_EQ(info.length, 0.f) << names[i];
        EXPECT_EQ(animator->currentFrame(), frames[i]) << names[i];
    }
}

TEST_F(AnimatorTest, LayersAndClipsAreListed) {
    auto clip = Clip("shared", 2, 10.f, true);
    auto c = AnimatorController::Create("Layers");
    c->AddState("A", clip);
    c->AddState("B", clip);
    c->AddState("Blink", Clip("blink", 2, 10.f, true), 1);
    animator->SetRuntimeAnimatorController(c);
    EXPECT_EQ(animator->layerCount(), 2);
    EXPECT_EQ(animator->GetLayerName(1), "Layer 1");
    EXPECT_EQ(animator->GetLayerIndex("Base Layer"), 0);
    EXPECT_EQ(animator->GetLayerIndex("Nope"), -1);
    // Three states use two different clips, and the one shared by A and B is listed once.
    EXPECT_EQ(animator->animationClips().size(), 2u);
    // The hash is taken of the full path, layer name included, and a state is looked up just on
    // the layer asked for, so layer 0 does not have Blink.
    EXPECT_TRUE(animator->HasState(1, Animator::StringToHash("Layer 1.Blink")));
    EXPECT_FALSE(animator->HasState(0, Animator::StringToHash("Blink")));
    animator->Play("Blink");  // found on the layer that has it
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Blink"));
    // Playing a state on layer 1 leaves layer 0 in its own default state, as the layers keep
    // separate states.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("A"));
}

TEST_F(AnimatorTest, DestroyingAnAnimatorTakesItOutOfTheFrameLoop) {
    GameObject* other = GameObject::Create("Other");
    auto* second = other->AddComponent<Animator>();
    second->SetRuntimeAnimatorController(controller);
    // Removes the first animator while a later one is still running. The survivor must advance
    // exactly once per frame: 2 * 0.1 s gives frame 2, and a skipped or doubled update would show
    // as another index.
    Object::DestroyImmediate(animator->gameObject());
    Frames(2, 0.1);
    EXPECT_EQ(second->currentFrame(), 2);
}

}  // namespace
