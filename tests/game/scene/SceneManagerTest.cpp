// The scene manager's state machine: transition timing in single precision,
// the one black frame, the order of switch, draw and update, the held click,
// the battle's exit, the music per state and the shut-down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/audio/FwAudioManager.h"
#include "framework/audio/FwSoundInstance.h"
#include "framework/resource/TextureCache.h"
#include "game/scene/SceneManager.h"
#include "game/scene/StartScene.h"
#include "platform/Input.h"
#include "support/SceneNames.h"

namespace {

using Journal = std::vector<std::string>;

// No window behind it: it reads and places the injected test cursor.
const platform::ClientCursor kInjectedCursor;

// A scene that writes what the manager does with it into a journal.
class RecordingScene : public SceneBase {
 public:
  // The journal is held by reference and written even from the destructor, so it must outlive the
  // scene. Init is not recorded.
  RecordingScene(Journal& journal, std::string name, bool cleared)
      : journal_(journal), name_(std::move(name)), cleared_(cleared) {}
  ~RecordingScene() override { journal_.push_back(name_ + " deleted"); }
  void Update() override { journal_.push_back(name_ + " update"); }
  void BeginDraw() override { journal_.push_back(name_ + " begin-draw"); }
  void Draw() override { journal_.push_back(name_ + " draw"); }
  void Release() override { journal_.push_back(name_ + " release"); }
  bool IsCleared() const override { return cleared_; }

 private:
  Journal& journal_;
  std::string name_;
  bool cleared_;
};

// The system cursor's display counter (shown while 0 or more).
int CursorCounter() {
  // ShowCursor returns the counter after its change, so one less is the value before the call. The
  // hiding call that follows takes the increment back, and reading leaves the counter as it was:
  // at 0 the calls give 1 and then 0.
  const int counter = platform::ShowCursor(true) - 1;
  platform::ShowCursor(false);
  return counter;
}

// With the audio engine running (over the null device), so that sounds load
// as in the game.
class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::InjectCursorPos(0, 0);
    platform::InjectKeyState(platform::kVkLButton, false);
    ASSERT_TRUE(FwAudioManager::GetInstance().Init());
  }

  void TearDown() override {
    // The manager goes first, while the journal and the audio engine still exist. The journal is
    // declared after the manager and so is destroyed before it; a recording scene left to the
    // manager's destructor would write into a dead vector.
    manager.Release();
    TextureCache::GetInstance().ReleaseAll();
    platform::ResetInputInjection();
    FwAudioManager::GetInstance().Release();
  }

  // Recording scenes in place of the real ones; battles are won when asked.
  void UseRecordingScenes(bool battlesWon = false) {
    // The manager takes ownership of the raw pointer and deletes the scene itself. The running
    // number tells scenes of one state apart, as in "title 1" and "battle 2", and IsCleared can be
    // true just for battles.
    manager.SetSceneFactoryForTest([this, battlesWon](SceneState state) -> SceneBase* {
      return new RecordingScene(journal, SceneName(state) + std::string(" ") + std::to_string(++created),
                                state == SceneState::Battle && battlesWon);
    });
  }

  // Runs frames until the condition holds after one; returns how many ran
  // (0 when it never held within the limit).
  template <class Condition>
  int FramesUntil(Condition done, int limit = 2000) {
    // The condition is tested after a frame and not before the first, so one that already holds
    // still costs a frame and returns 1. That leaves 0 free to mean a timeout.
    for (int frame = 1; frame <= limit; ++frame) {
      manager.Update();
      if (done()) return frame;
    }
    return 0;
  }

  // True from the end of the closing's last frame until the next Update carries out the switch.
  // Tests stop here to look at the state between the two.
  bool ClosingJustEnded() const { return !manager.IsClosing() && manager.IsSwitchPending(); }

  SceneManager manager;
  Journal journal;
  int created = 0;
};

TEST_F(SceneManagerTest, TransitionsLast35Then24Then33FramesInSinglePrecision) {
  UseRecordingScenes();
  manager.Init(kInjectedCursor);
  // The title needs both the scene's readiness and the mouse button. The recording scene's Update
  // leaves the flag alone, so it stays set until the switch.
  manager.GetScene()->SetReadyToLeave(true);
  platform::InjectKeyState(platform::kVkLButton, true);

  EXPECT_EQ(FramesUntil([&] { return ClosingJustEnded(); }), 35) << "the first closing, from speed 0";
  EXPECT_TRUE(manager.IsOpening());
  EXPECT_NEAR(manager.GetTransitionSize(), 27.6f, 1e-5f) << "the opening's first step ran on the same frame";
  EXPECT_EQ(manager.GetBlackFrames(), 1) << "the black image is drawn on this frame";

  // The opening's 24 frames count the one on which the closing ended.
  platform::InjectKeyState(platform::kVkLButton, false);
  // The search starts on the frame after the closing ended, so one is added for the opening step
  // that already ran there: 23 further frames make 24. The switch to the battle happens within
  // this stretch.
  EXPECT_EQ(FramesUntil([&] { return !manager.IsOpening(); }) + 1, 24);
  EXPECT_EQ(manager.GetTransitionSize(), 0.0f);
  EXPECT_NEAR(manager.GetTransitionSpeed(), 0.1f, 1e-5f) << "kept for the next closing";
  EXPECT_EQ(manager.GetState(), SceneState::Battle);

  manager.GetScene()->SetReadyToLeave(true);  // the battle asks, no click
  EXPECT_EQ(FramesUntil([&] { return ClosingJustEnded(); }), 33) << "a later closing starts from 0.1";
}

TEST_F(SceneManagerTest, TheBlackImageIsDrawnOnExactlyOneFrame) {
  UseRecordingScenes();
  manager.Init(kInjectedCursor);
  manager.GetScene()->SetReadyToLeave(true);
  platform::InjectKeyState(platform::kVkLButton, true);
  // 120 frames cover the closing, which ends on frame 35, and the whole opening after it. The
  // button stays down, but the new battle does not ask to leave, so no second closing adds a black
  // frame.
  std::vector<int> blackFrames;
  for (int frame = 1; frame <= 120; ++frame) {
    manager.Update();
    if (manager.GetBlackFrames() > 0) blackFrames.push_back(frame);
  }
  EXPECT_EQ(blackFrames, (std::vector<int>{35}));
}

TEST_F(SceneManagerTest, TheNewSceneIsDrawnOnTheSwitchFrameBeforeItsFirstUpdate) {
  UseRecordingScenes();
  manager.Init(kInjectedCursor);
  manager.GetScene()->SetReadyToLeave(true);
  platform::InjectKeyState(platform::kVkLButton, true);
  ASSERT_EQ(FramesUntil([&] { return ClosingJustEnded(); }), 35);
  journal.clear();
  manager.Update();  // the switch frame
  manager.Update();
  // The first four entries are the switch frame: the old scene still gets its update, is then
  // deleted, and the new one is drawn at once. The battle's first update comes a frame later. A
  // switch deletes the old scene without calling its Release, which is left to the manager's own
  // Release.
  const Journal expected = {"title 1 update",      "title 1 deleted", "battle 2 begin-draw", "battle 2 draw",
                            "battle 2 update",     "battle 2 begin-draw", "battle 2 draw"};
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(manager.GetState(), SceneState::Battle);
}

TEST_F(SceneManagerTest, TheBattleLeavesWithoutAClickForTheClearOrTheFailureScene) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    // Each outcome gets a manager of its own, so the second run starts again from the title with
    // speed 0 and the 35-frame closing. It has to be released before the block ends, as the
    // fixture's teardown does not know it.
    SceneManager local;
    manager.Release();
    journal.clear();
    created = 0;
    local.SetSceneFactoryForTest([this, won](SceneState state) -> SceneBase* {
      return new RecordingScene(journal, SceneName(state), state == SceneState::Battle && won);
    });
    local.Init(kInjectedCursor);
    local.GetScene()->SetReadyToLeave(true);
    platform::InjectKeyState(platform::kVkLButton, true);
    // 35 frames of closing and one for the switch.
    for (int frame = 0; frame < 36; ++frame) local.Update();
    ASSERT_EQ(local.GetState(), SceneState::Battle);
    platform::InjectKeyState(platform::kVkLButton, false);
    // 30 frames outlast what is left of the 24-frame opening, so the next closing is a regular one
    // of 33 frames.
    for (int frame = 0; frame < 30; ++frame) local.Update();  // the opening ends
    local.GetScene()->SetReadyToLeave(true);
    local.Update();
    EXPECT_TRUE(local.IsClosing()) << "no click needed";
    // The update above was the first of the closing's 33 frames. 32 more end it and the last one
    // switches the scene.
    for (int frame = 0; frame < 33; ++frame) local.Update();
    EXPECT_EQ(local.GetState(), won ? SceneState::Clear : SceneState::Failure);
    local.Release();
  }
}

TEST_F(SceneManagerTest, AClosingBegunDuringAnOpeningRunsLong) {
  // Counted from the frame on which the previous closing ended.
  const struct {
    int openingFrame;
    int closingEndsOn;
  } cases[] = {{3, 51}, {23, 611}};
  // The same request one frame after the switch ends on frame 51, and near the end of the opening
  // on frame 611, against 33 frames for a closing that starts after the opening. The exact counts
  // depend on single-precision steps, so a change to the transition's arithmetic shows up here.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.openingFrame);
    SceneManager local;
    local.SetSceneFactoryForTest([this](SceneState state) -> SceneBase* {
      return new RecordingScene(journal, SceneName(state), false);
    });
    local.Init(kInjectedCursor);
    local.GetScene()->SetReadyToLeave(true);
    platform::InjectKeyState(platform::kVkLButton, true);
    for (int frame = 0; frame < 35; ++frame) local.Update();
    ASSERT_TRUE(local.IsSwitchPending());
    platform::InjectKeyState(platform::kVkLButton, false);
    // The frame that ended the first closing counts as 1. The loop's first Update is therefore
    // frame 2, which makes the switch, and frame 3 is the earliest on which the battle itself can
    // be asked.
    int frame = 1;
    bool battleAsked = false;
    while (frame < 1000) {
      ++frame;
      if (frame == c.openingFrame) {
        local.GetScene()->SetReadyToLeave(true);  // the (new) battle scene asks to leave
        battleAsked = true;
      }
      local.Update();
      // The flag ties the result to the second closing, since the loop is entered with the first
      // one's switch still pending. If no closing ends, the limit stops the loop at 1000 and the
      // comparison fails.
      if (battleAsked && !local.IsClosing() && local.IsSwitchPending()) break;
    }
    EXPECT_EQ(frame, c.closingEndsOn);
    local.Release();
  }
}

TEST_F(SceneManagerTest, AHeldButtonLeadsOnTheMomentTheCursorReachesTheMenuButton) {
  // No factory is set, so the real button decides readiness: (100, 100) lies outside its rectangle
  // and (600, 600) inside.
  manager.Init(kInjectedCursor);  // the real start scene
  platform::InjectKeyState(platform::kVkLButton, true);
  platform::InjectCursorPos(100, 100);
  for (int frame = 0; frame < 5; ++frame) manager.Update();
  EXPECT_FALSE(manager.IsClosing()) << "held off the button";
  platform::InjectCursorPos(600, 600);
  manager.Update();
  EXPECT_TRUE(manager.IsClosing()) << "held, not pressed: no new edge needed";

  platform::InjectKeyState(platform::kVkLButton, false);
  manager.Update();
  EXPECT_TRUE(manager.IsClosing()) << "once begun, the closing runs on";
}

TEST_F(SceneManagerTest, ACursorOnTheButtonWithoutAClickStaysInTheTitle) {
  manager.Init(kInjectedCursor);
  platform::InjectCursorPos(600, 600);
  for (int frame = 0; frame < 50; ++frame) manager.Update();
  EXPECT_FALSE(manager.IsClosing());
  EXPECT_EQ(manager.GetState(), SceneState::Title);
  // The manager's cursor is measured from the centre of the 1280 × 720 picture with y pointing up:
  // (600, 600) becomes (-40, -240).
  EXPECT_EQ(manager.GetCursorX(), 600 - 640);
  EXPECT_EQ(manager.GetCursorY(), 360 - 600);
}

TEST_F(SceneManagerTest, InitCentresTheCursorAndHidesTheSystemOne) {
  const int before = CursorCounter();
  manager.Init(kInjectedCursor);
  // Init lowers the system's counter by exactly one and Release raises it by one. The calls must
  // stay balanced, or the cursor would remain hidden after the game. IsCursorVisible is a separate
  // matter: it is true here while the system cursor is hidden.
  EXPECT_EQ(CursorCounter(), before - 1);
  const platform::CursorPoint cursor = platform::GetCursorClientPos(nullptr);
  EXPECT_EQ(cursor.x, 640);
  EXPECT_EQ(cursor.y, 360);
  manager.Update();
  EXPECT_TRUE(manager.IsCursorVisible());
  manager.Release();
  EXPECT_EQ(CursorCounter(), before) << "shown again at shut-down";
}

TEST_F(SceneManagerTest, ReleaseReleasesAndDeletesTheCurrentScene) {
  UseRecordingScenes();
  manager.Init(kInjectedCursor);
  manager.Update();
  journal.clear();
  manager.Release();
  EXPECT_EQ(journal, (Journal{"title 1 release", "title 1 deleted"}));
  EXPECT_EQ(manager.GetScene(), nullptr);
  // With the scene pointer already null, a second call must neither release nor delete anything,
  // so the journal keeps its two entries.
  manager.Release();  // the fixture's teardown calls it again
  EXPECT_EQ(journal.size(), 2u);
}

// A scene that notes which window's cursor it held when its Init ran.
class CursorNotingScene : public SceneBase {
 public:
  // Only Init writes through the reference. The last scene is still held at teardown, when the
  // test's vector is gone, and its destructor leaves the vector alone.
  explicit CursorNotingScene(std::vector<platform::WindowHandle>& windows) : windows_(windows) {}
  void Init() override { windows_.push_back(GetCursor().GetWindow()); }

 private:
  std::vector<platform::WindowHandle>& windows_;
};

TEST_F(SceneManagerTest, EveryNewSceneHoldsTheWindowsCursorWhenItsInitRuns) {
  // Never dereferenced: the injected cursor stands in for the window's.
  int stand_in = 0;
  // Any non-null address will do: it just has to differ from the empty handle, so that a scene
  // initialised before it was handed the cursor would be noticed.
  const auto window = reinterpret_cast<platform::WindowHandle>(&stand_in);
  std::vector<platform::WindowHandle> windows;
  manager.SetSceneFactoryForTest([&windows](SceneState) -> SceneBase* { return new CursorNotingScene(windows); });
  manager.Init(platform::ClientCursor(window));
  EXPECT_EQ(windows, (std::vector<platform::WindowHandle>{window})) << "the start scene";

  platform::InjectKeyState(platform::kVkLButton, true);
  // A full round through the states. These scenes do not report a cleared battle, so it leads to
  // the failure scene. The button stays down for all three changes, and with the start scene that
  // makes four Inits.
  for (SceneState next : {SceneState::Battle, SceneState::Failure, SceneState::Title}) {
    manager.GetScene()->SetReadyToLeave(true);
    ASSERT_NE(FramesUntil([&] { return manager.GetState() == next; }), 0) << SceneName(next);
  }
  EXPECT_EQ(windows, (std::vector<platform::WindowHandle>(4, window))) << "one Init per scene, after the cursor";
}

TEST_F(SceneManagerTest, WithoutMusicTheGameRunsSilently) {
  // No audio engine: neither music gets a voice, and every state still runs.
  FwAudioManager::GetInstance().Release();
  UseRecordingScenes();
  manager.Init(kInjectedCursor);
  EXPECT_EQ(manager.GetTitleMusic(), nullptr);
  EXPECT_EQ(manager.GetBattleMusic(), nullptr);
  manager.GetScene()->SetReadyToLeave(true);
  platform::InjectKeyState(platform::kVkLButton, true);
  // 36 frames reach the battle, 35 for the closing and one for the switch; the rest run in the new
  // state without music.
  for (int frame = 0; frame < 40; ++frame) manager.Update();
  EXPECT_EQ(manager.GetState(), SceneState::Battle);
}

class SceneMusicTest : public SceneManagerTest {
 protected:
  void ExpectMusic(bool title, bool battle) {
    // Checked before the pointers are used. A fatal assertion leaves just this helper, not the
    // calling test, which goes on to its next state.
    ASSERT_NE(manager.GetTitleMusic(), nullptr) << "Data/SoundData/TitleBGM.wav";
    ASSERT_NE(manager.GetBattleMusic(), nullptr) << "Data/SoundData/battle1BGM.wav";
    EXPECT_EQ(manager.GetTitleMusic()->IsPlaying(), title);
    EXPECT_EQ(manager.GetBattleMusic()->IsPlaying(), battle);
  }

  // Asks and clicks in every state, though the battle needs no click, and returns on the switch
  // frame itself, so the music is checked on the new scene's first frame. The next call then
  // starts a closing while the opening still runs; it takes longer, as with the request on frame 3
  // above, but stays far below the limit of 2000.
  void LeaveCurrentScene() {
    manager.GetScene()->SetReadyToLeave(true);
    platform::InjectKeyState(platform::kVkLButton, true);
    const SceneState from = manager.GetState();
    ASSERT_NE(FramesUntil([&] { return manager.GetState() != from; }), 0);
    platform::InjectKeyState(platform::kVkLButton, false);
  }
};

TEST_F(SceneMusicTest, EachStatePlaysItsMusic) {
  // Battles are not won here, so the round goes through the failure scene.
  UseRecordingScenes();
  manager.Init(kInjectedCursor);
  manager.Update();
  {
    SCOPED_TRACE("title");
    ExpectMusic(true, false);
  }
  LeaveCurrentScene();
  {
    SCOPED_TRACE("battle");
    ExpectMusic(false, true);
  }
  LeaveCurrentScene();
  {
    SCOPED_TRACE("failure: the battle music plays on");
    EXPECT_EQ(manager.GetState(), SceneState::Failure);
    ExpectMusic(false, true);
  }
  LeaveCurrentScene();
  {
    SCOPED_TRACE("back in the title");
    EXPECT_EQ(manager.GetState(), SceneState::Title);
    ExpectMusic(true, false);
  }
}

}  // namespace
