#include "game/enemy/ai/MovementStates.h"

#include <algorithm>

#include "platform/Random.h"

namespace enemy_ai {

namespace {

constexpr float kSettleEnd = 0.4f;  // the magnitude of the settle's start
constexpr float kBackStepTurnLimit = 10.0f;
constexpr float kBackStepHurtHeight = 5.0f;
const Vector3 kNoKnock{0.0f, 0.0f, 0.0f};

// One flight frame of a hop or a back-step: once the vertical velocity is
// below -landBelow the enemy lands, exactly on the ground (true); otherwise
// it rises or falls by the velocity, which then drops by 0.1.
bool FlightFrame(float& verticalVelocity, float landBelow, float height, float timeScale, Vector3& move,
                 float& pitchDeg) {
  if (verticalVelocity < -landBelow) {
    move.y = -height;
    return true;
  }
  move.y = verticalVelocity * timeScale;
  verticalVelocity -= 0.1f * timeScale;
  pitchDeg = 0.0f;
  return false;
}

}  // namespace

// ---- Hop cycle ----

const Vector3& HopCycle::Update(const Matrix& self, const Matrix& target, float& pitchDeg, float& yawDeg, float speed,
                                float jump, int period, float timeScale) {
  move_ = Vector3(0.0f, 0.0f, 0.0f);
  SetAttack(0, kNoKnock, 0.0f, 0, false);
  SetCanChangeState(true);
  if (counter_ % period == 0) hopping_ = true;
  if (!hopping_) {
    if (timeScale == 1.0f) ++counter_;
    pitchDeg = 0.0f;
    verticalVelocity_ = jump * 0.5f;
    return move_;
  }
  if (settle_ <= kSettleEnd) {
    move_.y = settle_ * timeScale;
    settle_ += 0.1f * timeScale;
    pitchDeg = 0.0f;
    SettleHeading(self, target, yawDeg, timeScale);
    return move_;
  }
  OnFlight();
  Fly(self, pitchDeg, speed, jump, timeScale);
  return move_;
}

void HopCycle::Fly(const Matrix& self, float& pitchDeg, float speed, float jump, float timeScale) {
  move_ = ForwardMove(self, speed * 1.5f) * timeScale;
  if (!FlightFrame(verticalVelocity_, jump * 0.5f, Height(self), timeScale, move_, pitchDeg)) return;
  hopping_ = false;
  counter_ = 1;
  settle_ = settleStart_;
}

Wandering::~Wandering() = default;

void Wandering::SettleHeading(const Matrix&, const Matrix&, float& yawDeg, float timeScale) {
  if (headingStep_ == 0) headingStep_ = platform::GameRand() % 20 - 10;
  yawDeg += static_cast<float>(headingStep_) * timeScale;
}

Approaching::~Approaching() = default;

void Approaching::SettleHeading(const Matrix& self, const Matrix& target, float& yawDeg, float) {
  TurnToward(self, target, yawDeg, 10.0f, 1.0f);
}

// ---- Back-step ----

BackStep::~BackStep() = default;

const Vector3& BackStep::Update(const Matrix& self, const Matrix& target, float& pitchDeg, float& yawDeg, float speed,
                                float jump, int, float timeScale) {
  move_ = Vector3(0.0f, 0.0f, 0.0f);
  phase_ = 0;
  SetAttack(0, kNoKnock, 0.0f, 0, true);
  SetCanChangeState(false);
  if (verticalVelocity_ == 0.0f) verticalVelocity_ = jump * 2.0f;
  if (!active_) {
    move_.y = -Height(self);
    SetCanChangeState(true);
    phase_ = 10;
    return move_;
  }
  if (settle_ <= kSettleEnd) {
    move_.y = settle_ * timeScale;
    settle_ += 0.05f * timeScale;
    pitchDeg = 0.0f;
    // The turning rule's angle read the other way round: the step is never
    // below 180, so the clamp always turns the boss by +10, whichever side
    // the player is on.
    const float a = AngleFromAway(self, target);
    const float step = a >= 0.0f ? a + 180.0f : 180.0f - a;
    yawDeg += std::clamp(step, -kBackStepTurnLimit, kBackStepTurnLimit);
    return move_;
  }
  Fly(self, pitchDeg, speed, jump, timeScale);
  return move_;
}

void BackStep::Fly(const Matrix& self, float& pitchDeg, float speed, float jump, float timeScale) {
  move_ = ForwardMove(self, speed * 0.5f) * timeScale;
  phase_ = 10;
  if (FlightFrame(verticalVelocity_, jump * 2.0f, Height(self), timeScale, move_, pitchDeg)) {
    active_ = false;
    settle_ = settleStart_;
    return;
  }
  if (verticalVelocity_ < 0.0f && Height(self) < kBackStepHurtHeight) {
    SetAttack(contactPower_, contactKnock_, 0.0f, 0, true);
  }
}

}  // namespace enemy_ai
