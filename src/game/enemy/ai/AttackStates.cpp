/*
 * Steps three attack cycles, each driven by one counter that Update advances and compares with
 * limits to pick the phase. Each update first clears the move and the attack, so a harmful phase
 * must set its attack again every time. What one phase builds up, such as spin speed, lean or the
 * jump's velocity, stays in members for the later ones. The end of a cycle resets the counter.
 */
#include "game/enemy/ai/AttackStates.h"

#include <algorithm>
#include <cmath>

#include "framework/resource/DataLayout.h"
#include "framework/resource/SoundCache.h"

namespace enemy_ai {

namespace {

const Vector3 kNoKnock{0.0f, 0.0f, 0.0f};
constexpr const char* kChargeSound = data_layout::kBodyChargeSound.c_str();
constexpr float kChargeSoundVolume = 1.0f;
constexpr float kChargeSoundDistance = 50.0f;

}  // namespace

// ---- Body attack ----

BodyAttack::~BodyAttack() = default;

const Vector3& BodyAttack::Update(const Matrix& self, const Matrix& target, float& pitchDeg, float& yawDeg, float speed,
                                  float jump, int period, float timeScale) {
  move_ = Vector3(0.0f, 0.0f, 0.0f);
  phase_ = 0;
  SetAttack(0, kNoKnock, 0.0f, 0, false);
  SetCanChangeState(true);
  ++counter_;
  if (counter_ < period) {
    // Re-arms the charge sound for the coming cycle. After a landing the count restarts at 1, so a
    // later cycle reaches this branch only with a period of at least 2.
    soundPlayed_ = false;
    return move_;
  }
  if (counter_ < period + 40) {
    TurnToward(self, target, yawDeg, 10.0f, 1.0f);
    pitchDeg = 0.0f;
    verticalVelocity_ = jump;
    return move_;
  }
  SetCanChangeState(false);
  if (counter_ < period + 100) {
    Charge(self, yawDeg);
    return move_;
  }
  Jump(self, pitchDeg, speed, jump, timeScale);
  return move_;
}

void BodyAttack::Charge(const Matrix& self, float& yawDeg) {
  phase_ = 2;
  // Any 60 successive counts hold 30 steps each way, so the wobble leaves the yaw where the turn
  // put it.
  yawDeg += counter_ % 10 <= 4 ? 1.0f : -1.0f;
  if (soundPlayed_) return;
  soundPlayed_ = true;
  SoundCache::GetInstance().PlaySound3D(kChargeSound, self.Translation(), kChargeSoundVolume, false,
                                        kChargeSoundDistance);
}

void BodyAttack::Jump(const Matrix& self, float& pitchDeg, float speed, float jump, float timeScale) {
  phase_ = 1;
  move_ = ForwardMove(self, speed) * timeScale;
  move_.y = verticalVelocity_ * timeScale;
  verticalVelocity_ -= 0.1f * timeScale;
  pitchDeg = 0.0f;
  // The velocity runs from jump to just past -jump, a symmetric arc: with a jump of 1 at a time
  // scale of 1, about 21 updates. Returning inside this branch keeps the landing update harmless.
  if (verticalVelocity_ < -jump) {
    counter_ = 0;
    move_.y = -Height(self);
    return;
  }
  SetAttack(bodyPower_, bodyKnock_, 0.0f, 0, false);
}

// ---- Spin attack ----

RotateAttack::~RotateAttack() = default;

const Vector3& RotateAttack::Update(const Matrix& self, const Matrix& target, float&, float& yawDeg, float, float, int,
                                    float timeScale) {
  move_ = Vector3(0.0f, 0.0f, 0.0f);
  phase_ = 0;
  SetAttack(0, kNoKnock, 0.0f, 0, false);
  SetCanChangeState(false);
  counter_ += timeScale;
  if (counter_ < 120.0f) {
    phase_ = 5;
    SetAttack(0, kNoKnock, 0.0f, 0, true);
    spinSpeed_ += 0.3f * timeScale;
    yawDeg += spinSpeed_ * timeScale;
  } else if (counter_ < 260.0f) {
    Charge(self, target, yawDeg, timeScale);
  } else if (counter_ < 460.0f) {
    phase_ = 7;
    TurnToward(self, target, yawDeg, 20.0f, timeScale);
    move_.y = -Height(self);
  } else {
    SetCanChangeState(true);
    counter_ = 0.0f;
    spinSpeed_ = 0.0f;
    move_.y = -Height(self);
  }
  return move_;
}

void RotateAttack::Charge(const Matrix& self, const Matrix& target, float& yawDeg, float timeScale) {
  phase_ = 6;
  const float heading = AwayFromTarget(self, target);
  // The heading leads away from the target, so the negative factor makes it an approach; it is
  // read afresh each update, so the charge follows a moving target.
  move_ = Vector3(std::sin(heading), 0.0f, std::cos(heading)) * -timeScale;
  move_.y += 0.01f * timeScale;
  yawDeg += timeScale * spinSpeed_;
  // A world-space push along the charge; its z is kept non-negative.
  contactKnock_ = Vector3(move_.x, 0.0f, move_.z).Normalized() * 100.0f;
  if (contactKnock_.z < 0.0f) contactKnock_.z = -contactKnock_.z;
  SetAttack(contactPower_, contactKnock_, 0.0f, 0, false);
}

// ---- Slash ----

Slash::~Slash() = default;

const Vector3& Slash::Update(const Matrix& self, const Matrix& target, float& pitchDeg, float& yawDeg, float, float,
                             int, float timeScale) {
  move_ = Vector3(0.0f, 0.0f, 0.0f);
  SetAttack(0, kNoKnock, 0.0f, 0, false);
  SetCanChangeState(true);
  counter_ += timeScale;
  phase_ = 0;
  if (counter_ > 260.0f) {
    counter_ = 0.0f;
    lean_ = 0.0f;
    spinSpeed_ = 0.0f;
    pitchDeg = 0.0f;
    move_.y = -Height(self);
  }
  if (counter_ < 50.0f) {
    TurnToward(self, target, yawDeg, 10.0f, 1.0f);
    pitchDeg = 0.0f;
  } else if (counter_ < 85.0f) {
    WindUp(pitchDeg, yawDeg, timeScale);
  } else if (counter_ < 170.0f) {
    Spin(pitchDeg, yawDeg, timeScale);
  } else if (counter_ < 180.0f) {
    Strike(self, pitchDeg, yawDeg, timeScale);
  } else if (counter_ < 260.0f) {
    Recover(self, pitchDeg, yawDeg, timeScale);
  } else {
    // Reached at a count of exactly 260, as at a time scale of 1: one still update before the
    // wrap.
    SetCanChangeState(false);
  }
  return move_;
}

void Slash::WindUp(float& pitchDeg, float& yawDeg, float timeScale) {
  lean_ = std::min(lean_ + 10.0f * timeScale, 30.0f);
  pitchDeg = lean_;
  yawDeg += timeScale * spinSpeed_;
  // At a time scale of 1, 35 steps of 0.57 give about 20 degrees per update, which Spin and Strike
  // use unchanged.
  spinSpeed_ += 0.57f * timeScale;
}

void Slash::Spin(float& pitchDeg, float& yawDeg, float timeScale) {
  SetAttack(0, kNoKnock, 0.0f, 0, true);
  SetCanChangeState(false);
  if (counter_ > 90.0f) phase_ = 3;
  yawDeg += timeScale * spinSpeed_;
  if (counter_ > 150.0f) {
    // Takes the lean from WindUp's 30 to 90 in 15 updates at a time scale of 1; Strike carries it
    // on to 120.
    lean_ = std::min(lean_ + 4.0f * timeScale, 90.0f);
    pitchDeg = lean_;
  }
}

void Slash::Strike(const Matrix& self, float& pitchDeg, float& yawDeg, float timeScale) {
  phase_ = 4;
  SetAttack(slashPower_, slashKnock_, 13.0f, 180, false);
  SetCanChangeState(false);
  // Once the 4 is applied the height is no longer exactly 0, so the leap is not repeated.
  if (Height(self) == 0.0f) move_.y = 4.0f;
  lean_ = std::min(lean_ + 10.0f * timeScale, 120.0f);
  pitchDeg = lean_;
  yawDeg += timeScale * spinSpeed_;
}

void Slash::Recover(const Matrix& self, float& pitchDeg, float& yawDeg, float timeScale) {
  SetCanChangeState(false);
  lean_ = std::max(lean_ - 3.0f * timeScale, 0.0f);
  pitchDeg = lean_;
  // Slows the spin evenly, from 24 degrees per update at count 180 to 0.3 at 259.
  yawDeg += (260.0f - counter_) * 0.3f * timeScale;
  // Falls 0.2 per update whatever the time scale; if the last step dips below the ground, the next
  // moves up by that depth.
  move_.y = Height(self) > 0.0f ? -0.2f : -Height(self);
}

}  // namespace enemy_ai
