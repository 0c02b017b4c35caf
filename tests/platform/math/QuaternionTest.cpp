/*
 * Tests quaternions against the matrices they stand for, and Slerp against angles worked out by
 * hand. Conversion to a matrix and back is compared up to sign, as both signs give the same
 * rotation, whereas the Slerp cases compare the sign too, because the blend's choice of arc
 * decides it. Products must follow the matrix order, left factor first, and zero quaternions must
 * not turn into NaN.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/MathTestUtil.h"

namespace {

// Components are (0, sin(a/2), 0, cos(a/2)), so 60 degrees gives y = 0.5. Rotations about one axis
// add their angles, which lets the Slerp cases state their results in degrees.
Quaternion RotY(float degrees) { return Quaternion::CreateFromAxisAngle(Vector3::UnitY, Deg(degrees)); }

// q and −q are the same rotation.
::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float tolerance = 1e-5f) {
  if (QuatNear(a, b, tolerance)) return ::testing::AssertionSuccess();
  // When neither sign matches, the failure message is the one from the comparison with -b.
  return QuatNear(a, -b, tolerance);
}

struct RoundTripCase {
  const char* name;
  Quaternion rotation;
  friend void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }
};

class QuaternionRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(QuaternionRoundTrip, QuaternionToMatrixAndBack) {
  const Quaternion& q = GetParam().rotation;
  const Matrix m = Matrix::CreateFromQuaternion(q);
  // Each matrix entry is built from products of two components, so the sign of q is lost.
  // RotY(-170) has y near -0.996 and may come back with all signs flipped, which is why the check
  // below accepts either.
  const Quaternion back = Quaternion::CreateFromRotationMatrix(m);
  EXPECT_NEAR(back.Length(), 1.0f, 1e-6f);
  EXPECT_TRUE(SameRotation(back, q, 2e-6f)) << GetParam().name;
  EXPECT_TRUE(MatNear(Matrix::CreateFromQuaternion(back), m, 2e-6f)) << GetParam().name;
}

// The first four have their largest component in w, x, y and z, one for each
// branch of the conversion.
INSTANTIATE_TEST_SUITE_P(
    Math, QuaternionRoundTrip,
    ::testing::Values(RoundTripCase{"w", Quaternion::CreateFromYawPitchRoll(0.2f, -0.3f, 0.1f)},
                      RoundTripCase{"x", Quaternion::CreateFromAxisAngle(Vector3::UnitX, Deg(180))},
                      RoundTripCase{"y", RotY(-170)},
                      RoundTripCase{"z", Quaternion::CreateFromAxisAngle(Vector3(0.6f, 0, 0.8f), Deg(160))},
                      RoundTripCase{"general", Quaternion::CreateFromYawPitchRoll(2.1f, -1.2f, 0.7f)},
                      RoundTripCase{"identity", Quaternion::Identity}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MathQuaternion, RotationMatrixIgnoresTranslation) {
  const Matrix r = Matrix::CreateFromYawPitchRoll(0.5f, 0.4f, -0.3f);
  const Matrix moved = r * Matrix::CreateTranslation(10, -20, 30);
  // Exact equality holds because the translation alters the last row alone and the rotation
  // entries pass through unchanged.
  EXPECT_EQ(Quaternion::CreateFromRotationMatrix(moved), Quaternion::CreateFromRotationMatrix(r));
}

TEST(MathQuaternion, ProductAppliesLeftFactorFirst) {
  const Quaternion a = Quaternion::CreateFromYawPitchRoll(0.4f, 0.3f, -0.2f);
  const Quaternion b = Quaternion::CreateFromYawPitchRoll(1.1f, -0.9f, 0.5f);
  EXPECT_TRUE(MatNear(Matrix::CreateFromQuaternion(a * b),
                      Matrix::CreateFromQuaternion(a) * Matrix::CreateFromQuaternion(b)));
  // Shows that a and b do not commute; if they did, the check above would pass for either order.
  EXPECT_FALSE(MatNear(Matrix::CreateFromQuaternion(a * b), Matrix::CreateFromQuaternion(b * a)));
}

TEST(MathQuaternion, InverseUndoesAndZeroStaysFinite) {
  // Length 3, so the conjugate alone is not the inverse: it must also be divided by the squared
  // length, 9.
  const Quaternion q = Quaternion::CreateFromYawPitchRoll(1.0f, -0.5f, 2.0f) * 3.0f;
  EXPECT_TRUE(QuatNear(q * q.Inverse(), Quaternion::Identity));
  EXPECT_TRUE(QuatNear(q.Normalized().Conjugate(), q.Normalized().Inverse()));
  const Quaternion zero(0, 0, 0, 0);
  // Dividing by a zero length would give NaN, which compares unequal to everything, so these
  // checks would fail.
  EXPECT_EQ(zero.Inverse(), zero);
  EXPECT_EQ(zero.Normalized(), zero);
}

struct SlerpCase {
  const char* name;
  Quaternion q0;
  Quaternion q1;
  float t;
  Quaternion expected;
  friend void PrintTo(const SlerpCase& c, std::ostream* os) { *os << c.name; }
};

class QuaternionSlerp : public ::testing::TestWithParam<SlerpCase> {};

TEST_P(QuaternionSlerp, WeightsAndSignRule) {
  const SlerpCase& c = GetParam();
  // QuatNear rather than SameRotation: a result with the opposite sign counts as wrong here.
  EXPECT_TRUE(QuatNear(Quaternion::Slerp(c.q0, c.q1, c.t), c.expected, 2e-6f)) << c.name;
}

const Quaternion kTwiceIdentity(0, 0, 0, 2);

// Between 10 and 80 degrees, t = 0.5 gives 10 + 35 = 45; from 10 to 20, t = 2 runs on to 30. For
// the length-2 inputs 0.7 · 2 + 0.3 · 2 = 2. With opposite signs the second weight is negated, and
// -0.3 · -2 adds the same 0.6.
INSTANTIATE_TEST_SUITE_P(
    Math, QuaternionSlerp,
    ::testing::Values(
        SlerpCase{"start", RotY(10), RotY(80), 0.0f, RotY(10)},
        SlerpCase{"end", RotY(10), RotY(80), 1.0f, RotY(80)},
        SlerpCase{"middle", RotY(10), RotY(80), 0.5f, RotY(45)},
        SlerpCase{"not clamped", RotY(10), RotY(20), 2.0f, RotY(30)},
        // −RotY(50) is the same rotation on the far side of the sphere: the
        // blend still takes the 40 degree arc, and lands on +RotY(30).
        SlerpCase{"shorter arc", RotY(10), -RotY(50), 0.5f, RotY(30)},
        SlerpCase{"shorter arc end", RotY(10), -RotY(50), 1.0f, RotY(50)},
        // Equal inputs of length 2: linear weights, and the length survives.
        SlerpCase{"not renormalised", kTwiceIdentity, kTwiceIdentity, 0.3f, kTwiceIdentity},
        SlerpCase{"opposite signs", kTwiceIdentity, -kTwiceIdentity, 0.3f, kTwiceIdentity}),
    [](const auto& info) {
      std::string name = info.param.name;
      // GoogleTest accepts only letters, digits and underscores in a test name, so "shorter arc
      // end" becomes shorter_arc_end.
      for (char& ch : name) if (ch == ' ' || ch == ',') ch = '_';
      return name;
    });

TEST(MathQuaternion, SlerpOfNearlyEqualRotationsUsesLinearWeights) {
  // 0.1 degree apart: cosΩ is above 1 − 0.00001.
  const Quaternion q0 = RotY(30.0f), q1 = RotY(30.1f);
  // The dot product is the cosine of half the angle, 0.05 degrees, about 1 - 0.0000004. An
  // assertion, because the comparisons below mean nothing if the inputs are not this close.
  ASSERT_GE(q0.Dot(q1), 1.0f - 0.00001f);
  for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
    const Quaternion r = Quaternion::Slerp(q0, q1, t);
    const Quaternion linear = q0 * (1.0f - t) + q1 * t;
    EXPECT_EQ(r, linear) << t;
  }
  // With the sign rule applied first.
  const Quaternion r = Quaternion::Slerp(q0, -q1, 0.25f);
  // The dot product of q0 and -q1 is negative, so the second weight changes sign and the sum
  // equals 0.75 q0 + 0.25 q1.
  EXPECT_EQ(r, q0 * 0.75f + (-q1) * -0.25f);
}

}  // namespace
