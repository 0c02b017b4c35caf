// The battle inside the game's flow, driven by the real scene manager and
// scenes with injected input: the end of a battle as a table of frames (the
// clear image, the ask to leave, the closing, and which scene follows), and a
// whole run from the title through a battle of walking, dashing, dodging and
// swinging to the failure scene and back to the title, with pictures written
// to TestOutput/battle/ in the run folder.
//
// A drawn battle frame is slow on the test build's checked software GPU, so
// the battle here draws only the frames a picture is taken of; everything
// else of the frame (update, begin-draw, the manager's overlays) runs as in
// the game.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <string>

#include "framework/audio/FwAudioManager.h"
#include "game/camera/Camera.h"
#include "game/player/PlayerAnimator.h"
#include "game/scene/BattleTestRig.h"
#include "game/scene/ClearScene.h"
#include "game/scene/FailureScene.h"
#include "game/scene/MenuButton.h"
#include "game/scene/SceneManager.h"
#include "game/scene/StartScene.h"

namespace {

using battletest::BattleInputFixture;

// The battle, drawn only on the frames it is asked to be.
class SparselyDrawnBattle : public BattleScene {
 public:
  void Draw() override {
    if (!drawNext) return;
    drawNext = false;
    BattleScene::Draw();
  }
  bool drawNext = false;
};

const platform::ClientCursor kInjectedCursor;
constexpr int kButtonX = (MenuButton::kLeft + MenuButton::kRight) / 2;
constexpr int kButtonY = (MenuButton::kTop + MenuButton::kBottom) / 2;

class BattleFlowTest : public BattleInputFixture {
 protected:
  void SetUp() override {
    BattleInputFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(FwAudioManager::GetInstance().Init());
    std::filesystem::create_directories("TestOutput/battle");
  }
  void TearDown() override {
    if (manager) manager->Release();
    manager.reset();
    FwAudioManager::GetInstance().Release();
    BattleInputFixture::TearDown();
  }

  // A new run at the title, with the game's scenes.
  void StartRun() {
    if (manager) manager->Release();
    manager = std::make_unique<SceneManager>();
    battle = nullptr;
    manager->SetSceneFactoryForTest([this](SceneState state) -> SceneBase* {
      switch (state) {
        case SceneState::Battle: return battle = new SparselyDrawnBattle();
        case SceneState::Clear: return new ClearScene();
        case SceneState::Failure: return new FailureScene();
        case SceneState::Title: break;
      }
      return new StartScene();
    });
    manager->Init(kInjectedCursor);
  }

  // Frames until the manager is in the state (false when not within limit).
  bool FramesUntilState(SceneState state, int limit) {
    for (int i = 0; i < limit && manager->GetState() != state; ++i) Frame();
    return manager->GetState() == state;
  }
  void Frame() {
    ++frame;
    manager->Update();
  }

  // A held click on the menu button of the current scene.
  void ClickMenuButton() {
    platform::InjectCursorPos(kButtonX, kButtonY);
    platform::InjectKeyState(platform::kVkLButton, true);
  }

  void EnterBattle() {
    StartRun();
    Frame();
    ClickMenuButton();
    ASSERT_TRUE(FramesUntilState(SceneState::Battle, 120));
    platform::InjectKeyState(platform::kVkLButton, false);
    ASSERT_NE(battle, nullptr);
    ASSERT_EQ(manager->GetScene(), battle);
  }

  bool Picture(const std::string& name) const {
    const std::vector<uint8_t> pixels = ReadBackBuffer();
    const std::string file = "TestOutput/battle/" + name;
    return stbi_write_png(file.c_str(), kWidth, kHeight, 4, pixels.data(), kWidth * 4) != 0;
  }

  std::unique_ptr<SceneManager> manager;
  SparselyDrawnBattle* battle = nullptr;  // owned by the manager while current
};

TEST_F(BattleFlowTest, TheEndOfABattleFrameByFrame) {
  // Frames are counted from the boss beaten, set before the battle's first
  // update; the player is killed just before the given frame (0: never).
  const struct {
    const char* name;
    int deathFrame;
    int readyFrame;
    SceneState next;
  } cases[] = {
      {"won", 0, 302, SceneState::Clear},
      {"killed before the clear image", 60, 241, SceneState::Failure},
      {"killed after the clear image", 200, 302, SceneState::Failure},
      {"killed during the closing", 310, 302, SceneState::Failure},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EnterBattle();
    if (HasFatalFailure()) return;
    battle->SetBossBeatenForTest();
    int clearFrame = 0, readyFrame = 0;
    bool gameOverAtTheEnd = false;
    for (int n = 1; n < 500 && manager->GetState() == SceneState::Battle; ++n) {
      if (n == c.deathFrame) battle->GetPlayer()->Damage(Player::kMaxHp);
      Frame();
      if (manager->GetState() != SceneState::Battle) break;
      if (!clearFrame && battle->IsClearShown()) clearFrame = n;
      if (!readyFrame && battle->IsReadyToLeave()) {
        readyFrame = n;
        EXPECT_FALSE(battle->IsClearShown()) << "the clear image goes when the battle asks to be left";
        EXPECT_EQ(battle->IsGameOver(), c.deathFrame != 0 && c.deathFrame <= n) << "the game-over image stays";
        EXPECT_TRUE(manager->IsClosing()) << "the closing starts without a click";
      }
      gameOverAtTheEnd = battle->IsGameOver();
    }
    EXPECT_EQ(clearFrame, 121);
    EXPECT_EQ(readyFrame, c.readyFrame);
    EXPECT_EQ(manager->GetState(), c.next);
    EXPECT_EQ(gameOverAtTheEnd, c.deathFrame != 0) << "on the battle's last frame";
  }
}

TEST_F(BattleFlowTest, FromTheTitleThroughAFightToTheFailureSceneAndBack) {
  StartRun();
  Frame();
  EXPECT_TRUE(Picture("run-1-title.png"));
  ClickMenuButton();
  ASSERT_TRUE(FramesUntilState(SceneState::Battle, 120));
  platform::InjectKeyState(platform::kVkLButton, false);
  ASSERT_NE(battle, nullptr);

  // Pictures are taken once the opening transition is over.
  constexpr int kOpening = 30;
  Player& player = *battle->GetPlayer();
  for (int i = 0; i < kOpening; ++i) Frame();
  battle->drawNext = true;
  Frame();
  EXPECT_TRUE(Picture("run-2-battle-start.png"));
  const Vector3 start = player.GetPosition();

  // 600 frames: walk ahead, walk ahead and right, dash right, dodge, swing
  // five times, then walk left while turning with the mouse.
  bool dashed = false, dodged = false, swung = false;
  for (int n = 1; n <= 600; ++n) {
    using namespace platform;
    InjectKeyState(kVkW, n <= 200);
    InjectKeyState(kVkD, n > 120 && n <= 260);
    InjectKeyState(kVkShift, n > 200 && n <= 260);
    InjectKeyState(kVkSpace, n == 280);
    InjectKeyState(kVkLButton, n >= 320 && n < 420 && n % 20 == 0);
    InjectKeyState(kVkA, n > 440);
    if (n > 440) InjectCursorPos(660, 360);  // the camera puts it back each frame
    battle->drawNext = n == 600;
    Frame();
    dashed = dashed || player.IsDashing();
    dodged = dodged || player.IsAvoiding();
    swung = swung || player.IsRhythmActive();
  }
  EXPECT_TRUE(Picture("run-3-battle-600.png"));
  battletest::ReleaseAllKeys();
  EXPECT_TRUE(dashed);
  EXPECT_TRUE(dodged);
  EXPECT_TRUE(swung);
  const Vector3 end = player.GetPosition();
  EXPECT_GT((end - start).Length(), 20.0f) << "the player moved";
  EXPECT_NE(battle->GetCamera()->GetYaw(), 0.0f) << "the mouse turned the camera";

  player.Damage(Player::kMaxHp);
  EXPECT_EQ(player.GetHp(), 0);
  battle->drawNext = true;
  Frame();
  EXPECT_TRUE(battle->IsGameOver());
  EXPECT_TRUE(Picture("run-4-game-over.png"));
  ASSERT_TRUE(FramesUntilState(SceneState::Failure, 300));
  for (int i = 0; i < kOpening; ++i) Frame();
  EXPECT_TRUE(Picture("run-5-failure.png"));

  ClickMenuButton();
  ASSERT_TRUE(FramesUntilState(SceneState::Title, 120));
  platform::InjectKeyState(platform::kVkLButton, false);
  for (int i = 0; i < kOpening; ++i) Frame();
  EXPECT_TRUE(Picture("run-6-title-again.png"));
}

}  // namespace
