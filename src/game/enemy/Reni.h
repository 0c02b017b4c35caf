// Reni, the note spirit that hops toward the player and attacks with a
// spinning slash: it glows while it spins up and gives the slash and the
// slash-wind cues.
//
// Lifecycle: as FightingEnemy.
#pragma once
#include "game/enemy/FightingEnemy.h"

class Reni final : public FightingEnemy {
 public:
  Reni();
  ~Reni() override;

 protected:
  int CueAndGlow() override;
};
