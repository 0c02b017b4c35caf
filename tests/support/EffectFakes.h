// Stand-ins that drive the effect manager without a battle: an enemy whose
// cue, position, kind, hit points and beams the caller sets, and a scene that
// reports the defeat positions the caller lists. Shared by the effect tests
// and the benchmarks that load the manager.
#pragma once
#include <list>
#include <vector>

#include "game/enemy/Enemy.h"
#include "game/scene/SceneBase.h"

class FakeEnemy : public Enemy {
 public:
  const std::vector<Matrix>& GetBeamMatrices() const override { return beams; }
  const std::vector<bool>& GetBeamLanded() const override { return landed; }
  std::vector<Matrix> beams;
  std::vector<bool> landed;
};

class FakeScene : public SceneBase {
 public:
  const std::list<Vector3>* GetDefeatPositions() const override { return &defeats; }
  std::list<Vector3> defeats;
};
