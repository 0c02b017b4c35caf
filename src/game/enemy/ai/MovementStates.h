// The movement states: the hop cycle of Wandering and Approaching, and the
// boss's BackStep, its jump away after it was damaged.
//
// Promises:
// - The hop cycle never attacks and may always be left. It idles for
//   period - 1 updates (the idle counter runs only at a time scale of
//   exactly 1, so a slowed battle keeps the enemy waiting), settles for nine
//   updates (a crouch down and back up whose moves sum to about 0, turning
//   on the way), then flies forward speed × 1.5 per update until it lands;
//   the landing update keeps its horizontal move and puts the enemy at
//   height exactly 0. Approaching turns toward the target by at most 10
//   degrees per settle update; Wandering turns by a heading step drawn from
//   the game's generator (-10 ... 9, a draw of 0 drawn again on the next
//   settle update) and clears it on every flight update.
// - BackStep is armoured on every update. It settles for 16 updates, each
//   turning the yaw by +10 whatever the player's side, then flies forward
//   speed × 0.5 per update and lands exactly on the ground; it hurts the
//   player (power 20, knock (0, 0, 50)) only while falling below a height of
//   5. Its phase is 0 while settling and 10 from the first flight update on;
//   it may be left from the update after the landing.
//
// Lifecycle: created and deleted by the enemy; the hop cycle repeats for as
// long as the state lives, BackStep runs once and then stays landed.
#pragma once
#include "game/enemy/ai/EnemyAI.h"

namespace enemy_ai {

class HopCycle : public EnemyAI {
 public:
  const Vector3& Update(const Matrix& self, const Matrix& target, float& pitchDeg, float& yawDeg, float speed,
                        float jump, int period, float timeScale) override;

 protected:
  // The turn of one settle update, and what a flight update resets.
  virtual void SettleHeading(const Matrix& self, const Matrix& target, float& yawDeg, float timeScale) = 0;
  virtual void OnFlight() {}

 private:
  void Fly(const Matrix& self, float& pitchDeg, float speed, float jump, float timeScale);

  int counter_ = 1;
  bool hopping_ = false;
  float verticalVelocity_ = 0.0f;
  float settle_ = -0.4f;
  const float settleStart_ = -0.4f;
  Vector3 move_;
};

class Wandering final : public HopCycle {
 public:
  ~Wandering() override;

 private:
  void SettleHeading(const Matrix& self, const Matrix& target, float& yawDeg, float timeScale) override;
  void OnFlight() override { headingStep_ = 0; }

  int headingStep_ = 0;
};

class Approaching final : public HopCycle {
 public:
  ~Approaching() override;

 private:
  void SettleHeading(const Matrix& self, const Matrix& target, float& yawDeg, float timeScale) override;
};

class BackStep final : public EnemyAI {
 public:
  ~BackStep() override;
  const Vector3& Update(const Matrix& self, const Matrix& target, float& pitchDeg, float& yawDeg, float speed,
                        float jump, int period, float timeScale) override;
  int GetPhase() const override { return phase_; }

 private:
  void Fly(const Matrix& self, float& pitchDeg, float speed, float jump, float timeScale);

  bool active_ = true;
  float verticalVelocity_ = 0.0f;
  float settle_ = -0.4f;
  const float settleStart_ = -0.4f;
  Vector3 move_;
  const int contactPower_ = 20;
  const Vector3 contactKnock_{0.0f, 0.0f, 50.0f};
  int phase_ = 0;
};

}  // namespace enemy_ai
