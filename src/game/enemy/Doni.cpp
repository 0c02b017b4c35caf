/*
 * Holds Doni's traits and turns the body attack's phases into a landing cue, a charge glow and a
 * squash of the model. Outside the charge the squash goes back to 0, so each charge starts from
 * the full shape.
 */
#include "game/enemy/Doni.h"

#include "framework/resource/DataLayout.h"

namespace {

const FightingTraits kDoniTraits{
    data_layout::kDoniModel, 250, 4.0f, 0.7f, 1.2f, 30, 1.0f, 0, 4.0f, 2,
    20.0f, 60.0f, enemy_ai::kBodyAttack, enemy_ai::kApproaching, enemy_ai::kWandering,
    {enemy_ai::kApproaching, enemy_ai::kBodyAttack}, false};

// BodyAttack's phases: the jump and the charge before it.
constexpr int kJumpPhase = 1;
constexpr int kChargePhase = 2;

}  // namespace

Doni::Doni() : FightingEnemy(kDoniTraits) {}

Doni::~Doni() = default;

int Doni::CueAndGlow() {
  int cue = HopCue();
  if (stateId_ != enemy_ai::kBodyAttack) {
    squash_ = 0.0f;
    if (stateId_ != enemy_ai::kKnockback && stateId_ != enemy_ai::kKnockback2) SetTintLevel(0.0f);
    return cue;
  }
  if (Height() == 0.0f && Phase() == kJumpPhase) cue = 2;
  if (Phase() != kChargePhase) {
    squash_ = 0.0f;
    return cue;
  }
  Glow(0.03f, 0.6f, 0.4f, 0.4f);
  // The test comes before the step, so the squash can end slightly above 0.3.
  if (squash_ <= 0.3f) squash_ += 0.03f;
  // At a squash of 0.3 the model is 1.3 wide and 0.7 high. Update rebuilds the world matrix before
  // each call, so the scalings do not pile up.
  ScaleWorld(Matrix::CreateScale(1.0f + squash_, 1.0f - squash_, 1.0f));
  return cue;
}
