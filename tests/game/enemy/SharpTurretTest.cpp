// One beam turret: where it is placed beside the boss, how it aims and how
// its beam travels, lands and is drawn.
#include <gtest/gtest.h>

#include <vector>

#include "game/enemy/ModelDrawRecorder.h"
#include "game/enemy/SharpTurret.h"
#include "support/MathTestUtil.h"

namespace {

using enemytest::ModelDraw;
using enemytest::ModelDrawRecorder;

const Matrix kBoss = Matrix::CreateTranslation(5, 0, -3);

// The placement a turret shows on its first spin-up frame (scale 1, no roll).
Matrix PlacedWorld(float yaw, int index, ModelDrawRecorder& recorder) {
  SharpTurret turret;
  turret.Place(kBoss, yaw, index);
  turret.SpinUp(1);
  recorder.Take();
  turret.Draw();
  return recorder.Take().at(0).world;
}

TEST(SharpTurret, PlacedBesideTheBossAndMirroredAboveTwoSeventy) {
  ModelDrawRecorder recorder;
  struct Case {
    float yaw;
    int index;
    Vector3 position;
  };
  const std::vector<Case> cases = {
      {0, 0, {25, 20, 7}}, {0, 1, {5, 40, -13}}, {0, 2, {-15, 20, 7}}, {90, 0, {15, 20, -23}}, {270, 0, {-5, 20, 17}},
  };
  for (const Case& c : cases) {
    const Matrix world = PlacedWorld(c.yaw, c.index, recorder);
    EXPECT_TRUE(VecNear(world.Translation(), c.position, 1e-4f)) << c.yaw << " / " << c.index;
    EXPECT_TRUE(VecNear(world.Forward(), {std::sin(c.yaw * kDegreesToRadians), 0, std::cos(c.yaw * kDegreesToRadians)}))
        << "turned with the boss";
  }
  // Above 270 the yaw is taken as 180 less: the turrets stand behind.
  for (float yaw : {271.0f, 300.0f, 359.0f}) {
    const Matrix mirrored = PlacedWorld(yaw, 0, recorder);
    const Matrix reference = PlacedWorld(yaw - 180, 0, recorder);
    EXPECT_TRUE(VecNear(mirrored.Translation(), reference.Translation(), 1e-4f)) << yaw;
  }
  // Another index leaves the placement where it was: the identity.
  EXPECT_EQ(PlacedWorld(0, 3, recorder).Translation(), Vector3(0, 0, 0));
  EXPECT_EQ(PlacedWorld(0, -1, recorder).Translation(), Vector3(0, 0, 0));
}

TEST(SharpTurret, SpinUpFadesInGrowsAndRollsUpToTenPerFrame) {
  ModelDrawRecorder recorder;
  SharpTurret turret;
  turret.Place(Matrix::Identity, 0, 1);
  std::vector<ModelDraw> draws;
  for (int frame = 0; frame < 30; ++frame) {
    turret.SpinUp(1);
    turret.Draw();
  }
  draws = recorder.Take();
  ASSERT_EQ(draws.size(), 30u) << "the turret only: no beam before firing";
  for (const ModelDraw& d : draws) {
    EXPECT_EQ(d.model, ModelDrawRecorder::Turret());
    EXPECT_EQ(d.colour.x, 0.0f);
    EXPECT_EQ(d.colour.y, 0.0f);
    EXPECT_EQ(d.colour.z, 0.0f);
  }
  EXPECT_FLOAT_EQ(draws[0].colour.w, 0.05f);
  EXPECT_FLOAT_EQ(draws[9].colour.w, 0.5f);
  EXPECT_EQ(draws[19].colour.w, 1.0f) << "fully shown after 20 frames";
  EXPECT_EQ(draws[29].colour.w, 1.0f);
  // The world drawn is that from before the frame's change: the scale after
  // 29 frames, and a roll of 0, 0, 1, 3, 6, ... then 10 per frame.
  EXPECT_NEAR(draws[29].world.Right().Length(), 1.29f, 1e-4f);
  const float rollAt29 = 45 + 10 * 19;  // 1 + 2 + ... + 9, then ten per frame
  const float a = rollAt29 * kDegreesToRadians;
  EXPECT_TRUE(VecNear(draws[29].world.Right() * (1 / 1.29f), {std::cos(a), std::sin(a), 0}, 1e-3f));
}

struct AimCase {
  const char* what;
  Vector3 target;
};

// For a target at the turret's height the beam leaves exactly toward it,
// whether it leaves along the turret's -z or, flipped, along its +z.
TEST(SharpTurret, AimsExactlyAtATargetOfItsHeight) {
  const std::vector<AimCase> cases = {{"ahead", {50, 20, 60}},
                                      {"behind, flipped", {-10, 20, -60}},
                                      {"to the side", {80, 20, 10}},
                                      {"behind at the side, flipped", {-70, 20, -5}}};
  for (const AimCase& c : cases) {
    SharpTurret turret;
    turret.Place(Matrix::Identity, 0, 0);  // at (20, 20, 10)
    const Vector3 position(20, 20, 10);
    turret.Aim(Matrix::CreateTranslation(c.target), 1);
    turret.Fire(1);
    const Vector3 q = turret.GetBeamWorld().Translation();
    EXPECT_NEAR((q - position).Length(), 0.1f, 1e-5f) << c.what;
    EXPECT_TRUE(VecNear((q - position).Normalized(), (c.target - position).Normalized(), 1e-4f)) << c.what;
  }
}

TEST(SharpTurret, BeamAcceleratesAlongItsAxisAndLandsOnce) {
  SharpTurret turret;
  turret.Place(Matrix::Identity, 0, 1);  // at (0, 40, -10)
  const Vector3 position(0, 40, -10);
  const Vector3 target(0, -40, 70);  // down at 45 degrees
  turret.Aim(Matrix::CreateTranslation(target), 1);
  const Vector3 direction = (target - position).Normalized();
  bool landed = false;
  for (int n = 0; n < 80; ++n) {
    turret.Fire(1);
    const Vector3 q = turret.GetBeamWorld().Translation();
    const float expected = 0.1f + 0.01f * n * (n + 1);
    ASSERT_NEAR((q - position).Length(), expected, 2e-3f * (1 + expected)) << "after " << n << " frames";
    ASSERT_TRUE(VecNear((q - position).Normalized(), direction, 1e-4f)) << "the roll keeps the axis, " << n;
    // The flag rises on the first frame below the ground and never falls.
    if (landed) {
      ASSERT_TRUE(turret.IsBelowGround()) << n;
    }
    ASSERT_EQ(turret.IsBelowGround(), landed || q.y < 0) << n;
    landed = turret.IsBelowGround();
  }
  EXPECT_TRUE(landed);
}

TEST(SharpTurret, BeamDrawnOnlyWhileFiringAndNotLanded) {
  ModelDrawRecorder recorder;
  SharpTurret turret;
  turret.Place(Matrix::Identity, 0, 1);
  for (int i = 0; i < 20; ++i) turret.SpinUp(1);
  turret.Aim(Matrix::CreateTranslation(0, -40, 70), 1);
  turret.Draw();
  EXPECT_EQ(recorder.Take().size(), 1u) << "aiming: the turret only";

  int beamFrames = 0;
  while (!turret.IsBelowGround()) {
    turret.Fire(1);
    turret.Draw();
    const std::vector<ModelDraw> draws = recorder.Take();
    if (turret.IsBelowGround()) {
      EXPECT_EQ(draws.size(), 1u) << "a landed beam is not drawn";
      break;
    }
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].model, ModelDrawRecorder::Turret());
    EXPECT_EQ(draws[0].colour, Vector4(0, 0, 0, 1));
    EXPECT_EQ(draws[1].model, ModelDrawRecorder::Beam());
    EXPECT_EQ(draws[1].colour, Vector4(0, 0, 0, 1));
    EXPECT_EQ(draws[1].world, turret.GetBeamWorld());
    ++beamFrames;
  }
  EXPECT_GT(beamFrames, 5);
  // Fading out: the turret with its falling alpha, the landed beam not.
  turret.SpinDown(1);
  turret.Draw();
  const std::vector<ModelDraw> fading = recorder.Take();
  ASSERT_EQ(fading.size(), 1u);
  EXPECT_FLOAT_EQ(fading[0].colour.w, 0.95f);
}

TEST(SharpTurret, UnfiredBeamIsNeverDrawnAndFadeStopsAtZero) {
  ModelDrawRecorder recorder;
  SharpTurret turret;
  turret.SpinUp(1);
  for (int i = 0; i < 3; ++i) turret.SpinDown(1);
  turret.Draw();
  const std::vector<ModelDraw> draws = recorder.Take();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].colour.w, 0.0f);
}

}  // namespace
