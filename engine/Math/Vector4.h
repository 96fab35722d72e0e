/*
 * Defines a four-float vector that converts implicitly from Vector2 and Vector3, but only
 * explicitly back to Vector3. Lengths, dot products and comparison take in w as well, so two
 * vectors that agree in x, y and z but have w of 0 and 1 are unequal and a distance of 1 apart.
 */
#pragma once
#include <cmath>

#include "engine/Math/Vector3.h"

namespace Engine {

// A 4D vector with float components (homogeneous points, shader parameters).
struct Vector4 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    float w = 0.f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_ = 0.f) : x(x_), y(y_), z(z_), w(w_) {}
    // w defaults to 0, which makes the value a direction in homogeneous terms; pass 1 for a point
    // that a matrix translation should move.
    constexpr Vector4(const Vector3& v, float w_ = 0.f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y) {}
    // Drops w without dividing by it. Staying explicit matters: with implicit conversions both
    // ways, an expression such as Vector3 + Vector4 would be ambiguous.
    explicit constexpr operator Vector3() const { return {x, y, z}; }

    static const Vector4 zero, one;
    constexpr Vector4 operator()() const { return *this; }

    // An index outside 0 to 2 reaches w.
    float& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
    constexpr float operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }

    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector4 normalized() const;

    static float Dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(const Vector4& a, const Vector4& b);
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
    static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t);
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
    static Vector4 Scale(const Vector4& a, const Vector4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vector4 operator*(const Vector4& a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
constexpr Vector4 operator*(float s, const Vector4& a) { return a * s; }
constexpr Vector4 operator/(const Vector4& a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
// Uses the same tolerance as Vector3, a distance of about 1e-5, measured over all four components.
bool operator==(const Vector4& a, const Vector4& b);
inline bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

inline constexpr Vector4 Vector4::zero{0.f, 0.f, 0.f, 0.f};
inline constexpr Vector4 Vector4::one{1.f, 1.f, 1.f, 1.f};

}  // namespace Engine
