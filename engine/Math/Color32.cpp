/*
 * Blends two byte colours channel by channel in float; clamping t keeps each rounded result
 * between its two inputs.
 */
#include "engine/Math/Color32.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Color32 Color32::Lerp(Color32 a, Color32 b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    auto mix = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

}  // namespace Engine
