// Doni, the note spirit that hops toward the player and attacks with a
// charged jump: it glows and flattens while it charges, and gives the landing
// shock when it comes down from the jump.
//
// Lifecycle: as FightingEnemy.
#pragma once
#include "game/enemy/FightingEnemy.h"

class Doni final : public FightingEnemy {
 public:
  Doni();
  ~Doni() override;
  float GetSquash() const { return squash_; }

 protected:
  int CueAndGlow() override;

 private:
  float squash_ = 0.0f;
};
