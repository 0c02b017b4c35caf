// The battle's cost before enemies and effects: one frame as the scene
// manager runs it (update, begin-draw, draw, finished on the GPU; no present
// and no frame cap), with the draws and state changes the GPU context
// counted per frame; and the battle's construction, which runs inside the
// frame that switches to it.
//
// Times are wall-clock (the frame waits on the software renderer's threads);
// the iterations are fixed and few, as one frame takes a good part of a
// second on the software renderer.
//
// Run from anywhere: it changes to the run folder, where the data tree is.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "BattleBenchMain.h"
#include "BenchSupport.h"
#include "framework/audio/FwAudioManager.h"
#include "framework/graphics/FwDirect3D.h"
#include "framework/resource/ModelCache.h"
#include "framework/resource/TextureCache.h"
#include "game/scene/BattleScene.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "support/OffscreenDevice.h"

namespace {

using bench::ReportPerFrame;

std::unique_ptr<BattleScene> NewBattle() {
  auto battle = std::make_unique<BattleScene>();
  battle->Init();
  return battle;
}

void RunFrame(BattleScene& battle) {
  battle.Update();
  battle.BeginDraw();
  battle.Draw();
}

// The player walks forward the whole time, so the score, the HUD, the stage
// and the camera all move as in play.
void BM_BattleFrame(benchmark::State& state) {
  std::unique_ptr<BattleScene> battle = NewBattle();
  platform::InjectKeyState(platform::kVkW, true);
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  for (int i = 0; i < 3; ++i) RunFrame(*battle);
  context->Flush();
  context->ResetCounters();
  for (auto _ : state) {
    RunFrame(*battle);
    context->Flush();
  }
  ReportPerFrame(state, context->GetCounters());
  platform::InjectKeyState(platform::kVkW, false);
  battle->Release();
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

// With every model and texture already cached, as on the second battle of a
// run; the first battle also reads the files (see the first iteration).
void BM_BattleConstruction(benchmark::State& state) {
  NewBattle()->Release();
  for (auto _ : state) {
    std::unique_ptr<BattleScene> battle = NewBattle();
    state.PauseTiming();
    battle->Release();
    battle.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BattleConstruction)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The first battle of a run: models and textures read from the data tree.
void BM_BattleConstructionCold(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ModelCache::GetInstance().ReleaseAll();
    TextureCache::GetInstance().ReleaseAll();
    state.ResumeTiming();
    std::unique_ptr<BattleScene> battle = NewBattle();
    state.PauseTiming();
    battle->Release();
    battle.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BattleConstructionCold)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return bench::RunBattleBenchmarks(argc, argv); }
