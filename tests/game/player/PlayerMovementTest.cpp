// Walking relative to the camera, turning, keeping clear of walls, knock-back
// and footsteps, on a test stage holding a square wall.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/math/Angles.h"
#include "framework/model/FwModel.h"
#include "framework/resource/DataLayout.h"
#include "framework/resource/ModelCache.h"
#include "game/player/PlayerTestRig.h"
#include "support/MathTestUtil.h"

namespace {

using playertest::PlayerRig;
using playertest::Wall;
using platform::kVkA;
using platform::kVkD;
using platform::kVkLButton;
using platform::kVkS;
using platform::kVkW;

float Yaw(const Player& player) {
  const Matrix& o = player.GetOrientation();
  return YawAngle({o._31, o._32, o._33});
}

TEST(PlayerWalk, HalfAUnitAFrameFarFromWallsWhateverTheKeys) {
  struct Case {
    const char* what;
    std::initializer_list<int> keys;
    float yaw;
    Vector3 step;
    int32_t code;
  };
  const float d = 0.5f * 0.70710678f;
  const Case cases[] = {
      {"W", {kVkW}, 0.0f, {0, 0, 0.5f}, 1},
      {"S", {kVkS}, 0.0f, {0, 0, -0.5f}, -1},
      {"D, right of the camera", {kVkD}, 0.0f, {0.5f, 0, 0}, -2},
      {"W+A as fast as W", {kVkW, kVkA}, 0.0f, {-d, 0, d}, 3},
      {"W with the camera turned to +x", {kVkW}, 90.0f, {0.5f, 0, 0}, 1},
      {"W+S cancel", {kVkW, kVkS}, 0.0f, {0, 0, 0}, 0},
      {"all four cancel", {kVkW, kVkS, kVkA, kVkD}, 0.0f, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    PlayerRig rig;
    rig.cameraYaw = c.yaw;
    rig.Frames(3, c.keys);
    const Vector3 before = rig.Where();
    rig.Frame(c.keys);
    const Vector3 step = rig.Where() - before;
    EXPECT_TRUE(VecNear(step, c.step, 1e-6f)) << c.what << ": " << Show(step);
    EXPECT_EQ(rig.player->GetMoveCode(), c.code) << c.what;
    if (c.code == 1 && c.yaw == 0.0f) EXPECT_EQ(step, Vector3(0, 0, 0.5f)) << "exactly, straight ahead";
  }
}

TEST(PlayerWalk, DashingWalksAtTheDashStepsScale) {
  PlayerRig rig;
  rig.Frames(10, {platform::kVkShift, kVkW});
  ASSERT_EQ(rig.player->GetAnimator()->GetMoveScale(), 2.0f);
  const Vector3 before = rig.Where();
  rig.Frame({platform::kVkShift, kVkW});
  EXPECT_EQ(rig.Where() - before, Vector3(0, 0, 1.0f));
}

// The facing turns toward the move by at most 10 degrees a frame, starting
// with the walk, whatever way the keys point.
TEST(PlayerWalk, TurnsAtMostTenDegreesAFrame) {
  PlayerRig rig;
  rig.cameraYaw = 135.0f;  // W walks back and to the right
  const float expected[] = {10, 20, 30, 40};
  for (float yaw : expected) {
    rig.Frame({kVkW});
    EXPECT_NEAR(Yaw(*rig.player), yaw, 1e-3f);
  }
  rig.Frames(20, {kVkW});
  EXPECT_NEAR(Yaw(*rig.player), 135.0f, 1e-3f) << "turned round, then held";
}

// In an attack pose the keys do nothing until the rings slow time; then the
// player walks slowly and turns at most 0.05 x 25 = 1.25 degrees a frame.
TEST(PlayerWalk, InAnAttackPoseOnlyInSlowTimeAndTurningSlowly) {
  PlayerRig rig;
  rig.Frame({kVkLButton});
  ASSERT_TRUE(rig.Until([&] { return rig.player->GetAnimator()->GetPoseId() > 99; }));
  ASSERT_EQ(rig.player->GetTimeScale(), 1.0f);
  const Vector3 before = rig.Where();
  rig.Frame({kVkD});
  EXPECT_EQ(rig.player->GetMoveCode(), 0);
  EXPECT_EQ(rig.Where(), before);

  ASSERT_TRUE(rig.Until([&] { return rig.player->GetTimeScale() < 1.0f; }));
  const float yaw = Yaw(*rig.player);
  rig.Frame({kVkD});
  EXPECT_EQ(rig.player->GetMoveCode(), -2);
  EXPECT_FLOAT_EQ(rig.player->GetTurnRate(), 1.25f);
  EXPECT_NEAR(Yaw(*rig.player) - yaw, 1.25f, 1e-4f);
}

// Against a wall across z = 2 (facing -z) or its back face: within 3 of its
// plane the move becomes (move + correction) x 0.5, the correction pushing
// back along the normal by 3 minus the distance.
TEST(PlayerWalk, WithinThreeOfAWallTheMoveIsCorrected) {
  struct Case {
    const char* what;
    Matrix place;
    float start;
  };
  const Case cases[] = {
      {"front face", Matrix::CreateTranslation(0, 0, 2), 0.0f},
      {"back face", Matrix::CreateRotationY(Deg(180)) * Matrix::CreateTranslation(0, 0, 2), 0.0f},
      {"just out of reach", Matrix::CreateTranslation(0, 0, 2), -1.0f},
  };
  for (const Case& c : cases) {
    PlayerRig rig(Wall(c.place), {0, 0, c.start});
    for (int i = 0; i < 6; ++i) {
      const float distance = 2.0f - rig.Body().z;
      const Vector3 before = rig.Where();
      rig.Frame({kVkW});
      const float expected = distance < 3.0f ? (0.5f - (3.0f - distance)) * 0.5f : 0.5f;
      EXPECT_NEAR((rig.Where() - before).z, expected, 1e-5f) << c.what << ", frame " << i << " at " << distance;
      EXPECT_NEAR((rig.Where() - before).x, 0.0f, 1e-6f);
    }
  }
}

// A wall seen through a sheared placement: the reported normal (turned by
// the placement, not its inverse transpose) is at right angles to the ray
// that hits it. The move stays as it is and everything stays finite.
TEST(PlayerWalk, AHitWithTheNormalAcrossTheRayLeavesTheMove) {
  // The square turned to lie along x = z, then sheared: z += x.
  const Matrix shear(1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  PlayerRig rig(Wall(Matrix::CreateRotationY(Deg(-45)) * Matrix::CreateScale(1.4142135f, 1, 1.4142135f) * shear *
                     Matrix::CreateTranslation(0, 0, 1.0f)));
  for (int i = 0; i < 10; ++i) {
    const Vector3 before = rig.Where();
    rig.Frame({kVkW});
    const Matrix& o = rig.player->GetOrientation();
    for (int r = 0; r < 4; ++r)
      for (int k = 0; k < 4; ++k) ASSERT_TRUE(std::isfinite(o.m[r][k])) << "frame " << i;
    EXPECT_TRUE(VecNear(rig.Where() - before, {0, 0, 0.5f}, 1e-6f)) << "frame " << i;
  }
}

TEST(PlayerKnockback, WeakAtOnceStrongOverFiveFrames) {
  {
    PlayerRig rig;
    rig.player->SetKnockback({2, 0, 0}, false);
    const Vector3 before = rig.Where();
    rig.Frame();
    EXPECT_EQ(rig.Where() - before, Vector3(2, 0, 0));
    EXPECT_EQ(rig.player->GetKnockStrength(), 10);
    EXPECT_EQ(rig.player->GetKnockVector(), Vector3(0, 0, 0));
  }
  PlayerRig rig;
  rig.player->SetKnockback({0, 0, -30}, true);
  const Vector3 start = rig.Where();
  const float steps[] = {3.0f, 2.0f, 1.5f, 1.2f, 1.0f, 0.0f};
  for (float step : steps) {
    const Vector3 before = rig.Where();
    rig.Frame();
    EXPECT_NEAR(before.z - rig.Where().z, step, 1e-5f);
  }
  EXPECT_NEAR(start.z - rig.Where().z, 0.29f * 30.0f, 1e-4f);
  EXPECT_EQ(rig.player->GetKnockVector(), Vector3(0, 0, 0));
  EXPECT_EQ(rig.player->GetKnockStrength(), 10);
}

TEST(PlayerKnockback, StopsShortOfAWallBehind) {
  PlayerRig rig(Wall(Matrix::CreateTranslation(0, 0, -2)));
  rig.player->SetKnockback({0, 0, -20}, false);
  rig.Frame();
  EXPECT_GT(rig.Where().z, -2.0f) << "not through the wall";
}

// The stage's west fence, the collision sheet on x = -80, from inside.
// Two ways the wall check alone would let the player through it: hits
// whose flinch leans the body (the wall ray's origin) back past the fence
// before the next push, and walking away from the facing, so that the ray
// looks along the fence or away from it while the feet go toward it.
TEST(PlayerFence, NeitherPushesNorWalkingCarryThePlayerThroughAWall) {
  struct Case {
    const char* what;
    float startX;
    bool hits;  // a strong push toward the fence every 15 frames, as a body attack gives
    std::initializer_list<int> keys;
  };
  const Case cases[] = {
      {"hit after hit", -70.0f, true, {}},
      {"walking back toward it", -77.0f, false, {kVkA}},
  };
  const float fence = -80.0f;
  for (const Case& c : cases) {
    PlayerRig rig(std::make_unique<FwModel>(*ModelCache::GetInstance().GetModel(data_layout::kStageCollisionModels[0])),
                  {c.startX, 0, 10});
    rig.player->Turn(90.0f);  // facing the enemies, away from the fence
    float closest = rig.Where().x - fence;
    for (int frame = 0; frame < 120; ++frame) {
      if (c.hits && frame % 15 == 0) {
        rig.player->SetKnockback({-36.0f, 0, 0}, true);
        rig.player->Damage(1);
      }
      rig.Frame(c.keys);
      closest = std::min(closest, rig.Where().x - fence);
      if (rig.Where().x <= fence || rig.Body().x <= fence) {
        ADD_FAILURE() << c.what << ": through on frame " << frame << ", at " << Show(rig.Where()) << ", body at "
                      << Show(rig.Body());
        break;
      }
    }
    EXPECT_LT(closest, 2.5f) << c.what << ": the test reached the fence";
    // Still inside, so free to walk back into the area: from outside, the
    // wall check would hold the player off the fence's far side.
    rig.Frames(30);
    rig.Frames(40, {kVkD});
    EXPECT_GT(rig.Where().x, fence + 10.0f) << c.what;
  }
}

// The footstep cycle starts on the frame after the first moving one and
// sounds every 51 frames while walking.
TEST(PlayerWalk, FootstepsOnFrames2And53And104) {
  PlayerRig rig;
  rig.Frames(110, {kVkW});
  EXPECT_EQ(rig.SoundFrames(data_layout::kWalkSound.c_str()), (std::vector<int>{2, 53, 104}));
  rig.Frames(60);
  rig.Frame({kVkW});
  rig.Frame({kVkW});
  EXPECT_EQ(rig.SoundFrames(data_layout::kWalkSound.c_str()).back(), rig.frames) << "a new walk, a new cycle";
}

}  // namespace
