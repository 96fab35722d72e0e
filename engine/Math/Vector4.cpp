/*
 * Supplies the four-component counterparts of the Vector3 length, interpolation and stepping
 * functions, with w treated like any other component throughout.
 */
#include "engine/Math/Vector4.h"

#include <algorithm>

namespace Engine {

Vector4 Vector4::normalized() const {
    const float m = magnitude();
    return m > 1e-5f ? *this / m : zero;
}

float Vector4::Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, std::clamp(t, 0.f, 1.f)); }

Vector4 Vector4::LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    const Vector4 d = target - current;
    const float sq = d.sqrMagnitude();
    // Returns target itself when it is within reach, so repeated positive steps end exactly there
    // and the division below never sees a zero length.
    if (sq == 0.f || (maxDistanceDelta >= 0.f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + d / std::sqrt(sq) * maxDistanceDelta;
}

bool operator==(const Vector4& a, const Vector4& b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }

}  // namespace Engine
