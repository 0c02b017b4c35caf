// Per-frame cost of the enemies' behaviour states: one update of a hopping
// enemy, a whole beam attack of the boss (raising, aiming, firing and
// deleting its three turrets), and the wall correction's arithmetic.
#include <benchmark/benchmark.h>

#include "game/enemy/WallCorrection.h"
#include "game/enemy/ai/AttackStates.h"
#include "game/enemy/ai/MovementStates.h"
#include "game/enemy/ai/SharpBeam.h"

namespace {

const Matrix kTarget = Matrix::CreateTranslation(0, 0, 70);

// Updates a state frames times as an enemy standing at its place would.
template <typename State>
void Drive(State& state, int frames, float speed, float jump, int period) {
  Matrix self = Matrix::CreateRotationY(0.3f) * Matrix::CreateTranslation(1, 0, 2);
  float pitch = 0, yaw = 17;
  for (int i = 0; i < frames; ++i) {
    const Vector3& move = state.Update(self, kTarget, pitch, yaw, speed, jump, period, 1.0f);
    self._41 += move.x;
    self._42 += move.y;
    self._43 += move.z;
  }
}

void BM_ApproachingUpdate(benchmark::State& st) {
  enemy_ai::Approaching state;
  for (auto _ : st) {
    Drive(state, 1, 0.7f, 1.2f, 30);
    benchmark::DoNotOptimize(state.CanChangeState());
  }
}
BENCHMARK(BM_ApproachingUpdate);

void BM_RotateAttackUpdate(benchmark::State& st) {
  enemy_ai::RotateAttack state;
  for (auto _ : st) {
    Drive(state, 1, 1.0f, 1.5f, 60);
    benchmark::DoNotOptimize(state.GetPhase());
  }
}
BENCHMARK(BM_RotateAttackUpdate);

// 560 updates: one whole attack, turrets created and deleted inside.
void BM_SharpBeamWholeAttack(benchmark::State& st) {
  for (auto _ : st) {
    enemy_ai::SharpBeam state;
    Drive(state, 560, 1.0f, 1.5f, 60);
    benchmark::DoNotOptimize(state.GetBeamMatrices().size());
  }
  st.SetItemsProcessed(st.iterations() * 560);
}
BENCHMARK(BM_SharpBeamWholeAttack);

void BM_CorrectionFromHit(benchmark::State& st) {
  Vector3 correction;
  for (auto _ : st) {
    benchmark::DoNotOptimize(CorrectionFromHit({0, 0, -1}, {0.6f, 0, 0.8f}, 3.0f, 0.5f, correction));
  }
}
BENCHMARK(BM_CorrectionFromHit);

}  // namespace

BENCHMARK_MAIN();
