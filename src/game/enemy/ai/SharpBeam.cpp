/*
 * Runs the attack as a chain of threshold tests on one scaled counter, so an update falls into
 * exactly one stage. Each update first clears the movement, phase and attack and forbids leaving
 * the state; the stage then sets what it needs. Charge fills the turret slots, which later stages
 * aim, fire and spin down until End empties them and rewinds the counter.
 */
#include "game/enemy/ai/SharpBeam.h"

namespace enemy_ai {

namespace {

const Vector3 kNoKnock{0.0f, 0.0f, 0.0f};

}  // namespace

SharpBeam::SharpBeam() = default;
SharpBeam::~SharpBeam() = default;

const Vector3& SharpBeam::Update(const Matrix& self, const Matrix& target, float& pitchDeg, float& yawDeg, float, float,
                                 int period, float timeScale) {
  move_ = Vector3(0.0f, 0.0f, 0.0f);
  phase_ = 0;
  SetAttack(0, kNoKnock, 0.0f, 0, false);
  SetCanChangeState(false);
  counter_ += timeScale;
  const float c = counter_;
  if (c < 60.0f) {
    pitchDeg = 0.0f;
    TurnToward(self, target, yawDeg, 20.0f, timeScale);
  } else if (c < 120.0f) {
    phase_ = 8;
    Charge(self, yawDeg, timeScale);
  } else if (c < static_cast<float>(period + 200)) {
    // With a period of 60, aiming lasts while the counter is below 260, firing below 380 and the
    // fade below 560.
    phase_ = 9;
    SetAttack(0, kNoKnock, 0.0f, 0, true);
    TurnToward(self, target, yawDeg, 20.0f, timeScale);
    for (auto& turret : turrets_)
      if (turret) turret->Aim(target, timeScale);
  } else if (c < static_cast<float>(period + 320)) {
    phase_ = 9;
    SetAttack(beamPower_, beamKnock_, 0.0f, 0, true);
    Fire(timeScale);
  } else if (c < static_cast<float>(period + 500)) {
    TurnToward(self, target, yawDeg, 10.0f, timeScale);
    ClearBeams();
    for (auto& turret : turrets_)
      if (turret) turret->SpinDown(timeScale);
  } else {
    End();
  }
  return move_;
}

void SharpBeam::Charge(const Matrix& self, float& yawDeg, float timeScale) {
  const int whole = static_cast<int>(counter_);
  // At a time scale of 1 the yaw goes out five steps and comes back five, so ten counts leave the
  // facing unchanged.
  yawDeg += whole % 10 > 4 ? -timeScale : timeScale;
  if (whole % 10 == 5) {
    for (int i = 0; i < 3; ++i) {
      if (turrets_[i]) continue;
      turrets_[i] = std::make_unique<SharpTurret>();
      turrets_[i]->Place(self, yawDeg, i);
      break;
    }
  }
  for (auto& turret : turrets_)
    if (turret) turret->SpinUp(timeScale);
}

void SharpBeam::Fire(float timeScale) {
  for (auto& turret : turrets_)
    if (turret) turret->Fire(timeScale);
  // Rebuilt after the turrets have fired, so the lists hold this update's beams and do not grow
  // from one update to the next.
  ClearBeams();
  for (const auto& turret : turrets_) {
    if (!turret) continue;
    beamMatrices_.push_back(turret->GetBeamWorld());
    beamFlags_.push_back(turret->IsBelowGround());
  }
}

void SharpBeam::ClearBeams() {
  beamMatrices_.clear();
  beamFlags_.clear();
}

void SharpBeam::End() {
  SetCanChangeState(true);
  for (auto& turret : turrets_) turret.reset();
  ClearBeams();
  counter_ = 0.0f;
}

void SharpBeam::Draw() {
  for (const auto& turret : turrets_)
    if (turret) turret->Draw();
}

}  // namespace enemy_ai
