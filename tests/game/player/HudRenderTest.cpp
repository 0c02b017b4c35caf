// The HUD on a real offscreen device with the shipped images: the HP bar at
// full HP lights exactly its columns 0 to 572, and pictures of the whole HUD
// in a few states are written to TestOutput/hud/ in the run folder for a
// person to look at.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/resource/DataLayout.h"
#include "game/instrument/GpuScoreOutput.h"
#include "game/instrument/ScoreTestRig.h"
#include "game/instrument/SharedBlendStates.h"
#include "game/player/PlayerHud.h"
#include "support/ShaderDeviceFixture.h"

namespace {

class HudRender : public ShaderDeviceFixture {
 protected:
  void SetUp() override {
    ShaderDeviceFixture::SetUp();
    if (HasFatalFailure()) return;
    std::filesystem::create_directories("TestOutput/hud");
  }

  bool Write(const std::string& name) const {
    const std::vector<uint8_t> picture = ReadBackBuffer();
    return stbi_write_png(("TestOutput/hud/" + name + ".png").c_str(), kWidth, kHeight, 4, picture.data(),
                          kWidth * 4) != 0;
  }
};

bool Lit(const uint8_t* p) { return std::max({p[0], p[1], p[2]}) > 8; }

TEST_F(HudRender, AtFullHpTheBarLightsExactlyItsColumns) {
  auto recording = std::make_unique<scoretest::RecordingOutput>();
  scoretest::RecordingOutput* out = recording.get();
  PlayerHud hud(std::move(recording));
  hud.SetHp(554);
  hud.Update();
  hud.Draw();
  const FwTexture* hpImage = scoretest::Image(data_layout::kHudHpImage.c_str());
  const auto hp = std::find_if(out->calls.begin(), out->calls.end(), [&](const auto& c) { return c.image == hpImage; });
  ASSERT_NE(hp, out->calls.end());

  ClearBackBuffer(0, 0, 0, 1);
  GpuScoreOutput device;
  device.Begin();
  device.DrawSprite(hp->image, hp->transform, hp->width, hp->height, hp->source, hp->colour, hp->pivot);
  device.End();
  const std::vector<uint8_t> picture = ReadBackBuffer();
  for (int y = 0; y < kHeight; ++y) {
    const bool barRow = y >= data_layout::kHudHpTop && y <= data_layout::kHudHpBottom;
    int first = -1, last = -1;
    for (int x = 0; x < kWidth; ++x) {
      if (!Lit(Pixel(picture, x, y))) continue;
      if (first < 0) first = x;
      last = x;
    }
    if (barRow) {
      ASSERT_EQ(first, 0) << "row " << y;
      ASSERT_EQ(last, 572) << "row " << y;
    } else {
      ASSERT_EQ(first, -1) << "row " << y;
    }
  }
  for (int x = 0; x <= 572; ++x) ASSERT_TRUE(Lit(Pixel(picture, x, 72))) << "column " << x;
}

TEST_F(HudRender, TheBlendStatesGoWithTheHud) {
  auto output = std::make_unique<GpuScoreOutput>();
  const scoretest::SharedBlendStates states(*output);
  ASSERT_TRUE(states.Valid());
  auto hud = std::make_unique<PlayerHud>(std::move(output));
  EXPECT_EQ(states.alpha->RefCount(), 2u);
  hud.reset();
  EXPECT_TRUE(states.OnlyHere()) << "released with the HUD";
}

// The whole HUD over a dusky ground: full, then hurt and tired with the
// stage gauge filling, then MP full with the gauge full and clamped right.
TEST_F(HudRender, PicturesOfTheHud) {
  cbCamera& camera = FwShaderManager::GetInstance().CameraData();
  camera.g_mV = Matrix::CreateLookAtLH({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
  camera.g_mP = Matrix::CreatePerspectiveFieldOfViewLH(1.0471976f, 16.0f / 9.0f, 1.0f, 1000.0f);
  PlayerHud hud;
  auto frames = [&](int count, const Vector3& stopper) {
    for (int i = 0; i < count; ++i) {
      hud.SetStagePoint(stopper);
      hud.Update();
    }
  };
  auto picture = [&](const char* name) {
    ClearBackBuffer(0.30f, 0.24f, 0.36f, 1);
    hud.Draw();
    EXPECT_TRUE(Write(name));
  };
  frames(125, {40, -60, 200});
  picture("full");

  hud.SetHp(300);
  hud.SetMp(200);
  hud.SetStamina(-250);
  hud.SetKillRatio(0.45f);
  frames(400, {40, -60, 200});
  picture("hurt-tired-filling");

  hud.SetHp(120);
  hud.SetMp(391);
  hud.SetStamina(-90);
  hud.SetKillRatio(1.0f);
  frames(420, {900, -60, 200});
  while (hud.GetGlowAlpha() < 0.5f) frames(1, {900, -60, 200});
  picture("mp-full-gauge-full-right");
  frames(5, {900, -60, -200});
  picture("gauge-behind");
  camera.g_mV = Matrix();
  camera.g_mP = Matrix();
}

}  // namespace
