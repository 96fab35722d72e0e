/*
 * Holds the out-of-line part of the 3D vector maths: lengths and angles, interpolation, stepping,
 * projection and smoothing. The functions work from their operands alone and return a new value;
 * only SmoothDamp also writes back, through its velocity argument. Divisions by a vector's length
 * are guarded first, so a zero vector gives a defined result rather than NaN.
 */
#include "engine/Math/Vector3.h"

#include <algorithm>

#include "engine/Math/Mathf.h"

namespace Engine {

Vector3 Vector3::normalized() const {
    const float m = magnitude();
    return m > 1e-5f ? *this / m : zero;
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.f;
    // Rounding can push the ratio slightly past 1, and acos would then return NaN. For (1,0,0) and
    // (0,2,0) the ratio is 0 / 2 = 0, giving 90 degrees.
    const float cosine = std::clamp(Dot(from, to) / denominator, -1.f, 1.f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, std::clamp(t, 0.f, 1.f));
}

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 d = target - current;
    const float sq = d.sqrMagnitude();
    // Testing sq == 0 first keeps the division below from running on a zero length. A negative
    // maxDistanceDelta skips the arrival test and moves away from the target.
    if (sq == 0.f || (maxDistanceDelta >= 0.f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + d / std::sqrt(sq) * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    const float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sq = Dot(onNormal, onNormal);
    if (sq < Mathf::Epsilon) return zero;
    return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal) {
    return direction - 2.f * Dot(normal, direction) * normal;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& targetIn, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Written as a negation so that NaN is caught too. velocity stays as it was, and the division
    // by deltaTime below needs a positive value.
    if (!(deltaTime > 0.f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x): x = 0.1 gives about 0.905.
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    // The step is limited by length, so the path stays straight while the speed is capped.
    const Vector3 change = ClampMagnitude(current - targetIn, maxSpeed * smoothTime);
    const Vector3 target = current - change;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Never overshoot the real target.
    if (Dot(targetIn - current, output - targetIn) > 0.f) {
        output = targetIn;
        velocity = (output - targetIn) / deltaTime;
    }
    return output;
}

bool operator==(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }

}  // namespace Engine
