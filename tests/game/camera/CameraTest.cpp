#include "game/camera/Camera.h"

#include <gtest/gtest.h>

#include "framework/shader/FwShaderManager.h"
#include "platform/ClientCursor.h"
#include "platform/Input.h"

namespace {

using platform::kClientCentre;

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::InjectCursorPos(0, 0); }
  void TearDown() override { platform::ResetInputInjection(); }

  // One frame with the mouse moved by (dx, dy) since the last warp.
  void Frame(Camera& camera, int dx = 0, int dy = 0, const Matrix& target = Matrix::Identity) {
    platform::InjectCursorPos(kClientCentre.x + dx, kClientCentre.y + dy);
    camera.Update(target);
  }

  static const cbCamera& Constants() { return FwShaderManager::GetInstance().ReadCameraData(); }
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, ConstructionPutsTheCursorAtTheClientCentre) {
  Camera camera{platform::ClientCursor{}};
  const platform::CursorPoint at = platform::GetCursorClientPos(nullptr);
  EXPECT_EQ(at.x, kClientCentre.x);
  EXPECT_EQ(at.y, kClientCentre.y);
}

// Per axis a move of 5 pixels or less is noise, beyond it 10 pixels make one
// degree; the pitch is held within -30 ... 20, the yaw never wraps.
TEST_F(CameraTest, MouseLookTurnsByTenthsOfThePixelMove) {
  struct Case {
    const char* name;
    int dx, dy, frames;
    float yaw, pitch;
  } cases[] = {
      {"five pixels do nothing", 5, -5, 1, 0.0f, 0.0f},
      {"six pixels turn 0.6 degrees", 6, 6, 1, 0.6f, 0.6f},
      {"left and up are negative", -6, -6, 1, -0.6f, -0.6f},
      {"pitch stops at 20 looking down", 0, 300, 1, 0.0f, 20.0f},
      {"pitch stops at -30 looking up", 0, -100, 4, 0.0f, -30.0f},
      {"yaw grows past a full turn", 100, 0, 40, 400.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Camera camera{platform::ClientCursor{}};
    for (int i = 0; i < c.frames; ++i) Frame(camera, c.dx, c.dy);
    EXPECT_NEAR(camera.GetYaw(), c.yaw, 1e-3f);
    EXPECT_NEAR(camera.GetPitch(), c.pitch, 1e-4f);
  }
}

TEST_F(CameraTest, EveryUpdateWarpsTheCursorBackSoAMoveCountsOnce) {
  Camera camera{platform::ClientCursor{}};
  Frame(camera, 60, 0);
  const platform::CursorPoint at = platform::GetCursorClientPos(nullptr);
  EXPECT_EQ(at.x, kClientCentre.x);
  EXPECT_EQ(at.y, kClientCentre.y);
  camera.Update(Matrix::Identity);  // no new move: the warp reads as none
  EXPECT_NEAR(camera.GetYaw(), 6.0f, 1e-5f);

  camera.SetSpin(true);
  Frame(camera, 80, 0);
  EXPECT_EQ(platform::GetCursorClientPos(nullptr).x, kClientCentre.x) << "warped also with the mouse look off";
}

// The follow view: 15 behind and 15 above the target's ground point, looking
// at 10 above it; the target's height is not followed.
TEST_F(CameraTest, FollowViewSitsBehindAndAboveTheTarget) {
  const Matrix target = Matrix::CreateTranslation(0.0f, 5.0f, 15.0f);
  Camera camera{platform::ClientCursor{}};
  Frame(camera, 0, 0, target);
  ExpectNear(camera.GetPosition(), {0.0f, 15.0f, 0.0f});
  ExpectNear(Constants().g_CamPos, {0.0f, 15.0f, 0.0f});
  // The focus (0, 10, 15) lies on the view axis, √250 ahead of the eye.
  const Vector3 focus = Vector3::Transform({0.0f, 10.0f, 15.0f}, Constants().g_mV);
  ExpectNear(focus, {0.0f, 0.0f, 15.811388f}, 1e-3f);

  for (int i = 0; i < 15; ++i) Frame(camera, 60, 0, target);  // 90 degrees right
  EXPECT_NEAR(camera.GetYaw(), 90.0f, 1e-3f);
  ExpectNear(camera.GetPosition(), {-15.0f, 15.0f, 15.0f}, 1e-3f);
  ExpectNear(Constants().g_CamPos, camera.GetPosition(), 1e-3f);
}

// From yaw 0 the orbit turns 3 degrees on each of 121 frames (the last one
// reaching 363) and reports itself finished on the 122nd; the mouse look
// stays off until the solo ends.
TEST_F(CameraTest, OrbitTurnsOnceAroundAndHoldsTheMouseLookUntilTheSoloEnds) {
  const Matrix target = Matrix::CreateTranslation(10.0f, 0.0f, 20.0f);
  Camera camera{platform::ClientCursor{}};
  camera.SetSpin(true);
  int frames = 0;
  while (!camera.IsSpinFinished() && frames < 200) {
    Frame(camera, 40, 0, target);
    ++frames;
    if (frames == 121) EXPECT_FLOAT_EQ(camera.GetSpinAngle(), 363.0f);
    if (frames == 30) ExpectNear(camera.GetPosition(), {10.0f - 15.0f, 15.0f, 20.0f}, 1e-3f);  // at 90 degrees
  }
  EXPECT_EQ(frames, 122);
  EXPECT_FLOAT_EQ(camera.GetYaw(), 0.0f);
  ExpectNear(camera.GetPosition(), {10.0f, 15.0f, 5.0f}, 1e-3f);

  Frame(camera, 40, 0, target);
  EXPECT_FLOAT_EQ(camera.GetYaw(), 0.0f) << "still no mouse look after the orbit";
  camera.SetSpin(true);  // unchanged request: nothing restarts
  EXPECT_TRUE(camera.IsSpinFinished());
  camera.SetSpin(false);
  EXPECT_FALSE(camera.IsSpinFinished());
  Frame(camera, 40, 0, target);
  EXPECT_FLOAT_EQ(camera.GetYaw(), 4.0f);
}

TEST_F(CameraTest, ShakeSwingsSidewaysForThirtyFrames) {
  const float cycle[10] = {0.2f, 0.4f, 0.6f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f, -0.2f, 0.0f};
  Camera camera{platform::ClientCursor{}};
  camera.StartShake();
  for (int frame = 0; frame < 30; ++frame) {
    Frame(camera);
    EXPECT_NEAR(camera.GetShakeOffset(), cycle[frame % 10], 1e-5f) << "frame " << frame + 1;
    EXPECT_NEAR(camera.GetPosition().x, cycle[frame % 10], 1e-4f) << "the eye moves sideways";
  }
  Frame(camera);
  EXPECT_EQ(camera.GetShakeOffset(), 0.0f);

  // A new hit mid-shake restarts the count but keeps the offset and sign:
  // after 6 frames the offset is 0.4 going down.
  camera.StartShake();
  for (int frame = 0; frame < 6; ++frame) Frame(camera);
  camera.StartShake();
  Frame(camera);
  EXPECT_NEAR(camera.GetShakeOffset(), 0.2f, 1e-5f);
}

// The rise climbs 15 over 201 frames from where the eye stood, looking at 10
// above the body, then the follow view takes over.
TEST_F(CameraTest, RisingViewClimbsFromTheLastEyeThenFollowsAgain) {
  const Matrix target = Matrix::CreateTranslation(0.0f, 3.0f, 0.0f);
  Camera camera{platform::ClientCursor{}};
  Frame(camera, 0, 0, target);
  camera.SetRiseView(true);
  camera.StartShake();
  camera.SetSpin(true);
  int rising = 0;
  float lastHeight = 0.0f;
  while (camera.GetRiseProgress() <= 1.0f && rising < 300) {
    Frame(camera, 0, 0, target);
    ++rising;
    EXPECT_GE(Constants().g_CamPos.y, lastHeight);
    lastHeight = Constants().g_CamPos.y;
  }
  EXPECT_EQ(rising, 201);
  EXPECT_NEAR(lastHeight, 30.0f, 0.01f);
  ExpectNear(camera.GetPosition(), {0.0f, 15.0f, -15.0f});  // the stored eye stays
  EXPECT_FLOAT_EQ(camera.GetSpinAngle(), 0.0f) << "no orbit while rising";
  EXPECT_EQ(camera.GetShakeOffset(), 0.0f) << "no shake while rising";
  const Vector3 focus = Vector3::Transform({0.0f, 13.0f, 0.0f}, Constants().g_mV);
  EXPECT_NEAR(focus.x, 0.0f, 1e-3f);
  EXPECT_NEAR(focus.y, 0.0f, 1e-3f);

  camera.SetSpin(false);
  Frame(camera, 0, 0, target);
  EXPECT_NEAR(Constants().g_CamPos.y, 15.0f, 1e-3f);
}

}  // namespace
