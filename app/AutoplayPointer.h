#pragma once
#include <deque>

#include "engine/Math/Vector2.h"

namespace Engine {
class RectTransform;
}

namespace App {

// The scripted player's finger: taps and drags fed to the engine's input one step per frame, so they
// reach the screens through the event system as a player's touches would.
class AutoplayPointer {
public:
    void Tap(Engine::Vector2 at);
    void Drag(Engine::Vector2 from, Engine::Vector2 to, int moves = 8);
    // Feeds the next step; call once per frame.
    void Step();
    bool busy() const { return !steps_.empty(); }

    // Screen pixels of a rectangle's centre (overlay canvases draw in screen pixels).
    static Engine::Vector2 CentreOf(Engine::RectTransform* rect);

private:
    enum class Kind { Move, Down, Up };
    struct Action {
        Kind kind;
        Engine::Vector2 at;
    };
    static constexpr int kFinger = 0;
    std::deque<Action> steps_;
    bool fingerDown_ = false;
};

}  // namespace App
