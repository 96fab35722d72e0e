#include "app/AutoplayPointer.h"

#include "engine/Input/Input.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"

namespace App {

void AutoplayPointer::Tap(Engine::Vector2 at) {
    steps_.push_back({Kind::Move, at});
    steps_.push_back({Kind::Down, at});
    steps_.push_back({Kind::Up, at});
}

void AutoplayPointer::Drag(Engine::Vector2 from, Engine::Vector2 to, int moves) {
    steps_.push_back({Kind::Move, from});
    steps_.push_back({Kind::Down, from});
    for (int i = 1; i <= moves; ++i)
        steps_.push_back({Kind::Move, from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves))});
    steps_.push_back({Kind::Up, to});
}

void AutoplayPointer::Step() {
    if (steps_.empty()) return;
    const Action action = steps_.front();
    steps_.pop_front();
    // A finger, as on the phone: it is over the screen only while it touches it, so between taps
    // nothing is hovered and the event system has nothing to hit-test. A move before the press
    // is the frame the finger takes to come down.
    switch (action.kind) {
        case Kind::Move:
            if (fingerDown_) Engine::Input::InjectTouch(kFinger, Engine::TouchPhase::Moved, action.at);
            break;
        case Kind::Down:
            Engine::Input::InjectTouch(kFinger, Engine::TouchPhase::Began, action.at);
            fingerDown_ = true;
            break;
        case Kind::Up:
            Engine::Input::InjectTouch(kFinger, Engine::TouchPhase::Ended, action.at);
            fingerDown_ = false;
            break;
    }
}

Engine::Vector2 AutoplayPointer::CentreOf(Engine::RectTransform* rect) {
    Engine::Canvas::ForceUpdateCanvases();
    const auto corners = rect->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f};
}

}  // namespace App
