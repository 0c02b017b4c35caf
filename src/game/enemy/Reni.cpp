/*
 * Holds Reni's traits and turns the slash state's phases into cues and a glow. In the spin-up and
 * slash phases the phase's cue replaces the hop cue.
 */
#include "game/enemy/Reni.h"

#include "framework/resource/DataLayout.h"

namespace {

const FightingTraits kReniTraits{
    data_layout::kReniModel, 400, 5.0f, 0.5f, 1.3f, 40, 2.0f, 1, 4.0f, 3,
    15.0f, 60.0f, enemy_ai::kSlash, enemy_ai::kApproaching, enemy_ai::kWandering,
    {enemy_ai::kApproaching, enemy_ai::kSlash}, false};

// Slash's phases: the spin-up and the slash itself.
constexpr int kSpinUpPhase = 3;
constexpr int kSlashPhase = 4;

}  // namespace

Reni::Reni() : FightingEnemy(kReniTraits) {}

Reni::~Reni() = default;

int Reni::CueAndGlow() {
  int cue = HopCue();
  if (stateId_ != enemy_ai::kSlash) {
    // Both knock-back states keep their level because HitFlash counts its fade with it.
    if (stateId_ != enemy_ai::kKnockback && stateId_ != enemy_ai::kKnockback2) SetTintLevel(0.0f);
    return cue;
  }
  if (Phase() == kSpinUpPhase) {
    cue = 3;
    Glow(0.02f, 0.6f, 0.6f, 0.4f);
  } else {
    // Clears the level once the spin-up is over, so the next one glows from dark again.
    SetTintLevel(0.0f);
  }
  if (Phase() == kSlashPhase) cue = 4;
  return cue;
}
