// The long run: the real program, offscreen, played by the scripted player
// game after game on a fake clock that never waits, with a row of resident
// memory, live counts and voices written every 3,600 frames and at every
// return to the title.
//
//   tolvaren_soak [--frames N] [--csv PATH] [--seed S]
//       Games back to back, clear and failure alternating, every fourth game
//       first played for a stretch by seeded random inputs. Ends at the
//       first title after N frames (216,000 by default: an hour of game
//       time).
//   tolvaren_soak --frame-times [--seed S]
//       One won game on the real clock's measure: the wall time of each
//       frame (update, draw, present), its median, 99th percentile and
//       worst, and the process's peak resident memory.
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/ScriptedPlayer.h"
#include "app/ScriptedRunSupport.h"
#include "framework/audio/FwAudioManager.h"
#include "framework/resource/ModelCache.h"
#include "framework/resource/SoundCache.h"
#include "framework/resource/TextureCache.h"
#include "game/effect/EffectBase.h"
#include "game/enemy/Enemy.h"
#include "game/scene/SceneManager.h"
#include "platform/ClientCursor.h"
#include "platform/Input.h"
#include "platform/Keys.h"
#include "platform/Time.h"
#include "platform/Window.h"
#include "platform/audio/AudioBuffer.h"
#include "platform/gpu/GpuObjects.h"

namespace {

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// What malloc hands out and has not had back, in every arena: resident
// memory also holds freed pages the allocator keeps for reuse, so this tells
// a leak from pages kept.
long HeapInUseKb() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

long PeakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void EndRun() {
  App& app = App::GetInstance();
  platform::PostWindowMessageForTest(
      {app.GetWindowHandle(), platform::MessageId::KeyDown, uint64_t{platform::kVkEscape}, 0});
}

struct Options {
  uint64_t frames = 216000;
  std::string csv = "soak.csv";
  uint32_t seed = 20261219;
  bool frameTimes = false;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--frame-times") == 0) {
      options.frameTimes = true;
    } else if (std::strcmp(argv[i], "--frames") == 0 && hasValue) {
      options.frames = std::strtoull(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--csv") == 0 && hasValue) {
      options.csv = argv[++i];
    } else if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
      options.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else {
      std::fprintf(stderr, "unknown argument %s\n", argv[i]);
      return false;
    }
  }
  return true;
}

// Games back to back until the frame budget is spent.
class Soak {
 public:
  Soak(const Options& options, std::FILE* csv) : options_(options), csv_(csv), player_(options.seed) {
    std::fprintf(csv_,
                 "frame,game,scene,event,rss_kb,effects,enemies,sound_buffers,gpu_objects,models,textures,sounds,"
                 "voices,heap_kb\n");
  }

  void OnFrame(uint64_t frame) {
    const SceneManager* game = App::GetInstance().GetSceneManager();
    if (game == nullptr) return;
    const SceneState state = game->GetState();
    if (state != lastState_) {
      if (state == SceneState::Title && frame > 1) OnTitle(frame);
      if (state == SceneState::Battle) ++games_;
      lastState_ = state;
    }
    if (frame % 3600 == 0) Row(frame, *game, "every 3600");
    if (ending_) {
      ScriptedPlayer::ReleaseAll();
      return;
    }
    player_.Decide(*game);
  }

  int Games() const { return games_; }

 private:
  void OnTitle(uint64_t frame) {
    const SceneManager& game = *App::GetInstance().GetSceneManager();
    Row(frame, game, "title");
    if (frame >= options_.frames) {
      ending_ = true;
      EndRun();
      return;
    }
    // Game n (from 0) wins when n is even and loses when odd; every fourth
    // starts with a stretch of random play from the title on.
    player_.SetGoal(games_ % 2 == 0 ? ScriptedPlayer::Goal::Clear : ScriptedPlayer::Goal::Fail);
    if (games_ % 4 == 3) player_.StartRandomStretch(900 + games_ * 37 % 600);
  }

  void Row(uint64_t frame, const SceneManager& game, const char* event) {
    std::fprintf(csv_, "%llu,%d,%s,%s,%ld,%d,%d,%d,%llu,%zu,%zu,%zu,%zu,%ld\n", static_cast<unsigned long long>(frame),
                 games_, SceneName(game.GetState()), event, ResidentKb(), EffectBase::LiveCount(),
                 Enemy::LiveCount(), platform::AudioBuffer::LiveCount(),
                 static_cast<unsigned long long>(gpu::DeviceChild::LiveCount()), ModelCache::GetInstance().Size(),
                 TextureCache::GetInstance().Size(), SoundCache::GetInstance().Size(),
                 FwAudioManager::GetInstance().GetPlayingCount(), HeapInUseKb());
    std::fflush(csv_);
  }

  const Options& options_;
  std::FILE* csv_;
  ScriptedPlayer player_;
  SceneState lastState_ = SceneState::Title;
  int games_ = 0;
  bool ending_ = false;
};

int RunSoak(const Options& options) {
  std::FILE* csv = std::fopen(options.csv.c_str(), "w");
  if (csv == nullptr) {
    std::fprintf(stderr, "cannot write %s\n", options.csv.c_str());
    return 1;
  }
  SleeplessClock clock(options.seed);
  platform::InjectCursorPos(platform::kClientCentre.x, platform::kClientCentre.y);
  Soak soak(options, csv);
  App& app = App::GetInstance();
  app.SetFrameHookForTest([&soak](uint64_t frame) { soak.OnFrame(frame); });
  app.Run();
  app.SetFrameHookForTest(nullptr);
  std::fclose(csv);
  std::printf("%llu frames, %d games, peak resident %ld kB\n", static_cast<unsigned long long>(app.FramesRun()),
              soak.Games(), PeakKb());
  return 0;
}

// One won game, each frame's wall time measured between two hooks.
int RunFrameTimes(const Options& options) {
  SleeplessClock clock(options.seed);
  platform::InjectCursorPos(platform::kClientCentre.x, platform::kClientCentre.y);
  ScriptedPlayer player(options.seed);
  std::vector<double> battleMs;
  std::vector<double> allMs;
  auto last = std::chrono::steady_clock::now();
  bool wasInBattle = false;
  bool ending = false;
  App& app = App::GetInstance();
  app.SetFrameHookForTest([&](uint64_t) {
    const auto now = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - last).count();
    const SceneManager* game = app.GetSceneManager();
    if (game == nullptr || ending) return;
    allMs.push_back(ms);
    const bool inBattle = game->GetState() == SceneState::Battle;
    if (inBattle) battleMs.push_back(ms);
    if (wasInBattle && game->GetState() == SceneState::Title) {
      ending = true;
      ScriptedPlayer::ReleaseAll();
      EndRun();
      return;
    }
    wasInBattle = wasInBattle || inBattle;
    player.Decide(*game);
    // The player's own thinking is not the game's frame.
    last = std::chrono::steady_clock::now();
  });
  app.Run();
  app.SetFrameHookForTest(nullptr);
  auto report = [](const char* what, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    const double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    std::printf("%s: %zu frames, median %.2f ms, 99th percentile %.2f ms, worst %.2f ms, over 16.7 ms: %zu\n", what,
                ms.size(), median, p99, ms.back(),
                static_cast<size_t>(ms.end() - std::upper_bound(ms.begin(), ms.end(), 16.7)));
  };
  report("whole run", allMs);
  report("battle", battleMs);
  std::printf("peak resident %ld kB\n", PeakKb());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return 2;
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (chdir(TOLVAREN_RUN_DIR) != 0) {
    std::fprintf(stderr, "cannot enter the run folder %s\n", TOLVAREN_RUN_DIR);
    return 1;
  }
  return options.frameTimes ? RunFrameTimes(options) : RunSoak(options);
}
