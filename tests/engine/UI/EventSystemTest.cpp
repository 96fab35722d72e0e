/*
 * Drives the event system with injected touches and mouse input and checks which handlers are
 * called, and in what order. Input is queued first and delivered when Frame() runs; recording
 * components on two images append to one shared log, which the tests compare with the full
 * expected sequence. A pointer goes through hover, press, an optional drag and release, and the
 * tests interrupt that path at different points to see that what was begun is also ended. Pausing
 * the application and cancelling all pointers act at once, without waiting for a frame.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/UI/ExecuteEvents.h"
#include "tests/engine/UI/UITestSupport.h"

namespace Engine::Testing {
namespace {

// Writes every event it gets to a shared log as "<object>:<event>".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerCancelHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
public:
    // The log is borrowed, not owned: it must outlive the component, which holds here because it
    // is a member of the fixture.
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerCancel(PointerEventData&) override { Add("cancel"); }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    // A cancelled drag is logged under another name, so that a test can tell an interrupted drag
    // from one that ended with a release.
    void OnEndDrag(PointerEventData& e) override { Add(e.dragCancelled ? "end cancelled" : "end"); }
    void OnDrop(PointerEventData&) override { Add("drop"); }

private:
    void Add(const char* what) { log_->push_back(gameObject()->name() + ":" + what); }
    std::vector<std::string>* log_;
};

// Handles clicks only, so presses bubble past it to nobody else.
class ClickOnly : public Component, public IPointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

class EventSystemTest : public UITest {
public:
    void SetUp() override {
        UITest::SetUp();
        // The event system is created before the canvas and the targets; without it the injected
        // input would reach no handler.
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeCanvas();
        // Two targets side by side, the right one a child-free drop zone.
        left = MakeImage("Left", canvas->transform(), {-200.f, 0.f}, {200.f, 200.f});
        right = MakeImage("Right", canvas->transform(), {200.f, 0.f}, {200.f, 200.f});
        left->gameObject()->AddComponent<Recorder>(&log);
        right->gameObject()->AddComponent<Recorder>(&log);
    }
    // Each call is one whole frame, so consecutive calls give the event system one phase at a
    // time. Tests that need several inputs within one frame inject them directly.
    void Touch(TouchPhase phase, Vector2 p, int finger = 0) {
        Input::InjectTouch(finger, phase, p);
        Frame();
    }
    // Screen positions of the two image centres: the canvas centre is at x 540, so offsets of -200
    // and 200 give 340 and 740. Each image reaches 100 pixels to either side, which leaves a gap
    // from 440 to 640.
    static constexpr Vector2 kLeft{340.f, 960.f};
    static constexpr Vector2 kRight{740.f, 960.f};
    Canvas* canvas = nullptr;
    Image* left = nullptr;
    Image* right = nullptr;
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, TapGivesEnterDownUpClickExit) {
    Touch(TouchPhase::Began, kLeft);
    Touch(TouchPhase::Ended, kLeft);
    // A lifted finger no longer hovers, so the exit follows the click even though the position
    // never changed.
    EXPECT_EQ(log, (std::vector<std::string>{"Left:enter", "Left:down", "Left:up", "Left:click", "Left:exit"}));
}

TEST_F(EventSystemTest, SmallMovesStayUnderTheDragThreshold) {
    Touch(TouchPhase::Began, kLeft);
    // The move is about 7 pixels long, which is too short to start a drag, so the release still
    // counts as a click.
    Touch(TouchPhase::Moved, kLeft + Vector2{5.f, 5.f});
    Touch(TouchPhase::Ended, kLeft + Vector2{5.f, 5.f});
    EXPECT_EQ(log, (std::vector<std::string>{"Left:enter", "Left:down", "Left:up", "Left:click", "Left:exit"}));
}

TEST_F(EventSystemTest, DragAcrossEndsWithDropAndEndDrag) {
    Touch(TouchPhase::Began, kLeft);
    Touch(TouchPhase::Moved, kLeft + Vector2{30.f, 0.f});
    Touch(TouchPhase::Moved, kRight);
    Touch(TouchPhase::Ended, kRight);
    // The first move of 30 pixels passes the threshold and gives both begin and drag in one frame.
    // After that the dragged object keeps receiving drag, up and end, while enter, exit and drop
    // follow what lies under the finger. The drop comes before the end of the drag, and there is
    // no click.
    EXPECT_EQ(log, (std::vector<std::string>{"Left:enter", "Left:down", "Left:begin", "Left:drag", "Left:exit",
                                             "Right:enter", "Left:drag", "Left:up", "Right:drop", "Left:end",
                                             "Right:exit"}));
}

TEST_F(EventSystemTest, EveryBeginDragGetsItsEndDrag) {
    struct Case {
        const char* name;
        std::function<void(EventSystemTest&)> interrupt;
        std::vector<std::string> tail;
    } cases[] = {
        {"cancelled touch", [](EventSystemTest& t) { t.Touch(TouchPhase::Canceled, kLeft + Vector2{30.f, 0.f}); },
         {"Left:cancel", "Left:up", "Left:end cancelled", "Left:exit"}},
        {"dragged object disabled", [](EventSystemTest& t) { t.left->gameObject()->SetActive(false); t.Frame(); },
         {"Left:end cancelled"}},
        {"application paused", [](EventSystemTest&) { Application::SetPaused(true); },
         {"Left:cancel", "Left:up", "Left:end cancelled", "Left:exit"}},
        {"finger vanished", [](EventSystemTest& t) { Input::Reset(); t.Frame(); },
         {"Left:cancel", "Left:up", "Left:end cancelled", "Left:exit"}},
    };
    // Every case starts by undoing the one before: the object is switched on, the pause lifted,
    // the input emptied and a frame run, so that leftover events land in the log before it is
    // cleared.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        left->gameObject()->SetActive(true);
        Application::SetPaused(false);
        Input::Reset();
        Frame();
        log.clear();
        Touch(TouchPhase::Began, kLeft);
        Touch(TouchPhase::Moved, kLeft + Vector2{30.f, 0.f});
        // The four entries are enter, down, begin and drag, which proves that a drag is under way
        // before it is interrupted.
        ASSERT_EQ(log.size(), 4u);
        log.clear();
        // Pausing runs no frame, so its events must be sent from inside SetPaused. The vanished
        // finger leaves no Ended phase behind, and the next frame has to notice that the touch is
        // missing. A disabled object gets only the end of its drag, with no up or exit.
        c.interrupt(*this);
        EXPECT_EQ(log, c.tail);
        // Nothing more arrives afterwards.
        log.clear();
        Input::Reset();
        Frame();
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandler) {
    // The icon lies over the centre of its parent and has no handlers yet, so it takes the hit and
    // the events climb to the parent.
    Image* icon = MakeImage("Icon", left->transform(), {0.f, 0.f}, {50.f, 50.f});
    Touch(TouchPhase::Began, kLeft);
    Touch(TouchPhase::Ended, kLeft);
    EXPECT_EQ(log, (std::vector<std::string>{"Left:enter", "Left:down", "Left:up", "Left:click", "Left:exit"}));

    // The press went to the parent, so a click handler on the child gets nothing: a click lands
    // only where the press did.
    auto* clicks = icon->gameObject()->AddComponent<ClickOnly>();
    log.clear();
    Touch(TouchPhase::Began, kLeft);
    Touch(TouchPhase::Ended, kLeft);
    EXPECT_EQ(clicks->clicks, 0);
    // The parent loses its click as well, because the nearest click handler above the hit is now
    // the icon, and that is not the object that was pressed.
    EXPECT_EQ(log, (std::vector<std::string>{"Left:enter", "Left:down", "Left:up", "Left:exit"}));
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IDropHandler>(icon->gameObject()), left->gameObject());
    // Without a press handler above, the click handler itself is pressed and clicked.
    left->gameObject()->GetComponent<Recorder>()->SetEnabled(false);
    Touch(TouchPhase::Began, kLeft);
    Touch(TouchPhase::Ended, kLeft);
    EXPECT_EQ(clicks->clicks, 1);
}

// Switches the event system off from inside a click, as a screen change might.
class SwitchOff : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { EventSystem::current()->gameObject()->SetActive(false); }
};

TEST_F(EventSystemTest, HandlersMayTearDownTheEventSystemMidDispatch) {
    right->gameObject()->AddComponent<SwitchOff>();
    // Two fingers are down, so that one is still pressing when the other one's click switches the
    // event system off. Its move is queued for that same frame and may not be worked on with a
    // system that is gone.
    Input::InjectTouch(0, TouchPhase::Began, kRight);
    Input::InjectTouch(1, TouchPhase::Began, kLeft);
    Frame();
    Input::InjectTouch(0, TouchPhase::Ended, kRight);
    Input::InjectTouch(1, TouchPhase::Moved, kLeft + Vector2{40.f, 0.f});
    Frame();
    EXPECT_EQ(EventSystem::current(), nullptr);
    // The other finger's press was cancelled when the system went away.
    EXPECT_EQ(log.back(), "Left:exit");
    // One more frame has to run cleanly with no current event system.
    Frame();
}

TEST_F(EventSystemTest, MouseHoversAndClicks) {
    Input::InjectMouseMove(kLeft);
    Frame();
    Input::InjectMouseMove(kRight);
    Frame();
    Input::InjectMouseButton(0, true, kRight);
    Frame();
    Input::InjectMouseButton(0, false, kRight);
    Frame();
    // Unlike a finger, the mouse stays where it is after the button is released, so no exit
    // follows the click.
    EXPECT_EQ(log, (std::vector<std::string>{"Left:enter", "Left:exit", "Right:enter", "Right:down", "Right:up",
                                             "Right:click"}));
    // The id -1 asks about the mouse, which still rests on the right image.
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(-1));
}

TEST_F(EventSystemTest, PressAndReleaseInOneFrameStillClick) {
    Input::InjectTouch(3, TouchPhase::Began, kRight);
    Input::InjectTouch(3, TouchPhase::Ended, kRight);
    // Two frames are run before the log is checked, which leaves room for the release to arrive
    // one frame after the press.
    Frame();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Right:enter", "Right:down", "Right:up", "Right:click", "Right:exit"}));
    EXPECT_EQ(Input::touchCount(), 1);  // the ended touch is still visible during its frame
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(EventSystemTest, MousePressAndReleaseInOneFrameStillClick) {
    Input::InjectMouseMove(kLeft);
    Frame();
    Input::InjectMouseMove(kRight);
    Input::InjectMouseButton(0, true, kRight);
    Input::InjectMouseButton(0, false, kRight);
    Frame();
    Frame();
    // The move to the other image is queued ahead of the press, so the hover has to change over
    // before the press is sent.
    EXPECT_EQ(log, (std::vector<std::string>{"Left:enter", "Left:exit", "Right:enter", "Right:down", "Right:up",
                                             "Right:click"}));
}

// Press feedback shrinks a control under the pointer: a release near its old edge, over what lies
// behind it, still clicks it; one that slid away past the drag threshold, or over another control,
// does not.
TEST_F(EventSystemTest, AReleaseWhereThePressWasClicksAControlThatShrankAway) {
    class ShrinkOnDown : public Component, public IPointerDownHandler {
    public:
        // At 0.85 the button's half width drops from 100 to 85, so its right edge moves from x 640
        // to 625.
        void OnPointerDown(PointerEventData&) override { transform()->SetLocalScale({0.85f, 0.85f, 1.f}); }
    };
    auto* bar = MakeImage("Bar", canvas->transform(), {0.f, -300.f}, {1000.f, 300.f});
    auto* button = MakeImage("Button", bar->transform(), {0.f, 0.f}, {200.f, 200.f});
    button->gameObject()->AddComponent<Recorder>(&log);
    button->gameObject()->AddComponent<ShrinkOnDown>();
    auto* other = MakeImage("Other", canvas->transform(), {400.f, -300.f}, {200.f, 200.f});
    other->gameObject()->AddComponent<Recorder>(&log);
    // This is 5 pixels inside the full-size edge and 10 pixels outside the shrunken one, so the
    // release hits the bar behind the button.
    const Vector2 nearEdge{540.f + 95.f, 660.f};
    const struct {
        Vector2 release;
        bool clicks;
    } cases[] = {{nearEdge, true}, {nearEdge + Vector2{4.f, 0.f}, true}, {nearEdge + Vector2{0.f, 60.f}, false}};
    for (const auto& c : cases) {
        // The previous press left the button shrunken; at that size the next press would miss it.
        button->transform()->SetLocalScale({1.f, 1.f, 1.f});
        log.clear();
        Touch(TouchPhase::Began, nearEdge);
        Touch(TouchPhase::Ended, c.release);
        const bool clicked = std::find(log.begin(), log.end(), "Button:click") != log.end();
        EXPECT_EQ(clicked, c.clicks) << c.release.x << "," << c.release.y;
    }
    // Released where another control has come over the spot: that one was not pressed, and the
    // pressed one is not clicked through it.
    button->transform()->SetLocalScale({1.f, 1.f, 1.f});
    log.clear();
    Touch(TouchPhase::Began, nearEdge);
    // The other image now covers the button and, as a later sibling of the bar, lies on top of it.
    other->rectTransform()->SetAnchoredPosition({0.f, -300.f});
    Touch(TouchPhase::Ended, nearEdge);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Button:click"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Other:click"), 0);
}

// A full-screen ad came up: the press under way is cancelled and its release clicks nothing,
// even when the ad asked for it from inside a handler of that very press.
TEST_F(EventSystemTest, CancellingEveryPointerLeavesItsReleaseWithoutAClick) {
    class CancelOnDown : public Component, public IPointerDownHandler {
    public:
        void OnPointerDown(PointerEventData&) override { EventSystem::CancelAllPointers(); }
    };
    Touch(TouchPhase::Began, kLeft);
    // The cancel, up and exit are sent during this call, and the later end of the touch adds
    // nothing to the log.
    EventSystem::CancelAllPointers();
    Touch(TouchPhase::Ended, kLeft);
    EXPECT_EQ(log, (std::vector<std::string>{"Left:enter", "Left:down", "Left:cancel", "Left:up", "Left:exit"}));

    log.clear();
    // It joins the recorder on the same object, so the cancel arrives while the press is still
    // being handed out there.
    right->gameObject()->AddComponent<CancelOnDown>();
    Input::InjectMouseMove(kRight);
    Input::InjectMouseButton(0, true, kRight);
    Frame();
    Input::InjectMouseButton(0, false, kRight);
    Frame();
    // The mouse has not moved away, so after the cancel it enters the image again, but the release
    // of the cancelled press gives no further up and no click.
    EXPECT_EQ(log, (std::vector<std::string>{"Right:enter", "Right:down", "Right:cancel", "Right:up", "Right:exit",
                                             "Right:enter"}));
}

}  // namespace
}  // namespace Engine::Testing
