/*
 * Turns linear progress into eased progress with one closed formula per curve. Both ends are
 * settled before the switch, so the formulas see only values strictly between 0 and 1 and rounding
 * cannot spoil the end points.
 */
#include "engine/Animation/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas, each shifted so that it meets its neighbour at height 1. At t = 1 / 2.75 the
// first gives 1, and the second gives 0.25 + 0.75.
float Bounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0.f)) return 0.f;  // also catches NaN
    if (t >= 1.f) return 1.f;
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.f - std::cos(t * pi / 2.f);
        case Ease::OutSine: return std::sin(t * pi / 2.f);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1.f) / 2.f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.f - (1.f - t) * (1.f - t);
        // The second half mirrors the first and they meet at 0.5: 0.25 gives 0.125 and 0.75 gives
        // 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.f - std::pow(1.f - t, 3.f);
        case Ease::InOutCubic: return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1.f - std::pow(1.f - t, 4.f);
        case Ease::InOutQuart: return t < 0.5f ? 8.f * t * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 4.f) / 2.f;
        // Dips below 0 before rising, to about -0.088 at t = 0.5, so callers must accept values
        // outside 0..1.
        case Ease::InBack: return (kBack + 1.f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1.f;
            return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2.f * t, 2.f) * ((kBackInOut + 1.f) * 2.f * t - kBackInOut)) / 2.f
                            : (std::pow(2.f * t - 2.f, 2.f) * ((kBackInOut + 1.f) * (t * 2.f - 2.f) + kBackInOut) + 2.f) / 2.f;
        case Ease::OutBounce: return Bounce(t);
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return t;
}

}  // namespace Engine
