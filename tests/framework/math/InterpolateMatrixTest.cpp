// The pose blend: ends, the shorter arc, scale dropped, translation linear.
#include <gtest/gtest.h>

#include "framework/math/InterpolateMatrix.h"
#include "support/MathTestUtil.h"

TEST(InterpolateMatrix, EndsGiveEachPose) {
  const Matrix from = Matrix::CreateRotationX(Deg(30)) * Matrix::CreateTranslation(1, 2, 3);
  const Matrix to = Matrix::CreateRotationZ(Deg(-50)) * Matrix::CreateTranslation(-4, 0, 8);
  EXPECT_TRUE(MatNear(InterpolateMatrix(0, from, to), from, 1e-5f));
  EXPECT_TRUE(MatNear(InterpolateMatrix(1, from, to), to, 1e-5f));
  // Translation is linear and t is not clamped.
  EXPECT_TRUE(VecNear(InterpolateMatrix(0.25f, from, to).Translation(), {-0.25f, 1.5f, 4.25f}));
  EXPECT_TRUE(VecNear(InterpolateMatrix(2, from, to).Translation(), {-9, -2, 13}));
  const Matrix blended = InterpolateMatrix(0.5f, from, to);
  EXPECT_EQ(blended._14, 0);
  EXPECT_EQ(blended._44, 1);
  // A scaled input reads as a rotation: the blend carries no scale.
  const Matrix scaled = Matrix::CreateScale(3) * from;
  EXPECT_NEAR(InterpolateMatrix(0, scaled, to).Right().Length(), 1, 1e-5f);
}

TEST(InterpolateMatrix, TakesTheShorterArc) {
  // 170 and -170 degrees about y are 20 degrees apart through 180, and their
  // quaternions have a negative dot product.
  const Matrix from = Matrix::CreateRotationY(Deg(170));
  const Matrix to = Matrix::CreateRotationY(Deg(-170));
  EXPECT_TRUE(MatNear(InterpolateMatrix(0.5f, from, to), Matrix::CreateRotationY(Deg(180)), 1e-5f));
  EXPECT_TRUE(MatNear(InterpolateMatrix(0.25f, from, to), Matrix::CreateRotationY(Deg(175)), 1e-5f));
  // A quarter of the way from 0 to 90 degrees.
  EXPECT_TRUE(MatNear(InterpolateMatrix(0.25f, Matrix::Identity, Matrix::CreateRotationY(Deg(90))),
                      Matrix::CreateRotationY(Deg(22.5f)), 1e-5f));
}

TEST(InterpolateMatrix, EqualRotationsStayThatRotation) {
  const Matrix pose = Matrix::CreateRotationX(Deg(40)) * Matrix::CreateRotationY(Deg(-75));
  for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) {
    SCOPED_TRACE(t);
    EXPECT_TRUE(MatNear(InterpolateMatrix(t, pose, pose), pose, 1e-5f));
  }
}
