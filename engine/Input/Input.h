#pragma once
#include <deque>
#include <vector>

#include "engine/Math/Vector2.h"

namespace Engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;  // screen pixels, y up
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// What the platform told the process while events were pumped.
struct InputNotices {
    bool quit = false;
    bool paused = false;   // went to the background or was minimised
    bool resumed = false;  // came back
    bool focusLost = false;
    bool focusGained = false;
    // SDL key codes pressed since the last pump, without auto-repeats.
    std::vector<int> keysPressed;
};

// Touches and the mouse, as of the current frame. Events from SDL or from tests are queued and
// take effect at the next frame's input phase, one phase change per finger per frame; a mouse
// button may be pressed and released within one frame (both GetMouseButtonDown and Up are true).
class Input {
public:
    static int touchCount() { return int(touches_.size()); }
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches() { return touches_; }
    static bool touchSupported() { return true; }

    static Vector2 mousePosition() { return mousePosition_; }
    static bool mousePresent() { return mousePresent_; }
    // Buttons 0 (primary), 1 (secondary), 2 (middle).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Wheel movement this frame (y up is away from the user).
    static Vector2 mouseScrollDelta() { return scroll_; }

    // Injection for tests and tools.
    static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void InjectMouseMove(Vector2 position);
    static void InjectMouseButton(int button, bool down, Vector2 position);
    static void InjectMouseScroll(Vector2 delta);
    // The pointer left the window: no longer present (what it hovered is exited), unless a button
    // is held, as a drag goes on outside. The next move brings it back.
    static void InjectMouseLeave();

    // Reads SDL's event queue into the input queue; the lead's loop calls it once per frame.
    static InputNotices PumpEvents();
    // Applies queued events (the input phase of the frame).
    static void BeginFrame();
    // Forgets every touch, button and queued event.
    static void Reset();

private:
    struct Queued {
        enum Kind { TouchEvent, MouseMove, MouseButton, MouseScroll, MouseLeave } kind;
        int id;  // finger or button
        TouchPhase phase;
        bool down;
        Vector2 position;
    };
    static inline std::vector<Touch> touches_;
    static inline std::deque<Queued> queue_;
    static inline Vector2 mousePosition_;
    static inline Vector2 scroll_;
    static inline bool mousePresent_ = false;
    static inline bool buttons_[3] = {false, false, false};
    static inline bool down_[3] = {false, false, false};
    static inline bool up_[3] = {false, false, false};
};

}  // namespace Engine
