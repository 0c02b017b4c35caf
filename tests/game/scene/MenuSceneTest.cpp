// The menu scenes: the button's click rectangle with its edges, the hover
// sound once per entry, the logo's bob, and what the clear and failure
// scenes share.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/audio/FwAudioManager.h"
#include "framework/resource/TextureCache.h"
#include "framework/shader/FwShaderManager.h"
#include "game/scene/ClearScene.h"
#include "game/scene/FailureScene.h"
#include "game/scene/MenuButton.h"
#include "game/scene/StartScene.h"
#include "platform/Input.h"

namespace {

// As the scene manager starts a scene: constructed, handed the cursor (here
// one without a window: the injected test cursor), then Init.
template <class Scene>
std::unique_ptr<SceneBase> Start() {
  auto scene = std::make_unique<Scene>();
  scene->SetCursor(platform::ClientCursor());
  scene->Init();
  return scene;
}

// One row of the menu table. `button` is needed because SceneBase has no accessor for the button:
// each row casts to the class that declares GetButton, StartScene for the title and ResultScene
// for the other two.
struct MenuScene {
  const char* name;
  std::function<std::unique_ptr<SceneBase>()> make;
  std::function<const MenuButton&(const SceneBase&)> button;
};

// The casts are unchecked static_casts, so the maker and the accessor in one row must belong to
// the same scene class. A mismatched row would compile and then read the wrong object.
const MenuScene kMenuScenes[] = {
    {"start", Start<StartScene>,
     [](const SceneBase& s) -> const MenuButton& { return static_cast<const StartScene&>(s).GetButton(); }},
    {"clear", Start<ClearScene>,
     [](const SceneBase& s) -> const MenuButton& { return static_cast<const ResultScene&>(s).GetButton(); }},
    {"failure", Start<FailureScene>,
     [](const SceneBase& s) -> const MenuButton& { return static_cast<const ResultScene&>(s).GetButton(); }},
};

// With the audio engine running, so that the sound cache never keeps a
// failed load of the hover sound for later tests in the same process.
class MenuSceneTest : public ::testing::Test {
 protected:
  // The cursor starts at (0, 0), outside the button, so a test that moves it in sees a real entry.
  // The fatal assertion keeps the test body from running when the engine does not start.
  void SetUp() override {
    platform::InjectCursorPos(0, 0);
    ASSERT_TRUE(FwAudioManager::GetInstance().Init());
  }
  void TearDown() override {
    TextureCache::GetInstance().ReleaseAll();
    platform::ResetInputInjection();
    FwAudioManager::GetInstance().Release();
  }
};

TEST_F(MenuSceneTest, TheClickRectangleIncludesItsEdgesInEveryMenuScene) {
  // Pairs one pixel apart pin both ends of each axis: x runs from 543 to 806 and y from 589 to
  // 699, inclusive. The last four points are two opposite corners, a point inside and one outside
  // on both axes.
  const struct {
    int x, y;
    bool on;
  } points[] = {{542, 640, false}, {543, 640, true},  {806, 640, true},  {807, 640, false},
                {675, 588, false}, {675, 589, true},  {675, 699, true},  {675, 700, false},
                {543, 589, true},  {806, 699, true},  {640, 610, true},  {507, 554, false}};
  for (const MenuScene& menu : kMenuScenes) {
    SCOPED_TRACE(menu.name);
    std::unique_ptr<SceneBase> scene = menu.make();
    EXPECT_TRUE(scene->IsCursorVisible());
    // One scene takes all the points in turn, so the flag and the scale must also fall back when
    // the cursor leaves: 806 gives ready and 1.2, and the next point, 807, must give not ready and
    // 1.0 again.
    for (const auto& p : points) {
      platform::InjectCursorPos(p.x, p.y);
      scene->Update();
      EXPECT_EQ(scene->IsReadyToLeave(), p.on) << p.x << "," << p.y;
      EXPECT_EQ(menu.button(*scene).GetScale(), p.on ? 1.2f : 1.0f) << p.x << "," << p.y;
      EXPECT_EQ(MenuButton::Contains(p.x, p.y), p.on);
    }
  }
}

TEST_F(MenuSceneTest, AMenuSceneCentresTheCursorWhenItStarts) {
  for (const MenuScene& menu : kMenuScenes) {
    SCOPED_TRACE(menu.name);
    // Moved away from the centre first, so that (640, 360) can only come from starting this scene
    // and not from the one before it.
    platform::InjectCursorPos(5, 5);
    std::unique_ptr<SceneBase> scene = menu.make();
    const platform::CursorPoint cursor = platform::GetCursorClientPos(nullptr);
    EXPECT_EQ(cursor.x, 640);
    EXPECT_EQ(cursor.y, 360);
  }
}

TEST_F(MenuSceneTest, TheHoverSoundPlaysOncePerEntry) {
  StartScene scene;
  FwAudioManager& audio = FwAudioManager::GetInstance();
  // The counts are running totals. Going from 100 to 600 enters the button and gives 1, 601 and
  // 700 stay inside, 900 leaves without a sound, and the return to 600 gives 2. The step from 542
  // to 543 is an entry over the edge and gives 3.
  const struct {
    int x;
    size_t soundsSoFar;
  } steps[] = {{100, 0}, {600, 1}, {601, 1}, {700, 1}, {900, 1}, {600, 2}, {600, 2}, {542, 2}, {543, 3}};
  const size_t before = audio.GetPlayingCount();
  for (const auto& step : steps) {
    platform::InjectCursorPos(step.x, 640);
    scene.Update();
    EXPECT_EQ(audio.GetPlayingCount() - before, step.soundsSoFar) << "cursor at x " << step.x;
  }
}

TEST_F(MenuSceneTest, TheLogoBobsBetweenItsBoundsOvershootingByAtMostAStep) {
  StartScene scene;
  scene.Update();
  EXPECT_FLOAT_EQ(scene.GetLogoOffset(), 0.2f);
  float low = 0, high = 0;
  int turns = 0;
  // The first update moved the logo from 0 to 0.2, so the walk starts in the rising direction.
  float previous = scene.GetLogoOffset(), direction = 1;
  for (int frame = 0; frame < 1000; ++frame) {
    scene.Update();
    const float offset = scene.GetLogoOffset();
    // A turn is a frame whose step goes against the current direction. A half period of about 101
    // frames leaves room for nine turns in 1000 frames.
    if ((offset > previous) != (direction > 0)) {
      ++turns;
      direction = -direction;
    }
    previous = offset;
    low = std::min(low, offset);
    high = std::max(high, offset);
  }
  // The offset has to pass 20 before it turns, so the peak lies above 20 but at most one step of
  // 0.2 beyond it; the low end does the same below 0. The 1e-4 absorbs the rounding of many added
  // steps.
  EXPECT_GT(high, 20.0f);
  EXPECT_LE(high, 20.2f + 1e-4f);
  EXPECT_LT(low, 0.0f);
  EXPECT_GE(low, -0.2f - 1e-4f);
  EXPECT_GE(turns, 9) << "about 101 frames per half period";
}

TEST_F(MenuSceneTest, TheMenuCameraLooksAlongZFromTenInFront) {
  FwShaderManager& shaders = FwShaderManager::GetInstance();
  // Blanked first, so the values read below must have been written by BeginDraw and cannot be left
  // from another scene.
  shaders.CameraData() = cbCamera{};
  SceneBase scene;
  scene.BeginDraw();
  const cbCamera& camera = shaders.ReadCameraData();
  EXPECT_FALSE(shaders.IsCameraDirty()) << "uploaded by the begin-draw step";
  EXPECT_EQ(camera.g_CamPos, Vector3(0, 0, -10));
  // Seen from z = -10, the world's origin lies 10 ahead, and a point 1 above the camera stays 1
  // above it, so the view shifts without turning.
  EXPECT_EQ(Vector3::Transform({0, 0, 0}, camera.g_mV), Vector3(0, 0, 10));
  EXPECT_EQ(Vector3::Transform({0, 1, -10}, camera.g_mV), Vector3(0, 1, 0));
  // 1.7320508 is 1 / tan(30°), a vertical field of view of 60°; the 9 / 16 narrows x for a 16:9
  // picture. The near plane is 0.01 and the far plane 1000, and the 1 in m[2][3] copies the view
  // depth into w, as a left-handed projection does.
  EXPECT_NEAR(camera.g_mP.m[0][0], 1.7320508f * 9 / 16, 1e-6f);
  EXPECT_NEAR(camera.g_mP.m[1][1], 1.7320508f, 1e-6f);
  EXPECT_NEAR(camera.g_mP.m[2][2], 1000.0f / (1000.0f - 0.01f), 1e-6f);
  EXPECT_EQ(camera.g_mP.m[2][3], 1.0f);
  EXPECT_NEAR(camera.g_mP.m[3][2], -0.01f * 1000.0f / (1000.0f - 0.01f), 1e-8f);
}

TEST_F(MenuSceneTest, ClearAndFailureDifferOnlyInTheirPicture) {
  ClearScene clear;
  FailureScene failure;
  TextureCache& cache = TextureCache::GetInstance();
  EXPECT_EQ(clear.GetBackground(), cache.GetTexture("Data/ModelTextureData/clearScene/clearScene.png"));
  EXPECT_EQ(failure.GetBackground(), cache.GetTexture("Data/ModelTextureData/clearScene/failureScene.png"));
  EXPECT_FALSE(clear.IsCleared());
  EXPECT_FALSE(failure.IsCleared());
  EXPECT_TRUE(clear.GetEnemyList()->empty());
  EXPECT_TRUE(failure.GetDefeatPositions()->empty());
}

}  // namespace
