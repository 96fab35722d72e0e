/*
 * Implements the longer 2D vector operations: angles, interpolation, limited steps and smoothing.
 * The static ones take vectors by value and return new results; SmoothDamp alone also writes to an
 * argument, its velocity.
 */
#include "engine/Math/Vector2.h"

#include <algorithm>

#include "engine/Math/Mathf.h"

namespace Engine {

Vector2 Vector2::normalized() const {
    const float m = magnitude();
    // Too short a vector gives zero instead of a divide by almost nothing.
    return m > 1e-5f ? *this / m : zero;
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

float Vector2::Angle(Vector2 from, Vector2 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.f;
    const float cosine = std::clamp(Dot(from, to) / denominator, -1.f, 1.f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // Sign of the 2D cross product: (1, 0) to (0, 1) gives 90, the reverse -90.
    const float sign = from.x * to.y - from.y * to.x >= 0.f ? 1.f : -1.f;
    return Angle(from, to) * sign;
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, std::clamp(t, 0.f, 1.f)); }
Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 d = target - current;
    const float sq = d.sqrMagnitude();
    // Returning target itself lands exactly on it. A negative step skips the range test and moves
    // away.
    if (sq == 0.f || (maxDistanceDelta >= 0.f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + d / std::sqrt(sq) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    const float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

// normal must be unit length: (1, -1) off (0, 1) gives (1, 1).
Vector2 Vector2::Reflect(Vector2 direction, Vector2 normal) { return direction - 2.f * Dot(normal, direction) * normal; }

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    // The planar case of the 3D smoothing, with z held at 0.
    Vector3 velocity3 = velocity;
    const Vector2 out = Vector3::SmoothDamp(current, target, velocity3, smoothTime, maxSpeed, deltaTime);
    velocity = velocity3;
    return out;
}

// The limit is on squared distance, so it means about 1e-5 apart.
bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }

}  // namespace Engine
