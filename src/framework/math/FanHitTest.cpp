/*
 * Tests the distance first, then takes the angle from AngleBetweenXZ and drops its sign, so both
 * sides of forward count alike.
 */
#include "framework/math/FanHitTest.h"

#include <cmath>

#include "framework/math/Angles.h"

bool FanHitTest(const Vector3& forward, const Vector3& centre, const Vector3& target, float reach, float radius,
                int32_t halfAngle) {
  const Vector3 d = target - centre;
  if (d.Length() > reach + radius) return false;
  const float angle = AngleBetweenXZ(Vector3(d.x, 0.0f, d.z), forward);
  return std::fabs(angle) <= static_cast<float>(halfAngle);
}
