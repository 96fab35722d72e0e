/*
 * Converts between points and 0-to-1 fractions of a rectangle, clamping the fractions.
 */
#include "engine/Math/Rect.h"

#include <algorithm>

namespace Engine {

Vector2 Rect::NormalizedToPoint(const Rect& r, Vector2 n) {
    return {r.x + r.width * std::clamp(n.x, 0.f, 1.f), r.y + r.height * std::clamp(n.y, 0.f, 1.f)};
}

Vector2 Rect::PointToNormalized(const Rect& r, Vector2 p) {
    // A side of zero length yields 0 instead of dividing by zero.
    const float nx = r.width == 0.f ? 0.f : std::clamp((p.x - r.x) / r.width, 0.f, 1.f);
    const float ny = r.height == 0.f ? 0.f : std::clamp((p.y - r.y) / r.height, 0.f, 1.f);
    return {nx, ny};
}

}  // namespace Engine
