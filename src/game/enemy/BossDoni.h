// The boss: hops toward a far player, fires beams at one in the middle
// distance, spins into a near one, hops away after taking damage and
// topples when beaten (and stays). Its beams are those of its current state.
//
// Lifecycle: as FightingEnemy.
#pragma once
#include "game/enemy/FightingEnemy.h"

class BossDoni final : public FightingEnemy {
 public:
  BossDoni();
  ~BossDoni() override;
  const std::vector<Matrix>& GetBeamMatrices() const override { return GetState()->GetBeamMatrices(); }
  const std::vector<bool>& GetBeamLanded() const override { return GetState()->GetBeamLanded(); }
  float GetBeamRadius() const override { return GetState()->GetBeamRadius(); }

 protected:
  int CueAndGlow() override;
};
