/*
 * Composes, inverts and builds the 4 × 4 matrices that row vectors are multiplied by. For sums and
 * scaling the compound operators do the element work and the free operators apply them to a copy;
 * for the matrix product it is the other way round. The determinant and both forms of the inverse
 * draw on one set of 2 × 2 minors. The factories fill in known entries instead of multiplying
 * simpler matrices, and none checks its arguments.
 */
#include "platform/math/Matrix.h"

#include "platform/math/Quaternion.h"

#include <cmath>

Matrix operator*(const Matrix& a, const Matrix& b) {
  return {Vector4::Transform(a.Row(0), b), Vector4::Transform(a.Row(1), b),
          Vector4::Transform(a.Row(2), b), Vector4::Transform(a.Row(3), b)};
}

Matrix operator*(const Matrix& a, float s) {
  Matrix r = a;
  return r *= s;
}

Matrix operator*(float s, const Matrix& a) { return a * s; }

Matrix operator+(const Matrix& a, const Matrix& b) {
  Matrix r = a;
  return r += b;
}

Matrix operator-(const Matrix& a, const Matrix& b) {
  Matrix r = a;
  return r -= b;
}

// Exact comparison without a tolerance: matrices that differ by rounding are unequal, and one
// holding a NaN is unequal even to itself.
bool operator==(const Matrix& a, const Matrix& b) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (a.m[r][c] != b.m[r][c]) return false;
  return true;
}

// The whole product exists as a temporary before the assignment, so m *= m is well defined.
Matrix& Matrix::operator*=(const Matrix& b) { return *this = *this * b; }

Matrix& Matrix::operator*=(float s) {
  for (auto& row : m)
    for (float& e : row) e *= s;
  return *this;
}

Matrix& Matrix::operator+=(const Matrix& b) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m[r][c] += b.m[r][c];
  return *this;
}

Matrix& Matrix::operator-=(const Matrix& b) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m[r][c] -= b.m[r][c];
  return *this;
}

Matrix Matrix::Transpose() const {
  return {_11, _21, _31, _41, _12, _22, _32, _42, _13, _23, _33, _43, _14, _24, _34, _44};
}

namespace {

// The twelve 2 × 2 determinants that the cofactors of a 4 × 4 matrix are
// built from: s from rows 0 and 1, c from rows 2 and 3.
struct Minors {
  // Within each group the indices 0 to 5 stand for the column pairs 01, 02, 03, 12, 13 and 23.
  float s0, s1, s2, s3, s4, s5;
  float c0, c1, c2, c3, c4, c5;
};

Minors ComputeMinors(const float (&a)[4][4]) {
  Minors k;
  k.s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
  k.s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
  k.s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
  k.s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
  k.s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
  k.s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
  k.c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
  k.c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
  k.c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
  k.c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
  k.c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
  k.c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
  return k;
}

float DeterminantOf(const Minors& k) {
  // Expansion along the upper two rows: each s meets the c of the two columns it leaves out, so
  // the indices add up to 5. For CreateScale(2, 3, 4), s0 = 6 and c5 = 4 are the only nonzero
  // pair, giving 24.
  return k.s0 * k.c5 - k.s1 * k.c4 + k.s2 * k.c3 + k.s3 * k.c2 - k.s4 * k.c1 + k.s5 * k.c0;
}

}  // namespace

float Matrix::Determinant() const { return DeterminantOf(ComputeMinors(m)); }

Matrix Matrix::Invert() const {
  float determinant = 0.0f;
  return Invert(determinant);
}

// The reference must not name an element of this matrix, because elements are still read after it
// is written.
Matrix Matrix::Invert(float& determinant) const {
  const auto& a = m;
  const Minors k = ComputeMinors(a);
  determinant = DeterminantOf(k);
  // No test for 0: a singular matrix gives infinities and NaNs, like the
  // Windows math library, and the caller has the determinant to check.
  const float inv = 1.0f / determinant;
  Matrix b;
  // The cofactors are stored already transposed: result columns 0 and 1 use the c minors, columns
  // 2 and 3 the s minors. For CreateScale(2, 3, 4) this element is 3 * 4 / 24 = 0.5.
  b.m[0][0] = (a[1][1] * k.c5 - a[1][2] * k.c4 + a[1][3] * k.c3) * inv;
  b.m[0][1] = (-a[0][1] * k.c5 + a[0][2] * k.c4 - a[0][3] * k.c3) * inv;
  b.m[0][2] = (a[3][1] * k.s5 - a[3][2] * k.s4 + a[3][3] * k.s3) * inv;
  b.m[0][3] = (-a[2][1] * k.s5 + a[2][2] * k.s4 - a[2][3] * k.s3) * inv;
  b.m[1][0] = (-a[1][0] * k.c5 + a[1][2] * k.c2 - a[1][3] * k.c1) * inv;
  b.m[1][1] = (a[0][0] * k.c5 - a[0][2] * k.c2 + a[0][3] * k.c1) * inv;
  b.m[1][2] = (-a[3][0] * k.s5 + a[3][2] * k.s2 - a[3][3] * k.s1) * inv;
  b.m[1][3] = (a[2][0] * k.s5 - a[2][2] * k.s2 + a[2][3] * k.s1) * inv;
  b.m[2][0] = (a[1][0] * k.c4 - a[1][1] * k.c2 + a[1][3] * k.c0) * inv;
  b.m[2][1] = (-a[0][0] * k.c4 + a[0][1] * k.c2 - a[0][3] * k.c0) * inv;
  b.m[2][2] = (a[3][0] * k.s4 - a[3][1] * k.s2 + a[3][3] * k.s0) * inv;
  b.m[2][3] = (-a[2][0] * k.s4 + a[2][1] * k.s2 - a[2][3] * k.s0) * inv;
  b.m[3][0] = (-a[1][0] * k.c3 + a[1][1] * k.c1 - a[1][2] * k.c0) * inv;
  b.m[3][1] = (a[0][0] * k.c3 - a[0][1] * k.c1 + a[0][2] * k.c0) * inv;
  b.m[3][2] = (-a[3][0] * k.s3 + a[3][1] * k.s1 - a[3][2] * k.s0) * inv;
  b.m[3][3] = (a[2][0] * k.s3 - a[2][1] * k.s1 + a[2][2] * k.s0) * inv;
  return b;
}

Matrix Matrix::CreateTranslation(float x, float y, float z) {
  Matrix r;
  r.Translation({x, y, z});
  return r;
}

Matrix Matrix::CreateTranslation(const Vector3& position) { return CreateTranslation(position.x, position.y, position.z); }

Matrix Matrix::CreateScale(float scale) { return CreateScale(scale, scale, scale); }

Matrix Matrix::CreateScale(float x, float y, float z) {
  Matrix r;
  r._11 = x;
  r._22 = y;
  r._33 = z;
  return r;
}

Matrix Matrix::CreateScale(const Vector3& scales) { return CreateScale(scales.x, scales.y, scales.z); }

Matrix Matrix::CreateRotationX(float radians) {
  const float s = std::sin(radians), c = std::cos(radians);
  return {1, 0, 0, 0,
          0, c, s, 0,
          0, -s, c, 0,
          0, 0, 0, 1};
}

Matrix Matrix::CreateRotationY(float radians) {
  const float s = std::sin(radians), c = std::cos(radians);
  return {c, 0, -s, 0,
          0, 1, 0, 0,
          s, 0, c, 0,
          0, 0, 0, 1};
}

Matrix Matrix::CreateRotationZ(float radians) {
  const float s = std::sin(radians), c = std::cos(radians);
  return {c, s, 0, 0,
          -s, c, 0, 0,
          0, 0, 1, 0,
          0, 0, 0, 1};
}

// The length of q is not corrected, so a non-unit quaternion does not give a pure rotation. q and
// -q give the same matrix, since every term is a product of two components. For a quarter turn
// about z, zz and wz are both 1 and row 0 becomes (0, 1, 0).
Matrix Matrix::CreateFromQuaternion(const Quaternion& q) {
  const float x2 = q.x + q.x, y2 = q.y + q.y, z2 = q.z + q.z;
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  return {1.0f - yy - zz, xy + wz, xz - wy, 0,
          xy - wz, 1.0f - xx - zz, yz + wx, 0,
          xz + wy, yz - wx, 1.0f - xx - yy, 0,
          0, 0, 0, 1};
}

Matrix Matrix::CreateFromYawPitchRoll(float yaw, float pitch, float roll) {
  const float sp = std::sin(pitch), cp = std::cos(pitch);
  const float sy = std::sin(yaw), cy = std::cos(yaw);
  const float sr = std::sin(roll), cr = std::cos(roll);
  // RotZ(roll) × RotX(pitch) × RotY(yaw), multiplied out.
  return {cr * cy + sr * sp * sy, sr * cp, sr * sp * cy - cr * sy, 0,
          cr * sp * sy - sr * cy, cr * cp, sr * sy + cr * sp * cy, 0,
          cp * sy, -sp, cp * cy, 0,
          0, 0, 0, 1};
}

// The axes go into columns, which transposes, and so inverts, the eye's rotation; the last row
// then brings the eye to the origin. With eye (0, 0, -5), focus at the origin and up +y, that row
// is (0, 0, 5, 1).
Matrix Matrix::CreateLookAtLH(const Vector3& eye, const Vector3& focus, const Vector3& up) {
  const Vector3 zAxis = (focus - eye).Normalized();
  // The operand order gives a left-handed basis. If up is parallel to the view direction the cross
  // product is zero and defines no x axis.
  const Vector3 xAxis = up.Cross(zAxis).Normalized();
  const Vector3 yAxis = zAxis.Cross(xAxis);
  const Vector3 negEye = -eye;
  return {xAxis.x, yAxis.x, zAxis.x, 0,
          xAxis.y, yAxis.y, zAxis.y, 0,
          xAxis.z, yAxis.z, zAxis.z, 0,
          xAxis.Dot(negEye), yAxis.Dot(negEye), zAxis.Dot(negEye), 1};
}

Matrix Matrix::CreatePerspectiveFieldOfViewLH(float fovY, float aspect, float nearZ, float farZ) {
  const float half = 0.5f * fovY;
  const float height = std::cos(half) / std::sin(half);
  const float width = height / aspect;
  // The 1 in the third row copies view z into w, so depth after the divide is range * (z - nearZ)
  // / z. With planes 1 and 5, range is 1.25: z = 1 gives 0, z = 2 already 0.625, and z = 5 gives
  // 1.
  const float range = farZ / (farZ - nearZ);
  return {width, 0, 0, 0,
          0, height, 0, 0,
          0, 0, range, 1,
          0, 0, -range * nearZ, 0};
}

Matrix Matrix::CreateOrthographicLH(float width, float height, float nearZ, float farZ) {
  // Here w stays 1, so depth is linear: with planes 1 and 5, z = 3 gives 0.5. Width and height are
  // full extents, so x = width / 2 lands on 1.
  const float range = 1.0f / (farZ - nearZ);
  return {2.0f / width, 0, 0, 0,
          0, 2.0f / height, 0, 0,
          0, 0, range, 0,
          0, 0, -range * nearZ, 1};
}
