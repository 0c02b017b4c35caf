// The states of an enemy being hit or beaten. The reactions never attack,
// are never armoured and may be left from their first update; the enemy
// keeps them while the player's combo goes on. The deaths run once to their
// end and publish phase 11 for one update, then 12.
//
// Promises (update counts from the state's first update, which is 1):
// - EnemyKnockback tilts back 3 degrees per update to -30, holds, comes back
//   up 3 per update from update 21 and is upright from update 31 on, turning
//   toward the target at up to 20 degrees per update, times the time scale.
// - EnemyKnockback2 launches the enemy backward from where it faces: 0.36
//   on the first update, slowing by 0.0015 per update, 13.2 in 40 updates; it
//   rises to 10.5 by update 15 and lands exactly on the ground (update 29);
//   from update 41 on it only holds the enemy on the ground. Its own pace
//   ignores the time scale; only its turn follows it.
// - BossDamageReaction1 hops in place: 12 units up over 16 updates, down
//   over the next 15, then pulls down onto the ground.
// - BossDamageReaction2 spins on the spot, 18 steps of 20 degrees at its own
//   pace, then turns toward the target.
// - Death fixes on its first update a direction of 0.5 per update straight
//   away from the target and keeps it; it throws the enemy up and down for
//   38 updates and publishes phase 11 on update 39, then 12, lying still.
// - BossDeath drifts away for 18 updates rearing up to a pitch of 19.5,
//   sinks back to -20.5 over 40, then topples with a tilt that speeds up by a
//   degree per update down to -90, and publishes phase 11 on update 359.
//
// Lifecycle: created and deleted by the enemy; reactions last until the enemy
// replaces them, the deaths until the enemy is gone.
#pragma once
#include "game/enemy/ai/EnemyAI.h"

namespace enemy_ai {

class EnemyKnockback final : public EnemyAI {
 public:
  ~EnemyKnockback() override;
  const Vector3& Update(const Matrix& self, const Matrix& target, float& pitchDeg, float& yawDeg, float speed,
                        float jump, int period, float timeScale) override;

 private:
  const Vector3 move_;
  float tilt_ = 0.0f;
  int frame_ = 0;
};

class EnemyKnockback2 final : public EnemyAI {
 public:
  ~EnemyKnockback2() override;
  const Vector3& Update(const Matrix& self, const Matrix& target, float& pitchDeg, float& yawDeg, float speed,
                        float jump, int period, float timeScale) override;

 private:
  void BackMove(float yawDeg);

  Vector3 move_;
  int frame_ = 0;
  float backSpeed_ = 12.0f;
  float verticalVelocity_ = 1.5f;
};

class BossDamageReaction1 final : public EnemyAI {
 public:
  ~BossDamageReaction1() override;
  const Vector3& Update(const Matrix& self, const Matrix& target, float& pitchDeg, float& yawDeg, float speed,
                        float jump, int period, float timeScale) override;

 private:
  Vector3 move_;
  int frame_ = 0;
};

class BossDamageReaction2 final : public EnemyAI {
 public:
  ~BossDamageReaction2() override;
  const Vector3& Update(const Matrix& self, const Matrix& target, float& pitchDeg, float& yawDeg, float speed,
                        float jump, int period, float timeScale) override;

 private:
  const Vector3 move_;
  float spin_ = 0.0f;
};

class Death final : public EnemyAI {
 public:
  ~Death() override;
  const Vector3& Update(const Matrix& self, const Matrix& target, float& pitchDeg, float& yawDeg, float speed,
                        float jump, int period, float timeScale) override;
  int GetPhase() const override { return phase_; }

 private:
  int frame_ = 1;
  Vector3 move_;
  float verticalVelocity_ = 1.5f;
  Vector3 flyDirection_;
  int phase_ = 0;
};

class BossDeath final : public EnemyAI {
 public:
  ~BossDeath() override;
  const Vector3& Update(const Matrix& self, const Matrix& target, float& pitchDeg, float& yawDeg, float speed,
                        float jump, int period, float timeScale) override;
  int GetPhase() const override { return phase_; }

 private:
  void Topple(float& pitchDeg);

  int frame_ = 1;
  Vector3 move_;
  float tilt_ = 1.5f;
  float tiltSpeed_ = 0.0f;
  Vector3 flyDirection_;
  float rise_ = 0.0f;
  int phase_ = 0;
};

}  // namespace enemy_ai
