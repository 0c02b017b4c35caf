// The battle's third-person camera: behind and above the player, turned by
// the mouse (yaw freely, pitch within -30 ... 20 degrees), the cursor put back
// to the client centre every frame so the mouse acts as a relative device. It
// shakes sideways when the player is hurt, orbits once round the player while
// the guitar solo starts, and rises slowly over the player once dead.
//
// Promises:
// - Update reads the cursor through the ClientCursor it was given, so a move
//   of 5 pixels or less per axis in one frame turns nothing and 6 pixels turn
//   0.6 degrees; the cursor is warped back to the centre on every update,
//   also while the mouse look is off (orbiting, or orbit finished).
// - Update writes the view of the eye looking at the target, 10 above its
//   ground point, into the shared camera constants (g_mV, g_CamPos) and marks
//   them for upload; the caller uploads them after the perspective.
// - The eye follows the target's x and z only, never its height.
// - The rising view takes precedence over orbit and shake (neither advances
//   while it runs); during the orbit the shake keeps counting, unapplied.
//
// Lifecycle: made by the battle with the window's cursor (the constructor
// warps it to the centre); updated once per frame in the battle's begin-draw
// step; holds no resources. Main thread only.
#pragma once

#include "platform/ClientCursor.h"
#include "platform/math/MathTypes.h"

class Camera {
 public:
  explicit Camera(platform::ClientCursor cursor);

  void Update(const Matrix& target);

  float GetYaw() const { return yaw; }
  float GetPitch() const { return pitch; }
  const Vector3& GetPosition() const { return eye; }
  void StartShake() { shakeCount = 0; }
  void SetRiseView(bool on) { riseView = on; }
  void SetSpin(bool on);
  bool IsSpinFinished() const { return spinFinished; }

  // Read access for tests and the battle's own checks.
  float GetShakeOffset() const { return shakeOffset; }
  float GetSpinAngle() const { return spinAngle; }
  bool IsSpinning() const { return spin; }
  float GetRiseProgress() const { return riseProgress; }

 private:
  void MouseLook();
  void AdvanceShake();
  void WriteView(const Vector3& eyePoint, const Vector3& focus);
  static Vector3 Turned(const Vector3& offset, float pitchDegrees, float yawDegrees);

  platform::ClientCursor cursor_;
  platform::CursorPoint cursorCentre = platform::kClientCentre;
  float pitch = 0.0f;
  float yaw = 0.0f;
  Vector3 eye{0.0f, 0.0f, 0.0f};
  bool riseView = false;
  float riseProgress = 0.0f;
  int shakeCount = 100;
  float shakeOffset = 0.0f;
  int shakeSign = 1;
  bool spin = false;
  float spinAngle = 0.0f;
  float spinEnd = 0.0f;
  bool spinFinished = false;
};
