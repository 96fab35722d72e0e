/*
 * Pins down the numeric conventions of the engine's math types: vectors, quaternions, matrices,
 * rectangles, colours and scalar helpers. The tests share no state; they feed literal values in
 * and compare the results with hand-computed ones, exactly or within a tolerance. Much of the
 * weight lies on edge cases: zero vectors, singular matrices, NaN, angle wrap-around, rounding
 * ties and integer overflow. Changing one of these conventions changes results for callers, so a
 * failure here may mean a changed rule and not just lost precision.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Math/Color.h"
#include "engine/Math/Mathf.h"
#include "engine/Math/Matrix4x4.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Rect.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"

using namespace Engine;

namespace {
// Compares component by component with an absolute tolerance. A failure is reported at the lines
// below, not at the caller's.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Vector, ArithmeticAndMeasures) {
    const Vector3 a{1, 2, 3}, b{4, 5, 6};
    EXPECT_EQ(a + b, Vector3(5, 7, 9));
    EXPECT_EQ(b - a, Vector3(3, 3, 3));
    EXPECT_EQ(a * 2.f, Vector3(2, 4, 6));
    EXPECT_EQ(2.f * a / 2.f, a);
    // 1*4 + 2*5 + 3*6 = 32.
    EXPECT_FLOAT_EQ(Vector3::Dot(a, b), 32.f);
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_FLOAT_EQ(Vector3::Distance({0, 0, 0}, {3, 4, 0}), 5.f);
    EXPECT_FLOAT_EQ(Vector2(3, 4).magnitude(), 5.f);
    EXPECT_FLOAT_EQ(Vector2(3, 4).sqrMagnitude(), 25.f);
    EXPECT_EQ(Vector2(3, 4).normalized(), Vector2(0.6f, 0.8f));
    EXPECT_EQ(Vector3::zero.normalized(), Vector3::zero);  // no NaN from a zero vector
    EXPECT_EQ(Vector2::zero(), Vector2::zero);
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::right, Vector2::up), 90.f);
    // Counter-clockwise is positive, so turning from up to right, which is clockwise, gives -90.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.f);
}

TEST(Vector, LerpAndMoveTowards) {
    // A factor of 2 is clamped to 1 and stops at the end point; the unclamped form extrapolates to
    // 20.
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2.f), Vector3(10, 0, 0));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 2.f), Vector3(20, 0, 0));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {10, 0}, 3.f), Vector2(3, 0));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {10, 0}, 30.f), Vector2(10, 0));
    // Start and target coincide, so there is no direction to normalise; the target must come back
    // without a division by zero.
    EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 5.f), Vector3(1, 1, 1));
    EXPECT_EQ(Vector3::ClampMagnitude({10, 0, 0}, 2.f), Vector3(2, 0, 0));
}

TEST(Vector, EqualityIsApproximate) {
    // EXPECT_EQ on vectors goes through this operator, so the vector checks in this suite accept a
    // difference of 1e-6 but not one of 1e-3.
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1.000001f, 2, 3));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1.001f, 2, 3));
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    const Vector3 euler{30, 45, 60};
    // In a product the rightmost rotation acts first, so this chain turns about z, then x, then y.
    const Quaternion composed = Quaternion::AngleAxis(euler.y, Vector3::up) *
                                Quaternion::AngleAxis(euler.x, Vector3::right) *
                                Quaternion::AngleAxis(euler.z, Vector3::forward);
    EXPECT_EQ(Quaternion::Euler(euler), composed);
    // These three fix the sense of positive angles: yaw takes forward to right, roll takes right
    // to up, pitch takes up to forward.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right);
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up);
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::up, Vector3::forward);
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    // The pitches stay within 90 degrees of level (300 stands for -60), because beyond that
    // another triple describes the same orientation and the angles need not return unchanged. The
    // case at 89 sits just short of the pole, where recovering the angles is least precise; the
    // tolerance below is in degrees.
    const Vector3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 350}, {300, 10, 0}, {0, 0, 270}, {89, 0, 5}};
    for (const Vector3& e : cases) {
        const Vector3 back = Quaternion::Euler(e).eulerAngles();
        ExpectNear(back, e, 2e-2f);
        EXPECT_EQ(Quaternion::Euler(back), Quaternion::Euler(e));
    }
    // Negative inputs come back in [0, 360).
    ExpectNear(Quaternion::Euler(0, -90, 0).eulerAngles(), {0, 270, 0}, 1e-3f);
    // Straight down: the same orientation comes back even though roll and yaw merge.
    const Quaternion q = Quaternion::Euler(90, 30, 20);
    EXPECT_EQ(Quaternion::Euler(q.eulerAngles()), q);
}

TEST(Quaternion, InverseAndInterpolation) {
    const Quaternion q = Quaternion::Euler(12, 34, 56);
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity);
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3});
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.f, 1e-3f);
    EXPECT_EQ(Quaternion::Slerp(Quaternion::identity, Quaternion::Euler(0, 90, 0), 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity, Quaternion::Euler(0, 90, 0), 30.f),
              Quaternion::Euler(0, 30, 0));
    ExpectNear(Quaternion::FromToRotation(Vector3::up, Vector3::right) * Vector3::up, Vector3::right);
    // Opposite vectors have a zero cross product and so no unique axis. Any perpendicular axis
    // will do, hence only the rotated vector is checked.
    ExpectNear(Quaternion::FromToRotation(Vector3::up, Vector3::down) * Vector3::up, Vector3::down);
    ExpectNear(Quaternion::LookRotation(Vector3::right) * Vector3::forward, Vector3::right);
    // A zero axis defines no rotation, so the result is identity whatever the angle.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero), Quaternion::identity);
}

TEST(Matrix4x4, TrsMatchesComponentsAndInverts) {
    const Vector3 pos{5, -2, 3}, scale{2, 3, 4};
    const Quaternion rot = Quaternion::Euler(10, 20, 30);
    const Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    const Vector3 p{1, 2, 3};
    // TRS scales first, then rotates, then translates. MultiplyVector, checked below, leaves the
    // translation out.
    ExpectNear(m.MultiplyPoint3x4(p), pos + rot * Vector3::Scale(scale, p));
    ExpectNear(m.MultiplyPoint(p), m.MultiplyPoint3x4(p));
    ExpectNear(m.MultiplyVector(p), rot * Vector3::Scale(scale, p));
    ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    const Matrix4x4 product = m * m.inverse();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(product.m[i], Matrix4x4::identity.m[i], 1e-5f);
    ExpectNear(m.GetPosition(), pos);
    ExpectNear(m.lossyScale(), scale);
    EXPECT_EQ(m.rotation(), rot);
    // Flattening y makes the determinant 0; the inverse is then the zero matrix instead of
    // infinities or NaN.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero);  // singular
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.f);
}

TEST(Matrix4x4, MultiplyPointDividesByW) {
    Matrix4x4 m = Matrix4x4::identity;
    // The bottom-right element sets w to 2, so MultiplyPoint halves the result, while the 3x4 form
    // skips the division and returns the input.
    m(3, 3) = 2.f;
    ExpectNear(m.MultiplyPoint({2, 4, 6}), {1, 2, 3});
    ExpectNear(m.MultiplyPoint3x4({2, 4, 6}), {2, 4, 6});
    // The view looks down negative z: the near plane at -1 maps to depth -1 and the far plane at
    // -100 to +1.
    const Matrix4x4 proj = Matrix4x4::Perspective(90, 1, 1, 100);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, -1}).z, -1.f, 1e-5f);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, -100}).z, 1.f, 1e-4f);
}

TEST(Rect, EdgesContainsAndOverlaps) {
    // Position (10, 20) and size 30 by 40 put the maximum edges at 40 and 60 and the centre at
    // (25, 40).
    const Rect r{10, 20, 30, 40};
    EXPECT_FLOAT_EQ(r.xMin(), 10);
    EXPECT_FLOAT_EQ(r.xMax(), 40);
    EXPECT_FLOAT_EQ(r.yMax(), 60);
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_FALSE(r.Contains({40, 30}));  // max edge is outside
    // Starting at (39, 59), it shares just a 1 by 1 corner with r, which is enough to overlap.
    EXPECT_TRUE(r.Overlaps({39, 59, 5, 5}));
    EXPECT_FALSE(r.Overlaps({40, 20, 5, 5}));  // touching only
    // A negative size extends the rectangle backwards, from 10 down to 5, and the edge and
    // containment queries still work on the ordered range.
    const Rect flipped{10, 10, -5, -5};
    EXPECT_FLOAT_EQ(flipped.xMin(), 5);
    EXPECT_TRUE(flipped.Contains({7, 7}));
    Rect s = Rect::MinMaxRect(0, 0, 10, 10);
    // Moves the left edge and keeps the right one, so the width shrinks from 10 to 6.
    s.SetXMin(4);
    EXPECT_FLOAT_EQ(s.width, 6);
    EXPECT_FLOAT_EQ(s.xMax(), 10);
}

TEST(Color, LerpOperatorsAndBytes) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3.f), Color::white);
    // Scaling includes alpha and does not clamp, so components may exceed 1 until they are
    // converted to bytes.
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 1) * 2.f, Color(1, 1, 1, 2));
    EXPECT_EQ(Color::red * Color(0.5f, 1, 1, 1), Color(0.5f, 0, 0, 1));
    // Out-of-range components are clamped, and 0.5 * 255 = 127.5 rounds up to 128. A NaN
    // component, next, becomes 0.
    EXPECT_EQ(Color(1.5f, -1.f, 0.5f, 1).ToColor32(), Color32(255, 0, 128, 255));
    EXPECT_EQ(Color(std::nanf(""), 0, 0, 1).ToColor32(), Color32(0, 0, 0, 255));
    EXPECT_EQ(Color(Color32(255, 0, 51, 255)), Color(1, 0, 0.2f, 1));
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 0.5f), Color32(128, 128, 128, 128));
    EXPECT_EQ(Color::ParseHex("#FF000080")->ToColor32(), Color32(255, 0, 0, 128));
    // The leading # is optional. In the three-digit form a digit stands for a doubled pair, so 0f0
    // reads as 00ff00, and a missing alpha means opaque.
    EXPECT_EQ(Color::ParseHex("0f0")->ToColor32(), Color32(0, 255, 0, 255));
    EXPECT_FALSE(Color::ParseHex("#12345").has_value());
    EXPECT_FALSE(Color::ParseHex("#GG0000").has_value());
    float h, s, v;
    // Hue runs from 0 to 1 like the other two, so 0.6 is 216 degrees.
    Color::RGBToHSV(Color::HSVToRGB(0.6f, 0.5f, 0.8f), h, s, v);
    EXPECT_NEAR(h, 0.6f, 1e-5f);
    EXPECT_NEAR(s, 0.5f, 1e-5f);
    EXPECT_NEAR(v, 0.8f, 1e-5f);
}

TEST(Mathf, ScalarHelpers) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::Clamp(1.5f, 0, 1), 1.f);
    EXPECT_DOUBLE_EQ(Mathf::Clamp(-2.0, 0.0, 1.0), 0.0);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.2f), 1.f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0.f, 10.f, 1.5f), 10.f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0.f, 10.f, 1.5f), 15.f);
    // Equal end points leave no range to divide by; the answer is 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5.f, 5.f, 7.f), 0.f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(0.f, 10.f, 2.5f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.f, 10.f, 4.f), 4.f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(10.f, 0.f, 4.f), 6.f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.f, 1.f, 4.f), 1.f);
    // Zero counts as positive, so the sign is never 0 here.
    EXPECT_FLOAT_EQ(Mathf::Sign(0.f), 1.f);
    EXPECT_FLOAT_EQ(Mathf::Sign(-3), -1.f);
    // The result stays in [0, length) for negative input too, where fmod would give -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.f, 3.f), 2.f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3.f), 1.5f);
    // Climbs to 3 and turns back, so 4 lands on 2.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.f, 3.f), 2.f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1.f, 3.f), 1.f);
    EXPECT_TRUE(Mathf::Approximately(1.f, 1.f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.f, 1.0001f));
    EXPECT_TRUE(Mathf::Approximately(0.f, 0.f));
    // Ties go to the even neighbour: 2.5 down to 2, 3.5 up to 4.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
}

TEST(Mathf, DeltaAngle) {
    struct Case { float from, to, expected; };
    // The result is the shortest signed turn, in (-180, 180]: 350 to 10 is +20, and a half turn
    // comes out as +180, also from 540.
    const Case cases[] = {{0, 90, 90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, 540, 180}, {720, -90, -90}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.from, c.to), c.expected) << c.from << " " << c.to;
    // Follows the short way from 350 through +10 and does not wrap, so the result is 360 and not
    // 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.f, 10.f, 0.5f), 360.f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.f, 10.f, 5.f), 355.f);
}

TEST(Mathf, SmoothDampApproachesWithoutOvershoot) {
    float value = 0.f, velocity = 0.f;
    float previous = value;
    for (int i = 0; i < 300; ++i) {
        // The velocity is passed by reference and carries over between calls, so each motion needs
        // its own variable, kept from step to step.
        value = Mathf::SmoothDamp(value, 10.f, velocity, 0.3f, Mathf::Infinity, 1.f / 60.f);
        EXPECT_LE(value, 10.f);
        EXPECT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.f, 1e-3f);
    // After one smooth time it follows the critically damped curve 1 - (1 + wt) e^-wt with w = 2 / smoothTime.
    float v2 = 0.f, vel2 = 0.f;
    // Eighteen steps of 1/60 s make 0.3 s, one smooth time. Then wt = 2 and the curve gives 10 *
    // (1 - 3e^-2), about 5.94.
    for (int i = 0; i < 18; ++i) v2 = Mathf::SmoothDamp(v2, 10.f, vel2, 0.3f, Mathf::Infinity, 1.f / 60.f);
    EXPECT_NEAR(v2, 10.f * (1.f - 3.f * std::exp(-2.f)), 0.05f);
}

TEST(Mathf, SmoothDampLimitsSpeedAndIgnoresZeroStep) {
    float value = 0.f, velocity = 0.f;
    // One second at a maximum speed of 5 covers about 5 units however far the target is; the bound
    // leaves a little slack.
    for (int i = 0; i < 60; ++i) value = Mathf::SmoothDamp(value, 1000.f, velocity, 0.1f, 5.f, 1.f / 60.f);
    EXPECT_LE(value, 5.5f);
    float still = 3.f, stillVelocity = 0.f;
    // With a zero time step, a velocity computed as distance over time would be 0/0, and the NaN
    // would spoil later calls through the reference.
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(still, 3.f, stillVelocity, 0.2f, Mathf::Infinity, 0.f), 3.f);
    EXPECT_FALSE(std::isnan(stillVelocity));
    Vector3 pos{0, 0, 0}, vel{};
    for (int i = 0; i < 600; ++i) pos = Mathf::SmoothDamp(pos, Vector3(3, 4, 0), vel, 0.2f, 100.f, 1.f / 60.f);
    EXPECT_EQ(pos, Vector3(3, 4, 0));
    // The planar version follows the same path as the 1D one along an axis.
    Vector2 p2{0, 0}, vel2{};
    float p1 = 0.f, vel1 = 0.f;
    for (int i = 0; i < 10; ++i) {
        p2 = Mathf::SmoothDamp(p2, Vector2(8, 0), vel2, 0.25f, Mathf::Infinity, 1.f / 30.f);
        p1 = Mathf::SmoothDamp(p1, 8.f, vel1, 0.25f, Mathf::Infinity, 1.f / 30.f);
    }
    EXPECT_NEAR(p2.x, p1, 1e-4f);
    EXPECT_NEAR(vel2.x, vel1, 1e-3f);
}

TEST(Mathf, RoundingOfWholeNumbers) {
    struct Case { double value, even, away; };
    // Even and away differ only on exact halves: 2.5 gives 2 and 3, while 2.4999 gives 2 in both.
    // The expected -0.0 compares equal to 0, so the sign of zero is not tested.
    const Case cases[] = {{0.5, 0, 1},   {1.5, 2, 2},   {2.5, 2, 3},       {-2.5, -2, -3},
                          {-0.5, -0.0, -1}, {2.4999, 2, 2}, {1e300, 1e300, 1e300}, {-7.6, -8, -8}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundHalfEven(c.value), c.even) << c.value;
        EXPECT_EQ(Mathf::RoundHalfAwayFromZero(c.value), c.away) << c.value;
    }
    EXPECT_TRUE(std::isnan(Mathf::RoundHalfEven(std::nan(""))));
}

TEST(Mathf, RoundingToDecimalsUsesFifteenDigitForm) {
    // 2.675 and 1.005 are stored slightly below their decimal form; read at fifteen digits they
    // are true ties, so 1.005 gives 1.0 to even and 1.01 away from zero. A negative decimal count
    // behaves like 0, and values with nothing to round come back unchanged.
    struct Case { double value; int decimals; double even, away; };
    const Case cases[] = {
        {2.675, 2, 2.68, 2.68},     {1.005, 2, 1.0, 1.01},       {0.125, 2, 0.12, 0.13},  {2.665, 2, 2.66, 2.67},
        {-2.675, 2, -2.68, -2.68},  {0.005, 2, 0.0, 0.01},       {999.995, 2, 1000, 1000}, {123.456, 0, 123, 123},
        {1e20, 2, 1e20, 1e20},      {0.3333333, 20, 0.3333333, 0.3333333},  {1.25, -3, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundHalfEven(c.value, c.decimals), c.even) << c.value;
        EXPECT_EQ(Mathf::RoundHalfAwayFromZero(c.value, c.decimals), c.away) << c.value;
    }
}

TEST(Mathf, ClampingConversions) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Mathf::ClampToInt(std::nan("")), 0);
    // The fraction is cut toward zero on both sides, not floored. Out-of-range values stop at the
    // nearest limit, since a plain C++ cast is undefined for them.
    EXPECT_EQ(Mathf::ClampToInt(2.9), 2);
    EXPECT_EQ(Mathf::ClampToInt(-2.9), -2);
    EXPECT_EQ(Mathf::ClampToInt(1e10), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Mathf::ClampToInt(-inf), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Mathf::ClampToInt64(std::nan("")), 0);
    // The argument is 2^63, one more than the largest int64_t, so the upper bound cannot be tested
    // by comparing with max converted to double: that rounds to the same 2^63.
    EXPECT_EQ(Mathf::ClampToInt64(9223372036854775808.0), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Mathf::ClampToInt64(-9223372036854775808.0), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(Mathf::ClampToInt64(inf), std::numeric_limits<int64_t>::max());
    // The literal is 2^53 + 1, which a double cannot hold; it has already become 2^53 before the
    // call.
    EXPECT_EQ(Mathf::ClampToInt64(9007199254740993.0), 9007199254740992);
}

TEST(Mathf, SaturatingArithmetic) {
    const int64_t max = std::numeric_limits<int64_t>::max(), min = std::numeric_limits<int64_t>::min();
    EXPECT_EQ(Mathf::SaturatingAdd(max, int64_t{1}), max);
    EXPECT_EQ(Mathf::SaturatingAdd(min, int64_t{-1}), min);
    EXPECT_EQ(Mathf::SaturatingAdd(int64_t{2}, int64_t{3}), 5);
    // Signed overflow is undefined in C++, so the limit must be detected without relying on a
    // wrapped result. The side follows the sign of the true product: times 3 gives max, times -3
    // gives min.
    EXPECT_EQ(Mathf::SaturatingMul(max / 2, int64_t{3}), max);
    EXPECT_EQ(Mathf::SaturatingMul(max / 2, int64_t{-3}), min);
    // The one case where negation overflows: the true result, 2^63, is one above max.
    EXPECT_EQ(Mathf::SaturatingMul(min, int64_t{-1}), max);
    EXPECT_EQ(Mathf::SaturatingMul(int64_t{-4}, int64_t{5}), -20);
    const uint64_t umax = std::numeric_limits<uint64_t>::max();
    EXPECT_EQ(Mathf::SaturatingAdd(umax, uint64_t{1}), umax);
    // 2^40 * 2^30 = 2^70 does not fit in 64 bits; plain unsigned arithmetic would wrap to 0
    // instead of stopping at the maximum.
    EXPECT_EQ(Mathf::SaturatingMul(uint64_t{1} << 40, uint64_t{1} << 30), umax);
    EXPECT_EQ(Mathf::SaturatingMul(uint64_t{6}, uint64_t{7}), 42u);
}
