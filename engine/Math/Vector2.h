/*
 * Provides a small 2D value type with component-wise operators, shared constants and static
 * helpers. Short operations are inline, and the rest are defined in the source file. The
 * converting constructor takes a type that is just declared here, so the include that supplies its
 * body comes last.
 */
#pragma once
#include <cmath>

namespace Engine {

// A reference parameter needs no more than this declaration, which breaks the include cycle
// between the two vector headers.
struct Vector3;

// A 2D vector with float components. == is approximate, as game code compares positions with it.
struct Vector2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Not explicit, so a Vector3 converts silently; SmoothDamp relies on this for its results.
    constexpr Vector2(const Vector3& v);  // drops z

    // Defined below the class, because a constexpr object needs its type to be complete.
    static const Vector2 zero, one, up, down, left, right;

    // Lets the constants read as Vector2::zero and as Vector2::zero().
    constexpr Vector2 operator()() const { return *this; }

    // Index 0 is x and any other value is y, with no range check.
    float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    // Skips the square root, so prefer it for comparing lengths, against a squared limit.
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const;
    // Works in place; a vector too short to normalize becomes zero.
    void Normalize() { *this = normalized(); }
    void Set(float nx, float ny) { x = nx; y = ny; }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    // Unsigned angle in degrees, 0 when either vector is zero.
    static float Angle(Vector2 from, Vector2 to);
    static float SignedAngle(Vector2 from, Vector2 to);
    // Limits t to 0 to 1. The unclamped form runs on: from 0 to 10, t = 1.5 gives 15.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    // maxLength must not be negative, as the length test squares it.
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // fmin and fmax return the other operand when one is NaN.
    static Vector2 Min(Vector2 a, Vector2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
    // A quarter turn counterclockwise: (1, 0) becomes (0, 1).
    static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    static Vector2 Reflect(Vector2 direction, Vector2 normal);
    // Critically damped smoothing; velocity carries the state between calls.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                              float deltaTime);

    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
// Component-wise, not a dot product: (2, 3) * (4, 5) is (8, 15).
constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
// Being approximate, it is not transitive: a may equal b and b equal c while a differs from c.
bool operator==(Vector2 a, Vector2 b);
inline bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

// inline gives one shared object across all source files that include this header.
inline constexpr Vector2 Vector2::zero{0.f, 0.f};
inline constexpr Vector2 Vector2::one{1.f, 1.f};
inline constexpr Vector2 Vector2::up{0.f, 1.f};
inline constexpr Vector2 Vector2::down{0.f, -1.f};
inline constexpr Vector2 Vector2::left{-1.f, 0.f};
inline constexpr Vector2 Vector2::right{1.f, 0.f};

}  // namespace Engine

// Vector3 defines the conversion constructor above once both types are complete.
#include "engine/Math/Vector3.h"
