#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"

namespace Engine {

template <typename T>
concept Arithmetic = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

// Scalar helpers. Functions taking several numbers compute in the widest of their types,
// at least float, so float and double callers both get their own precision.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.f;
    static constexpr float Rad2Deg = 180.f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // The smallest positive float.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    template <Arithmetic A, Arithmetic B, Arithmetic C>
    static constexpr std::common_type_t<A, B, C> Clamp(A value, B min, C max) {
        using R = std::common_type_t<A, B, C>;
        R v = static_cast<R>(value);
        if (v < static_cast<R>(min)) return static_cast<R>(min);
        if (v > static_cast<R>(max)) return static_cast<R>(max);
        return v;
    }
    template <Arithmetic T>
    static constexpr std::common_type_t<float, T> Clamp01(T value) {
        using R = std::common_type_t<float, T>;
        return Clamp(static_cast<R>(value), R(0), R(1));
    }

    template <Arithmetic A, Arithmetic B, Arithmetic T>
    static constexpr std::common_type_t<float, A, B, T> LerpUnclamped(A a, B b, T t) {
        using R = std::common_type_t<float, A, B, T>;
        return static_cast<R>(a) + (static_cast<R>(b) - static_cast<R>(a)) * static_cast<R>(t);
    }
    template <Arithmetic A, Arithmetic B, Arithmetic T>
    static constexpr std::common_type_t<float, A, B, T> Lerp(A a, B b, T t) {
        return LerpUnclamped(a, b, Clamp01(t));
    }
    // Where value lies between a and b, clamped to [0,1]; 0 when a == b.
    template <Arithmetic A, Arithmetic B, Arithmetic V>
    static constexpr std::common_type_t<float, A, B, V> InverseLerp(A a, B b, V value) {
        using R = std::common_type_t<float, A, B, V>;
        if (static_cast<R>(a) == static_cast<R>(b)) return R(0);
        return Clamp01((static_cast<R>(value) - static_cast<R>(a)) / (static_cast<R>(b) - static_cast<R>(a)));
    }
    template <Arithmetic A, Arithmetic B, Arithmetic D>
    static constexpr std::common_type_t<float, A, B, D> MoveTowards(A current, B target, D maxDelta) {
        using R = std::common_type_t<float, A, B, D>;
        R c = static_cast<R>(current), t = static_cast<R>(target), d = static_cast<R>(maxDelta);
        if ((t - c < R(0) ? c - t : t - c) <= d) return t;
        return c + (t - c < R(0) ? -d : d);
    }
    // Hermite smoothing between from and to, t clamped.
    template <Arithmetic A, Arithmetic B, Arithmetic T>
    static constexpr std::common_type_t<float, A, B, T> SmoothStep(A from, B to, T t) {
        using R = std::common_type_t<float, A, B, T>;
        R u = Clamp01(static_cast<R>(t));
        u = R(-2) * u * u * u + R(3) * u * u;
        return static_cast<R>(to) * u + static_cast<R>(from) * (R(1) - u);
    }

    // Critically damped approach of target (Game Programming Gems 4, ch. 1.10).
    // A deltaTime of 0 or less leaves value and velocity unchanged.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed = Infinity);
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                              float deltaTime) {
        return Vector2::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
    }
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime) {
        return Vector3::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
    }
    // With the frame's deltaTime.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                              float maxSpeed = Infinity);
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                              float maxSpeed = Infinity);

    // Equal within a relative 1e-6 (or a few smallest floats near zero).
    static bool Approximately(float a, float b);
    // 1 for zero and positive values, -1 for negative ones.
    template <Arithmetic T>
    static constexpr std::common_type_t<float, T> Sign(T value) {
        using R = std::common_type_t<float, T>;
        return value >= T(0) ? R(1) : R(-1);
    }
    // Wraps t into [0, length).
    template <Arithmetic T, Arithmetic L>
    static std::common_type_t<float, T, L> Repeat(T t, L length) {
        using R = std::common_type_t<float, T, L>;
        R len = static_cast<R>(length);
        R v = static_cast<R>(t) - std::floor(static_cast<R>(t) / len) * len;
        return Clamp(v, R(0), len);
    }
    // Bounces t between 0 and length.
    template <Arithmetic T, Arithmetic L>
    static std::common_type_t<float, T, L> PingPong(T t, L length) {
        using R = std::common_type_t<float, T, L>;
        R len = static_cast<R>(length);
        R v = Repeat(static_cast<R>(t), len * R(2));
        return len - std::fabs(v - len);
    }
    // Shortest signed difference between two angles in degrees, in (-180, 180].
    template <Arithmetic A, Arithmetic B>
    static std::common_type_t<float, A, B> DeltaAngle(A current, B target) {
        using R = std::common_type_t<float, A, B>;
        R d = Repeat(static_cast<R>(target) - static_cast<R>(current), R(360));
        if (d > R(180)) d -= R(360);
        return d;
    }
    static float LerpAngle(float a, float b, float t);
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    // Rounding of a whole number, ties named explicitly.
    static double RoundHalfEven(double value);
    static double RoundHalfAwayFromZero(double value);
    // Rounding to decimal places on the value's 15-significant-digit decimal form, so a value
    // printed as 2.675 rounds like 2.675 does on paper. decimals is clamped to [0, 15].
    static double RoundHalfEven(double value, int decimals);
    static double RoundHalfAwayFromZero(double value, int decimals);

    // Float conveniences; Round and RoundToInt round ties to even.
    static float Round(float v) { return static_cast<float>(RoundHalfEven(v)); }
    static int RoundToInt(float v) { return ClampToInt(RoundHalfEven(v)); }
    static int FloorToInt(float v) { return ClampToInt(std::floor(static_cast<double>(v))); }
    static int CeilToInt(float v) { return ClampToInt(std::ceil(static_cast<double>(v))); }

    // Truncates toward zero after clamping to the target range; NaN gives 0.
    static int32_t ClampToInt(double value);
    static int64_t ClampToInt64(double value);

    static int64_t SaturatingAdd(int64_t a, int64_t b);
    static int64_t SaturatingMul(int64_t a, int64_t b);
    static uint64_t SaturatingAdd(uint64_t a, uint64_t b);
    static uint64_t SaturatingMul(uint64_t a, uint64_t b);
};

}  // namespace Engine
