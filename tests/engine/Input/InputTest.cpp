#include <SDL.h>

#include <cmath>

#include "tests/engine/UI/UITestSupport.h"

namespace Engine::Testing {
namespace {

using InputTest = UITest;

TEST_F(InputTest, QueuedTouchesChangePhaseOncePerFrame) {
    Input::InjectTouch(1, TouchPhase::Began, {10.f, 10.f});
    Input::InjectTouch(1, TouchPhase::Moved, {20.f, 10.f});
    Input::InjectTouch(1, TouchPhase::Moved, {30.f, 15.f});
    Input::InjectTouch(2, TouchPhase::Ended, {5.f, 5.f});  // never pressed: dropped
    Input::InjectTouch(3, TouchPhase::Began, {std::nanf(""), 0.f});  // refused
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{10.f, 10.f}));
    Input::BeginFrame();  // both moves land in one frame
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{30.f, 15.f}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{20.f, 5.f}));
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::InjectTouch(1, TouchPhase::Ended, {30.f, 15.f});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range reads as an empty touch
}

TEST_F(InputTest, SdlEventsBecomeInputAndNotices) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 20;
    push(e);
    e.button.which = SDL_TOUCH_MOUSEID;  // the copy SDL makes of a touch is ignored
    e.button.x = 500;
    push(e);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 7;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    push(f);
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_MINIMIZED;
    push(w);
    SDL_Event q{};
    q.type = SDL_QUIT;
    push(q);

    InputNotices n = Input::PumpEvents();
    EXPECT_TRUE(n.quit);
    EXPECT_TRUE(n.paused);
    EXPECT_FALSE(n.resumed);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{100.f, 1900.f}));  // y flipped: up from the bottom
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{540.f, 1440.f}));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// A quick click whose press and release reach one pump: both take effect in the same frame, and a
// second press after them waits for the next one.
TEST_F(InputTest, APressAndItsReleaseInOnePumpLandInOneFrame) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEBUTTONDOWN}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 100;
        e.button.y = 20;
        SDL_PushEvent(&e);
    }
    Input::PumpEvents();
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// A pointer that left the window hovers nothing (and no frame hit-tests it); one that leaves while
// a button is held goes on dragging; the next move brings it back.
TEST_F(InputTest, PointerLeavingTheWindowStopsHovering) {
    GameObject::CreateWith<RectTransform>("EventSystem")->AddComponent<EventSystem>();
    Canvas* canvas = MakeCanvas();
    MakeImage("Spot", canvas->transform(), {0.f, 0.f}, {400.f, 400.f});
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    const Vector2 centre{540.f, 960.f};
    Input::InjectMouseMove(centre);
    Frame();
    ASSERT_TRUE(Input::mousePresent());
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(-1));
    SDL_PushEvent(&leave);
    Input::PumpEvents();
    Frame();
    EXPECT_FALSE(Input::mousePresent());
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(-1));

    Input::InjectMouseButton(0, true, centre);
    Frame();
    SDL_PushEvent(&leave);
    Input::PumpEvents();
    Frame();
    EXPECT_TRUE(Input::mousePresent());
    EXPECT_TRUE(Input::GetMouseButton(0));
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(InputTest, WindowBackendDrawsAndReadsBack) {
    // The dummy video driver gives a window without a display, and without loading a GL driver
    // (whose leaks the sanitised build would report).
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!Renderer::Open(RenderBackend::Window, 120, 80)) GTEST_SKIP() << "no video driver";
    EXPECT_EQ(Screen::width(), 120);
    Canvas* canvas = MakeCanvas();
    canvas->GetComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    canvas->GetComponent<CanvasScaler>()->Apply();
    MakeImage("Spot", canvas->transform(), {0.f, 0.f}, {20.f, 20.f}, Color::red);
    Frame();
    auto c = Renderer::ReadScreenPixel(60, 40);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->r, 255);
    EXPECT_EQ(c->g, 0);
    EXPECT_FALSE(Renderer::ReadScreenPixel(500, 40).has_value());
    Renderer::Close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, nullptr, SDL_HINT_OVERRIDE);
}

}  // namespace
}  // namespace Engine::Testing
