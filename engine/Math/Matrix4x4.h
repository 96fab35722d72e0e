#pragma once
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector3.h"
#include "engine/Math/Vector4.h"

namespace Engine {

// A 4x4 float matrix acting on column vectors (p' = M * p), stored column-major.
struct Matrix4x4 {
    float m[16] = {0.f};

    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    static const Matrix4x4 identity, zero;
    constexpr Matrix4x4 operator()() const { return *this; }

    float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    Vector4 GetColumn(int i) const { return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]}; }
    Vector4 GetRow(int i) const { return {m[i], m[4 + i], m[8 + i], m[12 + i]}; }
    void SetColumn(int i, const Vector4& c);
    void SetRow(int i, const Vector4& r);

    // Scale first, then rotate, then translate.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& v);
    // Clip-space projections with z in [-1,1]; fov in degrees.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    // The inverse, or the zero matrix when the matrix is singular.
    static Matrix4x4 Inverse(const Matrix4x4& a);
    static Matrix4x4 Transpose(const Matrix4x4& a);

    Matrix4x4 inverse() const { return Inverse(*this); }
    Matrix4x4 transpose() const { return Transpose(*this); }
    float determinant() const;
    bool isIdentity() const;
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    Vector3 lossyScale() const;
    Quaternion rotation() const;

    // Full projective transform (divides by w).
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform: ignores the bottom row.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Direction: rotation and scale only.
    Vector3 MultiplyVector(const Vector3& v) const;

    bool operator==(const Matrix4x4& o) const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, const Vector4& v);

inline constexpr Matrix4x4 Matrix4x4::identity{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
inline constexpr Matrix4x4 Matrix4x4::zero{};

}  // namespace Engine
