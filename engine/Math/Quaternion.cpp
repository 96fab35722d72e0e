/*
 * Creates, combines, blends and decomposes rotations held as quaternions. Most of the maths
 * expects unit length, so blends and conversions end or begin with Normalize, which falls back to
 * identity for a near-zero input. Since q and -q are the same rotation, comparing and blending
 * first deal with the sign of the dot product. LookRotation builds three axes and passes them to
 * FromBasis, while Euler and eulerAngles are a pair that must agree on axis order.
 */
#include "engine/Math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/Math/Mathf.h"

namespace Engine {
namespace {
// fmod keeps the sign of d, hence the add: -30 becomes 330, and 750 becomes 30.
float WrapDegrees(float d) {
    float r = std::fmod(d, 360.f);
    if (r < 0.f) r += 360.f;
    // fmod of a tiny negative can come back as exactly 360 after the add.
    return r >= 360.f ? 0.f : r;
}

// The arguments are the columns of a rotation matrix and must be unit length and at right angles.
// The branch is picked so that s, four times one component, stays well away from zero as a
// divisor. A half turn about x has m00 = 1 and m11 = m22 = -1, so the trace is -1, the second
// branch gives s = 4, and q is (1, 0, 0, 0).
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.f) {
        const float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}
}  // namespace

// b is applied first, then a; swapping them generally gives another rotation.
Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(const Quaternion& q, const Vector3& v) {
    const Vector3 u{q.x, q.y, q.z};
    // Two cross products replace the full q * v * inverse(q), which holds for unit q. For 90
    // degrees about z and v = (1, 0, 0), t is (0, 1.414, 0), q.w * t is (0, 1, 0) and the last
    // cross is (-1, 0, 0), which sum to (0, 1, 0).
    const Vector3 t = 2.f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

bool operator==(const Quaternion& a, const Quaternion& b) { return std::fabs(Quaternion::Dot(a, b)) > 0.999999f; }

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const float hx = xDegrees * Mathf::Deg2Rad * 0.5f;
    const float hy = yDegrees * Mathf::Deg2Rad * 0.5f;
    const float hz = zDegrees * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0.f, 0.f, std::cos(hx)};
    const Quaternion qy{0.f, std::sin(hy), 0.f, std::cos(hy)};
    const Quaternion qz{0.f, 0.f, std::sin(hz), std::cos(hz)};
    // The rightmost factor acts first. eulerAngles extracts angles for this exact order, so change
    // both together.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.f) return identity;
    const float h = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

// Dividing the conjugate by the squared length also inverts quaternions that are not unit length.
Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float n = Dot(q, q);
    if (n == 0.f) return identity;
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float m = std::sqrt(Dot(q, q));
    if (m < Mathf::Epsilon) return identity;
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // Rounding can push the dot product above 1, where acos returns NaN. acos yields half the
    // rotation angle, hence the factor 2 below.
    const float d = std::min(std::fabs(Dot(a, b)), 1.f);
    return d > 0.999999f ? 0.f : std::acos(d) * 2.f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
    Quaternion b = bIn;
    float cosine = Dot(a, b);
    if (cosine < 0.f) {  // take the short way round
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa, wb;
    // sin(theta) nears 0 for close rotations and would spoil the divide, so plain linear weights
    // take over. The final Normalize restores the length they lose.
    if (cosine > 0.9995f) {
        wa = 1.f - t;
        wb = t;
    } else {
        const float theta = std::acos(cosine);
        const float s = std::sin(theta);
        wa = std::sin((1.f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, std::clamp(t, 0.f, 1.f));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = std::clamp(t, 0.f, 1.f);
    // Flipping b when the dot product is negative keeps the blend on the short way round. The
    // straight blend is cheaper than Slerp but does not turn at constant speed.
    const float sign = Dot(a, bIn) < 0.f ? -1.f : 1.f;
    const Quaternion b{bIn.x * sign, bIn.y * sign, bIn.z * sign, bIn.w * sign};
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Also keeps the division below away from zero.
    if (angle == 0.f) return to;
    // Rotations 90 degrees apart with a step of 30 give t = 1/3. The cap stops overshoot, while a
    // negative step gives a negative t and turns away from the target.
    return SlerpUnclamped(from, to, std::min(1.f, maxDegreesDelta / angle));
}

Quaternion Quaternion::FromToRotation(const Vector3& fromIn, const Vector3& toIn) {
    const Vector3 from = fromIn.normalized();
    const Vector3 to = toIn.normalized();
    if (from.sqrMagnitude() == 0.f || to.sqrMagnitude() == 0.f) return identity;
    const float d = Vector3::Dot(from, to);
    if (d < -0.999999f) {
        // Opposite: any axis at right angles will do.
        Vector3 axis = Vector3::Cross(Vector3::right, from);
        // The first cross product vanishes when from lies along x, so up is used instead.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, from);
        return AngleAxis(180.f, axis);
    }
    const Vector3 c = Vector3::Cross(from, to);
    // c has length sin and the last part is 1 + cos of the angle, the same ratio as sin and cos of
    // its half. Normalizing therefore halves the angle without trigonometry.
    return Normalize({c.x, c.y, c.z, 1.f + d});
}

Quaternion Quaternion::LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    const Vector3 forward = forwardIn.normalized();
    if (forward.sqrMagnitude() == 0.f) return identity;
    Vector3 right = Vector3::Cross(upIn, forward).normalized();
    // No right axis means up is parallel to forward or zero, so roll is undefined and the shortest
    // turn is used.
    if (right.sqrMagnitude() == 0.f) return FromToRotation(Vector3::forward, forward);
    const Vector3 up = Vector3::Cross(forward, right);
    return FromBasis(right, up, forward);
}

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = Normalize(*this);
    const float m00 = 1.f - 2.f * (q.y * q.y + q.z * q.z);
    const float m02 = 2.f * (q.x * q.z + q.w * q.y);
    const float m10 = 2.f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.f - 2.f * (q.x * q.x + q.z * q.z);
    const float m12 = 2.f * (q.y * q.z - q.w * q.x);
    const float m20 = 2.f * (q.x * q.z - q.w * q.y);
    const float m22 = 1.f - 2.f * (q.x * q.x + q.y * q.y);
    float ex, ey, ez;
    // In this axis order m12 is -sin(x). The clamp keeps rounding from making asin return NaN, and
    // pitch comes out between -90 and 90 before wrapping.
    const float s = std::clamp(-m12, -1.f, 1.f);
    ex = std::asin(s);
    // Both atan2 pairs are scaled by cos(x), so near 90 degrees they fade to noise.
    if (std::fabs(s) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: roll and yaw share an axis, so put it all in yaw.
        ey = std::atan2(-m20, m00);
        ez = 0.f;
    }
    return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = Normalize(*this);
    const float w = std::clamp(q.w, -1.f, 1.f);
    degrees = 2.f * std::acos(w) * Mathf::Rad2Deg;
    // Equals the length of (x, y, z) for a unit quaternion. Near zero there is hardly any turn and
    // no usable axis, so right stands in.
    const float s = std::sqrt(1.f - w * w);
    axis = s < 1e-6f ? Vector3::right : Vector3{q.x / s, q.y / s, q.z / s};
}

}  // namespace Engine
