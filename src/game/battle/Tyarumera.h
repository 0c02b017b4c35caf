// The encounter script of the game's one stage. For now it has no waves of
// its own and behaves as the base script: nothing is loaded, the quota is 0
// and there is no stopper, so the battle spawns no enemy.
//
// Lifecycle: as Quest.
#pragma once
#include "game/battle/Quest.h"

class Tyarumera : public Quest {
 public:
  Tyarumera() = default;
  ~Tyarumera() override;
};
