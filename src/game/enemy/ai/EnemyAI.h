// The base of every enemy behaviour state. An enemy owns exactly one state,
// replaces it (delete, then new) whenever its behaviour changes, and drives
// it once per frame.
//
// Promises:
// - Update(self, target, pitch, yaw, speed, jump, period, timeScale) returns
//   the enemy's move for the frame and changes pitch and yaw (degrees) in
//   place. self is the enemy's world matrix after the previous frame (its
//   translation row the position, its third row the forward direction),
//   target the player's world matrix. The returned reference stays valid
//   until the next update or the state's destruction. The base returns a
//   shared zero move and changes nothing.
// - The attack a state writes with SetAttack (power, knock-back vector,
//   range, angle, armour) is read by the enemy before the state's next
//   update, so an enemy publishes the attack its state set a frame earlier.
// - A new state answers CanChangeState with false until its first update;
//   the enemy may replace it only while the flag is true.
// - GetPhase is a code from which the enemy derives its effect cue and glow;
//   the base gives 0. The beam lists are empty and the beam radius is 0
//   except in the boss's beam attack.
// - TurnToward is the turning rule the states share: the step that brings
//   the forward axis of self round to the target, clamped to [-limit, limit],
//   times the given scale (the time scale, or 1 where a state turns at its
//   own pace), added to the yaw. A state that faces the target already gets
//   a step of 0; one facing away gets +limit or -limit.
// - ForwardMove(self, k) is k times the third row of self: a move of k along
//   the enemy's facing, pitch included.
//
// Lifecycle: created by its enemy with every member zero, false or empty;
// deleted by the enemy through the virtual destructor.
#pragma once
#include <vector>

#include "platform/math/MathTypes.h"

namespace enemy_ai {

// The id under which an enemy records its current state.
enum EnemyStateId : int {
  kWandering = 1,
  kApproaching = 2,
  kBodyAttack = 3,
  kSlash = 4,
  kRotateAttack = 5,
  kSharpBeam = 6,
  kBackStep = 7,
  kKnockback = 8,  // EnemyKnockback or BossDamageReaction2
  kKnockback2 = 9,
  kBossDamageReaction1 = 10,
  kDeath = 11,  // Death or BossDeath
};

class EnemyAI {
 public:
  EnemyAI() = default;
  virtual ~EnemyAI();
  EnemyAI(const EnemyAI&) = delete;
  EnemyAI& operator=(const EnemyAI&) = delete;

  virtual const Vector3& Update(const Matrix& self, const Matrix& target, float& pitchDeg, float& yawDeg, float speed,
                                float jump, int period, float timeScale);
  virtual void Draw();
  virtual int GetAttackPower() const { return attackPower_; }
  virtual int GetPhase() const { return 0; }
  virtual const Vector3& GetKnockOffset() const { return knockOffset_; }
  virtual float GetAttackRange() const { return attackRange_; }
  virtual int GetAttackAngle() const { return attackAngle_; }
  virtual bool IsArmored() const { return armoured_; }
  virtual bool CanChangeState() const { return canChange_; }
  virtual const std::vector<Matrix>& GetBeamMatrices() const { return beamMatrices_; }
  virtual const std::vector<bool>& GetBeamLanded() const { return beamFlags_; }
  virtual float GetBeamRadius() const { return 0.0f; }

  void SetAttack(int power, const Vector3& knock, float range, int angle, bool armoured);
  void SetCanChangeState(bool canChange) { canChange_ = canChange; }

  static void TurnToward(const Matrix& self, const Matrix& target, float& yawDeg, float limit, float scale);
  static Vector3 ForwardMove(const Matrix& self, float k);

 protected:
  // The height of self: the y of its translation row.
  static float Height(const Matrix& self) { return self._42; }
  // The ground-plane angle from "straight away from the target" to the
  // forward axis of self: 180 (or -180) when self faces the target.
  static float AngleFromAway(const Matrix& self, const Matrix& target);
  // The heading, in radians, from the target to self in the ground plane:
  // sin and cos of it point straight away from the target.
  static float AwayFromTarget(const Matrix& self, const Matrix& target);

 private:
  int attackPower_ = 0;
  Vector3 knockOffset_;
  float attackRange_ = 0.0f;
  int attackAngle_ = 0;
  bool armoured_ = false;
  bool canChange_ = false;
  std::vector<Matrix> beamMatrices_;
  std::vector<bool> beamFlags_;
};

}  // namespace enemy_ai
