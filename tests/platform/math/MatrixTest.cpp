/*
 * Pins the conventions of the matrix type: row vectors, left-handed axes, translation in the last
 * row and depth from 0 to 1. Rotations, views and projections are checked against hand-worked
 * directions, points and entries, so a flipped sign or a swapped factor shows up. Further tests
 * multiply inverses back to the identity and check determinants, row access and elementwise
 * arithmetic. Results that need no rounding are compared exactly, the rest within a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "support/MathTestUtil.h"

// GPU constants take these as they stand.
static_assert(sizeof(Vector2) == 8 && sizeof(Vector3) == 12 && sizeof(Vector4) == 16);
static_assert(sizeof(Quaternion) == 16 && sizeof(Matrix) == 64);
// Trivially copyable is what makes a plain byte copy of these types valid.
static_assert(std::is_trivially_copyable_v<Matrix> && std::is_trivially_copyable_v<Vector3>);

namespace {

struct DirectionCase {
  const char* name;
  Matrix rotation;
  Vector3 input;
  Vector3 expected;
  friend void PrintTo(const DirectionCase& c, std::ostream* os) { *os << c.name; }
};

class RotationDirection : public ::testing::TestWithParam<DirectionCase> {};

// These matrices only rotate, so a direction and a point must land in the same place: there is no
// translation to tell them apart.
TEST_P(RotationDirection, MapsAxisAsStated) {
  const DirectionCase& c = GetParam();
  EXPECT_TRUE(VecNear(Vector3::TransformNormal(c.input, c.rotation), c.expected)) << c.name;
  EXPECT_TRUE(VecNear(Vector3::Transform(c.input, c.rotation), c.expected)) << c.name;
}

// Sine (about 0.644) and cosine (about 0.765) differ here, so swapping them would fail, which an
// angle of 45 degrees would hide.
const float kC = 0.7f;  // an arbitrary angle, radians

// In the roll-first case, roll takes +x to +y and pitch then takes +y to +z. The quaternion case
// passes a vector ordered pitch, yaw, roll, unlike the three-argument call, which takes yaw first;
// read as yaw, 90 would leave the result at +y. Tests are named by index because the case names
// hold spaces and punctuation that GoogleTest does not accept.
INSTANTIATE_TEST_SUITE_P(
    Math, RotationDirection,
    ::testing::Values(
        DirectionCase{"X maps +y to (0, cos, sin)", Matrix::CreateRotationX(kC), {0, 1, 0},
                      {0, std::cos(kC), std::sin(kC)}},
        DirectionCase{"Y maps +z to (sin, 0, cos)", Matrix::CreateRotationY(kC), {0, 0, 1},
                      {std::sin(kC), 0, std::cos(kC)}},
        DirectionCase{"Z maps +x to (cos, sin, 0)", Matrix::CreateRotationZ(kC), {1, 0, 0},
                      {std::cos(kC), std::sin(kC), 0}},
        DirectionCase{"yaw 90 faces +x", Matrix::CreateRotationY(Deg(90)), {0, 0, 1}, {1, 0, 0}},
        DirectionCase{"yaw 90 turns +x into -z", Matrix::CreateRotationY(Deg(90)), {1, 0, 0}, {0, 0, -1}},
        DirectionCase{"pitch 90 turns +z into -y", Matrix::CreateRotationX(Deg(90)), {0, 0, 1}, {0, -1, 0}},
        DirectionCase{"roll first: (90, 0, 90) sends +x to +z",
                      Matrix::CreateFromYawPitchRoll(0, Deg(90), Deg(90)), {1, 0, 0}, {0, 0, 1}},
        DirectionCase{"same through the quaternion",
                      Matrix::CreateFromQuaternion(
                          Quaternion::CreateFromYawPitchRoll(Vector3(Deg(90), 0, Deg(90)))),
                      {1, 0, 0}, {0, 0, 1}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Row 0 is where +x goes and row 2 where +z goes, so the minus sign belongs in row 0.
TEST(MathMatrix, RotationYHasTheLeftHandedRows) {
  const float a = 0.3f, s = std::sin(a), c = std::cos(a);
  EXPECT_EQ(Matrix::CreateRotationY(a), Matrix(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1));
}

// A point is a row vector on the left of the matrix, so p * (t * r) equals (p * t) * r.
TEST(MathMatrix, LeftFactorOfAProductIsAppliedFirst) {
  const Matrix t = Matrix::CreateTranslation(0, 0, 5);
  const Matrix r = Matrix::CreateRotationY(Deg(90));
  // Moved to (1, 0, 5), then turned: +x goes to -z, +z to +x.
  EXPECT_TRUE(VecNear(Vector3::Transform({1, 0, 0}, t * r), {5, 0, -1}));
  // Turned to (0, 0, -1), then moved.
  EXPECT_TRUE(VecNear(Vector3::Transform({1, 0, 0}, r * t), {0, 0, 4}));
}

TEST(MathMatrix, YawPitchRollIsRollThenPitchThenYaw) {
  // All three angles are non-zero in each set, so that no factor drops out as the identity and
  // hides a wrong order.
  const float angles[][3] = {{0.3f, -1.1f, 2.0f}, {Deg(90), Deg(45), Deg(-30)}, {-2.5f, 0.2f, 0.9f}};
  for (const auto& a : angles) {
    const float yaw = a[0], pitch = a[1], roll = a[2];
    const Matrix expected =
        Matrix::CreateRotationZ(roll) * Matrix::CreateRotationX(pitch) * Matrix::CreateRotationY(yaw);
    EXPECT_TRUE(MatNear(Matrix::CreateFromYawPitchRoll(yaw, pitch, roll), expected));
    EXPECT_TRUE(MatNear(Matrix::CreateFromQuaternion(Quaternion::CreateFromYawPitchRoll(yaw, pitch, roll)),
                        expected));
  }
}

// The camera already looks along +z with +y up, so the view has no rotation and just shifts by 10.
// Nothing needs rounding, hence the zero tolerance.
TEST(MathMatrix, LookAtFromTheFixedMenuEye) {
  const Matrix view = Matrix::CreateLookAtLH({0, 0, -10}, {0, 0, 0}, {0, 1, 0});
  EXPECT_TRUE(MatNear(view, Matrix::CreateTranslation(0, 0, 10), 0.0f));
  EXPECT_TRUE(VecNear(view.Invert().Translation(), {0, 0, -10}, 0.0f));
}

TEST(MathMatrix, LookAtPutsEyeAtOriginAndFocusOnPlusZ) {
  // Eye to focus is (-2, -4, 7), of length √69, so the focus must land at about (0, 0, 8.307).
  const Vector3 eye(3, 4, -5), focus(1, 0, 2), up(0, 1, 0);
  const Matrix view = Matrix::CreateLookAtLH(eye, focus, up);
  EXPECT_TRUE(VecNear(Vector3::Transform(eye, view), {0, 0, 0}, 1e-5f));
  EXPECT_TRUE(VecNear(Vector3::Transform(focus, view), {0, 0, Vector3::Distance(eye, focus)}, 1e-5f));
  // Up stays in the upper half, and the rotation is proper (no mirror), which
  // pins the remaining axis: +x is up × forward, the left-handed right.
  EXPECT_GT(Vector3::TransformNormal(up, view).y, 0.0f);
  EXPECT_NEAR(view.Determinant(), 1.0f, 1e-5f);
  // The inverse view maps camera space back to the world, so its translation is the eye.
  EXPECT_TRUE(VecNear(view.Invert().Translation(), eye, 1e-5f));
}

TEST(MathMatrix, PerspectiveMatchesTheGameValues) {
  const Matrix p = Matrix::CreatePerspectiveFieldOfViewLH(Deg(60), 1280.0f / 720.0f, 0.01f, 1000.0f);
  // _22 is 1 / tan(30°), half the field of view; _11 is that divided by the aspect 1.7778.
  EXPECT_NEAR(p._11, 0.9742786f, 1e-6f);
  EXPECT_NEAR(p._22, 1.7320508f, 1e-6f);
  // The depth scale is far / (far - near) = 1000 / 999.99, and the last 1 copies view depth into w
  // for the divide. The next row holds -near times the same scale.
  EXPECT_TRUE(VecNear(p.Row(2), {0, 0, 1.00001f, 1}, 1e-6f));
  EXPECT_TRUE(VecNear(p.Row(3), {0, 0, -0.0100001f, 0}, 1e-8f));
  EXPECT_EQ(p._12, 0.0f);
  EXPECT_EQ(p._21, 0.0f);
  // Depth runs 0 at the near plane to 1 at the far plane.
  EXPECT_NEAR(Vector3::Transform({0, 0, 0.01f}, p).z, 0.0f, 1e-6f);
  EXPECT_NEAR(Vector3::Transform({0, 0, 1000.0f}, p).z, 1.0f, 1e-6f);
}

TEST(MathMatrix, OrthographicForTheSpriteView) {
  // Half the width, 640, must map to 1, so the x scale is 2 / 1280.
  const Matrix o = Matrix::CreateOrthographicLH(1280, 720, 0, 1);
  EXPECT_TRUE(MatNear(o, Matrix(2.0f / 1280, 0, 0, 0, 0, 2.0f / 720, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), 0.0f));
  EXPECT_TRUE(VecNear(Vector3::Transform({640, 360, 0}, o), {1, 1, 0}));
  EXPECT_TRUE(VecNear(Vector3::Transform({-640, -360, 1}, o), {-1, -1, 1}));

  // The depth range is 8, so the scale is 1/8 and the offset -2/8: depth 2 gives 0 and depth 10
  // gives 1. Both fractions are exact in binary.
  const Matrix deep = Matrix::CreateOrthographicLH(1280, 720, 2, 10);
  EXPECT_TRUE(VecNear(deep.Row(2), {0, 0, 0.125f, 0}, 0.0f));
  EXPECT_TRUE(VecNear(deep.Row(3), {0, 0, -0.25f, 1}, 0.0f));
}

// The name is used unchanged as the test's name suffix, so it must be unique and made of letters,
// digits or underscores.
struct InverseCase {
  const char* name;
  Matrix matrix;
  float tolerance;  // the projective case has entries of 20 and more
  friend void PrintTo(const InverseCase& c, std::ostream* os) { *os << c.name; }
};

class MatrixInverse : public ::testing::TestWithParam<InverseCase> {};

TEST_P(MatrixInverse, UndoesTheMatrixOnBothSides) {
  const Matrix& a = GetParam().matrix;
  float determinant = 0.0f;
  const Matrix inverse = a.Invert(determinant);
  EXPECT_NE(determinant, 0.0f);
  // Zero tolerance: the determinant handed back by Invert must equal the separately computed one
  // exactly.
  EXPECT_NEAR(determinant, a.Determinant(), 0.0f);
  // In exact arithmetic one side would imply the other; with rounding the two products carry
  // different errors.
  EXPECT_TRUE(MatNear(a * inverse, Matrix::Identity, GetParam().tolerance));
  EXPECT_TRUE(MatNear(inverse * a, Matrix::Identity, GetParam().tolerance));
}

// The dense case has no 0, 0, 0, 1 last column, so an inverse that assumed an affine matrix would
// fail on it.
INSTANTIATE_TEST_SUITE_P(
    Math, MatrixInverse,
    ::testing::Values(
        InverseCase{"affine", Matrix::CreateScale(2, 0.5f, 3) * Matrix::CreateFromYawPitchRoll(0.4f, -0.7f, 1.9f) *
                                  Matrix::CreateTranslation(12, -3, 40), 2e-5f},
        InverseCase{"projective", Matrix::CreateRotationZ(0.2f) * Matrix::CreateLookAtLH({3, 8, -20}, {1, 0, 4}, {0, 1, 0}) *
                                      Matrix::CreatePerspectiveFieldOfViewLH(Deg(60), 16.0f / 9.0f, 0.5f, 100.0f),
                    1e-4f},
        InverseCase{"dense", Matrix(2, -1, 0.5f, 0.25f, 1, 3, -2, 0.5f, 0, 1, 4, -1, 0.5f, -2, 1, 3), 2e-6f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MathMatrix, DeterminantOfScaledRotationAndOfSingularMatrix) {
  const Matrix a = Matrix::CreateScale(2, 3, 4) * Matrix::CreateRotationY(1.0f) * Matrix::CreateTranslation(5, 6, 7);
  float determinant = 0.0f;
  a.Invert(determinant);
  // 2 · 3 · 4 = 24; the rotation and the translation each contribute a factor of 1.
  EXPECT_NEAR(determinant, 24.0f, 1e-4f);
  // A flat scale (as the grass blades use) cannot be inverted; the
  // determinant says so.
  Matrix::CreateScale(2, 3, 0).Invert(determinant);
  EXPECT_EQ(determinant, 0.0f);
}

TEST(MathMatrix, RowAccessAndTranslation) {
  Matrix m = Matrix::CreateRotationY(Deg(90));
  EXPECT_TRUE(VecNear(m.Forward(), {1, 0, 0}));
  EXPECT_TRUE(VecNear(m.Right(), {0, 0, -1}));
  EXPECT_TRUE(VecNear(m.Up(), {0, 1, 0}));
  // With an argument Translation writes the last row, without one it reads it. The checks below
  // see the new values through both the 1-based names and the 0-based array, and find _44 and the
  // rotation rows unchanged.
  m.Translation({1, 2, 3});
  EXPECT_EQ(m.Translation(), Vector3(1, 2, 3));
  EXPECT_EQ(m._41, 1.0f);
  EXPECT_EQ(m.m[3][2], 3.0f);
  EXPECT_EQ(m._44, 1.0f);
  EXPECT_TRUE(VecNear(m.Forward(), {1, 0, 0}));
}

TEST(MathMatrix, ElementwiseOperationsAndTranspose) {
  // Sixteen different values, so any misplaced element shows: _12 starts as 2 and must become 5,
  // the old _21.
  const Matrix a(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  EXPECT_EQ(a + a, a * 2.0f);
  EXPECT_EQ(a - a, Matrix::Identity * 0.0f);
  const Matrix t = a.Transpose();
  EXPECT_EQ(t._12, 5.0f);
  EXPECT_EQ(t._41, 4.0f);
  EXPECT_EQ(t.Transpose(), a);
}

}  // namespace
