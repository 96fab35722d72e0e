/*
 * Checks that an Animator writes its current frame to the Image on the same object, and that
 * culling stops its clock while that Image cannot be seen. The fixture gives each frame a sprite
 * of its own, so comparing sprite pointers tells which frame is showing. Tests start a state with
 * Play and then let the frame loop carry it on.
 */
#include <gtest/gtest.h>

#include "engine/Animation/Animator.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture2D.h"
#include "tests/engine/UI/UITestSupport.h"

using namespace Engine;

namespace {

class AnimatorImageTest : public Engine::Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        auto sheet = std::make_shared<Texture2D>(40, 10);
        // Cuts the 40 by 10 sheet into four 10-pixel squares starting at x = 0, 10, 20 and 30.
        for (int i = 0; i < 4; ++i) frames.push_back(Sprite::Create(sheet, Engine::Rect(i * 10.f, 0.f, 10.f, 10.f)));
        idle = Sprite::Create(sheet, Engine::Rect(0.f, 0.f, 40.f, 10.f));
        auto controller = AnimatorController::Create("Result");
        controller->AddState("Idle", AnimationClip::Create("idle", {idle}, 1.f, true));
        controller->AddState("Victory", AnimationClip::Create("victory", frames, 10.f, false));
        image = MakeImage("Result Character", MakeCanvas()->transform(), {}, {100.f, 100.f});
        image->sprite = idle;
        animator = image->gameObject()->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
    }
    std::vector<std::shared_ptr<Sprite>> frames;
    std::shared_ptr<Sprite> idle;
    Image* image = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorImageTest, TheImageShowsTheCurrentFrame) {
    animator->Play("Victory", 0, 0.f);
    EXPECT_EQ(image->sprite, idle);  // written at the next evaluation
    animator->Update(0.f);
    EXPECT_EQ(image->sprite, frames[0]);
    RunFrames(1, 0.1);
    EXPECT_EQ(image->sprite, frames[1]);
    // 0.1 + 0.25 = 0.35 s at 10 frames a second lands on frame 3, skipping frame 2 altogether.
    RunFrames(1, 0.25);
    EXPECT_EQ(image->sprite, frames[3]);
    RunFrames(3, 0.25);
    EXPECT_EQ(image->sprite, frames[3]);  // one pass: the last frame holds
}

TEST_F(AnimatorImageTest, CullCompletelyHoldsTimeWhileTheImageCannotBeSeen) {
    animator->Play("Victory", 0, 0.f);
    animator->cullingMode = AnimatorCullingMode::CullCompletely;
    // A fully transparent colour and a disabled component are tried in turn, as either one hides
    // the image.
    image->SetColor(Color::clear);
    RunFrames(2, 0.1);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);
    image->SetEnabled(false);
    RunFrames(2, 0.1);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);
    image->SetEnabled(true);
    image->SetColor(Color::white);
    // Time goes on from 0 and not from the 0.4 s spent hidden, so one step of 0.1 s shows frame 1.
    RunFrames(1, 0.1);
    EXPECT_EQ(image->sprite, frames[1]);
    animator->cullingMode = AnimatorCullingMode::AlwaysAnimate;
    // With AlwaysAnimate the same transparent colour no longer holds the clock, and frame 2
    // follows.
    image->SetColor(Color::clear);
    RunFrames(1, 0.1);
    EXPECT_EQ(image->sprite, frames[2]);
}

}  // namespace
