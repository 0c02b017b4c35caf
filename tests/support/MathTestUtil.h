// Near-equality assertions and printers for the math types.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/math/MathTypes.h"

// Compares vectors, quaternions and matrices element by element within an absolute tolerance. The
// typed helpers flatten both operands into float arrays and pass them to Near, with text that Show
// builds through the PrintTo overloads. The result is an AssertionResult, so a failed EXPECT_TRUE
// names the first differing element and prints both values.
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Vector4& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
  *os << "q(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Matrix& m, std::ostream* os) {
  for (int r = 0; r < 4; ++r) {
    *os << (r ? " " : "[") << "(";
    for (int c = 0; c < 4; ++c) *os << m.m[r][c] << (c < 3 ? ", " : ")");
  }
  *os << "]";
}

template <typename T>
std::string Show(const T& value) {
  std::ostringstream os;
  PrintTo(value, &os);
  return os.str();
}

inline ::testing::AssertionResult Near(const float* a, const float* b, int n, float tolerance,
                                       const std::string& as, const std::string& bs) {
  for (int i = 0; i < n; ++i) {
    // Written as a negated <= so that a NaN fails; a plain > would let it pass. Equal infinities
    // fail too, since their difference is NaN. A difference of exactly `tolerance` passes.
    if (!(std::fabs(a[i] - b[i]) <= tolerance)) {
      return ::testing::AssertionFailure() << as << " differs from " << bs << " at element " << i
                                           << " by more than " << tolerance;
    }
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult VecNear(const Vector3& a, const Vector3& b, float tolerance = 1e-5f) {
  const float av[] = {a.x, a.y, a.z}, bv[] = {b.x, b.y, b.z};
  return Near(av, bv, 3, tolerance, Show(a), Show(b));
}

inline ::testing::AssertionResult VecNear(const Vector4& a, const Vector4& b, float tolerance = 1e-5f) {
  const float av[] = {a.x, a.y, a.z, a.w}, bv[] = {b.x, b.y, b.z, b.w};
  return Near(av, bv, 4, tolerance, Show(a), Show(b));
}

// Compares components, not rotations: q and -q turn alike but are reported as different.
inline ::testing::AssertionResult QuatNear(const Quaternion& a, const Quaternion& b, float tolerance = 1e-5f) {
  const float av[] = {a.x, a.y, a.z, a.w}, bv[] = {b.x, b.y, b.z, b.w};
  return Near(av, bv, 4, tolerance, Show(a), Show(b));
}

inline ::testing::AssertionResult MatNear(const Matrix& a, const Matrix& b, float tolerance = 1e-5f) {
  float av[16], bv[16];
  for (int i = 0; i < 16; ++i) {
    // Row by row, so element 6 in a failure message is m[1][2].
    av[i] = a.m[i / 4][i % 4];
    bv[i] = b.m[i / 4][i % 4];
  }
  return Near(av, bv, 16, tolerance, Show(a), Show(b));
}

// Takes degrees and returns radians: Deg(180) is about 3.14159.
inline float Deg(float degrees) { return degrees * kDegreesToRadians; }
