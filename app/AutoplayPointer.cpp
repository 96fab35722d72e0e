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
    switch (action.kind) {
        case Kind::Move: Engine::Input::InjectMouseMove(action.at); break;
        case Kind::Down: Engine::Input::InjectMouseButton(0, true, action.at); break;
        case Kind::Up: Engine::Input::InjectMouseButton(0, false, action.at); break;
    }
}

Engine::Vector2 AutoplayPointer::CentreOf(Engine::RectTransform* rect) {
    Engine::Canvas::ForceUpdateCanvases();
    const auto corners = rect->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f};
}

}  // namespace App
