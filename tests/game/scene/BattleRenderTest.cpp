// The battle drawn offscreen: a frame of the fight (sky round the stage, the
// player over its shadow, the HUD), the two end images centred and a combo
// counter at the left. Each picture is written to TestOutput/battle/ in the
// run folder for a person to look at.
//
// A drawn frame is slow on the test build's checked software GPU (the grass
// alone is thousands of draws), so the battle is updated frame by frame and
// drawn only where a picture is taken.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/shader/FwShaderManager.h"
#include "game/battle/Quest.h"
#include "game/scene/BattleTestRig.h"
#include "support/ChangedPixels.h"

namespace {

using battletest::BattleFixture;

struct ScreenPoint {
  int x, y;
};

using testpixels::Box;
using testpixels::Region;

class BattleRenderTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    std::filesystem::create_directories("TestOutput/battle");
  }

  // Updates as the manager runs them (the camera follows in begin-draw),
  // then one drawn frame, read back.
  std::vector<uint8_t> FrameAfter(int updates) {
    for (int i = 1; i < updates; ++i) {
      battle->Update();
      battle->BeginDraw();
    }
    DrawnFrame();
    return ReadBackBuffer();
  }

  bool Write(const std::vector<uint8_t>& picture, const std::string& name) const {
    const std::string file = "TestOutput/battle/" + name;
    return stbi_write_png(file.c_str(), kWidth, kHeight, 4, picture.data(), kWidth * 4) != 0;
  }

  // Where a world point lands on the screen, through the camera constants
  // of the last begin-draw.
  static ScreenPoint Project(const Vector3& p) {
    const cbCamera& camera = FwShaderManager::GetInstance().ReadCameraData();
    const Vector4 clip = Vector4::Transform(Vector4(p.x, p.y, p.z, 1.0f), camera.g_mV * camera.g_mP);
    const float x = clip.x / clip.w, y = clip.y / clip.w;
    return {static_cast<int>((x * 0.5f + 0.5f) * kWidth), static_cast<int>((0.5f - y * 0.5f) * kHeight)};
  }

  // The mean brightness of a 5 x 5 patch.
  static double Brightness(const std::vector<uint8_t>& picture, ScreenPoint at) {
    double sum = 0.0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const uint8_t* p = Pixel(picture, at.x + dx, at.y + dy);
        sum += p[0] + p[1] + p[2];
      }
    return sum / 75.0;
  }

  static constexpr Region kScreen{0, 0, kWidth, kHeight};

  // The box of the pixels of the region for which keep(pixel) holds.
  template <class Keep>
  static Box BoxOf(const std::vector<uint8_t>& picture, Keep keep, Region region = kScreen) {
    return testpixels::BoxOf(picture, kWidth, region, keep);
  }

  static bool IsClearGrey(const uint8_t* p) {
    return std::abs(p[0] - 77) <= 2 && std::abs(p[1] - 77) <= 2 && std::abs(p[2] - 77) <= 2;
  }
};

TEST_F(BattleRenderTest, AFrameOfTheFight) {
  const std::vector<uint8_t> picture = FrameAfter(150);
  EXPECT_TRUE(Write(picture, "fight.png"));

  // The sky fills the top of the screen round the stage: nothing is left
  // the clear grey of the frame.
  int grey = 0;
  for (int y = 0; y < kHeight; y += 8)
    for (int x = 0; x < kWidth; x += 8) grey += IsClearGrey(Pixel(picture, x, y)) ? 1 : 0;
  EXPECT_EQ(grey, 0);

  // The shadow lies round the player's feet: the ground a unit behind them
  // (toward the camera, clear of the legs) is darker than the ground beside
  // it, and the player stands over it.
  const Vector3 feet = player().GetPosition();
  const ScreenPoint inShadow = Project({feet.x, 0.0f, feet.z - 1.0f});
  const ScreenPoint beside = Project({feet.x - 4.5f, 0.0f, feet.z - 1.0f});
  const ScreenPoint body = Project({feet.x, feet.y + 4.0f, feet.z});
  for (const ScreenPoint& p : {inShadow, beside, body}) {
    ASSERT_TRUE(p.x >= 2 && p.x < kWidth - 2 && p.y >= 2 && p.y < kHeight - 2) << p.x << ", " << p.y;
  }
  EXPECT_LT(Brightness(picture, inShadow), Brightness(picture, beside) * 0.8);
  EXPECT_GT(std::abs(Brightness(picture, body) - Brightness(picture, beside)), 30.0) << "the body, not sand";

  // The HUD's bars at the top left: HP and MP frames drawn over the scene.
  const Box hud = BoxOf(picture, [](const uint8_t* p) { return p[0] + p[1] + p[2] < 60; });
  ASSERT_FALSE(hud.Empty()) << "the bars' dark frames";
  EXPECT_LT(hud.left, 60);
  EXPECT_LT(hud.top, 80);
}

TEST_F(BattleRenderTest, TheEndImagesAreCentred) {
  // The dark outline of the lettering, below the HUD.
  const Region belowHud{0, 150, kWidth, kHeight};
  const auto outline = [](const uint8_t* p) { return p[0] < 32 && p[1] < 16 && p[2] > 18 && p[2] < 48; };

  battle->SetBossBeatenForTest();
  std::vector<uint8_t> picture = FrameAfter(121);
  ASSERT_TRUE(battle->IsClearShown());
  EXPECT_TRUE(Write(picture, "stage-clear.png"));
  Box box = BoxOf(picture, outline, belowHud);
  ASSERT_FALSE(box.Empty());
  EXPECT_NEAR(box.CentreX(), 640.0, 8.0);
  EXPECT_NEAR(box.CentreY(), 360.0, 16.0);
  EXPECT_GT(box.right - box.left, 500);

  battle->Release();
  battle = std::make_unique<BattleScene>();
  battle->Init();
  // No wave: the spirits' dark eyes and stems would pass for the lettering.
  battle->GetQuest()->SetWaveLists({}, {});
  player().Damage(Player::kMaxHp);
  picture = FrameAfter(30);
  ASSERT_TRUE(battle->IsGameOver());
  EXPECT_TRUE(Write(picture, "game-over.png"));
  box = BoxOf(picture, outline, belowHud);
  ASSERT_FALSE(box.Empty());
  EXPECT_NEAR(box.CentreX(), 640.0, 8.0);
  EXPECT_NEAR(box.CentreY(), 360.0, 16.0);
}

TEST_F(BattleRenderTest, AComboOfTwelveAtTheLeft) {
  battle->SetComboForTest(12);
  const std::vector<uint8_t> picture = FrameAfter(30);
  EXPECT_TRUE(Write(picture, "combo-12.png"));
  // The digits' cyan fill: the units centred 150 pixels from the left edge,
  // the tens at 50; the word's pink to their right. Only the left half of
  // the screen below the stopper is looked at.
  const Region left{0, 250, kWidth / 2, kHeight};
  const Box digits = BoxOf(picture, [](const uint8_t* p) { return p[2] > 180 && p[1] > 150 && p[0] < 110; }, left);
  ASSERT_FALSE(digits.Empty());
  EXPECT_LT(digits.left, 60);
  EXPECT_GT(digits.right, 150);
  EXPECT_LT(digits.right, 210);
  EXPECT_GT(digits.top, 290);
  EXPECT_LT(digits.bottom, 420);
  const Box word = BoxOf(picture, [](const uint8_t* p) { return p[0] > 200 && p[1] < 140 && p[2] > 120; }, left);
  ASSERT_FALSE(word.Empty());
  EXPECT_GT(word.left, 200);
  EXPECT_LT(word.right, 330);
  EXPECT_NEAR(word.bottom, 416, 5) << "on the digits' baseline";
}

}  // namespace
