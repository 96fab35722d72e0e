#pragma once

namespace Engine {

// Easing curves: each maps progress 0..1 to eased progress, 0 -> 0 and 1 -> 1 (Back overshoots between).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
};

// Progress outside 0..1 or non-finite is clamped first, so a bad clock never produces wild values.
float Evaluate(Ease ease, float t);

}  // namespace Engine
