/*
 * Places the battle camera once per update: the mouse adds to pitch and yaw, these turn a fixed
 * offset, and the turned offset plus the target's ground point gives the eye. The orbit swaps in
 * its own angle and the shake shifts the offset sideways, while the rising view starts from the
 * last eye and skips both.
 */
#include "game/camera/Camera.h"

#include <cmath>

#include "framework/shader/FwShaderManager.h"
#include "platform/math/Quaternion.h"

namespace {

constexpr float kPitchMax = 20.0f;
constexpr float kPitchMin = -30.0f;
// Pixels per degree of turn; a per-axis turn of 0.5 degrees or less is noise.
constexpr float kPixelsPerDegree = 10.0f;
constexpr float kDeadZone = 0.5f;
constexpr int kShakeFrames = 30;
constexpr int kShakeReverseEvery = 5;
constexpr float kShakeStep = 0.2f;
constexpr float kSpinStep = 3.0f;
constexpr float kRiseHeight = 15.0f;
constexpr float kRiseStep = 0.005f;
constexpr float kFocusHeight = 10.0f;
const Vector3 kUp{0.0f, 1.0f, 0.0f};

float DeadZoned(float degrees) { return std::fabs(degrees) <= kDeadZone ? 0.0f : degrees; }

}  // namespace

Camera::Camera(platform::ClientCursor cursor) : cursor_(cursor) { cursor_.Warp(cursorCentre); }

void Camera::SetSpin(bool on) {
  // A repeated call with the same value must not restart the orbit. From a yaw of 30 it runs from
  // 30 to 390.
  if (on == spin) return;
  spinAngle = yaw;
  spinEnd = yaw + 360.0f;
  spin = on;
  spinFinished = false;
}

void Camera::Update(const Matrix& target) {
  if (!spin && !spinFinished) MouseLook();
  cursor_.Warp(cursorCentre);

  const Vector3 ground{target._41, 0.0f, target._43};
  // The eye itself stays unchanged, so each height is measured from the last followed position.
  // Progress passes 1 after about 200 updates, and then the following view below takes over again.
  if (riseView && riseProgress <= 1.0f) {
    const Vector3 risen{eye.x, eye.y + kRiseHeight * riseProgress, eye.z};
    riseProgress += kRiseStep;
    WriteView(risen, {target._41, target._42 + kFocusHeight, target._43});
    return;
  }

  AdvanceShake();
  Vector3 offset;
  // Tested before the step: from yaw 0, update 121 draws 363 degrees and update 122 finishes,
  // returning to the yaw view. Mouse look stays off until SetSpin(false) clears the flag.
  if (spin && spinAngle > spinEnd) spinFinished = true;
  if (spin && !spinFinished) {
    spinAngle += kSpinStep;
    offset = Turned({0.0f, 15.0f, -15.0f}, pitch, spinAngle);
  } else {
    offset = Turned({shakeOffset, 15.0f, -15.0f}, pitch, yaw);
  }
  eye = offset + ground;
  WriteView(eye, {ground.x, kFocusHeight, ground.z});
}

void Camera::MouseLook() {
  const platform::CursorPoint at = cursor_.Get();
  const float dx = DeadZoned(static_cast<float>(at.x - cursorCentre.x) / kPixelsPerDegree);
  const float dy = DeadZoned(static_cast<float>(at.y - cursorCentre.y) / kPixelsPerDegree);
  pitch += dy;
  yaw += dx;
  if (pitch > kPitchMax) pitch = kPitchMax;
  if (pitch < kPitchMin) pitch = kPitchMin;
}

void Camera::AdvanceShake() {
  if (shakeCount >= kShakeFrames) {
    shakeOffset = 0.0f;
    return;
  }
  ++shakeCount;
  // The offset climbs to 0.8 by count 4, falls to -0.2 by count 9, then repeats. Six reversals in
  // 30 counts leave the sign as it began.
  if (shakeCount % kShakeReverseEvery == 0) shakeSign = -shakeSign;
  shakeOffset += static_cast<float>(shakeSign) * kShakeStep;
}

Vector3 Camera::Turned(const Vector3& offset, float pitchDegrees, float yawDegrees) {
  const Quaternion turn =
      Quaternion::CreateFromYawPitchRoll(yawDegrees * kDegreesToRadians, pitchDegrees * kDegreesToRadians, 0.0f);
  return Vector3::TransformNormal(offset, Matrix::CreateFromQuaternion(turn));
}

void Camera::WriteView(const Vector3& eyePoint, const Vector3& focus) {
  const Matrix view = Matrix::CreateLookAtLH(eyePoint, focus, kUp);
  cbCamera& camera = FwShaderManager::GetInstance().CameraData();
  camera.g_mV = view;
  camera.g_CamPos = view.Invert().Translation();
}
