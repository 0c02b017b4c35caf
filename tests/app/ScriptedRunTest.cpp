// The whole program played by the scripted player through the input seam:
// the real frame loop, rendered offscreen, on a fake clock whose start value
// seeds the game (so each run repeats exactly) and whose sleeps make no frame
// wait. A won game on each seed of a table, a lost game, and three games in
// one process whose leftovers must not grow from one return to the title to
// the next.
//
// Each stretch of a run (a scene, a wave) has a frame limit; a run stuck past
// it fails saying where, with a screenshot. Screenshots of each milestone go
// to artifacts/scripted/<test>/ under the run folder.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/ScriptedPlayer.h"
#include "app/ScriptedRunSupport.h"
#include "framework/audio/FwAudioManager.h"
#include "framework/graphics/FwDirect3D.h"
#include "framework/resource/ModelCache.h"
#include "framework/resource/SoundCache.h"
#include "framework/resource/TextureCache.h"
#include "game/effect/EffectBase.h"
#include "game/effect/EffectManager.h"
#include "game/enemy/Enemy.h"
#include "game/player/Player.h"
#include "game/scene/BattleScene.h"
#include "game/scene/SceneManager.h"
#include "platform/Input.h"
#include "platform/Keys.h"
#include "platform/Time.h"
#include "platform/audio/AudioBuffer.h"
#include "platform/gpu/GpuObjects.h"
#include "support/SceneTestSupport.h"

namespace {

// The effect lists, by name, as the manager counts them.
std::vector<std::pair<const char*, int>> EffectCounts(const EffectManager::Counts& c) {
  // The names serve as keys: ObserveBattle stores those with a live count above 0, and the winning
  // run walks the same list and requires each one, so an entry added here becomes an effect that
  // run must show.
  return {{"swing trail", c.swingTrail},   {"guitar hits", c.guitarHits},
          {"enemy attack", c.enemyAttack}, {"damage overlay", c.damageOverlay},
          {"slow motion", c.slowMotionOverlay}, {"footsteps", c.footSteps},
          {"smoke", c.smokes},             {"shocks", c.shocks},
          {"solo hits", c.soloHits},       {"sound attack", c.soundAttack},
          {"defeat bursts", c.defeatBursts}, {"dodge trail", c.dodgeTrail},
          {"dash trail", c.dashTrail},     {"slashes", c.slashes},
          {"spins", c.spins},              {"orbs", c.orbs},
          {"shots", c.shots},              {"landings", c.landings},
          {"boss hits", c.bossHits},       {"boss death notes", c.bossDeathNotes}};
}

// What a return to the title leaves alive.
struct LiveCounts {
  int effects, enemies, soundBuffers;
  uint64_t gpuObjects;
  size_t models, textures, sounds;
  size_t voices;  // logged only: voices end in real time

  // Leaves out voices, whose number could differ between two equal games. A new field takes part
  // in the comparison only once it is added here too.
  bool operator==(const LiveCounts& o) const {
    return effects == o.effects && enemies == o.enemies && soundBuffers == o.soundBuffers &&
           gpuObjects == o.gpuObjects && models == o.models && textures == o.textures && sounds == o.sounds;
  }
  std::string Text() const {
    std::ostringstream out;
    out << "effects " << effects << ", enemies " << enemies << ", sound buffers " << soundBuffers
        << ", GPU objects " << gpuObjects << ", models " << models << ", textures " << textures << ", sounds "
        << sounds << ", voices " << voices;
    return out.str();
  }
};

// The values fill LiveCounts by position, so their order must follow its fields: two of the same
// type swapped would still compile and be counted under each other's name.
LiveCounts CountLive() {
  return {EffectBase::LiveCount(),
          Enemy::LiveCount(),
          platform::AudioBuffer::LiveCount(),
          gpu::DeviceChild::LiveCount(),
          ModelCache::GetInstance().Size(),
          TextureCache::GetInstance().Size(),
          SoundCache::GetInstance().Size(),
          FwAudioManager::GetInstance().GetPlayingCount()};
}

struct Switch {
  SceneState to;
  uint64_t frame;
};

// Watches one App::Run frame by frame: hands each frame to the scripted
// player, records what happened and when, keeps the frame limits and ends
// the run (Esc) when the script's end is reached or a stretch is stuck.
class RunWatch {
 public:
  // One seed feeds both the player's random inputs and the clock's start value. The clock is
  // installed here, so the watch must exist before App::Run starts the game.
  RunWatch(uint32_t seed, ScriptedPlayer::Goal goal, std::string folder)
      : player_(seed, goal), clock_(seed), folder_(std::move(folder)) {
    // Trace appends to its file, so lines and pictures of an earlier run would mix with this one's
    // if the folder were kept.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    platform::ResetInputInjection();
    platform::InjectCursorPos(platform::kClientCentre.x, platform::kClientCentre.y);
    ScriptedPlayer::ReleaseAll();
  }
  // The recorders hold this watch's address inside caches that outlive it, so they must be taken
  // out before it goes.
  ~RunWatch() {
    SoundCache::GetInstance().SetSoundRecorderForTest(nullptr);
    SoundCache::GetInstance().SetSound3DRecorderForTest(nullptr);
    platform::ResetInputInjection();
  }

  void RecordSounds() {
    SoundCache::GetInstance().SetSoundRecorderForTest(
        [this](const std::string& path, float, bool) { sounds_.insert(path); });
    SoundCache::GetInstance().SetSound3DRecorderForTest(
        [this](const std::string& path, const Vector3&, float, bool, float) { sounds_.insert(path); });
  }

  // Games to play: their goals in order; the run ends at the title after
  // the last.
  void Play(std::vector<ScriptedPlayer::Goal> games) {
    // The list must hold at least one goal, since front() is read at once; that goal replaces the
    // one given to the constructor. Run returns only when the program ends, which OnFrame brings
    // about.
    games_ = std::move(games);
    player_.SetGoal(games_.front());
    App& app = App::GetInstance();
    app.SetFrameHookForTest([this](uint64_t frame) { OnFrame(frame); });
    app.Run();
    app.SetFrameHookForTest(nullptr);
  }

  const std::vector<Switch>& Switches() const { return switches_; }
  const std::vector<std::pair<int, uint64_t>>& Waves() const { return waves_; }
  int StoppersBroken() const { return stoppersBroken_; }
  const std::string& Stuck() const { return stuck_; }
  // The index counts battles started, from 0; at() throws for a battle that never began.
  int LowestHp(size_t game) const { return lowestHp_.at(game); }
  const std::set<std::string>& EffectsSeen() const { return effectsSeen_; }
  const std::set<std::string>& Sounds() const { return sounds_; }
  const std::vector<LiveCounts>& TitleCounts() const { return titleCounts_; }
  uint64_t ClearImageFrame() const { return clearImageFrame_; }
  uint64_t GameOverFrame() const { return gameOverFrame_; }
  uint64_t FramesRun() const { return frame_; }

 private:
  // Frames a stretch may take before the run counts as stuck.
  static uint64_t FrameLimit(SceneState state, int wave) {
    // The wave is -1 outside a battle and plays no part there. In a battle, wave 0 gets 4000
    // frames, wave 1 gets 6000 and wave 2 gets 9000.
    switch (state) {
      case SceneState::Battle: return wave == 2 ? 9000 : wave == 1 ? 6000 : 4000;
      default: return 400;
    }
  }

  void OnFrame(uint64_t frame) {
    frame_ = frame;
    const SceneManager* game = App::GetInstance().GetSceneManager();
    if (game == nullptr) return;
    // Once the end is decided nothing more is observed or played: each frame lets go of the inputs
    // and counts down. The test for exactly 0 posts Esc a single time, even if further frames
    // follow while the program closes.
    if (ending_) {
      ScriptedPlayer::ReleaseAll();
      if (--endFrames_ == 0) EndRun();
      return;
    }
    // Observing comes before deciding, so a goal changed at the title already holds for this
    // frame's inputs, and a run that has just ended gets no new ones.
    Observe(*game);
    if (ending_) return;
    player_.Decide(*game);
  }

  void Observe(const SceneManager& game) {
    const SceneState state = game.GetState();
    // The opening title is recorded here and not through OnSwitch, so it does not count as a
    // finished game and adds no entry to the title counts.
    if (switches_.empty()) {
      switches_.push_back({state, frame_});
      Screenshot("1-title");
    } else if (switches_.back().to != state) {
      // OnSwitch must run before ObserveBattle below: on entering a battle it adds the lowest-hp
      // entry that ObserveBattle then updates through back().
      OnSwitch(state);
      stretchStart_ = frame_;
      if (ending_) return;
    }
    int wave = -1;
    if (const auto* battle = dynamic_cast<const BattleScene*>(game.GetScene())) {
      wave = battle->GetWaveCounter();
      ObserveBattle(*battle);
    }
    // A new wave restarts the frame count, as does entering or leaving the battle, where the wave
    // moves from or to -1. Each wave thus gets its whole limit however long the one before it
    // took.
    if (wave != stretchWave_) {
      stretchWave_ = wave;
      stretchStart_ = frame_;
    }
    // The limit itself is still allowed: a title stretch begun at frame 1000 passes at frame 1400
    // and fails at 1401.
    if (frame_ - stretchStart_ > FrameLimit(state, wave)) Fail(game, "stuck");
  }

  void OnSwitch(SceneState state) {
    switches_.push_back({state, frame_});
    // The number is the switch's place in the list, counted after the push; the opening title is
    // 1, so the first battle's picture starts with 2.
    Screenshot(std::to_string(switches_.size()) + "-" + SceneName(state));
    if (state == SceneState::Battle) {
      lowestHp_.push_back(Player::kMaxHp);
      // Without this reset a battle lost in wave 0 would leave 0 behind, and wave 0 of the next
      // game would look unchanged and never be recorded.
      battleWave_ = -1;
    }
    if (state != SceneState::Title) return;
    // Counted on the first frame the title is seen, at the same point of each return, so that the
    // counts can be compared with each other.
    titleCounts_.push_back(CountLive());
    ++gamesDone_;
    // gamesDone_ is both the number of games finished and the index of the next goal. With Clear,
    // Fail, Clear the first return makes it 1 and picks Fail; the third makes it 3 and ends the
    // run.
    if (gamesDone_ >= games_.size()) {
      ending_ = true;
      endFrames_ = 5;
      return;
    }
    player_.SetGoal(games_[gamesDone_]);
  }

  void ObserveBattle(const BattleScene& battle) {
    const int wave = battle.GetWaveCounter();
    if (wave != battleWave_) {
      battleWave_ = wave;
      waves_.push_back({wave, frame_});
      Screenshot("wave" + std::to_string(wave) + "-game" + std::to_string(lowestHp_.size()));
    }
    // Adds one for each frame that reports a passed stopper, so the total equals the number of
    // stoppers only while each report lasts a single frame. The winning run's expected 2 rests on
    // that.
    if (battle.IsStopperPassed()) ++stoppersBroken_;
    if (const Player* p = battle.GetPlayer()) lowestHp_.back() = std::min(lowestHp_.back(), p->GetHp());
    // Looks at the lists once a frame, so an effect is noted only if it is alive at the moment of
    // the hook.
    if (const EffectManager* effects = battle.GetEffectManager())
      for (const auto& [name, count] : EffectCounts(effects->GetCounts()))
        if (count > 0) effectsSeen_.insert(name);
    // 0 stands for not seen yet, so only the first clear picture of the whole run is kept, even
    // when several games are played. The game-over frame below works the same way.
    if (battle.IsClearShown() && clearImageFrame_ == 0) {
      clearImageFrame_ = frame_;
      Screenshot("stage-clear");
    }
    if (battle.IsGameOver() && gameOverFrame_ == 0) {
      gameOverFrame_ = frame_;
      Screenshot("game-over-hit");
    }
    // A second picture 60 frames after the hit, taken only if the battle scene is still up by
    // then.
    if (gameOverFrame_ != 0 && frame_ == gameOverFrame_ + 60) Screenshot("game-over");
    if (frame_ % 300 == 0) Trace(battle);
  }

  // A line of where the battle stands, to the run's trace file.
  void Trace(const BattleScene& battle) const {
    const Player* p = battle.GetPlayer();
    if (p == nullptr) return;
    // Opened and closed again for each line, so what was traced so far is on disk even if the
    // program dies later in the run.
    std::ofstream out(folder_ + "/trace.txt", std::ios::app);
    const Vector3 at = p->GetBodyWorld()->Translation();
    out << "frame " << frame_ << " wave " << battle.GetWaveCounter() << " kill points " << battle.GetKillPoints()
        << " stopper " << (battle.IsStopperOpen() ? "open" : "shut") << " player (" << at.x << ", " << at.z
        << ") hp " << p->GetHp() << " mp " << p->GetMp() << " stamina " << p->GetStamina() << " enemies";
    for (const std::unique_ptr<Enemy>& e : *battle.GetEnemyList())
      out << " [kind " << e->GetKind() << " hp " << e->GetHp() << " at (" << e->GetPosition().x << ", "
          << e->GetPosition().z << ")" << (e->IsArmored() ? " armoured" : "") << "]";
    out << "\n";
  }

  void Fail(const SceneManager& game, const char* what) {
    std::ostringstream where;
    where << what << " in the " << SceneName(game.GetState()) << " scene at frame " << frame_ << " after "
          << frame_ - stretchStart_ << " frames";
    if (const auto* battle = dynamic_cast<const BattleScene*>(game.GetScene())) {
      const Player* p = battle->GetPlayer();
      const Vector3 at = p->GetBodyWorld()->Translation();
      where << ", wave " << battle->GetWaveCounter() << ", kill points " << battle->GetKillPoints()
            << ", stopper " << (battle->IsStopperOpen() ? "open" : "shut") << ", player at (" << at.x << ", "
            << at.z << ") with hp " << p->GetHp() << " mp " << p->GetMp();
    }
    // The tests take an empty text as a run that was never stuck, so this must be set before the
    // run ends. With endFrames_ at 1, Esc follows on the very next frame.
    stuck_ = where.str();
    Screenshot("stuck");
    ending_ = true;
    endFrames_ = 1;
  }

  void EndRun() {
    App& app = App::GetInstance();
    // Esc goes in as a window message, apart from the injected key states, so the ReleaseAll just
    // before it in OnFrame does not undo it.
    platform::PostWindowMessageForTest(
        {app.GetWindowHandle(), platform::MessageId::KeyDown, uint64_t{platform::kVkEscape}, 0});
  }

  // The frame as presented, halved to 640 x 360, as a PNG.
  void Screenshot(const std::string& name) const {
    FwDirect3D& d3d = FwDirect3D::GetInstance();
    if (!d3d.GetBackBuffer()) return;
    std::vector<uint8_t> pixels;
    gpu::Texture2D* texture = d3d.GetBackBuffer()->GetRenderTargetView()->GetResource();
    if (!d3d.GetContext()->ReadRenderTarget(texture, pixels)) return;
    constexpr int kW = platform::kClientWidth, kH = platform::kClientHeight;
    // The loops below index by the client size, so a target of another size is skipped here; it
    // would otherwise be read out of bounds.
    if (pixels.size() != size_t(kW) * kH * 4) return;
    std::vector<uint8_t> half(size_t(kW / 2) * (kH / 2) * 4);
    for (int y = 0; y < kH / 2; ++y)
      for (int x = 0; x < kW / 2; ++x)
        for (int c = 0; c < 4; ++c) {
          // Adds up the four source pixels under one output pixel: output (3, 1) takes columns 6
          // and 7 of rows 2 and 3. An int is needed, as four bytes can reach 1020.
          int sum = 0;
          for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) sum += pixels[(size_t(2 * y + dy) * kW + 2 * x + dx) * 4 + c];
          // Colour is the average rounded down, so 10, 20, 30 and 41 sum to 101 and give 25. Alpha
          // is forced to 255 so that the picture is opaque whatever the target holds there.
          half[(size_t(y) * (kW / 2) + x) * 4 + c] = static_cast<uint8_t>(c == 3 ? 255 : sum / 4);
        }
    scenetest::WriteBytes(folder_ + "/" + name + ".png", scenetest::EncodePng(kW / 2, kH / 2, half));
  }

  ScriptedPlayer player_;
  SleeplessClock clock_;
  std::string folder_;
  std::vector<ScriptedPlayer::Goal> games_;
  size_t gamesDone_ = 0;
  uint64_t frame_ = 0;
  std::vector<Switch> switches_;
  std::vector<std::pair<int, uint64_t>> waves_;
  // The last wave recorded in the current battle. It is kept apart from stretchWave_, which also
  // follows the scenes outside battle and serves the frame limit.
  int battleWave_ = -1;
  int stoppersBroken_ = 0;
  std::vector<int> lowestHp_;
  std::set<std::string> effectsSeen_;
  std::set<std::string> sounds_;
  std::vector<LiveCounts> titleCounts_;
  uint64_t clearImageFrame_ = 0;
  uint64_t gameOverFrame_ = 0;
  uint64_t stretchStart_ = 0;
  int stretchWave_ = -1;
  bool ending_ = false;
  int endFrames_ = 0;
  std::string stuck_;
};

// Must be called inside a running test. A seeded test's name contains slashes, which would nest
// folders; as underscores they give each seed one folder of its own, so the runs do not delete
// each other's pictures.
std::string ArtefactFolder() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : name)
    if (c == '/') c = '_';
  return "artifacts/scripted/" + name;
}

std::string ReadLogLine() {
  // A missing file gives an empty line, which then fails the caller's search for the log text.
  std::ifstream in("LogData/log.txt");
  std::string line;
  std::getline(in, line);
  return line;
}

std::vector<SceneState> Order(const std::vector<Switch>& switches) {
  std::vector<SceneState> order;
  for (const Switch& s : switches) order.push_back(s.to);
  return order;
}

void ExpectSwitchFramesRise(const std::vector<Switch>& switches) {
  for (size_t i = 1; i < switches.size(); ++i)
    EXPECT_GT(switches[i].frame, switches[i - 1].frame) << "switch " << i << " to " << SceneName(switches[i].to);
}

using Goal = ScriptedPlayer::Goal;

class ScriptedClearRun : public ::testing::TestWithParam<uint32_t> {};

TEST_P(ScriptedClearRun, WinsEveryWaveAndTheBossThenReturnsToTheTitle) {
  // Removed first so that the line read at the end can only come from this run.
  std::filesystem::remove("LogData/log.txt");
  RunWatch run(GetParam(), Goal::Clear, ArtefactFolder());
  run.RecordSounds();
  run.Play({Goal::Clear});

  ASSERT_EQ(run.Stuck(), "");
  const std::vector<SceneState> expected{SceneState::Title, SceneState::Battle, SceneState::Clear,
                                         SceneState::Title};
  EXPECT_EQ(Order(run.Switches()), expected);
  ExpectSwitchFramesRise(run.Switches());
  for (const Switch& s : run.Switches()) std::printf("switch to %s at frame %llu\n", SceneName(s.to),
                                                     static_cast<unsigned long long>(s.frame));

  const std::vector<std::pair<int, uint64_t>>& waves = run.Waves();
  // Fatal, because the loop and the checks below index three waves.
  ASSERT_EQ(waves.size(), 3u);
  for (int w = 0; w < 3; ++w) {
    EXPECT_EQ(waves[w].first, w);
    std::printf("wave %d from frame %llu\n", w, static_cast<unsigned long long>(waves[w].second));
  }
  EXPECT_EQ(run.StoppersBroken(), 2) << "each stopper broken once";
  // The clear picture must come after the third wave began and before the switch to the clear
  // scene, which is entry 2 of title, battle, clear, title.
  EXPECT_GT(run.ClearImageFrame(), waves[2].second);
  EXPECT_LT(run.ClearImageFrame(), run.Switches()[2].frame);
  EXPECT_EQ(run.GameOverFrame(), 0u);
  EXPECT_GT(run.LowestHp(0), 0) << "hit points stay above 0 throughout";
  std::printf("lowest hp %d, frames %llu\n", run.LowestHp(0), static_cast<unsigned long long>(run.FramesRun()));

  // The empty Counts is passed only for the names; its numbers are not looked at.
  for (const auto& effect : EffectCounts(EffectManager::Counts{}))
    EXPECT_TRUE(run.EffectsSeen().count(effect.first)) << "no " << effect.first << " effect was ever created";

  const char* const kExpectedSounds[] = {
      "Data/SoundData/vesmiraMove.wav",  "Data/SoundData/vesmiraShock.wav", "Data/SoundData/vesmiraDeath.wav",
      "Data/SoundData/windOff.wav",      "Data/SoundData/enemyRotate.wav",  "Data/SoundData/sharpShoot.wav",
      "Data/SoundData/sharpLanding.wav", "Data/SoundData/sharpCharge.wav",  "Data/SoundData/judgeSuccess2.wav",
  };
  for (const char* path : kExpectedSounds) EXPECT_TRUE(run.Sounds().count(path)) << path << " never played";

  // The text may stand anywhere in the first line, so what comes before the bracket is free to
  // vary.
  EXPECT_NE(ReadLogLine().find("] log出力開始"), std::string::npos) << "the exit log line";
}

INSTANTIATE_TEST_SUITE_P(Seeds, ScriptedClearRun, ::testing::Values(1000u, 424242u, 9876543u));

TEST(ScriptedFailureRun, StandingAmongTheFirstWaveLosesAndReturnsToTheTitle) {
  std::filesystem::remove("LogData/log.txt");
  RunWatch run(31337u, Goal::Fail, ArtefactFolder());
  run.Play({Goal::Fail});

  ASSERT_EQ(run.Stuck(), "");
  const std::vector<SceneState> expected{SceneState::Title, SceneState::Battle, SceneState::Failure,
                                         SceneState::Title};
  EXPECT_EQ(Order(run.Switches()), expected);
  ExpectSwitchFramesRise(run.Switches());
  ASSERT_EQ(run.Waves().size(), 1u) << "the player never leaves the first wave";
  EXPECT_EQ(run.StoppersBroken(), 0);
  EXPECT_GT(run.GameOverFrame(), run.Switches()[1].frame);
  EXPECT_LT(run.GameOverFrame(), run.Switches()[2].frame);
  // The last blow may take more than was left, so the lowest value can be below 0.
  EXPECT_LE(run.LowestHp(0), 0);
  std::printf("game over at frame %llu, frames %llu\n", static_cast<unsigned long long>(run.GameOverFrame()),
              static_cast<unsigned long long>(run.FramesRun()));
  EXPECT_EQ(run.ClearImageFrame(), 0u);
  EXPECT_NE(ReadLogLine().find("] log出力開始"), std::string::npos) << "the exit log line";
}

// The caches never let go of what they load, and a lost game shows pictures
// a won one does not (the failure scene's), so the caches and the GPU
// objects they hold grow once, at the first return after a lost game. From
// the first return at which both kinds of game have been played, every
// return must leave exactly the same alive; the battle's own objects
// (effects, enemies) must be gone at every return.
TEST(ScriptedGames, ThreeGamesInOneProcessLeaveTheSameThingsAliveAtEachTitle) {
  RunWatch run(5551212u, Goal::Clear, ArtefactFolder());
  run.Play({Goal::Clear, Goal::Fail, Goal::Clear});

  ASSERT_EQ(run.Stuck(), "");
  const std::vector<SceneState> expected{SceneState::Title, SceneState::Battle,  SceneState::Clear,
                                         SceneState::Title, SceneState::Battle,  SceneState::Failure,
                                         SceneState::Title, SceneState::Battle,  SceneState::Clear,
                                         SceneState::Title};
  EXPECT_EQ(Order(run.Switches()), expected);
  const std::vector<LiveCounts>& counts = run.TitleCounts();
  ASSERT_EQ(counts.size(), 3u);
  for (size_t i = 0; i < counts.size(); ++i) {
    std::printf("title %zu: %s\n", i + 1, counts[i].Text().c_str());
    EXPECT_EQ(counts[i].effects, 0) << "return " << i + 1;
    EXPECT_EQ(counts[i].enemies, 0) << "return " << i + 1;
  }
  // The voices appear in both texts but are not compared, so a difference there is not the cause
  // of a failure.
  EXPECT_EQ(counts[2], counts[1]) << "third return: " << counts[2].Text() << "\nsecond: " << counts[1].Text();
}

}  // namespace
