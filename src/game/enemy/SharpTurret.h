// One of the boss's three beam turrets, with its beam: raised beside the
// boss, spun up, aimed at the player, fired, faded out. Owned by the beam
// attack state, which drives one of its phase functions per frame.
//
// Promises:
// - Place fixes the turret's position beside the boss (index 0: right and
//   up, 1: high and behind, 2: left and up, in the boss's frame turned by
//   the yaw; a yaw above 270 is used as 180 less, mirroring the turret behind
//   the boss). Any other index leaves the placement alone.
// - SpinUp fades the turret in (fully shown after 20 frames), grows it by
//   0.01 per frame without limit and rolls it ever faster, up to 10 degrees
//   per frame.
// - Aim points the turret from its placed position at the target with no
//   roll; the beam then leaves exactly toward a target at the turret's
//   height.
// - Fire moves the beam along the aim axis, 0.1 + 0.01 · n · (n + 1) local
//   units after n frames (the turret's scale multiplies it), and rolls the
//   turret one degree per frame about that axis. The beam's point is its
//   world matrix; the landed flag rises, once, the first time the point is
//   below the ground.
// - SpinDown fades the turret out and keeps it rolling; the beam stays.
// - Draw binds the standard shader, draws the turret with colour
//   (0, 0, 0, alpha) and, while the beam is in flight and has not landed,
//   the beam with (0, 0, 0, 1).
// All phase functions take the time scale (1 normally, smaller when slowed).
//
// Lifecycle: both models belong to the model cache (empty models draw
// nothing); the turret owns nothing else.
#pragma once
#include "platform/math/MathTypes.h"

class FwModel;

class SharpTurret {
 public:
  SharpTurret();

  void Place(const Matrix& bossWorld, float yawDeg, int index);
  void SpinUp(float timeScale);
  void Aim(const Matrix& target, float timeScale);
  void Fire(float timeScale);
  void SpinDown(float timeScale);
  void Draw() const;

  bool IsBelowGround() const { return landed_; }
  const Matrix& GetBeamWorld() const { return beamMatrix_; }

 private:
  FwModel* turretModel_;
  Matrix world_;
  Matrix placement_;
  bool aimFlip_ = false;
  float alpha_ = 0.0f;
  float scale_ = 1.0f;
  float spinAngle_ = 0.0f;
  float spinSpeed_ = 0.0f;
  FwModel* beamModel_;
  Matrix beamMatrix_;
  bool firing_ = false;
  bool landed_ = false;
  float beamDistance_ = 0.1f;
  float beamSpeed_ = 0.0f;
};
