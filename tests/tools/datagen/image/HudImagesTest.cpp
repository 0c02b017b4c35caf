// The HUD images the data generator ships, checked where the game's drawing
// relies on them: their sizes (texels are divided by them), the bars' exact
// columns and rows (one column per point), frames that never cover a bar,
// the glow clear at every edge, the stamina half-ring's centre and radii,
// and the arrows' heads beside the gauge they carry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "framework/resource/DataLayout.h"
#include "platform/image/ImageFile.h"

namespace {

namespace layout = data_layout;

platform::Image Load(const std::string& path) {
  platform::Image image;
  EXPECT_TRUE(platform::DecodeImageFile(path, image)) << path;
  return image;
}

const uint8_t* At(const platform::Image& image, int x, int y) {
  return &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
}
uint8_t Alpha(const platform::Image& image, int x, int y) { return At(image, x, y)[3]; }

TEST(HudImages, SizesAsDrawn) {
  struct Shipped {
    std::string path;
    uint32_t width, height;
  };
  const Shipped images[] = {
      {layout::kHudHpImage.c_str(), 1280, 720},         {layout::kHudMpImage.c_str(), 1280, 720},
      {layout::kHudTroughImage.c_str(), 1280, 720},     {layout::kHudFrameImage.c_str(), 1280, 720},
      {layout::kHudGlowImage.c_str(), 450, 80},         {layout::kHudRingHalfImage.c_str(), 29, 57},
      {layout::kHudRingFrameImage.c_str(), 64, 64},     {layout::kStageGaugeBlankImage.c_str(), 128, 32},
      {layout::kStageGaugeBarImage.c_str(), 128, 32},   {layout::kStageGaugeFrameImage.c_str(), 128, 32},
      {layout::kStageGaugeFrameWhiteImage.c_str(), 128, 32}, {layout::kStageSignRightImage.c_str(), 160, 80},
      {layout::kStageSignLeftImage.c_str(), 160, 80},   {layout::kScoreSoloIconImage, 100, 140},
  };
  for (const Shipped& s : images) {
    const platform::Image image = Load(s.path);
    EXPECT_EQ(image.width, s.width) << s.path;
    EXPECT_EQ(image.height, s.height) << s.path;
  }
}

// Each bar (and its trough) covers exactly its rectangle, opaque; the bars
// are light enough for the tint to show as it is; the frames leave both
// rectangles fully clear.
TEST(HudImages, BarsCoverExactlyTheirColumnsAndTheFramesNone) {
  struct Bar {
    int lastColumn, top, bottom;
  };
  const Bar hp{572, 56, 88}, mp{411, 106, 134};
  auto inside = [](const Bar& b, int x, int y) { return x <= b.lastColumn && y >= b.top && y <= b.bottom; };
  const platform::Image hpImage = Load(layout::kHudHpImage.c_str());
  const platform::Image mpImage = Load(layout::kHudMpImage.c_str());
  const platform::Image troughs = Load(layout::kHudTroughImage.c_str());
  const platform::Image frames = Load(layout::kHudFrameImage.c_str());
  ASSERT_EQ(frames.width, 1280u);
  for (int y = 0; y < 720; ++y) {
    for (int x = 0; x < 1280; ++x) {
      const bool inHp = inside(hp, x, y), inMp = inside(mp, x, y);
      ASSERT_EQ(Alpha(hpImage, x, y), inHp ? 255 : 0) << x << ", " << y;
      ASSERT_EQ(Alpha(mpImage, x, y), inMp ? 255 : 0) << x << ", " << y;
      ASSERT_EQ(Alpha(troughs, x, y), inHp || inMp ? 255 : 0) << x << ", " << y;
      if (inHp || inMp) ASSERT_EQ(Alpha(frames, x, y), 0) << x << ", " << y;
      if (inHp) ASSERT_GE(At(hpImage, x, y)[1], 170) << x << ", " << y;
    }
  }
  int framePixels = 0;
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x) framePixels += Alpha(frames, x, y) > 0;
  EXPECT_GT(framePixels, 2000) << "frames and labels are drawn";
}

TEST(HudImages, GlowClearAtEveryEdgeBrightestInTheMiddle) {
  const platform::Image glow = Load(layout::kHudGlowImage.c_str());
  ASSERT_EQ(glow.width, 450u);
  for (int x = 0; x < 450; ++x) EXPECT_EQ(Alpha(glow, x, 0) + Alpha(glow, x, 79), 0) << x;
  for (int y = 0; y < 80; ++y) EXPECT_EQ(Alpha(glow, 0, y) + Alpha(glow, 449, y), 0) << y;
  EXPECT_GT(Alpha(glow, 225, 40), 200);
  EXPECT_GT(Alpha(glow, 225, 40), Alpha(glow, 300, 40));
  EXPECT_GT(Alpha(glow, 300, 40), Alpha(glow, 400, 40));
}

// The half-ring's centre is the middle of its left edge: solid white along
// the band (radius 21 to 28) and clear inside and outside it; the frame is
// clear over the band and drawn just outside and inside it.
TEST(HudImages, StaminaRingAroundTheMiddleOfTheLeftEdge) {
  const platform::Image half = Load(layout::kHudRingHalfImage.c_str());
  const platform::Image frame = Load(layout::kHudRingFrameImage.c_str());
  ASSERT_EQ(half.width, 29u);
  ASSERT_EQ(frame.width, 64u);
  for (float degrees = -85.0f; degrees <= 85.0f; degrees += 5.0f) {
    const float c = std::cos(degrees * 0.017453292f), s = std::sin(degrees * 0.017453292f);
    auto halfAt = [&](float r) { return At(half, int(r * c), int(28.5f + r * s)); };
    EXPECT_EQ(halfAt(24.5f)[3], 255) << degrees;
    EXPECT_EQ(halfAt(24.5f)[0], 255) << degrees;
    EXPECT_EQ(halfAt(18.0f)[3], 0) << degrees;
    auto frameAt = [&](float r, float sign) { return Alpha(frame, int(32.0f + sign * r * c), int(32.0f + r * s)); };
    for (float sign : {1.0f, -1.0f}) {
      EXPECT_EQ(frameAt(24.5f, sign), 0) << degrees;
      EXPECT_EQ(frameAt(29.6f, sign), 255) << degrees;
      EXPECT_EQ(frameAt(19.4f, sign), 255) << degrees;
    }
  }
}

// The arrow's head lies beside the gauge (columns 137 to 159 on the right
// arrow, 0 to 23 on the left), on the gauge's middle row.
TEST(HudImages, ArrowheadsBesideTheGauge) {
  const platform::Image right = Load(layout::kStageSignRightImage.c_str());
  const platform::Image left = Load(layout::kStageSignLeftImage.c_str());
  constexpr int kMiddle = 11 + 16;
  int rightHead = 0, leftHead = 0;
  for (int x = 137; x < 160; ++x) rightHead += Alpha(right, x, kMiddle) > 128;
  for (int x = 0; x < 24; ++x) leftHead += Alpha(left, x, kMiddle) > 128;
  EXPECT_GT(rightHead, 12);
  EXPECT_GT(leftHead, 12);
  EXPECT_EQ(Alpha(right, 159, 5) + Alpha(right, 159, 75), 0) << "only a head, not a bar";
  for (int x = 0; x < 4; ++x) EXPECT_EQ(Alpha(right, x, kMiddle), 0) << "nothing on the other side";
}

}  // namespace
