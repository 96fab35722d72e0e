/*
 * Implements the scalar helpers that are not templates: smoothing over time, angle steps, rounding
 * and conversions or sums that stop at the integer limits. Decimal rounding goes through
 * DecimalDigits, so it works on printed digits and not on binary fractions.
 */
#include "engine/Math/Mathf.h"

#include <algorithm>

#include "engine/Core/Time.h"
#include "engine/Math/DecimalDigits.h"

namespace Engine {

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    if (!(deltaTime > 0.f)) return current;
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits speed by pulling the target closer. With maxSpeed 10 and smoothTime 0.5, going from 0
    // to 100 aims at 5 for this step. An infinite maxSpeed limits nothing.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the real target.
    if ((originalTarget - current > 0.f) == (output > originalTarget)) {
        // Snapping to the target also makes the velocity below 0, so the next step does not carry
        // on past it.
        output = originalTarget;
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed) {
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, static_cast<float>(Time::deltaTime));
}

Vector2 Mathf::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed) {
    return Vector2::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, static_cast<float>(Time::deltaTime));
}

Vector3 Mathf::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                          float maxSpeed) {
    return Vector3::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, static_cast<float>(Time::deltaTime));
}

// The comparison is strict, so the Epsilon term is what makes two zeros equal.
bool Mathf::Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.f);
}

// Takes the short way round and does not wrap the result: 350 to 10 at t = 0.5 gives 360.
float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Within reach the target itself is returned, not current + delta, which may differ by a full
    // turn.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

double Mathf::RoundHalfEven(double value) {
    // Infinity would otherwise turn into NaN in the subtraction below.
    if (!std::isfinite(value)) return value;
    const double f = std::floor(value);
    const double frac = value - f;
    if (frac < 0.5) return f;
    if (frac > 0.5) return f + 1.0;
    // On a tie the even neighbour wins: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

double Mathf::RoundHalfAwayFromZero(double value) { return std::round(value); }

namespace {
// At two decimals 2.665 becomes 2.66 with ToEven and 2.67 with AwayFromZero.
double RoundDecimal(double value, int decimals, DecimalDigits::Tie tie) {
    if (!std::isfinite(value)) return value;
    DecimalDigits d = DecimalDigits::FromDouble(value, 15);
    d.RoundToDecimals(std::clamp(decimals, 0, 15), tie);
    return d.ToDouble();
}
}  // namespace

double Mathf::RoundHalfEven(double value, int decimals) {
    return RoundDecimal(value, decimals, DecimalDigits::Tie::ToEven);
}

double Mathf::RoundHalfAwayFromZero(double value, int decimals) {
    return RoundDecimal(value, decimals, DecimalDigits::Tie::AwayFromZero);
}

int32_t Mathf::ClampToInt(double value) {
    // NaN fails every comparison below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

int64_t Mathf::ClampToInt64(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exactly representable; INT64_MAX is not.
    constexpr double limit = 9223372036854775808.0;
    // Includes 2^63 itself, which does not fit in int64_t.
    if (value >= limit) return std::numeric_limits<int64_t>::max();
    if (value <= -limit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

int64_t Mathf::SaturatingAdd(int64_t a, int64_t b) {
    int64_t r;
    // Addition overflows only when both operands share a sign, so b alone tells the direction.
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return r;
}

int64_t Mathf::SaturatingMul(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_mul_overflow(a, b, &r)) {
        // The operands' signs tell which limit the true product passed.
        return ((a < 0) != (b < 0)) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    return r;
}

uint64_t Mathf::SaturatingAdd(uint64_t a, uint64_t b) {
    uint64_t r;
    // An unsigned sum can only overflow upward, so the maximum is the one limit needed.
    if (__builtin_add_overflow(a, b, &r)) return std::numeric_limits<uint64_t>::max();
    return r;
}

uint64_t Mathf::SaturatingMul(uint64_t a, uint64_t b) {
    uint64_t r;
    if (__builtin_mul_overflow(a, b, &r)) return std::numeric_limits<uint64_t>::max();
    return r;
}

}  // namespace Engine
