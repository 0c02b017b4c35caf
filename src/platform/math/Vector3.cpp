/*
 * Computes Vector3 lengths and row-vector products with a matrix. Transform and TransformAffine
 * share PointColumn, while TransformNormal sums its own columns without the translation row.
 */
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

#include <cmath>

float Vector3::Length() const { return std::sqrt(LengthSquared()); }

void Vector3::Normalize() { *this = Normalized(); }

Vector3 Vector3::Normalized() const {
  const float length = Length();
  // A NaN length also fails this test and gives Zero.
  if (length > 0.0f) return {x / length, y / length, z / length};
  return Zero;
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).Length(); }

namespace {

// One column of p × M with p = (x, y, z, 1), summed from the last row back.
float PointColumn(const Vector3& p, const Matrix& m, int c) {
  // Vector4::Transform groups its sums the same way; regrouping here could break their bit-for-bit
  // match at w = 1.
  const float zw = p.z * m.m[2][c] + m.m[3][c];
  const float yzw = p.y * m.m[1][c] + zw;
  return p.x * m.m[0][c] + yzw;
}

}  // namespace

Vector3 Vector3::Transform(const Vector3& point, const Matrix& m) {
  // With w = 2, column sums of (2, 4, 6) come out as (1, 2, 3).
  const float w = PointColumn(point, m, 3);
  return {PointColumn(point, m, 0) / w, PointColumn(point, m, 1) / w, PointColumn(point, m, 2) / w};
}

Vector3 Vector3::TransformAffine(const Vector3& point, const Matrix& m) {
  return {PointColumn(point, m, 0), PointColumn(point, m, 1), PointColumn(point, m, 2)};
}

Vector3 Vector3::TransformNormal(const Vector3& direction, const Matrix& m) {
  auto column = [&](int c) {
    const float yz = direction.y * m.m[1][c] + direction.z * m.m[2][c];
    return direction.x * m.m[0][c] + yz;
  };
  return {column(0), column(1), column(2)};
}
