// The hardest battle frame: the boss wave with the boss's beams out, the
// player in the grass field, and the effect manager's full load
// (FullEffectLoad.h) live beside the battle's own effects.
//
// The boss wave is reached by playing: the real program (App::Run, offscreen,
// on a fake clock whose start value, kSeed, seeds the game and whose sleeps
// make no frame wait) played by the scripted player from the title through
// waves 1 and 2, through the input seam only. Once the boss wave is up the
// frame hook hands the live battle to the benchmarks and they run inside it;
// afterwards the hook ends the run. A run that does not reach the boss wave
// within kMostFramesToReach frames (or loses) fails saying where it stood.
//
// In the boss wave the scripted player keeps choosing the inputs after every
// frame, outside the time measured, and the player is put back in the grass
// field before every frame (a beam's push or the walk toward the boss would
// carry it off the field); that placing is the benchmark's one write into the
// game. The load is rebuilt around the player before each frame measured,
// updated in the frame's update and drawn after the battle's draw, so every
// effect class is updated and drawn as in play. Frames without the beams out
// run between, unmeasured.
//
// Per frame measured, mean and worst of: the update's CPU time (the battle's
// and the load's), the draw submission's (begin-draw and both draws, no wait
// for the renderer), the whole frame with the renderer's rasterisation and
// the present (finished on the GPU), the main thread's own CPU time in the
// submission (less than its wall time when it waits on the renderer), and
// the CPU time of every thread of the process over the whole frame (the
// software renderer's threads included); and the draws and state changes.
// The software renderer's thread count is set outside: run it with
// LP_NUM_THREADS=8 and with LP_NUM_THREADS=1 ("rasterThreads" says which; 0
// when unset).
//
// The same battle then goes on without the effect load (effectLoad:0),
// showing the battle's own share.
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
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "FullEffectLoad.h"
#include "app/App.h"
#include "app/ScriptedPlayer.h"
#include "app/ScriptedRunSupport.h"
#include "framework/graphics/FwDirect3D.h"
#include "game/player/Player.h"
#include "game/scene/BattleScene.h"
#include "game/scene/SceneManager.h"
#include "platform/ClientCursor.h"
#include "platform/Input.h"
#include "platform/Keys.h"
#include "platform/Window.h"

namespace {

using Clock = std::chrono::steady_clock;

// A seed on which the scripted player wins the whole game.
constexpr uint32_t kSeed = 1000;
constexpr int kBossWave = 2;
// Well past the frames the scripted player needs from the title to the boss
// wave on kSeed.
constexpr uint64_t kMostFramesToReach = 20000;
// Frames played in the grass field before the first wait for the beams, so
// the camera has caught up with the player's move there.
constexpr int kSettleFrames = 10;
// In the grass field, 75 in front of where the boss stands: the boss fights
// in its middle band, where its beam attack runs over and over.
const Vector3 kInTheGrass{430.0f, 0.0f, 195.0f};
constexpr int kFramesMeasured = 300;
constexpr int kMostFramesToFire = 5000;

double MsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// The running game as the frame hook hands it over in the boss wave: the
// scene manager to read, its battle to step, and the player choosing the
// inputs. Null pointers outside the hand-over.
struct LiveGame {
  const SceneManager* game = nullptr;
  BattleScene* battle = nullptr;
  ScriptedPlayer* player = nullptr;
};
LiveGame live;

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
  HardestFrame(const LiveGame& game, bool withLoad)
      : withLoad_(withLoad), game_(*game.game), battle_(*game.battle), player_(*game.player) {}

  // Frames played on, unmeasured, the player placed in the grass field.
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) PlayFrame();
  }

  // Plays on, unmeasured, until the boss's beams are out; false if they never
  // come out.
  bool WaitForBeams() {
    for (int i = 0; i < kMostFramesToFire && !BeamsOut(battle_); ++i) PlayFrame();
    return BeamsOut(battle_);
  }

  // One measured frame, the load built around the player beforehand and the
  // next inputs chosen afterwards.
  void Measure() {
    Stand();
    BuildLoad();
    gpu::Context* context = FwDirect3D::GetInstance().GetContext();
    context->Finish();
    context->ResetCounters();
    const double cpuStart = bench::ProcessCpuSeconds();
    const Clock::time_point start = Clock::now();
    battle_.Update();
    UpdateLoad();
    const Clock::time_point updated = Clock::now();
    const double threadAtSubmission = bench::ThreadCpuSeconds();
    battle_.BeginDraw();
    battle_.Draw();
    DrawLoad();
    const Clock::time_point submitted = Clock::now();
    submissionThreadCpu.Add((bench::ThreadCpuSeconds() - threadAtSubmission) * 1e3);
    Present();
    context->Finish();
    const Clock::time_point finished = Clock::now();
    cpu.Add((bench::ProcessCpuSeconds() - cpuStart) * 1e3);
    update.Add(MsBetween(start, updated));
    submission.Add(MsBetween(updated, submitted));
    whole.Add(MsBetween(start, finished));
    draws.Add(static_cast<double>(context->GetCounters().draws));
    stateChanges.Add(static_cast<double>(context->GetCounters().stateChanges));
    player_.Decide(game_);
  }

  // One more frame drawn as the measured ones, its picture written to path.
  bool SavePicture(const char* path) {
    if (!WaitForBeams()) return false;
    Stand();
    BuildLoad();
    battle_.Update();
    UpdateLoad();
    battle_.BeginDraw();
    battle_.Draw();
    DrawLoad();
    FwDirect3D& d3d = FwDirect3D::GetInstance();
    std::vector<uint8_t> rgba;
    gpu::Texture2D* back = d3d.GetBackBuffer()->GetRenderTargetView()->GetResource();
    if (!d3d.GetContext()->ReadRenderTarget(back, rgba)) return false;
    Present();
    player_.Decide(game_);
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    std::fprintf(file, "P7\nWIDTH %u\nHEIGHT %u\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n",
                 back->GetDesc().width, back->GetDesc().height);
    const bool written = std::fwrite(rgba.data(), 1, rgba.size(), file) == rgba.size();
    return std::fclose(file) == 0 && written;
  }

  int PlayerHp() const { return battle_.GetPlayer()->GetHp(); }

  Series update, submission, submissionThreadCpu, whole, cpu, draws, stateChanges;

 private:
  void PlayFrame() {
    Stand();
    battle_.Update();
    battle_.BeginDraw();
    battle_.Draw();
    Present();
    player_.Decide(game_);
  }
  void Stand() { battle_.GetPlayer()->SetPosition(kInTheGrass); }
  static void Present() { FwDirect3D::GetInstance().GetSwapChain()->Present(0, 0); }
  void BuildLoad() {
    if (withLoad_) load_ = std::make_unique<bench::FullEffectLoad>(battle_.GetPlayer()->GetPosition());
  }
  void UpdateLoad() {
    if (load_) load_->Update();
  }
  void DrawLoad() {
    if (load_) load_->manager->Draw();
  }

  bool withLoad_;
  const SceneManager& game_;
  BattleScene& battle_;
  ScriptedPlayer& player_;
  std::unique_ptr<bench::FullEffectLoad> load_;
};

int RasterThreads() {
  const char* threads = std::getenv("LP_NUM_THREADS");
  return threads ? std::atoi(threads) : 0;
}

// Set when a benchmark could not measure what it should: the program then
// ends with a failure, so a smoke run notices.
bool measureFailed = false;

void Fail(benchmark::State& state, const char* why) {
  measureFailed = true;
  state.SkipWithError(why);
}

void BM_HardestBattleFrame(benchmark::State& state) {
  if (live.battle == nullptr) {
    Fail(state, "the boss wave was not reached");
    return;
  }
  HardestFrame frame(live, state.range(0) != 0);
  for (auto _ : state) {
    if (!frame.WaitForBeams()) {
      Fail(state, "the boss's beams never came out");
      return;
    }
    if (frame.PlayerHp() <= 0) {
      Fail(state, "the player fell in the boss wave");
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

// Watches the real program frame by frame: the scripted player plays until
// the boss wave is up, then the benchmarks run in that battle and the run
// ends (Esc).
class Reach {
 public:
  Reach() : player_(kSeed) {}

  void OnFrame(uint64_t frame) {
    const SceneManager* game = App::GetInstance().GetSceneManager();
    if (game == nullptr) return;
    if (done_) {
      ScriptedPlayer::ReleaseAll();
      return;
    }
    auto* battle = dynamic_cast<BattleScene*>(game->GetScene());
    if (battle != nullptr && battle->GetWaveCounter() == kBossWave) {
      reachedAt_ = frame;
      RunInside(*game, *battle);
    } else if (frame > kMostFramesToReach || game->GetState() == SceneState::Failure) {
      Stuck(*game, frame);
    } else {
      player_.Decide(*game);
    }
  }

  bool Reached() const { return reachedAt_ != 0; }

 private:
  void RunInside(const SceneManager& game, BattleScene& battle) {
    std::printf("the scripted player reached the boss wave at frame %llu (seed %u) with hp %d, in %.1f s\n",
                static_cast<unsigned long long>(reachedAt_), kSeed, battle.GetPlayer()->GetHp(),
                std::chrono::duration<double>(Clock::now() - started_).count());
    std::fflush(stdout);
    live = {&game, &battle, &player_};
    HardestFrame(live, false).Play(kSettleFrames);
    benchmark::RunSpecifiedBenchmarks();
    live = {};
    End();
  }

  void Stuck(const SceneManager& game, uint64_t frame) {
    std::fprintf(stderr, "the scripted player did not reach the boss wave: frame %llu, the %s scene",
                 static_cast<unsigned long long>(frame), SceneName(game.GetState()));
    if (const auto* battle = dynamic_cast<const BattleScene*>(game.GetScene())) {
      const Player* p = battle->GetPlayer();
      const Vector3 at = p->GetBodyWorld()->Translation();
      std::fprintf(stderr, ", wave %d, player at (%.1f, %.1f) with hp %d", battle->GetWaveCounter(), at.x, at.z,
                   p->GetHp());
    }
    std::fprintf(stderr, "\n");
    End();
  }

  void End() {
    done_ = true;
    ScriptedPlayer::ReleaseAll();
    App& app = App::GetInstance();
    platform::PostWindowMessageForTest(
        {app.GetWindowHandle(), platform::MessageId::KeyDown, uint64_t{platform::kVkEscape}, 0});
  }

  ScriptedPlayer player_;
  Clock::time_point started_ = Clock::now();
  uint64_t reachedAt_ = 0;
  bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (!bench::StartInRunFolder(argc, argv)) return 1;
  SleeplessClock clock(kSeed);
  platform::InjectCursorPos(platform::kClientCentre.x, platform::kClientCentre.y);
  Reach reach;
  App& app = App::GetInstance();
  app.SetFrameHookForTest([&reach](uint64_t frame) { reach.OnFrame(frame); });
  app.Run();
  app.SetFrameHookForTest(nullptr);
  platform::ResetInputInjection();
  benchmark::Shutdown();
  return reach.Reached() && !measureFailed ? 0 : 1;
}
