/*
 * Plays what follows a hit, by frame counts; the time scale reaches only some of the turns. The
 * four reactions raise the change flag on every update, so the enemy may replace them early, and
 * they go on turning to the target after their own motion. The two deaths never raise it: they fix
 * a direction on the first update, run through their frames, publish phase 11 once and then phase
 * 12 with no move.
 */
#include "game/enemy/ai/ReactionStates.h"

#include <cmath>

namespace enemy_ai {

namespace {

const Vector3 kNoKnock{0.0f, 0.0f, 0.0f};
constexpr float kReactionTurnLimit = 20.0f;

// Half a unit per update straight away from the target, fixed once: the
// direction a beaten enemy is thrown in.
Vector3 FlyAway(float headingRadians) {
  // The length is 0.5 whatever the heading, so a chosen direction never equals the zero vector by
  // which both deaths recognise that none is chosen yet.
  return Vector3(std::sin(headingRadians), 0.0f, std::cos(headingRadians)) * 0.5f;
}

}  // namespace

// ---- Knock-back ----

EnemyKnockback::~EnemyKnockback() = default;

const Vector3& EnemyKnockback::Update(const Matrix& self, const Matrix& target, float& pitchDeg, float& yawDeg, float,
                                      float, int, float timeScale) {
  SetCanChangeState(true);
  const int n = frame_;
  if (n <= 10) {
    // The tilt reaches -30 at frame 10, holds until 20 and is back at 0 at 30; both formulas give
    // -30 where the hold begins and ends, so it does not jump.
    tilt_ = static_cast<float>(-3 * n);
  } else if (n >= 20 && n <= 30) {
    tilt_ = static_cast<float>(3 * (n - 30));
  }
  // Kept once upright: a reaction may last as long as the player's combo.
  if (frame_ < 31) ++frame_;
  if (tilt_ > 0.0f) tilt_ = 0.0f;
  pitchDeg = tilt_;
  TurnToward(self, target, yawDeg, kReactionTurnLimit, timeScale);
  return move_;
}

// ---- Launch backward ----

EnemyKnockback2::~EnemyKnockback2() = default;

const Vector3& EnemyKnockback2::Update(const Matrix& self, const Matrix& target, float& pitchDeg, float& yawDeg, float,
                                       float, int, float timeScale) {
  SetCanChangeState(true);
  if (frame_ <= 40) ++frame_;  // stops counting once it only holds the ground
  const int n = frame_;
  pitchDeg = 0.0f;
  // Turns first because BackMove takes its direction from the new yaw.
  TurnToward(self, target, yawDeg, kReactionTurnLimit, timeScale);
  if (n <= 30) {
    BackMove(yawDeg);
    verticalVelocity_ -= 0.1f;
    move_.y = verticalVelocity_;
    // Swaps a step that would end below the ground for one that ends on it; before frame 16 steps
    // go unchecked.
    if (n >= 16 && verticalVelocity_ + Height(self) < 0.0f) move_.y = -Height(self);
  } else if (n <= 40) {
    BackMove(yawDeg);
    move_.y = 0.0f;
  } else {
    move_ = Vector3(0.0f, -Height(self), 0.0f);
  }
  return move_;
}

void EnemyKnockback2::BackMove(float yawDeg) {
  move_ = Vector3::TransformNormal(Vector3(0.0f, 0.0f, -0.03f), Matrix::CreateRotationY(yawDeg * kDegreesToRadians)) *
          backSpeed_;
  backSpeed_ -= 0.05f;
}

// ---- Boss hop in place ----

BossDamageReaction1::~BossDamageReaction1() = default;

const Vector3& BossDamageReaction1::Update(const Matrix& self, const Matrix& target, float&, float& yawDeg, float,
                                           float, int, float timeScale) {
  SetCanChangeState(true);
  const int n = frame_;
  if (n <= 15) {
    move_.y = static_cast<float>(n) * 0.1f;
  } else if (n <= 30) {
    // Mirrors the rise: frames 1 to 15 add up to 12 units, frames 16 to 30 to -12.
    move_.y = static_cast<float>(15 - n) * 0.1f;
  } else {
    move_.y = move_.y - Height(self);
  }
  if (frame_ <= 30) ++frame_;
  TurnToward(self, target, yawDeg, kReactionTurnLimit, timeScale);
  return move_;
}

// ---- Boss spin on the spot ----

BossDamageReaction2::~BossDamageReaction2() = default;

const Vector3& BossDamageReaction2::Update(const Matrix& self, const Matrix& target, float&, float& yawDeg, float,
                                           float, int, float) {
  SetCanChangeState(true);
  if (spin_ < 360.0f) {
    // Eighteen steps of 20 make a full turn, which brings the yaw back to its start before the
    // turning rule takes over.
    spin_ += 20.0f;
    yawDeg += 20.0f;
  } else {
    TurnToward(self, target, yawDeg, kReactionTurnLimit, 1.0f);
  }
  return move_;
}

// ---- Deaths ----

Death::~Death() = default;

const Vector3& Death::Update(const Matrix& self, const Matrix& target, float&, float&, float, float, int, float) {
  if (phase_ != 0) {
    move_ = Vector3(0.0f, 0.0f, 0.0f);
    phase_ = 12;
    return move_;
  }
  if (flyDirection_ == Vector3(0.0f, 0.0f, 0.0f)) flyDirection_ = FlyAway(AwayFromTarget(self, target));
  move_ = flyDirection_;
  SetAttack(0, kNoKnock, 0.0f, 0, false);
  phase_ = 0;
  const int n = ++frame_;
  if (n < 20) {
    verticalVelocity_ -= 0.1f;
    move_.y = verticalVelocity_;
  } else if (n < 40) {
    verticalVelocity_ -= 0.05f;
    move_.y = verticalVelocity_;
  } else {
    phase_ = 11;
  }
  return move_;
}

BossDeath::~BossDeath() = default;

const Vector3& BossDeath::Update(const Matrix& self, const Matrix& target, float& pitchDeg, float&, float, float, int,
                                 float) {
  if (phase_ != 0) {
    move_ = Vector3(0.0f, 0.0f, 0.0f);
    phase_ = 12;
    return move_;
  }
  if (flyDirection_ == Vector3(0.0f, 0.0f, 0.0f)) flyDirection_ = FlyAway(AwayFromTarget(self, target));
  SetAttack(0, kNoKnock, 0.0f, 0, false);
  phase_ = 0;
  const int n = ++frame_;
  if (n < 20) {
    tilt_ += 1.0f;
    pitchDeg = tilt_;
    move_ = flyDirection_;
  } else if (n < 60) {
    // Frames 1 to 19 add 19 degrees and frames 20 to 59 take off 40, a change of -21 before Topple
    // starts.
    tilt_ -= 1.0f;
    pitchDeg = tilt_;
    move_ = Vector3(0.0f, 0.0f, 0.0f);
  } else if (n < 360) {
    Topple(pitchDeg);
  } else {
    phase_ = 11;
  }
  return move_;
}

void BossDeath::Topple(float& pitchDeg) {
  tiltSpeed_ += 1.0f;
  tilt_ -= tiltSpeed_;
  // From a tilt of -21 and a speed of 0, eleven calls take off 66 and the twelfth 12 more, past
  // -90. Zeroing the speed keeps each later step at 1, which the clamp cancels.
  if (tilt_ <= -90.0f) {
    tilt_ = -90.0f;
    tiltSpeed_ = 0.0f;
    rise_ = 0.0f;
  } else {
    rise_ = 0.01f;
  }
  pitchDeg = tilt_;
  move_ = Vector3(0.0f, rise_, 0.0f);
}

}  // namespace enemy_ai
