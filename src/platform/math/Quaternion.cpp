#include "platform/math/Quaternion.h"

#include "platform/math/Matrix.h"

#include <cmath>

float Quaternion::Length() const { return std::sqrt(LengthSquared()); }

void Quaternion::Normalize() { *this = Normalized(); }

Quaternion Quaternion::Normalized() const {
  const float length = Length();
  if (length > 0.0f) return {x / length, y / length, z / length, w / length};
  return {0.0f, 0.0f, 0.0f, 0.0f};
}

Quaternion Quaternion::Inverse() const {
  const float lengthSquared = LengthSquared();
  if (!(lengthSquared > 0.0f)) return {0.0f, 0.0f, 0.0f, 0.0f};
  const Quaternion c = Conjugate();
  return {c.x / lengthSquared, c.y / lengthSquared, c.z / lengthSquared, c.w / lengthSquared};
}

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  // The Hamilton product b·a, so that a acts first.
  return {b.w * a.x + b.x * a.w + b.y * a.z - b.z * a.y,
          b.w * a.y - b.x * a.z + b.y * a.w + b.z * a.x,
          b.w * a.z + b.x * a.y - b.y * a.x + b.z * a.w,
          b.w * a.w - b.x * a.x - b.y * a.y - b.z * a.z};
}

Quaternion Quaternion::CreateFromAxisAngle(const Vector3& axis, float angle) {
  const float half = 0.5f * angle;
  const float s = std::sin(half);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::CreateFromYawPitchRoll(float yaw, float pitch, float roll) {
  const float sp = std::sin(0.5f * pitch), cp = std::cos(0.5f * pitch);
  const float sy = std::sin(0.5f * yaw), cy = std::cos(0.5f * yaw);
  const float sr = std::sin(0.5f * roll), cr = std::cos(0.5f * roll);
  // The product roll(z) * pitch(x) * yaw(y), multiplied out.
  return {cp * sy * sr + sp * cy * cr,
          -sp * cy * sr + cp * sy * cr,
          -sp * sy * cr + cp * cy * sr,
          sp * sy * sr + cp * cy * cr};
}

Quaternion Quaternion::CreateFromYawPitchRoll(const Vector3& pitchYawRoll) {
  return CreateFromYawPitchRoll(pitchYawRoll.y, pitchYawRoll.x, pitchYawRoll.z);
}

Quaternion Quaternion::CreateFromRotationMatrix(const Matrix& m) {
  // Each branch computes 4·c·q for the component c that is largest, which
  // keeps the square root away from small, badly rounded differences.
  const float r00 = m.m[0][0], r11 = m.m[1][1], r22 = m.m[2][2];
  Quaternion t;
  if (r22 <= 0.0f) {  // x² + y² ≥ z² + w²
    const float dif10 = r11 - r00;
    const float omr22 = 1.0f - r22;
    if (dif10 <= 0.0f) {  // x² ≥ y²
      t = {omr22 - dif10, m.m[0][1] + m.m[1][0], m.m[0][2] + m.m[2][0], m.m[1][2] - m.m[2][1]};
    } else {
      t = {m.m[0][1] + m.m[1][0], omr22 + dif10, m.m[1][2] + m.m[2][1], m.m[2][0] - m.m[0][2]};
    }
  } else {  // z² + w² ≥ x² + y²
    const float sum10 = r11 + r00;
    const float opr22 = 1.0f + r22;
    if (sum10 <= 0.0f) {  // z² ≥ w²
      t = {m.m[0][2] + m.m[2][0], m.m[1][2] + m.m[2][1], opr22 - sum10, m.m[0][1] - m.m[1][0]};
    } else {
      t = {m.m[1][2] - m.m[2][1], m.m[2][0] - m.m[0][2], m.m[0][1] - m.m[1][0], opr22 + sum10};
    }
  }
  return t.Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& q0, const Quaternion& q1, float t) {
  constexpr float kOneMinusEpsilon = 1.0f - 0.00001f;
  float cosOmega = q0.Dot(q1);
  float sign = 1.0f;
  if (cosOmega < 0.0f) {
    cosOmega = -cosOmega;
    sign = -1.0f;
  }
  float w0 = 1.0f - t;
  float w1 = t;
  if (cosOmega < kOneMinusEpsilon) {
    const float sinOmega = std::sqrt(1.0f - cosOmega * cosOmega);
    const float omega = std::atan2(sinOmega, cosOmega);
    // One reciprocal and two products rather than two divisions, as the
    // Windows math library does; the last bit of each weight follows it.
    const float invSinOmega = 1.0f / sinOmega;
    w0 = std::sin(w0 * omega) * invSinOmega;
    w1 = std::sin(w1 * omega) * invSinOmega;
  }
  w1 *= sign;
  return q0 * w0 + q1 * w1;
}
