// The angle functions and the sector hit test: signs, zero vectors and
// inclusive limits.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/math/Angles.h"
#include "framework/math/FanHitTest.h"

// A vector without x and z has no direction, and the cosine then counts as 0, giving 90 with the
// plus sign. The parallel rows need the wider tolerance because arc cosine is steep near 1: a
// float one step below 1 (about 1 - 6e-8) already gives about 0.02 degrees.
TEST(Angles, SignedGroundPlaneAnglesInDegrees) {
  struct Case {
    Vector3 a, b;
    float expected;
    float tolerance = 1e-4f;
  };
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 0}, 90},      // turning +z toward +x is positive
      {{1, 0, 0}, {0, 0, 1}, -90},
      {{0, 0, 1}, {0, 0, -1}, 180},    // opposite: positive 180
      {{0, 0, 1}, {0, 5, 1}, 0},       // y plays no part
      {{0, 0, 3}, {1, -7, 1}, 45},
      {{0, 3, 0}, {1, 0, 0}, 90},      // no x or z on either side: +90
      {{1, 0, 0}, {0, 0, 0}, 90},
      {{0, 0, 0}, {0, 0, 0}, 90},
      // Parallel vectors whose unit dot product rounds to just below or above
      // 1: a tiny angle, never NaN.
      {{2, 0, 2}, {2, 0, 2}, 0, 0.05f},
      {{0.1f, 0, 0.3f}, {0.1f, 0, 0.3f}, 0, 0.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.z << " -> " << c.b.x << "," << c.b.z);
    EXPECT_NEAR(AngleBetweenXZ(c.a, c.b), c.expected, c.tolerance);
  }
}

// Yaw is measured in the x-z plane and pitch in the y-z plane, both from +z, so pitch ignores x:
// {3, 2, 0} gives 90, not its elevation of about 34 degrees. Where both components in the plane
// are zero, the result is again 90.
TEST(Angles, YawAndPitchOfAVector) {
  struct Case {
    Vector3 v;
    float yaw, pitch;
  };
  const Case cases[] = {
      {{0, 0, 1}, 0, 0},     {{1, 0, 0}, 90, 90},     {{-1, 0, 0}, -90, 90}, {{0, 0, -1}, 180, 180},
      {{0, 5, 0}, 90, 90},   {{0, 1, 1}, 0, 45},      {{0, -1, 1}, 0, -45},  {{3, 2, 0}, 90, 90},
      {{0, 0, 0}, 90, 90},   {{-1, 0, -1}, -135, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v.x << "," << c.v.y << "," << c.v.z);
    EXPECT_NEAR(YawAngle(c.v), c.yaw, 1e-4f);
    EXPECT_NEAR(PitchAngle(c.v), c.pitch, 1e-4f);
    EXPECT_NEAR(YawAngle(c.v), AngleBetweenXZ({0, 0, 1}, c.v), 1e-4f);
  }
}

// Distance is measured in three dimensions, the angle on the ground only. {10, 3, 10.5} is about
// 3.04 away, just past the limit of 3, while the target raised by 1 on the 45-degree line still
// hits. A target straight above has no ground direction and counts as 90 degrees off.
TEST(FanHitTest, LimitsAreInclusive) {
  const Vector3 forward{0, 0, 1};
  const Vector3 centre{10, 0, 10};
  struct Case {
    const char* what;
    Vector3 target;
    float reach, radius;
    int halfAngle;
    bool hit;
  };
  const float d = 3.0f / std::sqrt(2.0f);
  const Case cases[] = {
      {"straight ahead", {10, 0, 12}, 1, 1, 10, true},
      {"exactly at reach + radius", {10, 0, 13}, 2, 1, 10, true},
      {"just beyond reach + radius", {10, 0, 13.001f}, 2, 1, 10, false},
      {"height counts in the distance", {10, 3, 10.5f}, 2, 1, 90, false},
      {"exactly on the half-angle", {10 + d, 1, 10 + d}, 4, 0, 45, true},
      {"exactly square to forward", {13, 0, 10}, 4, 0, 90, true},
      {"on the other side", {10 - d, 0, 10 + d}, 4, 0, 45, true},
      {"one degree outside", {10 + 3 * std::sin(0.8f), 0, 10 + 3 * std::cos(0.8f)}, 4, 0, 45, false},
      {"behind", {10, 0, 8}, 4, 0, 179, false},
      {"behind with a full circle", {10, 0, 8}, 4, 0, 180, true},
      {"straight above, 89 degrees", {10, 1, 10}, 4, 0, 89, false},
      {"straight above, 90 degrees", {10, 1, 10}, 4, 0, 90, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FanHitTest(forward, centre, c.target, c.reach, c.radius, c.halfAngle), c.hit);
  }
}
