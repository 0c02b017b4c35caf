/*
 * Keeps the stage's waves as parallel tables indexed by wave number; LoadWave copies one row into
 * the base's lists and remembers its index, from which the quota and stopper point are then read.
 */
#include "game/battle/Tyarumera.h"

Tyarumera::Tyarumera() {
  waveTypes_ = {{{0, 0}, {0, 0, 0, 1, 1, 1}, {8}}};
  wavePoints_ = {{
      {{30.0f, 0.0f, 100.0f}, {-20.0f, 0.0f, 120.0f}},
      {{130.0f, 0.0f, 260.0f},
       {150.0f, 0.0f, 280.0f},
       {200.0f, 0.0f, 280.0f},
       {210.0f, 0.0f, 290.0f},
       {210.0f, 0.0f, 300.0f},
       {200.0f, 0.0f, 310.0f}},
      {{430.0f, 0.0f, 270.0f}},
  }};
  quotas_ = {4, 10, 1};
  stopperPoints_ = {{{-200.0f, 0.0f, 130.0f}, {200.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}};
}

Tyarumera::~Tyarumera() = default;

void Tyarumera::LoadWave() {
  const int32_t wave = GetWave();
  // loadedWave_ starts at -1, so the first request for wave 0 gets through.
  if (wave == loadedWave_ || wave < 0 || wave >= kWaveCount) return;
  loadedWave_ = wave;
  SetWaveLists(waveTypes_[wave], wavePoints_[wave]);
}

int32_t Tyarumera::GetKillQuota() const { return quotas_[loadedWave_]; }

const Vector3& Tyarumera::GetStopperPoint() const { return stopperPoints_[loadedWave_]; }
