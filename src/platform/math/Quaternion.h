// Rotation quaternion (x, y, z, w), w the scalar part.
//
// Promises:
// - Default construction gives the identity (0, 0, 0, 1).
// - Product order follows the matrices: a * b rotates by a first, then by b,
//   so Matrix::CreateFromQuaternion(a * b) equals
//   Matrix::CreateFromQuaternion(a) × Matrix::CreateFromQuaternion(b).
// - CreateFromYawPitchRoll turns first by roll about z, then by pitch about
//   x, then by yaw about y (the matrix RotZ(roll) × RotX(pitch) × RotY(yaw)).
//   The vector form takes (pitch, yaw, roll) as (x, y, z), the angles about
//   each axis.
// - CreateFromRotationMatrix reads the upper 3 × 3 as a pure rotation,
//   builds the quaternion from the branch of its largest component and
//   divides by the 4-component length; scale or shear is not carried over.
// - Slerp(q0, q1, t): cosΩ = q0 · q1; a negative cosΩ is negated and q1's
//   weight takes a negative sign (the shorter arc); for cosΩ < 1 − 0.00001 the
//   weights are sin((1 − t)Ω)/sin Ω and sin(tΩ)/sin Ω with
//   Ω = atan2(sin Ω, cosΩ), sin Ω = √(1 − cos²Ω); otherwise 1 − t and t.
//   The result w0·q0 + w1·q1 is not renormalised, and t is not clamped.
// - Normalize leaves a zero quaternion zero; Inverse of a zero quaternion is
//   zero (no NaN).
// Angles are radians. Arithmetic is single precision, no fused multiply-add.
//
// Lifecycle: value type without resources; copy freely.
#pragma once

#include "platform/math/Vector.h"

struct Matrix;

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float ix, float iy, float iz, float iw) : x(ix), y(iy), z(iz), w(iw) {}
  constexpr Quaternion(const Vector3& v, float scalar) : x(v.x), y(v.y), z(v.z), w(scalar) {}

  constexpr float Dot(const Quaternion& q) const { return x * q.x + y * q.y + z * q.z + w * q.w; }
  constexpr float LengthSquared() const { return Dot(*this); }
  float Length() const;
  void Normalize();
  Quaternion Normalized() const;
  constexpr Quaternion Conjugate() const { return {-x, -y, -z, w}; }
  // Conjugate / length²: undoes any non-zero quaternion.
  Quaternion Inverse() const;

  // Rotation by angle about axis (which must have unit length).
  static Quaternion CreateFromAxisAngle(const Vector3& axis, float angle);
  static Quaternion CreateFromYawPitchRoll(float yaw, float pitch, float roll);
  static Quaternion CreateFromYawPitchRoll(const Vector3& pitchYawRoll);
  static Quaternion CreateFromRotationMatrix(const Matrix& m);
  static Quaternion Slerp(const Quaternion& q0, const Quaternion& q1, float t);

  static const Quaternion Identity;
};

// a * b: rotate by a, then by b.
Quaternion operator*(const Quaternion& a, const Quaternion& b);
constexpr Quaternion operator*(const Quaternion& q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }
constexpr Quaternion operator*(float s, const Quaternion& q) { return q * s; }
constexpr Quaternion operator+(const Quaternion& a, const Quaternion& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Quaternion operator-(const Quaternion& a, const Quaternion& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Quaternion operator-(const Quaternion& q) { return {-q.x, -q.y, -q.z, -q.w}; }
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

inline constexpr Quaternion Quaternion::Identity{};
