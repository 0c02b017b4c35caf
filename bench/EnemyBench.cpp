// The enemies' cost against the shipped stage's collision meshes: the
// update of wave 1's six enemies and of the boss in its beam attack, and a
// whole battle frame (update, begin-draw, draw, finished on the GPU) in
// wave 1, in the boss wave as it opens and while the boss's beams are out,
// with draws and state changes per frame. No
// hit lands on the enemies here, so each living enemy casts exactly one ray
// per update (a knock-back slide would add one); "rays" counts them.
//
// Battle frame times are wall-clock (the frame waits on the software
// renderer's threads) over fixed iterations, taken once the renderer's
// queue is full (see BattleFrameInWave).
//
// Run from anywhere: it changes to the run folder, where the data tree is.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BattleBenchMain.h"
#include "BenchSupport.h"
#include "framework/audio/FwAudioManager.h"
#include "framework/graphics/FwDirect3D.h"
#include "framework/resource/ModelCache.h"
#include "framework/resource/TextureCache.h"
#include "game/battle/Tyarumera.h"
#include "game/enemy/BossDoni.h"
#include "game/enemy/EnemyFactory.h"
#include "game/player/Player.h"
#include "game/scene/BattleScene.h"
#include "game/stage/Stage1.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "support/OffscreenDevice.h"

namespace {

using bench::ReportPerFrame;

struct EnemyRig {
  Stage1 stage;
  std::unique_ptr<Player> player;
  std::vector<std::unique_ptr<Enemy>> enemies;

  explicit EnemyRig(const Vector3& playerAt) {
    player = std::make_unique<Player>(&stage);
    player->SetPosition(playerAt);
    player->Update(0.0f);
  }
  void Add(std::unique_ptr<Enemy> enemy, const Vector3& at) {
    enemy->SetStage(&stage);
    enemy->SetPlayer(player.get());
    enemy->SetTimeScale(1.0f);
    enemy->SetSpawnPosition(at);
    enemy->Update(*player->GetBodyWorld());
    enemy->SetSpawnPosition({0, 0, 0});
    enemies.push_back(std::move(enemy));
  }
  int UpdateAll() {
    int rays = 0;
    for (const std::unique_ptr<Enemy>& e : enemies) {
      if (e->GetHp() > 0) ++rays;
      e->Update(*player->GetBodyWorld());
    }
    return rays;
  }
};

void BM_Wave1EnemiesUpdate(benchmark::State& state) {
  EnemyRig rig({170, 0, 270});
  Tyarumera script;
  script.SetWave(1);
  script.LoadWave();
  for (size_t i = 0; i < script.GetEnemyTypes().size(); ++i)
    rig.Add(CreateEnemy(script.GetEnemyTypes()[i]), script.GetSpawnPoints()[i]);
  int64_t rays = 0;
  for (auto _ : state) rays += rig.UpdateAll();
  state.counters["rays"] = benchmark::Counter(static_cast<double>(rays), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Wave1EnemiesUpdate)->Unit(benchmark::kMicrosecond);

// The boss 75 from the player, in the middle band: its beam attack runs
// (charge, turrets, fire) over and over.
void BM_BossBeamPhaseUpdate(benchmark::State& state) {
  EnemyRig rig({430, 0, 195});
  rig.Add(std::make_unique<BossDoni>(), {430, 0, 270});
  for (int i = 0; i < 120; ++i) rig.UpdateAll();
  int64_t rays = 0;
  for (auto _ : state) rays += rig.UpdateAll();
  state.counters["rays"] = benchmark::Counter(static_cast<double>(rays), benchmark::Counter::kAvgIterations);
  state.counters["beams"] = static_cast<double>(rig.enemies[0]->GetBeamMatrices().size());
}
BENCHMARK(BM_BossBeamPhaseUpdate)->Unit(benchmark::kMicrosecond);

void RunFrame(BattleScene& battle) {
  battle.Update();
  battle.BeginDraw();
  battle.Draw();
}

// A battle frame with the given wave spawned, the player standing near it;
// the measured frames start once `ready` holds, and not before the
// software renderer's queue of submitted frames has filled (a flush hands a
// frame to its threads without waiting, so the first twenty-odd frames cost
// only their submission and the backlog is paid at once when the queue is
// full; from then on each frame waits for one to finish, and the time per
// iteration is what a frame really costs). At most 1200 frames are run
// waiting.
constexpr int kQueueFillFrames = 60;

void BattleFrameInWave(benchmark::State& state, int wave, const Vector3& playerAt,
                       const std::function<bool(const BattleScene&)>& ready) {
  auto battle = std::make_unique<BattleScene>();
  battle->Init();
  battle->GetQuest()->SetWave(wave);
  battle->GetQuest()->LoadWave();
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  for (int i = 0; i < 10; ++i) {
    battle->GetPlayer()->SetPosition(playerAt);
    RunFrame(*battle);
  }
  for (int i = 10; i < 1200 && (i < kQueueFillFrames || !ready(*battle)); ++i) RunFrame(*battle);
  if (!ready(*battle)) state.SkipWithError("the awaited moment never came");
  context->Flush();
  context->ResetCounters();
  for (auto _ : state) {
    RunFrame(*battle);
    context->Flush();
  }
  ReportPerFrame(state, context->GetCounters());
  state.counters["enemies"] = static_cast<double>(battle->GetEnemyList()->size());
  battle->Release();
}

bool AtOnce(const BattleScene&) { return true; }

// The boss's beams out: three turrets, their beams and the beam effects.
bool BossFiring(const BattleScene& battle) {
  const EnemyList& enemies = *battle.GetEnemyList();
  return !enemies.empty() && !enemies.front()->GetBeamMatrices().empty();
}

void BM_BattleFrameWave1(benchmark::State& state) { BattleFrameInWave(state, 1, {170, 0, 230}, AtOnce); }
BENCHMARK(BM_BattleFrameWave1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_BattleFrameBossWave(benchmark::State& state) { BattleFrameInWave(state, 2, {430, 0, 195}, AtOnce); }
BENCHMARK(BM_BattleFrameBossWave)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_BattleFrameBossFiring(benchmark::State& state) { BattleFrameInWave(state, 2, {430, 0, 195}, BossFiring); }
BENCHMARK(BM_BattleFrameBossFiring)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

int main(int argc, char** argv) { return bench::RunBattleBenchmarks(argc, argv); }
