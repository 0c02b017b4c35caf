/*
 * Flattens each vector into a plane and normalises it; the arc cosine gives the size of the angle
 * and a separate component its sign.
 */
#include "framework/math/Angles.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kToDegrees = 57.295776f;

// Rounding can push the dot product of two unit vectors just past 1, where acos would return NaN.
float ArcCosDegrees(float c) { return std::acos(std::clamp(c, -1.0f, 1.0f)) * kToDegrees; }

}  // namespace

float AngleBetweenXZ(const Vector3& a, const Vector3& b) {
  const Vector3 a2 = Vector3(a.x, 0.0f, a.z).Normalized();
  const Vector3 b2 = Vector3(b.x, 0.0f, b.z).Normalized();
  const float angle = ArcCosDegrees(a2.Dot(b2));
  // The y of a2 × b2 gives the sense of the turn; zero counts as positive.
  return a2.z * b2.x - a2.x * b2.z < 0.0f ? -angle : angle;
}

float YawAngle(const Vector3& v) {
  const Vector3 n = Vector3(v.x, 0.0f, v.z).Normalized();
  const float angle = ArcCosDegrees(n.z);
  return n.x < 0.0f ? -angle : angle;
}

// Not limited to 90 degrees: (0, 1, -1) has n.z of about -0.707 and gives +135.
float PitchAngle(const Vector3& v) {
  const Vector3 n = Vector3(0.0f, v.y, v.z).Normalized();
  const float angle = ArcCosDegrees(n.z);
  return n.y < 0.0f ? -angle : angle;
}
