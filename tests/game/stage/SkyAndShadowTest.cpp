/*
 * Checks the matrices that place the sky dome and the round shadow under a figure. The sky builds
 * its world from a scale of 1.5, its current angle and the position it is given, and advances the
 * angle afterwards, so a matrix shows the angle of the update before. The shadow takes the
 * translation out of a full world matrix and applies its scale just for the draw, which is why the
 * test reads the result from the effect shader's constants and not from the shadow's own world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/shader/FwShaderManager.h"
#include "game/stage/BlobShadow.h"
#include "game/stage/Sky.h"
#include "support/ShaderDeviceFixture.h"

namespace {

using SkyAndShadowTest = ShaderDeviceFixture;

TEST_F(SkyAndShadowTest, SkyFollowsThePlayerAndTurnsSlowly) {
  Sky sky;
  sky.Update({10.0f, 0.0f, 20.0f});
  const Matrix& first = sky.GetWorld();
  EXPECT_FLOAT_EQ(first._11, 1.5f);
  EXPECT_FLOAT_EQ(first._22, 1.5f);
  EXPECT_FLOAT_EQ(first._33, 1.5f);
  EXPECT_FLOAT_EQ(first._13, 0.0f);
  EXPECT_TRUE(first.Translation() == Vector3(10.0f, 0.0f, 20.0f));

  sky.Update({-4.0f, 2.0f, 8.0f});
  const Matrix& second = sky.GetWorld();
  // The angle is kept in degrees and grows by 0.02 per update. The second matrix is turned by one
  // step, about 0.00035 radians, while GetAngle already reads 0.04.
  const float turn = 0.02f * 0.017453292f;
  EXPECT_NEAR(second._11, 1.5f * std::cos(turn), 1e-6f);
  EXPECT_NEAR(second._13, -1.5f * std::sin(turn), 1e-7f);
  EXPECT_NEAR(second._31, 1.5f * std::sin(turn), 1e-7f);
  EXPECT_TRUE(second.Translation() == Vector3(-4.0f, 2.0f, 8.0f));
  EXPECT_FLOAT_EQ(sky.GetAngle(), 0.04f);
}

// Only the translation of `at` places the square; the scale sizes it.
TEST_F(SkyAndShadowTest, ShadowTakesOnlyThePositionAndScalesTheSquare) {
  BlobShadow shadow;
  // The scale of 3 and the quarter turn are there to be ignored. With a draw scale of 2 the half
  // width of 1.5 becomes 3, so the square spans 2 to 8 around 5; with 0 it shrinks to the point
  // itself.
  const Matrix at = Matrix::CreateScale(3.0f) * Matrix::CreateRotationY(1.5707964f) *
                    Matrix::CreateTranslation(5.0f, 0.0f, 5.0f);
  struct Case {
    float scale;
    Vector3 lowCorner, highCorner;
  } cases[] = {{2.0f, {2.0f, 0.0f, 2.0f}, {8.0f, 0.0f, 8.0f}}, {0.0f, {5.0f, 0.0f, 5.0f}, {5.0f, 0.0f, 5.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    Context()->ResetCounters();
    shadow.Draw(at, c.scale);
    EXPECT_EQ(Context()->GetCounters().draws, 1u);
    const Matrix& w = FwShaderManager::GetInstance().GetEffectShader().ReadPerObjectData().g_mW;
    const Vector3 low = Vector3::Transform({-1.5f, 0.0f, -1.5f}, w);
    const Vector3 high = Vector3::Transform({1.5f, 0.0f, 1.5f}, w);
    EXPECT_NEAR(low.x, c.lowCorner.x, 1e-5f);
    EXPECT_NEAR(low.z, c.lowCorner.z, 1e-5f);
    EXPECT_NEAR(high.x, c.highCorner.x, 1e-5f);
    EXPECT_NEAR(high.z, c.highCorner.z, 1e-5f);
    EXPECT_EQ(low.y, 0.0f);
    EXPECT_TRUE(shadow.GetWorld().Translation() == Vector3(5.0f, 0.0f, 5.0f));
    EXPECT_EQ(shadow.GetWorld()._11, 1.0f) << "unrotated";
  }
  shadow.Release();
}

}  // namespace
