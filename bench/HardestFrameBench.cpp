// The hardest battle frame: the boss wave with the boss's beams out, the
// player standing in the grass field, and the effect manager's full load
// (FullEffectLoad.h) live beside the battle's own effects: rebuilt around
// the player before each frame measured, updated in the frame's update and
// drawn after the battle's draw, so every effect class is updated and drawn
// as in play. Frames without the beams out run between, unmeasured.
//
// Per frame measured, mean and worst of: the update's CPU time (the battle's
// and the load's), the draw submission's (begin-draw and both draws, no wait
// for the renderer), the whole frame with the renderer's rasterisation and
// the present (finished on the GPU), the main thread's own CPU time in the
// submission (less than its wall time when it waits on the renderer), and
// the CPU time of every thread of the
// process over the whole frame (the software renderer's threads included);
// and the draws and state changes. The software renderer's thread count is
// set outside: run it with LP_NUM_THREADS=8 and with LP_NUM_THREADS=1
// ("rasterThreads" says which; 0 when unset).
//
// The same frames without the effect load (effectLoad:0) show the battle's
// own share.
//
// With TOLVAREN_FRAME_IMAGE set to a path, one more frame after the measured
// ones is drawn the same way and its picture written there (a PAM image of
// the back buffer's RGBA bytes, top row first): a change meant to leave the
// picture as it was is checked by comparing the bytes before and after.
//
// Run from anywhere: it changes to the run folder, where the data tree is.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "BattleBenchMain.h"
#include "BenchSupport.h"
#include "FullEffectLoad.h"
#include "framework/graphics/FwDirect3D.h"
#include "game/battle/Quest.h"
#include "game/player/Player.h"
#include "game/scene/BattleScene.h"

namespace {

using Clock = std::chrono::steady_clock;

// In the grass field, 75 in front of where the boss stands: the boss fights
// in its middle band, where its beam attack runs over and over.
const Vector3 kInTheGrass{430.0f, 0.0f, 195.0f};
constexpr int kFramesMeasured = 300;
constexpr int kMostFramesToFire = 5000;

// The main thread's own CPU time, in milliseconds: beside the wall time it
// tells work from waiting on the renderer's threads.
double MainThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double MsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Where the measured frames start: a new battle brought to the boss wave,
// the player in the grass field. The one place a scripted player would
// take over.
void ReachBossWave(BattleScene& battle) {
  battle.GetQuest()->SetWave(2);
  battle.GetQuest()->LoadWave();
  for (int i = 0; i < 10; ++i) {
    battle.GetPlayer()->SetPosition(kInTheGrass);
    battle.Update();
    battle.BeginDraw();
    battle.Draw();
  }
}

bool BeamsOut(const BattleScene& battle) {
  for (const auto& enemy : *battle.GetEnemyList())
    if (!enemy->GetBeamMatrices().empty()) return true;
  return false;
}

// The per-frame figures: mean and worst of each series.
struct Series {
  std::vector<double> values;
  void Add(double v) { values.push_back(v); }
  double Mean() const {
    return values.empty() ? 0.0 : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
  }
  double Worst() const { return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end()); }
  void Report(benchmark::State& state, const std::string& name) const {
    state.counters[name + "Mean"] = Mean();
    state.counters[name + "Worst"] = Worst();
  }
};

class HardestFrame {
 public:
  explicit HardestFrame(bool withLoad) : withLoad_(withLoad), battle_(std::make_unique<BattleScene>()) {
    battle_->Init();
    ReachBossWave(*battle_);
  }
  ~HardestFrame() { battle_->Release(); }

  // Plays on, unmeasured, until the boss's beams are out; false if they never
  // come out.
  bool WaitForBeams() {
    for (int i = 0; i < kMostFramesToFire && !BeamsOut(*battle_); ++i) {
      Stand();
      battle_->Update();
      battle_->BeginDraw();
      battle_->Draw();
      Present();
    }
    return BeamsOut(*battle_);
  }

  // One measured frame, the load built around the player beforehand.
  void Measure() {
    Stand();
    BuildLoad();
    gpu::Context* context = FwDirect3D::GetInstance().GetContext();
    context->Finish();
    context->ResetCounters();
    const double cpuStart = bench::ProcessCpuSeconds();
    const Clock::time_point start = Clock::now();
    battle_->Update();
    UpdateLoad();
    const Clock::time_point updated = Clock::now();
    const double threadAtSubmission = MainThreadCpuMs();
    battle_->BeginDraw();
    battle_->Draw();
    DrawLoad();
    const Clock::time_point submitted = Clock::now();
    submissionThreadCpu.Add(MainThreadCpuMs() - threadAtSubmission);
    Present();
    context->Finish();
    const Clock::time_point finished = Clock::now();
    cpu.Add((bench::ProcessCpuSeconds() - cpuStart) * 1e3);
    update.Add(MsBetween(start, updated));
    submission.Add(MsBetween(updated, submitted));
    whole.Add(MsBetween(start, finished));
    draws.Add(static_cast<double>(context->GetCounters().draws));
    stateChanges.Add(static_cast<double>(context->GetCounters().stateChanges));
  }

  // One more frame drawn as the measured ones, its picture written to path.
  bool SavePicture(const char* path) {
    if (!WaitForBeams()) return false;
    Stand();
    BuildLoad();
    battle_->Update();
    UpdateLoad();
    battle_->BeginDraw();
    battle_->Draw();
    DrawLoad();
    FwDirect3D& d3d = FwDirect3D::GetInstance();
    std::vector<uint8_t> rgba;
    gpu::Texture2D* back = d3d.GetBackBuffer()->GetRenderTargetView()->GetResource();
    if (!d3d.GetContext()->ReadRenderTarget(back, rgba)) return false;
    Present();
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    std::fprintf(file, "P7\nWIDTH %u\nHEIGHT %u\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n",
                 back->GetDesc().width, back->GetDesc().height);
    const bool written = std::fwrite(rgba.data(), 1, rgba.size(), file) == rgba.size();
    return std::fclose(file) == 0 && written;
  }

  int PlayerHp() const { return battle_->GetPlayer()->GetHp(); }

  Series update, submission, submissionThreadCpu, whole, cpu, draws, stateChanges;

 private:
  // The player keeps its place: a beam's push would carry it off the field.
  void Stand() { battle_->GetPlayer()->SetPosition(kInTheGrass); }
  static void Present() { FwDirect3D::GetInstance().GetSwapChain()->Present(0, 0); }
  void BuildLoad() {
    if (withLoad_) load_ = std::make_unique<bench::FullEffectLoad>(battle_->GetPlayer()->GetPosition());
  }
  void UpdateLoad() {
    if (load_) load_->Update();
  }
  void DrawLoad() {
    if (load_) load_->manager->Draw();
  }

  bool withLoad_;

  std::unique_ptr<BattleScene> battle_;
  std::unique_ptr<bench::FullEffectLoad> load_;
};

int RasterThreads() {
  const char* threads = std::getenv("LP_NUM_THREADS");
  return threads ? std::atoi(threads) : 0;
}

void BM_HardestBattleFrame(benchmark::State& state) {
  HardestFrame frame(state.range(0) != 0);
  for (auto _ : state) {
    if (!frame.WaitForBeams()) {
      state.SkipWithError("the boss's beams never came out");
      return;
    }
    frame.Measure();
    state.SetIterationTime(frame.whole.values.back() / 1e3);
  }
  frame.update.Report(state, "updateMs");
  frame.submission.Report(state, "submitMs");
  frame.submissionThreadCpu.Report(state, "submitMainThreadCpuMs");
  frame.whole.Report(state, "wholeMs");
  frame.cpu.Report(state, "cpuAllThreadsMs");
  state.counters["draws"] = frame.draws.Mean();
  state.counters["stateChanges"] = frame.stateChanges.Mean();
  state.counters["rasterThreads"] = RasterThreads();
  state.counters["playerHp"] = frame.PlayerHp();
  // 0 when the picture is drawn offscreen and copied to the window at each
  // present.
  state.counters["drawsIntoWindow"] = FwDirect3D::GetInstance().GetSwapChain()->DrawsIntoWindow() ? 1 : 0;
  const char* path = std::getenv("TOLVAREN_FRAME_IMAGE");
  if (path && state.range(0) != 0 && !frame.SavePicture(path))
    std::fprintf(stderr, "could not write the frame's picture to %s\n", path);
}
BENCHMARK(BM_HardestBattleFrame)
    ->ArgName("effectLoad")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kFramesMeasured);

}  // namespace

int main(int argc, char** argv) { return bench::RunBattleBenchmarks(argc, argv); }
