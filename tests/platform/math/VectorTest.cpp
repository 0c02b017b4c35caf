/*
 * Tests vector arithmetic, normalising, the ways a matrix is applied to a vector, and the
 * projection of points to pixels. Inputs are chosen so that results can be worked out by hand,
 * many of them exact in float and compared with plain equality. The projection suite runs points
 * through a fixed camera and a viewport, using frustum corners whose pixels are known beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/MathTestUtil.h"

namespace {

TEST(MathVector, CrossFollowsTheComponentFormula) {
  // x = 2·6 - 3·5 = -3, y = 3·4 - 1·6 = 6, z = 1·5 - 2·4 = -3.
  EXPECT_EQ(Vector3(1, 2, 3).Cross({4, 5, 6}), Vector3(-3, 6, -3));
  EXPECT_EQ(Vector3::UnitX.Cross(Vector3::UnitY), Vector3::UnitZ);
  EXPECT_EQ(Vector3::UnitY.Cross(Vector3::UnitX), -Vector3::UnitZ);
}

TEST(MathVector, NormalizeLeavesZeroVectorsZero) {
  // The checks rely on default construction giving zeros.
  Vector2 v2;
  Vector3 v3;
  Vector4 v4;
  v2.Normalize();
  v3.Normalize();
  v4.Normalize();
  EXPECT_EQ(v2, Vector2::Zero);
  EXPECT_EQ(v3, Vector3::Zero);
  EXPECT_EQ(v4, Vector4::Zero);
  EXPECT_EQ(Vector3(0, -0.0f, 0).Normalized(), Vector3::Zero);
}

TEST(MathVector, NormalizeDividesByTheLength) {
  // The length is exactly 5, and 3 / 5 rounds to the same float as the literal 0.6f.
  EXPECT_EQ(Vector3(3, 0, 4).Normalized(), Vector3(0.6f, 0, 0.8f));
  EXPECT_EQ(Vector2(0, -5).Normalized(), Vector2(0, -1));
  EXPECT_EQ(Vector4(2, 2, 2, 2).Normalized(), Vector4(0.5f));
  // The square, 1e-40, is below the normal float range and keeps fewer digits, hence the wide
  // tolerance.
  EXPECT_NEAR(Vector3(1e-20f, 0, 0).Normalized().x, 1.0f, 1e-4f);  // tiny is not zero
}

TEST(MathVector, ArithmeticLerpAndDistance) {
  // The difference is (3, 4, 0), so the distance is exactly 5.
  const Vector3 a(1, 2, 3), b(4, 6, 3);
  EXPECT_EQ(Vector3::Distance(a, b), 5.0f);
  EXPECT_EQ(Vector3::DistanceSquared(a, b), 25.0f);
  EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(2.5f, 4, 3));
  EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), Vector3(7, 10, 3));  // not clamped
  EXPECT_EQ(a * b, Vector3(4, 12, 9));
  EXPECT_EQ(b / a, Vector3(4, 3, 1));
  EXPECT_EQ(2.0f * a - b / 2.0f, Vector3(0, 1, 4.5f));
  EXPECT_EQ(Vector4(1, 2, 3, 4).Dot({1, 1, 1, 1}), 10.0f);
  EXPECT_EQ(Vector2::Distance({0, 0}, {3, 4}), 5.0f);
}

TEST(MathVector, PointAndDirectionTransforms) {
  // The point (1, 0, 0) is turned to (0, 0, -1), then moved to (10, 0, -1); a direction keeps the
  // turn and ignores the move.
  const Matrix world = Matrix::CreateRotationY(Deg(90)) * Matrix::CreateTranslation(10, 0, 0);
  EXPECT_TRUE(VecNear(Vector3::Transform({1, 0, 0}, world), {10, 0, -1}));
  EXPECT_TRUE(VecNear(Vector3::TransformAffine({1, 0, 0}, world), {10, 0, -1}));
  EXPECT_TRUE(VecNear(Vector3::TransformNormal({1, 0, 0}, world), {0, 0, -1}));

  // A projective matrix: Transform divides by w, TransformAffine does not.
  const Matrix p = Matrix::CreatePerspectiveFieldOfViewLH(Deg(90), 1.0f, 1.0f, 100.0f);
  // At 90 degrees and aspect 1, x and y keep their values and w becomes the depth, 4. Clip space
  // is (2, 1, 3.03, 4), so the divide gives x = 0.5 and y = 0.25.
  const Vector3 point(2, 1, 4);
  const Vector4 clip = Vector4::Transform(Vector4(point, 1), p);
  EXPECT_NEAR(clip.w, 4.0f, 1e-6f);
  EXPECT_TRUE(VecNear(Vector3::Transform(point, p), clip.XYZ() / clip.w));
  EXPECT_TRUE(VecNear(Vector3::TransformCoord(point, p), clip.XYZ() / clip.w));
  EXPECT_EQ(Vector3::TransformAffine(point, p), clip.XYZ());
}

// The expected x and y are pixels from the top left with y down; z is the depth within the
// viewport's range.
struct ProjectCase {
  const char* name;
  Vector3 point;
  Viewport viewport;
  Vector3 expected;
  friend void PrintTo(const ProjectCase& c, std::ostream* os) { *os << c.name; }
};

class ViewportProject : public ::testing::TestWithParam<ProjectCase> {};

// The menu camera: eye (0, 0, −10) looking at the origin, 60 degrees, 16:9.
TEST_P(ViewportProject, MapsToPixels) {
  const ProjectCase& c = GetParam();
  const Matrix view = Matrix::CreateLookAtLH({0, 0, -10}, {0, 0, 0}, {0, 1, 0});
  const Matrix projection = Matrix::CreatePerspectiveFieldOfViewLH(Deg(60), 16.0f / 9.0f, 0.01f, 1000.0f);
  const Matrix world = Matrix::CreateTranslation(0, 0, 0);
  EXPECT_TRUE(VecNear(c.viewport.Project(c.point, world, view, projection), c.expected, 1e-3f)) << c.name;
}

const Viewport kScreen(0, 0, 1280, 720);
// At distance 10 the frustum's edges are 10 / h high and 10·aspect / h wide.
const float kTop = 10.0f / 1.7320508f;
// About 10.26 by 5.77. Multiplied by the projection scales and divided by the depth of 10, both
// come to 1, the edge of the screen.
const float kRight = kTop * 16.0f / 9.0f;

// With an offset viewport the centre is 100 + 640 / 2 = 420 across and 50 + 360 / 2 = 230 down.
INSTANTIATE_TEST_SUITE_P(
    Math, ViewportProject,
    ::testing::Values(ProjectCase{"centre", {0, 0, 0}, kScreen, {640, 360, 0.99999f}},
                      ProjectCase{"top right, y down", {kRight, kTop, 0}, kScreen, {1280, 0, 0.99999f}},
                      ProjectCase{"bottom left", {-kRight, -kTop, 0}, kScreen, {0, 720, 0.99999f}},
                      ProjectCase{"offset and depth range", {0, 0, 0}, Viewport(100, 50, 640, 360, 0.5f, 1.0f),
                                  {420, 230, 0.999995f}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
