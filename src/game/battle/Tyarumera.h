// The encounter script of the game's one stage: three waves.
//
// | wave | enemies | quota | stopper point |
// |---|---|---|---|
// | 0 | two Doni | 4 | (-200, 0, 130) |
// | 1 | three Doni, three Reni | 10 | (200, 0, 0) |
// | 2 | the boss | 1 | none |
//
// Promises:
// - LoadWave copies the asked-for wave into the current lists, once: asking
//   again for the loaded wave changes nothing, nor does asking for a wave
//   the table does not hold.
// - The quota and the stopper point are those of the loaded wave; they need
//   a loaded wave (the battle loads wave 0 right after construction).
//
// Lifecycle: as Quest.
#pragma once
#include <array>

#include "game/battle/Quest.h"

class Tyarumera : public Quest {
 public:
  static constexpr int32_t kWaveCount = 3;

  Tyarumera();
  ~Tyarumera() override;

  void LoadWave() override;
  int32_t GetKillQuota() const override;
  const Vector3& GetStopperPoint() const override;

 private:
  std::array<std::vector<int32_t>, kWaveCount> waveTypes_;
  std::array<std::vector<Vector3>, kWaveCount> wavePoints_;
  std::array<int32_t, kWaveCount> quotas_{};
  std::array<Vector3, kWaveCount> stopperPoints_{};
  int32_t loadedWave_ = -1;
};
