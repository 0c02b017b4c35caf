// The close-range attack states: Doni's charged jump (BodyAttack), Reni's
// spinning slash (Slash) and the boss's spin attack (RotateAttack). Each runs
// a cycle of phases counted in updates, sets its attack only in its harmful
// phases, publishes a phase code for the enemy's cue and glow, may be left
// only early in its cycle, and starts the cycle again when it is kept.
//
// Promises (frame counts at a time scale of 1):
// - BodyAttack counts whole updates whatever the time scale; only its jump
//   moves slower. A new state waits period - 2 updates, turns toward the
//   target for 40 (at most 10 degrees each), charges for 60 (phase 2, a
//   wobble of one degree each way, and the charge sound once per charge at
//   the enemy), then jumps forward speed per update (phase 1) and lands
//   exactly on the ground; later waits are period - 1. The jump's updates
//   before the landing set power 10 with knock (0, 0, 30). It may be left
//   during the wait and the turn.
// - Slash aims for 49 updates (later cycles 50), winds up for 35 (leaning
//   back to 30 degrees while the spin accelerates), spins armoured for 85
//   (phase 3 from counter 91, leaning forward from counter 151), slashes for
//   10 (phase 4: power 10, knock (0, 0, 50), range 13, angle 180; a jump of 4
//   on its first update when the enemy is exactly on the ground) and
//   recovers for 80. It may be left during the aim and the wind-up.
// - RotateAttack spins up armoured for 118 updates (phase 5; later cycles
//   119), charges at the target one unit per update for 140 (phase 6, power
//   10, a knock-back of 100 along the horizontal move with its z made
//   non-negative), recovers on the ground turning toward the target for 200
//   (phase 7), then ends on one update (phase 0) on which it may be left.
//   Every phase scales with the time scale, so at 0.1 each lasts ten times
//   as long and the spin reaches the same speed.
//
// Lifecycle: created and deleted by the enemy; a kept state repeats its
// cycle.
#pragma once
#include "game/enemy/ai/EnemyAI.h"

namespace enemy_ai {

class BodyAttack final : public EnemyAI {
 public:
  ~BodyAttack() override;
  const Vector3& Update(const Matrix& self, const Matrix& target, float& pitchDeg, float& yawDeg, float speed,
                        float jump, int period, float timeScale) override;
  int GetPhase() const override { return phase_; }

 private:
  void Charge(const Matrix& self, float& yawDeg);
  void Jump(const Matrix& self, float& pitchDeg, float speed, float jump, float timeScale);

  int counter_ = 1;
  float verticalVelocity_ = 0.0f;
  Vector3 move_;
  const int bodyPower_ = 10;
  const Vector3 bodyKnock_{0.0f, 0.0f, 30.0f};
  int phase_ = 0;
  bool soundPlayed_ = false;
};

class RotateAttack final : public EnemyAI {
 public:
  ~RotateAttack() override;
  const Vector3& Update(const Matrix& self, const Matrix& target, float& pitchDeg, float& yawDeg, float speed,
                        float jump, int period, float timeScale) override;
  int GetPhase() const override { return phase_; }

 private:
  void Charge(const Matrix& self, const Matrix& target, float& yawDeg, float timeScale);

  float counter_ = 1.0f;
  Vector3 move_;
  const int contactPower_ = 10;
  Vector3 contactKnock_;
  float spinSpeed_ = 0.0f;
  int phase_ = 0;
};

class Slash final : public EnemyAI {
 public:
  ~Slash() override;
  const Vector3& Update(const Matrix& self, const Matrix& target, float& pitchDeg, float& yawDeg, float speed,
                        float jump, int period, float timeScale) override;
  int GetPhase() const override { return phase_; }

 private:
  void WindUp(float& pitchDeg, float& yawDeg, float timeScale);
  void Spin(float& pitchDeg, float& yawDeg, float timeScale);
  void Strike(const Matrix& self, float& pitchDeg, float& yawDeg, float timeScale);
  void Recover(const Matrix& self, float& pitchDeg, float& yawDeg, float timeScale);

  float counter_ = 0.0f;
  Vector3 move_;
  float lean_ = 0.0f;
  float spinSpeed_ = 0.0f;
  const int slashPower_ = 10;
  const Vector3 slashKnock_{0.0f, 0.0f, 50.0f};
  int phase_ = 0;
};

}  // namespace enemy_ai
