// An encounter script: for the wave the battle asks for, which enemies
// appear where, the kill points that open the wave's stopper and the point
// the player must pass to break it.
//
// Promises:
// - The base loads nothing: its lists stay empty, its quota is 0 and its
//   stopper point the zero vector (the zero vector always means "no
//   stopper"). A stage's script overrides LoadWave, the quota and the point.
// - SetWaveLists copies the given lists into the current ones; a list handed
//   back to itself is left as it is.
// - The wave asked for starts at 0 and is whatever SetWave last set.
//
// Lifecycle: one per battle, created and deleted by the battle, which calls
// LoadWave right after construction and at every wave advance. Main thread
// only.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"

class Quest {
 public:
  Quest() = default;
  virtual ~Quest();
  Quest(const Quest&) = delete;
  Quest& operator=(const Quest&) = delete;

  virtual void LoadWave();
  // Kept for a later script; nothing calls it.
  virtual void Reserved();
  virtual int32_t GetKillQuota() const;
  virtual const Vector3& GetStopperPoint() const;

  int32_t GetWave() const { return wave_; }
  void SetWave(int32_t wave) { wave_ = wave; }
  void SetWaveLists(const std::vector<int32_t>& types, const std::vector<Vector3>& points);
  const std::vector<int32_t>& GetEnemyTypes() const { return enemyTypes_; }
  const std::vector<Vector3>& GetSpawnPoints() const { return spawnPoints_; }

 private:
  std::vector<int32_t> enemyTypes_;
  std::vector<Vector3> spawnPoints_;
  int32_t wave_ = 0;
};
