#pragma once
#include "engine/Math/Vector2.h"

namespace Engine {

// An axis-aligned rectangle given by its minimum corner and size.
struct Rect {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    static const Rect zero;

    constexpr float xMin() const { return width < 0 ? x + width : x; }
    constexpr float xMax() const { return width < 0 ? x : x + width; }
    constexpr float yMin() const { return height < 0 ? y + height : y; }
    constexpr float yMax() const { return height < 0 ? y : y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2.f, y + height / 2.f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // Moving one edge keeps the opposite edge where it is.
    void SetXMin(float v) { float m = xMax(); x = v; width = m - v; }
    void SetXMax(float v) { width = v - x; }
    void SetYMin(float v) { float m = yMax(); y = v; height = m - v; }
    void SetYMax(float v) { height = v - y; }
    void SetCenter(Vector2 c) { x = c.x - width / 2.f; y = c.y - height / 2.f; }

    // Half-open: the min edges are inside, the max edges are not.
    constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // Shared edges do not count as overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    // Point in [0,1] coordinates of the rectangle (clamped) to a point inside it, and back.
    static Vector2 NormalizedToPoint(const Rect& r, Vector2 normalized);
    static Vector2 PointToNormalized(const Rect& r, Vector2 point);

    constexpr bool operator==(const Rect&) const = default;
};

inline constexpr Rect Rect::zero{0.f, 0.f, 0.f, 0.f};

}  // namespace Engine
