/*
 * Collects touch and mouse input and publishes it one frame at a time. PumpEvents translates SDL
 * events into the same Inject calls that tests use, and those append to one shared queue. Nothing
 * the getters report changes until BeginFrame drains that queue, so PumpEvents has to run before
 * it for events to count in the same frame. Where a second change to a finger or button would hide
 * the first, BeginFrame holds the event back for the next frame.
 */
#include "engine/Input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/Render/Renderer.h"
#include "engine/Render/Screen.h"
#include "engine/UI/UISystem.h"

namespace Engine {

namespace {
// Guards the three-element button arrays: the getters test it before indexing, so a bad index
// reads as not pressed.
bool ValidButton(int b) { return b >= 0 && b < 3; }
bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
}  // namespace

// An index out of range gives a default Touch, whose phase reads Began, so check touchCount first.
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) return Touch{};
    return touches_[size_t(index)];
}

bool Input::GetMouseButton(int b) { return ValidButton(b) && buttons_[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && down_[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && up_[b]; }

// A NaN or infinite position is dropped here, because once stored it would spread into every later
// delta.
void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    if (!Finite(position)) return;
    UISystem::EnsureFrameHooks();
    queue_.push_back({Queued::TouchEvent, fingerId, phase, false, position});
}

void Input::InjectMouseMove(Vector2 position) {
    if (!Finite(position)) return;
    UISystem::EnsureFrameHooks();
    queue_.push_back({Queued::MouseMove, 0, TouchPhase::Moved, false, position});
}

void Input::InjectMouseButton(int button, bool down, Vector2 position) {
    if (!ValidButton(button) || !Finite(position)) return;
    UISystem::EnsureFrameHooks();
    queue_.push_back({Queued::MouseButton, button, TouchPhase::Began, down, position});
}

void Input::InjectMouseScroll(Vector2 delta) {
    if (!Finite(delta)) return;
    UISystem::EnsureFrameHooks();
    // The position field carries the scroll delta for this kind of event.
    queue_.push_back({Queued::MouseScroll, 0, TouchPhase::Moved, false, delta});
}

void Input::InjectMouseLeave() { queue_.push_back({Queued::MouseLeave, 0, TouchPhase::Moved, false, Vector2::zero}); }

void Input::BeginFrame() {
    scroll_ = Vector2::zero;
    // Ended and canceled touches stay listed for exactly one frame so callers can see them.
    // Removing them here also lets the same finger start a new touch below.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        // Surviving touches count as still until an event from the queue says otherwise.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero;
    }
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    if (queue_.empty()) return;  // a quiet frame allocates nothing
    std::set<int> changedFingers, pressedButtons, changedButtons;
    std::deque<Queued> later;
    while (!queue_.empty()) {
        Queued q = queue_.front();
        queue_.pop_front();
        if (q.kind == Queued::TouchEvent) {
            auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == q.id; });
            bool isMove = q.phase == TouchPhase::Moved || q.phase == TouchPhase::Stationary;
            // A finger that already changed this frame accepts only further moves, and only if its
            // touch is not in Began, Ended or Canceled. A press followed by a move therefore shows
            // Began now and Moved next frame.
            if (changedFingers.count(q.id) && !(isMove && it != touches_.end() && it->phase != TouchPhase::Ended &&
                                                it->phase != TouchPhase::Canceled && it->phase != TouchPhase::Began)) {
                later.push_back(q);  // one press or release per finger per frame; moves merge
                continue;
            }
            if (it == touches_.end()) {
                if (q.phase == TouchPhase::Ended || q.phase == TouchPhase::Canceled) continue;  // never pressed
                // A move from an unknown finger also lands here and starts the touch as Began.
                touches_.push_back({q.id, q.position, Vector2::zero, TouchPhase::Began});
            } else if (q.phase == TouchPhase::Began) {
                // Skipping the insert below leaves the finger unmarked, so a later move can still
                // apply this frame.
                continue;  // already down
            } else {
                // Deltas add up over merged moves: steps of 3 and 4 pixels in one frame report 7.
                it->deltaPosition = it->deltaPosition + (q.position - it->position);
                it->position = q.position;
                it->phase = isMove ? TouchPhase::Moved : q.phase;
            }
            changedFingers.insert(q.id);
        } else if (q.kind == Queued::MouseScroll) {
            scroll_ = scroll_ + q.position;
        } else if (q.kind == Queued::MouseLeave) {
            if (std::none_of(std::begin(buttons_), std::end(buttons_), [](bool held) { return held; }))
                mousePresent_ = false;
        } else if (q.kind == Queued::MouseMove) {
            mousePosition_ = q.position;
            mousePresent_ = true;
        } else {
            // A press and its release in one frame both take effect, so a quick click is one
            // press-and-release on what was under it; anything after the release waits a frame.
            const bool releaseOfThisFramesPress = !q.down && pressedButtons.count(q.id);
            // Press, release, press in one frame: the first two apply, and the release removes the
            // button from pressedButtons, so the second press waits, as does any release after it.
            if (changedButtons.count(q.id) && !releaseOfThisFramesPress) {
                later.push_back(q);
                continue;
            }
            // The event's own position is taken even without a preceding move, so a click lands
            // where it was made.
            mousePosition_ = q.position;
            mousePresent_ = true;
            // A repeated press or release that matches the current state raises no down or up
            // flag.
            if (q.down != buttons_[q.id]) {
                buttons_[q.id] = q.down;
                (q.down ? down_ : up_)[q.id] = true;
                if (q.down && !changedButtons.count(q.id)) pressedButtons.insert(q.id);
                if (!q.down) pressedButtons.erase(q.id);
                changedButtons.insert(q.id);
            }
        }
    }
    // Held-back events go to the front of the next frame's queue, ahead of anything injected
    // later, which keeps their order.
    queue_ = std::move(later);
}

// Held buttons are dropped without raising an up flag, so no release is reported for them.
void Input::Reset() {
    touches_.clear();
    queue_.clear();
    mousePresent_ = false;
    mousePosition_ = Vector2::zero;
    scroll_ = Vector2::zero;
    for (int i = 0; i < 3; ++i) buttons_[i] = down_[i] = up_[i] = false;
}

InputNotices Input::PumpEvents() {
    InputNotices notices;
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return notices;
    const float w = float(Screen::width()), h = float(Screen::height());
    const float k = Renderer::pixelsPerWindowPoint();
    // SDL gives mouse positions in window points with y down; this scales to pixels and flips y.
    // With h = 1080 and k = 2, y = 100 becomes 1080 - 200 = 880.
    auto toScreen = [h, k](int x, int y) { return Vector2{float(x) * k, h - float(y) * k}; };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: notices.quit = true; break;
            case SDL_APP_WILLENTERBACKGROUND: notices.paused = true; break;
            case SDL_APP_DIDENTERFOREGROUND: notices.resumed = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) notices.paused = true;
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) notices.resumed = true;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) notices.focusLost = true;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) notices.focusGained = true;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Renderer::OnWindowResized();
                // A pointer away from the window hovers nothing, so no frame hit-tests it.
                if (e.window.event == SDL_WINDOWEVENT_LEAVE) InjectMouseLeave();
                // The desktop may have lost what the window showed: the next frame draws it again.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED)
                    Renderer::RedrawNextFrame();
                break;
            case SDL_MOUSEMOTION:
                // SDL can synthesize mouse events from touches. They are skipped here and below,
                // since the finger events already report the same contact.
                if (e.motion.which != SDL_TOUCH_MOUSEID) InjectMouseMove(toScreen(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                // Left is 0, right is 1 and any other button is 2.
                int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, toScreen(e.button.x, e.button.y));
                break;
            }
            case SDL_KEYDOWN:
                // Holding a key makes SDL repeat the event; only the first one is a press.
                if (!e.key.repeat) notices.keysPressed.push_back(static_cast<int>(e.key.keysym.sym));
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which != SDL_TOUCH_MOUSEID) InjectMouseScroll({e.wheel.preciseX, e.wheel.preciseY});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                   : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
                // Finger coordinates are fractions of the window with y down, so they scale by the
                // screen size: y = 0.25 at h = 1000 gives 750.
                InjectTouch(int(e.tfinger.fingerId), phase, {e.tfinger.x * w, (1.f - e.tfinger.y) * h});
                break;
            }
            default: break;
        }
    }
    return notices;
}

}  // namespace Engine
