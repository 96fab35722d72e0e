/*
 * Defines a three-float vector with componentwise operators, dot and cross products and named
 * constants. Short operations are inline or constexpr here, while the longer ones that clamp or
 * guard against a zero length are in the source file. The type is tied to Vector2 in both
 * directions, which is why part of Vector2 is defined at the end.
 */
#pragma once
#include <cmath>

#include "engine/Math/Vector2.h"

namespace Engine {

// A 3D vector with float components. == is approximate, as game code compares positions with it.
struct Vector3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vector2 can be passed where a Vector3 is taken.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.f) {}

    // Only declared here, because a static member of the struct's own type can't be initialised
    // while the struct is incomplete; the constexpr definitions follow after it.
    static const Vector3 zero, one, up, down, left, right, forward, back;

    // Lets the constants read as Vector3::zero and as Vector3::zero().
    constexpr Vector3 operator()() const { return *this; }

    // An index other than 0 or 1 reaches z; there is no range check.
    float& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    constexpr float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }

    // Skips the square root, so it is the cheaper way to compare lengths, as long as the limit is
    // squared too: (3,4,0) gives 25 for a length of 5.
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const;
    void Normalize() { *this = normalized(); }
    void Set(float nx, float ny, float nz) { x = nx; y = ny; z = nz; }

    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Right cross up gives forward: (1,0,0) x (0,1,0) = (0,0,1). Swapping the arguments flips the
    // sign.
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b);
    // Unsigned angle in degrees, 0 when either vector is zero.
    static float Angle(const Vector3& from, const Vector3& to);
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Works per component, so the result may equal neither input. fmin passes over a NaN when the
    // other value is a number.
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    static Vector3 Reflect(const Vector3& direction, const Vector3& normal);
    // Critically damped smoothing; velocity carries the state between calls.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(const Vector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator*(float s, const Vector3& a) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator/(const Vector3& a, float s) { return {a.x / s, a.y / s, a.z / s}; }
// Equal means closer than about 1e-5: a gap of 5e-6 squares to 2.5e-11 and passes, while 2e-5
// squares to 4e-10 and fails. This isn't transitive, so it doesn't suit hashing or sorted lookups.
bool operator==(const Vector3& a, const Vector3& b);
inline bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

inline constexpr Vector3 Vector3::zero{0.f, 0.f, 0.f};
inline constexpr Vector3 Vector3::one{1.f, 1.f, 1.f};
inline constexpr Vector3 Vector3::up{0.f, 1.f, 0.f};
inline constexpr Vector3 Vector3::down{0.f, -1.f, 0.f};
inline constexpr Vector3 Vector3::left{-1.f, 0.f, 0.f};
inline constexpr Vector3 Vector3::right{1.f, 0.f, 0.f};
inline constexpr Vector3 Vector3::forward{0.f, 0.f, 1.f};
inline constexpr Vector3 Vector3::back{0.f, 0.f, -1.f};

// Placed here because it reads v.x and v.y, which needs the complete Vector3; z is dropped.
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

}  // namespace Engine
