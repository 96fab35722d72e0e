#pragma once
#include <span>

#include "engine/Math/Rect.h"
#include "engine/Math/Vector2.h"

namespace Quillfen::UI {

// The flight of one floating number of the battle view: a rising money text, or a damage number
// thrown sideways in an arc. The battle view moves its popups by it, and places a new popup where
// its whole flight stays inside the view and clear of the numbers already in the air.
struct PopupFlight {
    // The tuning every popup shares.
    struct Shape {
        float life = 0.85f;
        float travel = 100;  // sideways travel of a thrown number
        float rise = 110;    // rise of a thrown number to its peak
        float drop = 100;    // drop of a thrown number after its peak
    };
    static constexpr float kRisePhase = 0.42f;

    Engine::Vector2 start;
    Engine::Vector2 velocity;  // rising popups
    float direction = 0;       // 0 rising; -1 or +1 thrown left or right
    bool critical = false;
    float age = 0;
    Engine::Vector2 halfExtent;  // half the drawn number's size at scale 1

    Engine::Vector2 PositionAt(float atAge, const Shape& shape) const;
    float ScaleAt(float atAge, const Shape& shape) const;
    Engine::Rect BoundsAt(float atAge, const Shape& shape) const;

    // Finds where `candidate` starts: moved up by whole lanes (then down) until, over the rest of
    // its life, it overlaps none of `airborne`, and shifted so its flight stays inside `area`; with
    // `chosenDirection`, a thrown number may also be thrown the other way, and the direction taken
    // is written there. True when a clear start was found; otherwise `start` is the choice with
    // the least overlap.
    static bool FindClearStart(const PopupFlight& candidate, const Shape& shape, const Engine::Rect& area,
                               std::span<const PopupFlight> airborne, float laneStep, Engine::Vector2& start,
                               float* chosenDirection = nullptr);
    // The start moved so that the whole flight lies inside `area` (aligned to its low edge when
    // the flight is larger).
    static Engine::Vector2 KeepInside(const PopupFlight& flight, const Shape& shape, const Engine::Rect& area);
};

}  // namespace Quillfen::UI
