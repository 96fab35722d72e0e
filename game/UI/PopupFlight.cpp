/*
 * Computes a popup's position, scale and box purely from its age, which lets the same formulas
 * move it and predict the rest of its flight. KeepInside uses the predicted sweep to shift a start
 * into the area. FindClearStart tries starts on a grid of lanes and columns, sums the predicted
 * overlap with each airborne popup over time, and stops at the first start with none. All popups
 * are assumed to share one Shape.
 */
#include "game/UI/PopupFlight.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Quillfen::UI {

using Engine::Rect;
using Engine::Vector2;

namespace {
constexpr int kSamples = 24;
constexpr float kSampleSeconds = 0.01f;  // fine enough that no crossing slips between two looks
constexpr int kLanesUp = 5, kLanesDown = 5, kColumnsEachSide = 2;

// Eases from 0 to 1 with zero slope at both ends, so motion built on it starts and stops softly.
float Smooth01(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

float Phase(float age, const PopupFlight::Shape& shape) {
    // A life of zero or less counts as already finished, which also avoids the division.
    return shape.life <= 0 ? 1.0f : std::clamp(age / shape.life, 0.0f, 1.0f);
}

constexpr float kGapPixels = 6;  // numbers side by side keep this much air between them

float OverlapArea(const Rect& a, const Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin()) + kGapPixels;
    // The gap is added to the overlap, so boxes 4 pixels apart sideways still count as 2 pixels
    // wide in contact. Vertically half the gap is enough.
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin()) + kGapPixels * 0.5f;
    return w > 0 && h > 0 ? w * h : 0.0f;
}

// The box the flight sweeps from its current age to the end of its life.
Rect SweptBounds(const PopupFlight& f, const PopupFlight::Shape& shape) {
    Rect all = f.BoundsAt(f.age, shape);
    for (int i = 1; i <= kSamples; ++i) {
        const Rect r = f.BoundsAt(f.age + (shape.life - f.age) * static_cast<float>(i) / kSamples, shape);
        all = Rect::MinMaxRect(std::min(all.xMin(), r.xMin()), std::min(all.yMin(), r.yMin()),
                               std::max(all.xMax(), r.xMax()), std::max(all.yMax(), r.yMax()));
    }
    return all;
}
}  // namespace

Vector2 PopupFlight::PositionAt(float atAge, const Shape& shape) const {
    // A rising popup stops moving at the end of its life, even if asked about a later age.
    if (direction == 0) return start + velocity * std::min(atAge, std::max(0.0f, shape.life));
    const float t = Phase(atAge, shape);
    const float a = Smooth01(t / kRisePhase);
    const float b = Smooth01((t - kRisePhase) / (1 - kRisePhase));
    // The sideways travel and the rise both end at kRisePhase; after that the number falls
    // straight down. With the default shape it peaks at about 0.36 s, 110 up and 100 across, and
    // ends 10 above its start.
    return {start.x + direction * std::max(0.0f, shape.travel) * a,
            start.y + std::max(0.0f, shape.rise) * a - std::max(0.0f, shape.drop) * b};
}

float PopupFlight::ScaleAt(float atAge, const Shape& shape) const {
    const float t = Phase(atAge, shape);
    const float a = Smooth01(t / kRisePhase);
    const float b = Smooth01((t - kRisePhase) / (1 - kRisePhase));
    // Grows from 0.7 to 1.2 and shrinks to 0.5. Both branches give 1.2 at kRisePhase, so the size
    // does not jump; the thrown case below meets at its own peak in the same way.
    if (direction == 0) return t < kRisePhase ? 0.7f + 0.5f * a : 1.2f - 0.7f * b;
    const float peak = critical ? 0.9f : 1.0f;
    return t < kRisePhase ? 0.7f + (peak - 0.7f) * a : peak + (0.5f - peak) * b;
}

Rect PopupFlight::BoundsAt(float atAge, const Shape& shape) const {
    const Vector2 c = PositionAt(atAge, shape);
    const Vector2 h = halfExtent * ScaleAt(atAge, shape);
    return Rect::MinMaxRect(c.x - h.x, c.y - h.y, c.x + h.x, c.y + h.y);
}

Vector2 PopupFlight::KeepInside(const PopupFlight& flight, const Shape& shape, const Rect& area) {
    // Moving the start moves every later box by the same amount, so one shift computed from the
    // sweep corrects the whole flight.
    const Rect swept = SweptBounds(flight, shape);
    const auto shift = [](float lo, float hi, float areaLo, float areaHi) {
        // Must come first: a flight larger than the area would cross both edges, and the low edge
        // wins. Otherwise, a sweep of 350 to 430 in an area of 0 to 400 shifts by -30.
        if (hi - lo >= areaHi - areaLo) return areaLo - lo;
        if (lo < areaLo) return areaLo - lo;
        if (hi > areaHi) return areaHi - hi;
        return 0.0f;
    };
    return flight.start + Vector2{shift(swept.xMin(), swept.xMax(), area.xMin(), area.xMax()),
                                  shift(swept.yMin(), swept.yMax(), area.yMin(), area.yMax())};
}

bool PopupFlight::FindClearStart(const PopupFlight& candidate, const Shape& shape, const Rect& area,
                                 std::span<const PopupFlight> airborne, float laneStep, Vector2& start,
                                 float* chosenDirection) {
    start = KeepInside(candidate, shape, area);
    float bestDirection = candidate.direction;
    float bestOverlap = std::numeric_limits<float>::infinity();
    // A thrown number may also fly to the other side; its own side is tried first at every lane.
    const int sides = candidate.direction != 0 && chosenDirection ? 2 : 1;
    bool clear = false;
    // What the numbers in the air sweep does not depend on the start tried.
    thread_local std::vector<Rect> airborneReach;
    // The vector keeps its capacity between calls on a thread. Its entries run parallel to
    // airborne, and the loop below relies on the shared index.
    airborneReach.clear();
    for (const PopupFlight& other : airborne) airborneReach.push_back(SweptBounds(other, shape));
    // Columns beside the enemy come after every lane above and below it.
    const float columnStep = 2 * candidate.halfExtent.x + 2 * kGapPixels;
    // At most 5 columns by 11 lanes by 2 sides are tried, 110 starts, each loop ending as soon as
    // one is clear.
    for (int column = 0; column <= 2 * kColumnsEachSide && !clear; ++column) {
        const int h = (column + 1) / 2 * (column % 2 == 0 ? -1 : 1);  // 0, +1, -1, +2, -2 ..
        for (int lane = 0; lane <= kLanesUp + kLanesDown && !clear; ++lane) {
            const int k = lane <= kLanesUp ? lane : kLanesUp - lane;  // 0, 1 .. up, then -1 .. down
            for (int side = 0; side < sides && !clear; ++side) {
                PopupFlight f = candidate;
                f.age = 0;
                if (side == 1) f.direction = -candidate.direction;
                f.start = candidate.start + Vector2{columnStep * static_cast<float>(h), laneStep * static_cast<float>(k)};
                // Near an edge, several lanes can be pushed back to the same start; the repeats
                // then lose to the first one.
                f.start = KeepInside(f, shape, area);
                const Rect reach = SweptBounds(f, shape);
                float overlap = 0;
                // The sum only grows: once it reaches the best so far this start can't be taken.
                for (size_t o = 0; o < airborne.size() && overlap < bestOverlap; ++o) {
                    const PopupFlight& other = airborne[o];
                    // Popups whose swept boxes stay apart skip the costly walk through time.
                    if (!reach.Overlaps(airborneReach[o])) continue;
                    const float left = shape.life - other.age;
                    // Rounding up keeps each step at or below the sample length: 0.255 s left
                    // gives 26 steps of about 0.0098 s. The left > 0 test in the loop prevents a
                    // division by zero steps.
                    const int steps = static_cast<int>(std::ceil(left / kSampleSeconds));
                    for (int i = 0; i <= steps && left > 0 && overlap < bestOverlap; ++i) {
                        const float dt = left * static_cast<float>(i) / static_cast<float>(steps);
                        // Both flights advance by the same dt, the new one from age 0 and the
                        // other from its present age, so boxes are compared at the same moment.
                        // Only the other's remaining life matters.
                        overlap += OverlapArea(f.BoundsAt(dt, shape), other.BoundsAt(other.age + dt, shape));
                    }
                }
                // An early exit cannot look clear, because it needs a sum at or above a best that
                // is still positive.
                clear = overlap <= 0;
                // Strictly less, so a tie keeps the earlier start, which comes first in the search
                // order.
                if (overlap < bestOverlap) {
                    bestOverlap = overlap;
                    start = f.start;
                    bestDirection = f.direction;
                }
            }
        }
    }
    // Written even when no start was clear. The candidate itself is not changed, so the caller has
    // to apply both the start and the direction.
    if (chosenDirection) *chosenDirection = bestDirection;
    return clear;
}

}  // namespace Quillfen::UI
