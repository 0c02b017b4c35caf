/*
 * Holds the boss's row of fighting traits and chooses its effect cue and glow for the frame. The
 * shared update calls CueAndGlow last, after the state has moved and the hit flash has run, so a
 * glow set here replaces the tint of that frame. The state id picks the branch and the state's
 * phase the cue within it, which overrides the hop cue.
 */
#include "game/enemy/BossDoni.h"

#include "framework/resource/DataLayout.h"

namespace {

const FightingTraits kBossTraits{
    data_layout::kBossDoniModel, 1000, 4.0f, 1.0f, 1.5f, 60, 1.0f, 8, 10.0f, 10,
    50.0f, 100.0f, enemy_ai::kRotateAttack, enemy_ai::kSharpBeam, enemy_ai::kApproaching,
    {enemy_ai::kApproaching, -1}, true};

// The phases the cues and the glow follow: RotateAttack's spin-up, end of a
// spin cycle and spin; SharpBeam's charge and glow; BackStep's landing.
constexpr int kSpinCyclePhase = 0;
constexpr int kSpinUpPhase = 5;
constexpr int kSpinPhase = 6;
constexpr int kBeamChargePhase = 8;
constexpr int kBeamGlowPhase = 9;
constexpr int kBackStepLandPhase = 10;

}  // namespace

BossDoni::BossDoni() : FightingEnemy(kBossTraits) {}

BossDoni::~BossDoni() = default;

int BossDoni::CueAndGlow() {
  int cue = HopCue();
  bool glowed = false;
  const auto glow = [&] {
    Glow(0.03f, 0.6f, 0.4f, 0.4f);
    glowed = true;
  };
  const int phase = Phase();
  if (stateId_ == enemy_ai::kRotateAttack) {
    if (phase == kSpinCyclePhase) cue = 5;
    if (phase == kSpinUpPhase) {
      cue = 5;
      glow();
    }
    if (phase == kSpinPhase) cue = 6;
  } else if (stateId_ == enemy_ai::kSharpBeam) {
    if (phase == kBeamGlowPhase) glow();
    if (phase == kBeamChargePhase) cue = 7;
  } else if (stateId_ == enemy_ai::kBackStep) {
    glow();
    // The exact comparison holds because the boss's update raises any height below 0 to 0 before
    // the cue is chosen.
    if (Height() == 0.0f && phase == kBackStepLandPhase) cue = 2;
  }
  // Frames without a glow drop the level to 0, so the next glow starts dark. The reaction states
  // are left out because HitFlash counts its fade with the same level; a reset here would hold the
  // flash at 0.855.
  if (stateId_ != enemy_ai::kBackStep && !glowed && stateId_ != enemy_ai::kKnockback &&
      stateId_ != enemy_ai::kBossDamageReaction1)
    SetTintLevel(0.0f);
  return cue;
}
