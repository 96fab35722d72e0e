/*
 * Builds, multiplies, inverts and takes apart 4x4 transforms for column vectors. Code that writes
 * through r(row, col) lands at m[col * 4 + row], while other methods index m directly, so both
 * must keep to the same column-major layout. Translate, Rotate, Scale and Ortho start from
 * identity and overwrite the entries they need. Inverse and determinant share one cofactor
 * routine, and lossyScale and rotation read the basis columns that TRS fills.
 */
#include "engine/Math/Matrix4x4.h"

#include <cmath>

#include "engine/Math/Mathf.h"

namespace Engine {

// A column is four neighbouring floats, so column 3 is m[12] to m[15]. i must be 0 to 3.
void Matrix4x4::SetColumn(int i, const Vector4& c) {
    m[i * 4] = c.x;
    m[i * 4 + 1] = c.y;
    m[i * 4 + 2] = c.z;
    m[i * 4 + 3] = c.w;
}

void Matrix4x4::SetRow(int i, const Vector4& r) {
    // Row entries lie four floats apart: row 1 is m[1], m[5], m[9] and m[13].
    m[i] = r.x;
    m[4 + i] = r.y;
    m[8 + i] = r.z;
    m[12 + i] = r.w;
}

// The right-hand matrix acts first: Translate(v) * Scale(s) scales a point and then moves it. The
// sum goes into a separate r, so assigning the product back to a or b does not disturb it.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float s = 0.f;
            for (int k = 0; k < 4; ++k) s += a(row, k) * b(k, col);
            r(row, col) = s;
        }
    }
    return r;
}

// With v.w = 1 column 3 adds the translation; with v.w = 0 it drops out.
Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    Matrix4x4 r = identity;
    r(0, 3) = v.x;
    r(1, 3) = v.y;
    r(2, 3) = v.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& qIn) {
    // The formulas below hold for unit quaternions, so other lengths would give more than a pure
    // rotation. A near-zero input normalizes to identity and yields the identity matrix.
    const Quaternion q = Quaternion::Normalize(qIn);
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r = identity;
    // Column j is where axis j ends up. For 90 degrees about z, q.z and q.w are about 0.7071, so
    // zz and wz are 0.5: (0,0) and (1,1) become 0, (0,1) becomes -1 and (1,0) becomes 1, which
    // turns +x into +y.
    r(0, 0) = 1.f - 2.f * (yy + zz);
    r(0, 1) = 2.f * (xy - wz);
    r(0, 2) = 2.f * (xz + wy);
    r(1, 0) = 2.f * (xy + wz);
    r(1, 1) = 1.f - 2.f * (xx + zz);
    r(1, 2) = 2.f * (yz - wx);
    r(2, 0) = 2.f * (xz - wy);
    r(2, 1) = 2.f * (yz + wx);
    r(2, 2) = 1.f - 2.f * (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    Matrix4x4 r = identity;
    r(0, 0) = v.x;
    r(1, 1) = v.y;
    r(2, 2) = v.z;
    return r;
}

// Gives the same matrix as Translate * Rotate * Scale without the two full products.
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 r = Rotate(rotation);
    // Scaling before rotating multiplies whole columns, one scale component per column.
    // Multiplying rows instead would scale after the rotation.
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    return r;
}

// Maps left and right to x = -1 and 1, bottom and top likewise, and z = -zNear and -zFar to -1 and
// 1, as the view looks down -z. With left 0 and right 800 the x entries are 0.0025 and -1, so x =
// 400 lands on 0. The two bounds of a pair must differ, as their difference is a divisor.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity;
    r(0, 0) = 2.f / (right - left);
    r(1, 1) = 2.f / (top - bottom);
    r(2, 2) = -2.f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    // Cotangent of half the vertical field of view: 90 degrees gives 1 / tan(45) = 1.
    const float f = 1.f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    // Starts from zeros, not identity, because (3,3) must be 0 for w to come from z alone.
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // With zNear 1 and zFar 3 these two entries are -2 and -3. A point at z = -1 gets (2 - 3) / 1
    // = -1, and one at z = -3 gets (6 - 3) / 3 = 1.
    r(2, 2) = (zFar + zNear) / (zNear - zFar);
    r(2, 3) = 2.f * zFar * zNear / (zNear - zFar);
    // Puts -z into w, so the later divide by w shrinks things with distance.
    r(3, 2) = -1.f;
    return r;
}

Matrix4x4 Matrix4x4::Transpose(const Matrix4x4& a) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = a(col, row);
    return r;
}

namespace {
// Cofactor expansion in double, so near-singular TRS matrices still invert cleanly in float.
void Cofactors(const Matrix4x4& a, double inv[16], double& det) {
    // Fills inv with the adjugate, which the caller still has to divide by det. The formulas suit
    // either storage order as long as input and output share it, since the inverse of a transpose
    // is the transpose of the inverse.
    double s[16];
    for (int i = 0; i < 16; ++i) s[i] = a.m[i];
    // Every entry is a signed 3x3 determinant of six triple products, with signs alternating like
    // a chessboard: inv[0] starts with plus, inv[4] and inv[1] with minus.
    inv[0] = s[5] * s[10] * s[15] - s[5] * s[11] * s[14] - s[9] * s[6] * s[15] + s[9] * s[7] * s[14] +
             s[13] * s[6] * s[11] - s[13] * s[7] * s[10];
    inv[4] = -s[4] * s[10] * s[15] + s[4] * s[11] * s[14] + s[8] * s[6] * s[15] - s[8] * s[7] * s[14] -
             s[12] * s[6] * s[11] + s[12] * s[7] * s[10];
    inv[8] = s[4] * s[9] * s[15] - s[4] * s[11] * s[13] - s[8] * s[5] * s[15] + s[8] * s[7] * s[13] +
             s[12] * s[5] * s[11] - s[12] * s[7] * s[9];
    inv[12] = -s[4] * s[9] * s[14] + s[4] * s[10] * s[13] + s[8] * s[5] * s[14] - s[8] * s[6] * s[13] -
              s[12] * s[5] * s[10] + s[12] * s[6] * s[9];
    inv[1] = -s[1] * s[10] * s[15] + s[1] * s[11] * s[14] + s[9] * s[2] * s[15] - s[9] * s[3] * s[14] -
             s[13] * s[2] * s[11] + s[13] * s[3] * s[10];
    inv[5] = s[0] * s[10] * s[15] - s[0] * s[11] * s[14] - s[8] * s[2] * s[15] + s[8] * s[3] * s[14] +
             s[12] * s[2] * s[11] - s[12] * s[3] * s[10];
    inv[9] = -s[0] * s[9] * s[15] + s[0] * s[11] * s[13] + s[8] * s[1] * s[15] - s[8] * s[3] * s[13] -
             s[12] * s[1] * s[11] + s[12] * s[3] * s[9];
    inv[13] = s[0] * s[9] * s[14] - s[0] * s[10] * s[13] - s[8] * s[1] * s[14] + s[8] * s[2] * s[13] +
              s[12] * s[1] * s[10] - s[12] * s[2] * s[9];
    inv[2] = s[1] * s[6] * s[15] - s[1] * s[7] * s[14] - s[5] * s[2] * s[15] + s[5] * s[3] * s[14] +
             s[13] * s[2] * s[7] - s[13] * s[3] * s[6];
    inv[6] = -s[0] * s[6] * s[15] + s[0] * s[7] * s[14] + s[4] * s[2] * s[15] - s[4] * s[3] * s[14] -
             s[12] * s[2] * s[7] + s[12] * s[3] * s[6];
    inv[10] = s[0] * s[5] * s[15] - s[0] * s[7] * s[13] - s[4] * s[1] * s[15] + s[4] * s[3] * s[13] +
              s[12] * s[1] * s[7] - s[12] * s[3] * s[5];
    inv[14] = -s[0] * s[5] * s[14] + s[0] * s[6] * s[13] + s[4] * s[1] * s[14] - s[4] * s[2] * s[13] -
              s[12] * s[1] * s[6] + s[12] * s[2] * s[5];
    inv[3] = -s[1] * s[6] * s[11] + s[1] * s[7] * s[10] + s[5] * s[2] * s[11] - s[5] * s[3] * s[10] -
             s[9] * s[2] * s[7] + s[9] * s[3] * s[6];
    inv[7] = s[0] * s[6] * s[11] - s[0] * s[7] * s[10] - s[4] * s[2] * s[11] + s[4] * s[3] * s[10] +
             s[8] * s[2] * s[7] - s[8] * s[3] * s[6];
    inv[11] = -s[0] * s[5] * s[11] + s[0] * s[7] * s[9] + s[4] * s[1] * s[11] - s[4] * s[3] * s[9] -
              s[8] * s[1] * s[7] + s[8] * s[3] * s[5];
    inv[15] = s[0] * s[5] * s[10] - s[0] * s[6] * s[9] - s[4] * s[1] * s[10] + s[4] * s[2] * s[9] +
              s[8] * s[1] * s[6] - s[8] * s[2] * s[5];
    // Expands along the first column, reusing four cofactors, so those must be filled before this
    // line.
    det = s[0] * inv[0] + s[1] * inv[4] + s[2] * inv[8] + s[3] * inv[12];
}
}  // namespace

Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& a) {
    double inv[16], det;
    Cofactors(a, inv, det);
    // Tests for exact zero rather than a tolerance, so small scales still invert: 0.001 on all
    // three axes has a determinant of about 1e-9. A NaN or infinite determinant also returns zero.
    if (det == 0.0 || !std::isfinite(det)) return zero;
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(inv[i] / det);
    return r;
}

// Does the whole cofactor pass for one number, so call Inverse directly if the inverse is wanted
// too. Mirroring shows as a negative sign: Scale of (-1, 1, 1) gives -1.
float Matrix4x4::determinant() const {
    double inv[16], det;
    Cofactors(*this, inv, det);
    return static_cast<float>(det);
}

// Compares exactly, so a product that is identity apart from rounding returns false.
bool Matrix4x4::isIdentity() const {
    for (int i = 0; i < 16; ++i)
        if (m[i] != identity.m[i]) return false;
    return true;
}

// Measures the three basis columns. Length loses the sign, so a scale of (-2, 3, 4) reads back as
// (2, 3, 4).
Vector3 Matrix4x4::lossyScale() const {
    return {Vector3(m[0], m[1], m[2]).magnitude(), Vector3(m[4], m[5], m[6]).magnitude(),
            Vector3(m[8], m[9], m[10]).magnitude()};
}

Quaternion Matrix4x4::rotation() const {
    // Columns 2 and 1 are the images of +z and +y. Their scale does no harm, as LookRotation
    // normalizes its axes, but column 0 is not read, so a mirrored x goes unnoticed.
    const Vector3 forward{m[8], m[9], m[10]};
    const Vector3 up{m[4], m[5], m[6]};
    return Quaternion::LookRotation(forward, up);
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector4 r = *this * Vector4(p, 1.f);
    // Affine matrices give w = 1 and the divide changes nothing. A w of 0 is replaced by 1 to keep
    // the result free of a division by zero.
    const float w = r.w == 0.f ? 1.f : r.w;
    return {r.x / w, r.y / w, r.z / w};
}

// Matches MultiplyPoint when the bottom row is 0, 0, 0, 1; a Perspective matrix needs
// MultiplyPoint for its divide.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Leaves out column 3, so translation has no effect, and the result is not normalized.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

// Exact, unlike the tolerant == of Vector2 and Quaternion.
bool Matrix4x4::operator==(const Matrix4x4& o) const {
    for (int i = 0; i < 16; ++i)
        if (m[i] != o.m[i]) return false;
    return true;
}

}  // namespace Engine
