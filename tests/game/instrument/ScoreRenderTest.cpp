// The score on a real offscreen device: where the target circle lands on
// the client area, that a ring at scale 1 lies on the circle's band, and that
// the two blend states go with the score. Pictures of a ring closing in, the
// excellent burst, the miss halves, the solo hint and every score image are
// written to TestOutput/score/ in the run folder for a person to look at.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/resource/DataLayout.h"
#include "framework/resource/TextureCache.h"
#include "framework/shader/FwShaderManager.h"
#include "game/instrument/GpuScoreOutput.h"
#include "game/instrument/MSGuitar.h"
#include "game/instrument/ScoreTestRig.h"
#include "game/instrument/SharedBlendStates.h"
#include "support/ChangedPixels.h"
#include "support/ShaderDeviceFixture.h"

namespace {

// The clear colour of the pictures written to disk. In bytes its red is 20 and its blue 33, the
// values the blank-image check compares against.
constexpr float kBackground[3] = {0.08f, 0.05f, 0.13f};
// Sprites are placed from the middle of the 1280 by 720 client area with y upward, so a position
// of (0, -220) lands on 640 and 360 + 220 = 580.
constexpr int kJudgeX = 640, kJudgeY = 580;  // client pixels of the judge point

class ScoreRender : public ShaderDeviceFixture {
 protected:
  void SetUp() override {
    ShaderDeviceFixture::SetUp();
    // A fatal assertion in the base SetUp leaves just that function, so without this check the rig
    // would be built on a device that failed to start.
    if (HasFatalFailure()) return;
    std::filesystem::create_directories("TestOutput/score");
    // The fixed seed repeats the same random draws from run to run, and true makes the score draw
    // for real, which needs the device the base SetUp has just created.
    rig_ = std::make_unique<scoretest::ScoreRig>(7, true);
  }
  void TearDown() override {
    // The rig goes before the device, because its score and the textures its destructor releases
    // belong to that device. After a SetUp that returned early the pointer is null and the reset
    // does nothing.
    rig_.reset();
    ShaderDeviceFixture::TearDown();
  }

  void Frame(bool left = false, bool right = false) { rig_->Frame(left, right); }
  void FrameUntil(const std::function<bool()>& done) { ASSERT_TRUE(rig_->Until(done)); }

  std::vector<uint8_t> DrawScore(float r, float g, float b) {
    ClearBackBuffer(r, g, b, 1.0f);
    rig_->score->Draw2D();
    return ReadBackBuffer();
  }

  // The part of the picture around the judge point.
  static bool WriteCrop(const std::vector<uint8_t>& picture, const std::string& file) {
    // The crop starts 200 pixels left of and 200 above the judge point, and its 340 rows end at
    // row 719, the last one of the client area.
    constexpr int kLeft = 440, kTop = 380, kW = 400, kH = 340;
    std::vector<uint8_t> crop;
    for (int y = kTop; y < kTop + kH; ++y) {
      const auto row = picture.begin() + (ptrdiff_t(y) * kWidth + kLeft) * 4;
      crop.insert(crop.end(), row, row + kW * 4);
    }
    return stbi_write_png(file.c_str(), kW, kH, 4, crop.data(), kW * 4) != 0;
  }

  std::unique_ptr<scoretest::ScoreRig> rig_;
};

using testpixels::Box;

// Pixels brighter than the threshold in any channel, on a black picture.
Box LitBox(const std::vector<uint8_t>& rgba, int width, int height, int threshold) {
  return testpixels::BoxOf(rgba, width, height,
                           [threshold](const uint8_t* p) { return std::max({p[0], p[1], p[2]}) > threshold; });
}

TEST_F(ScoreRender, TheTargetCircleIsCentredOnTheJudgePoint) {
  Frame();
  const std::vector<uint8_t> picture = DrawScore(0, 0, 0);
  const Box box = LitBox(picture, kWidth, kHeight, 8);
  ASSERT_GE(box.right, 0) << "the circle shows";
  // The right column belongs to the box, hence the + 1: a full 128-pixel image covers 576 to 703,
  // and (576 + 703 + 1) / 2 is 640.
  EXPECT_NEAR((box.left + box.right + 1) * 0.5, kJudgeX, 1.0);
  EXPECT_NEAR((box.top + box.bottom + 1) * 0.5, kJudgeY, 1.0);
  EXPECT_LE(box.right - box.left + 1, 128);
  EXPECT_GE(box.right - box.left + 1, 100) << "the band is near the image's edge";
}

// The inner and outer radius, about the judge point, of the strongly lit
// pixels outside the circle's inner marks: the band's edges.
struct Band {
  double inner = 1e9, outer = 0;
};

// Finds the brightest pixel of the 128 by 128 square first and then takes those with at least 60
// percent of it, so images of different brightness can be compared. With a peak of 200, a pixel of
// 120 counts and one of 119 does not.
Band MeasureBand(const std::vector<uint8_t>& picture) {
  auto brightness = [&](int x, int y) {
    const uint8_t* p = &picture[(size_t(y) * 1280 + x) * 4];
    return int(std::max({p[0], p[1], p[2]}));
  };
  int peak = 0;
  for (int y = kJudgeY - 64; y < kJudgeY + 64; ++y)
    for (int x = kJudgeX - 64; x < kJudgeX + 64; ++x) peak = std::max(peak, brightness(x, y));
  Band band;
  for (int y = kJudgeY - 64; y < kJudgeY + 64; ++y)
    for (int x = kJudgeX - 64; x < kJudgeX + 64; ++x) {
      const double r = std::hypot(x + 0.5 - kJudgeX, y + 0.5 - kJudgeY);
      if (r < 41.0 || brightness(x, y) * 10 < peak * 6) continue;
      band.inner = std::min(band.inner, r);
      band.outer = std::max(band.outer, r);
    }
  return band;
}

TEST_F(ScoreRender, ARingAtScaleOneLiesExactlyOnTheCirclesBand) {
  GpuScoreOutput output;
  const int32_t source[4] = {0, 0, 128, 128};
  const float white[4] = {1, 1, 1, 1};
  const float centre[2] = {0.5f, 0.5f};
  // Draws one image alone on black, at the judge point and at scale 1, so its band can be measured
  // without the rest of the score in the picture.
  auto draw = [&](const char* path) {
    ClearBackBuffer(0, 0, 0, 1);
    output.Begin();
    output.BindBlend(ScoreOutput::Blend::Alpha);
    output.DrawSprite(TextureCache::GetInstance().GetTexture(path), ScoreOutput::Placed(1.0f, 0.0f, -220.0f), 128, 128,
                      source, white, centre);
    output.End();
    return ReadBackBuffer();
  };
  const Band circle = MeasureBand(draw(data_layout::kScoreTargetImage));
  int checked = 0;
  for (const char* ring : {data_layout::kScoreRingImage, data_layout::kScoreRedRingImage,
                           data_layout::kScoreBlueRingImage, data_layout::kScoreEffectRingImage}) {
    SCOPED_TRACE(ring);
    const Band band = MeasureBand(draw(ring));
    EXPECT_NEAR(band.inner, circle.inner, 1.0);
    EXPECT_NEAR(band.outer, circle.outer, 1.0);
    ++checked;
  }
  EXPECT_EQ(checked, 4);
}

TEST_F(ScoreRender, TheBlendStatesGoWithTheirScore) {
  auto output = std::make_unique<GpuScoreOutput>();
  // These references are taken while the test still holds the output, before it moves into the
  // score. Each state then has two holders, this one and the output, and destroying the score with
  // its output must leave one.
  const scoretest::SharedBlendStates states(*output);
  ASSERT_TRUE(states.Valid());
  auto score = std::make_unique<MSGuitar>(std::move(output));
  EXPECT_EQ(states.alpha->RefCount(), 2u);
  score.reset();
  EXPECT_TRUE(states.OnlyHere());
}

TEST_F(ScoreRender, PicturesOfTheScoreInPlay) {
  // A ring closing in.
  Frame();
  Frame(true);
  FrameUntil([&] { return !rig_->score->GetRingPositions().empty(); });
  FrameUntil([&] { return rig_->score->GetRingPositions().front() < 2.2f; });
  std::vector<uint8_t> picture = DrawScore(kBackground[0], kBackground[1], kBackground[2]);
  EXPECT_TRUE(WriteCrop(picture, "TestOutput/score/ring-closing-in.png"));

  // The excellent burst, six frames on.
  FrameUntil([&] { return rig_->FrontDistance() < 0.1f; });
  Frame(true);
  ASSERT_EQ(rig_->score->GetJudgement(), 1);
  for (int i = 0; i < 6; ++i) Frame();
  picture = DrawScore(kBackground[0], kBackground[1], kBackground[2]);
  EXPECT_TRUE(WriteCrop(picture, "TestOutput/score/excellent-burst.png"));
  // Cutting the height to 480 rows keeps the target circle, whose image starts at row 516, out of
  // the box, and 120 lies well above the background's brightest byte, 33.
  const Box word = LitBox(picture, kWidth, kJudgeY - 100, 120);  // the word's upper half
  EXPECT_NEAR((word.left + word.right + 1) * 0.5, kJudgeX, 2.0) << "the word, centred above the circle";
  EXPECT_GT(word.right - word.left, 150) << "EXCELLENT, nearly 195 wide";

  // The miss: a click far too early on step 2's first ring.
  FrameUntil([&] { return !rig_->score->GetRingPositions().empty(); });
  Frame();
  Frame(true);
  ASSERT_EQ(rig_->score->GetJudgement(), 3);
  for (int i = 0; i < 8; ++i) Frame();
  picture = DrawScore(kBackground[0], kBackground[1], kBackground[2]);
  EXPECT_TRUE(WriteCrop(picture, "TestOutput/score/miss-halves.png"));

  // The solo's hint, faded in.
  rig_->score->ClearRings();
  rig_->score->Reset();
  FrameUntil([&] { return rig_->animator.IsInterruptible(); });
  // The solo is asked for with full MP, 391 being the cap, and after the wait above for a step
  // that can be interrupted.
  rig_->player.AddMp(391);
  rig_->player.SetSoloRunning(true);
  Frame();
  Frame(false, true);
  ASSERT_TRUE(rig_->score->IsSoloPlaying());
  for (int i = 0; i < 25; ++i) Frame();
  picture = DrawScore(kBackground[0], kBackground[1], kBackground[2]);
  EXPECT_TRUE(WriteCrop(picture, "TestOutput/score/solo-hint.png"));
}

// Every image of the score on the stage's night colour, side by side.
TEST_F(ScoreRender, EveryScoreImageShowsSomething) {
  const struct {
    const char* path;
    int width, height;
  } images[] = {
      {data_layout::kScoreTargetImage, 128, 128},    {data_layout::kScoreTargetGlowImage, 128, 128},
      {data_layout::kScoreRingImage, 128, 128},      {data_layout::kScoreRedRingImage, 128, 128},
      {data_layout::kScoreBlueRingImage, 128, 128},  {data_layout::kScoreEffectRingImage, 128, 128},
      {data_layout::kNoteImages[0], 128, 128},       {data_layout::kNoteImages[1], 128, 128},
      {data_layout::kNoteImages[2], 128, 128},       {data_layout::kScoreExcellentImage, 195, 45},
      {data_layout::kScoreGoodImage, 110, 45},       {data_layout::kScoreMissImage, 100, 40},
      {data_layout::kScoreClickLeftImage, 100, 140}, {data_layout::kScoreSoloIconImage, 100, 140},
  };
  ClearBackBuffer(kBackground[0], kBackground[1], kBackground[2], 1.0f);
  GpuScoreOutput output;
  output.Begin();
  output.BindBlend(ScoreOutput::Blend::Alpha);
  const float white[4] = {1, 1, 1, 1};
  const float centre[2] = {0.5f, 0.5f};
  int index = 0;
  for (const auto& image : images) {
    const FwTexture* texture = TextureCache::GetInstance().GetTexture(image.path);
    // The source rectangle and the later check use the table's sizes, so a mismatch stops the test
    // here instead of giving a misleading picture.
    ASSERT_EQ(int(texture->GetDescription().width), image.width) << image.path;
    ASSERT_EQ(int(texture->GetDescription().height), image.height) << image.path;
    const int32_t source[4] = {0, 0, image.width, image.height};
    // Eight images to a row. Index 9 gets x = -560 + 160 = -400 and y = 250 - 180 = 70, which is
    // pixel (240, 290); the loop below repeats the sum in pixels to find the image again.
    const float x = -560.0f + 160.0f * float(index % 8), y = 250.0f - 180.0f * float(index / 8);
    output.DrawSprite(texture, ScoreOutput::Placed(1.0f, x, y), image.width, image.height, source, white, centre);
    // The hints as the game shows them, at half size.
    if (image.height == 140) {
      // The large copy of a hint ends at row 360 and the small one starts at 410 - 35 = 375, so
      // they do not overlap and the small one cannot help a blank large one through the check.
      output.DrawSprite(texture, ScoreOutput::Placed(0.5f, x, y - 120.0f), image.width, image.height, source, white,
                        centre);
    }
    ++index;
  }
  output.End();
  const std::vector<uint8_t> picture = ReadBackBuffer();
  // Written before the checks, so the picture is there to look at even when one of them fails.
  EXPECT_TRUE(stbi_write_png("TestOutput/score/images.png", kWidth, kHeight, 4, picture.data(), kWidth * 4));
  index = 0;
  for (const auto& image : images) {
    SCOPED_TRACE(image.path);
    const int cx = 640 - 560 + 160 * (index % 8), cy = 360 - 250 + 180 * (index / 8);
    const testpixels::Region place{cx - image.width / 2, cy - image.height / 2, cx + image.width / 2,
                                   cy + image.height / 2};
    const Box changed = testpixels::BoxOf(picture, kWidth, place, [](const uint8_t* p) {
      // Red and blue together must be more than 30 away from the background's 20 and 33, which
      // leaves room for rounding and very faint pixels.
      return std::abs(p[0] - int(kBackground[0] * 255)) + std::abs(p[2] - int(kBackground[2] * 255)) > 30;
    });
    EXPECT_GT(changed.pixels, image.width * image.height / 20) << "no blank images";
    ++index;
  }
}

}  // namespace
