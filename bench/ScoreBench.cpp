// The rhythm score's per-frame cost at its busiest, the guitar solo with its
// ten rings out, the click hint and the target circle's flash: the update
// alone (CPU), the 2D draw handed to the GPU with a flush, and the two
// together. Reports, per frame, the draws and state changes the GPU context
// counted.
//
// Run from anywhere: it changes to the run folder, where the data tree is.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "framework/audio/FwAudioManager.h"
#include "framework/graphics/FwDirect3D.h"
#include "framework/resource/TextureCache.h"
#include "game/instrument/MSGuitar.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimator.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "support/OffscreenDevice.h"

namespace {

// A score in the solo, started again whenever its rings run out.
class SoloScore {
 public:
  SoloScore() {
    score_.SetPlayer(&player_);
    score_.SetAnimator(&animator_);
    player_.SetSoloRunning(true);
    Restart();
  }

  void Restart() {
    score_.ClearRings();
    score_.Reset();
    player_.AddMp(MSGuitar::kSoloMpCost);
    platform::InjectKeyState(platform::kVkRButton, false);
    score_.UpdateAll(true);
    platform::InjectKeyState(platform::kVkRButton, true);
    score_.UpdateAll(true);
    platform::InjectKeyState(platform::kVkRButton, false);
  }
  MSGuitar& Score() { return score_; }

 private:
  Player player_{nullptr};
  PlayerAnimator animator_;
  MSGuitar score_;
};

using bench::ReportPerFrame;

// Keeps all ten rings out: the first ring reaches the judge point after
// about 40 updates, so the solo starts over every 30.
void KeepRingsOut(benchmark::State& state, SoloScore& solo, int& frames) {
  if (++frames < 30) return;
  state.PauseTiming();
  solo.Restart();
  frames = 0;
  state.ResumeTiming();
}

void BM_ScoreUpdate(benchmark::State& state) {
  SoloScore solo;
  int frames = 0;
  for (auto _ : state) {
    solo.Score().UpdateAll(true);
    KeepRingsOut(state, solo, frames);
  }
}
BENCHMARK(BM_ScoreUpdate)->Unit(benchmark::kMicrosecond);

void BM_ScoreDraw(benchmark::State& state) {
  SoloScore solo;
  for (int i = 0; i < 10; ++i) solo.Score().UpdateAll(true);
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  solo.Score().Draw2D();
  context->Flush();
  context->ResetCounters();
  for (auto _ : state) {
    solo.Score().Draw2D();
    context->Flush();
  }
  ReportPerFrame(state, context->GetCounters());
}
BENCHMARK(BM_ScoreDraw)->Unit(benchmark::kMicrosecond);

void BM_ScoreFrame(benchmark::State& state) {
  SoloScore solo;
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  context->ResetCounters();
  int frames = 0;
  for (auto _ : state) {
    solo.Score().UpdateAll(true);
    solo.Score().Draw2D();
    context->Flush();
    KeepRingsOut(state, solo, frames);
  }
  ReportPerFrame(state, context->GetCounters());
}
BENCHMARK(BM_ScoreFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!bench::StartInRunFolder(argc, argv)) return 1;
  OffscreenDevice device;
  std::string error;
  if (!device.Start(true, error)) {
    std::fprintf(stderr, "no offscreen GPU device: %s\n", error.c_str());
    return 1;
  }
  FwAudioManager::GetInstance().Init();
  platform::GameSrand(1);
  benchmark::RunSpecifiedBenchmarks();
  TextureCache::GetInstance().ReleaseAll();
  device.Stop();
  FwAudioManager::GetInstance().Release();
  platform::ResetInputInjection();
  benchmark::Shutdown();
  return 0;
}
