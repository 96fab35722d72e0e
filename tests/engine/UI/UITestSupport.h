/*
 * Shared base for the UI tests: it resets the engine's global state around each test and offers
 * short builders for UI objects. Rect makes an object whose transform is a RectTransform;
 * MakeImage builds on it, and MakeCanvas makes the root to hang them under. Frame runs one frame
 * of the fixture's world, and ExpectNear compares vectors by component. A fixture that overrides
 * SetUp has to call this one first, so that the world and the screen size exist before it builds
 * anything.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Screen.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "support/WorldFixture.h"

namespace Engine::Testing {

// A fresh world with a 1080x1920 screen and no renderer.
class UITest : public TestSupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Renderer::Close();
        // Input is global to the process, so a touch left over from one test would otherwise reach
        // the next. It is cleared again in TearDown.
        Input::Reset();
        Screen::SetResolution(1080, 1920);
    }
    void TearDown() override {
        Renderer::Close();
        Input::Reset();
        WorldFixture::TearDown();
    }

    static RectTransform* Rect(const std::string& name, Transform* parent, Vector2 size = {100.f, 100.f}) {
        // The cast is sound because CreateWith<RectTransform> makes the object with that type as
        // its transform.
        auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
        rt->SetSizeDelta(size);
        return rt;
    }
    // An overlay canvas with a scaler and a raycaster.
    static Canvas* MakeCanvas(const std::string& name = "Canvas") {
        GameObject* go = GameObject::CreateWith<RectTransform>(name);
        auto* canvas = go->AddComponent<Canvas>();
        go->AddComponent<CanvasScaler>();
        go->AddComponent<GraphicRaycaster>();
        return canvas;
    }
    static Image* MakeImage(const std::string& name, Transform* parent, Vector2 pos, Vector2 size,
                            Color color = Color::white) {
        // Position and size are relative to the anchors a new RectTransform starts with, its
        // parent's centre.
        RectTransform* rt = Rect(name, parent, size);
        rt->SetAnchoredPosition(pos);
        auto* img = rt->gameObject()->AddComponent<Image>();
        img->SetColor(color);
        return img;
    }
public:
    void Frame() { RunFrames(1); }
};

// Failures are reported at these lines rather than the caller's, so loops add a SCOPED_TRACE to
// tell their cases apart.
inline void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace Engine::Testing
