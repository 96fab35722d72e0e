#pragma once
#include <gtest/gtest.h>

#include "engine/Animation/Tween.h"
#include "engine/Core/Application.h"

namespace AnimTest {

// A clean world per test, driven frame by frame with chosen real durations.
class FrameDriver : public ::testing::Test {
protected:
    void SetUp() override { Engine::Application::Shutdown(); }
    void TearDown() override {
        Engine::Tweens::KillAll();
        Engine::Application::Shutdown();
    }
    static void Frames(int count, double dt) {
        for (int i = 0; i < count; ++i) Engine::Application::RunFrame(dt);
    }
};

}  // namespace AnimTest
