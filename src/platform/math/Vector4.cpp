#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

#include <cmath>

float Vector4::Length() const { return std::sqrt(LengthSquared()); }

void Vector4::Normalize() { *this = Normalized(); }

Vector4 Vector4::Normalized() const {
  const float length = Length();
  if (length > 0.0f) return {x / length, y / length, z / length, w / length};
  return Zero;
}

float Vector4::Distance(const Vector4& a, const Vector4& b) { return (a - b).Length(); }

namespace {

// One column of v × M, accumulated from the last row back to the first: the
// order the Windows math library uses for points, so a point with w = 1 gives
// the same bits as Vector3::TransformAffine.
float Column(const Vector4& v, const Matrix& m, int c) {
  const float zw = v.z * m.m[2][c] + v.w * m.m[3][c];
  const float yzw = v.y * m.m[1][c] + zw;
  return v.x * m.m[0][c] + yzw;
}

}  // namespace

Vector4 Vector4::Transform(const Vector4& v, const Matrix& m) {
  return {Column(v, m, 0), Column(v, m, 1), Column(v, m, 2), Column(v, m, 3)};
}
