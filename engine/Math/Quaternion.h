#pragma once
#include "engine/Math/Vector3.h"

namespace Engine {

// A rotation. Euler angles are degrees applied in Z, X, Y order (roll, then pitch, then yaw).
struct Quaternion {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    float w = 1.f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;
    constexpr Quaternion operator()() const { return *this; }

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    static Quaternion Inverse(const Quaternion& q);
    static Quaternion Normalize(const Quaternion& q);
    static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // Rotation whose forward (+z) looks along forward with the given up.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);

    // Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    Quaternion normalized() const { return Normalize(*this); }
    void ToAngleAxis(float& degrees, Vector3& axis) const;
};

Quaternion operator*(const Quaternion& a, const Quaternion& b);
Vector3 operator*(const Quaternion& q, const Vector3& v);
// Rotations are equal when they are (nearly) the same orientation, q and -q included.
bool operator==(const Quaternion& a, const Quaternion& b);
inline bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

inline constexpr Quaternion Quaternion::identity{0.f, 0.f, 0.f, 1.f};

}  // namespace Engine
