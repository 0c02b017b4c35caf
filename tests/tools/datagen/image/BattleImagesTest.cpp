// The battle's images as the generator ships them: each at the size the
// battle draws it, clear around its lettering, and the combo counter's
// pieces laid out so that the digits and the word line up when drawn at
// their fixed offsets (digits within their width and centred, every baseline
// on its row, the word clear of the units digit that overlaps it).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/resource/DataLayout.h"
#include "platform/image/ImageFile.h"
#include "support/ChangedPixels.h"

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

using testpixels::Box;

// The box of the pixels for which keep(pixel) holds.
template <class Keep>
Box BoxOf(const platform::Image& image, Keep keep) {
  return testpixels::BoxOf(image.rgba, static_cast<int>(image.width), static_cast<int>(image.height), keep);
}

bool Opaque(const uint8_t* p) { return p[3] >= 128; }

TEST(BattleImages, EachHasItsSizeAndIsClearAroundItsLettering) {
  struct Shipped {
    std::string path;
    uint32_t width, height;
  };
  std::vector<Shipped> images = {
      {layout::kStageClearImage.c_str(), layout::kStageClearImageWidth, layout::kStageClearImageHeight},
      {layout::kGameOverImage.c_str(), layout::kGameOverImageWidth, layout::kGameOverImageHeight},
      {layout::kComboWordImage.c_str(), layout::kComboWordWidth, layout::kComboWordHeight},
  };
  for (const char* digit : layout::kComboDigitImages)
    images.push_back({digit, layout::kComboDigitSize, layout::kComboDigitSize});
  for (const Shipped& s : images) {
    SCOPED_TRACE(s.path);
    const platform::Image image = Load(s.path);
    ASSERT_EQ(image.width, s.width);
    ASSERT_EQ(image.height, s.height);
    const int w = static_cast<int>(image.width) - 1, h = static_cast<int>(image.height) - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}}) EXPECT_EQ(At(image, x, y)[3], 0);
    // Lettering with a dark outline: both bright and dark opaque pixels.
    EXPECT_FALSE(BoxOf(image, [](const uint8_t* p) { return p[3] > 200 && p[0] + p[1] + p[2] > 500; }).Empty());
    EXPECT_FALSE(BoxOf(image, [](const uint8_t* p) { return p[3] > 200 && p[0] + p[1] + p[2] < 120; }).Empty());
  }
}

TEST(BattleImages, EndImagesAreCentred) {
  for (const char* path : {layout::kStageClearImage.c_str(), layout::kGameOverImage.c_str()}) {
    SCOPED_TRACE(path);
    const platform::Image image = Load(path);
    const Box box = BoxOf(image, Opaque);
    ASSERT_FALSE(box.Empty());
    EXPECT_NEAR((box.left + box.right) * 0.5, image.width * 0.5, 6.0);
    EXPECT_NEAR((box.top + box.bottom) * 0.5, image.height * 0.5, 12.0);
    EXPECT_GT(box.right - box.left, static_cast<int>(image.width) * 3 / 4) << "large lettering";
  }
}

TEST(BattleImages, DigitsStayWithinTheirWidthCentredOnTheBaseline) {
  for (int d = 0; d < 10; ++d) {
    SCOPED_TRACE(d);
    const platform::Image image = Load(layout::kComboDigitImages[d]);
    const Box ink = BoxOf(image, Opaque);
    ASSERT_FALSE(ink.Empty());
    EXPECT_LE(ink.right - ink.left + 1, layout::kComboDigitMaxWidth);
    EXPECT_NEAR((ink.left + ink.right + 1) * 0.5, layout::kComboDigitSize * 0.5, 2.0);
    // The fill (bright) stands on the baseline; round digits dip a pixel.
    const Box fill = BoxOf(image, [](const uint8_t* p) { return p[3] > 200 && p[2] > 150; });
    EXPECT_NEAR(fill.bottom + 1, layout::kComboDigitBaseline, 2) << "fill ends on row " << fill.bottom;
  }
}

TEST(BattleImages, TheWordMeetsTheDigitsBaselineAndClearsTheUnitsDigit) {
  const platform::Image image = Load(layout::kComboWordImage.c_str());
  const Box ink = BoxOf(image, Opaque);
  ASSERT_FALSE(ink.Empty());
  EXPECT_GE(ink.left, layout::kComboWordMinLeft);
  const Box fill = BoxOf(image, [](const uint8_t* p) { return p[3] > 200 && p[0] > 150; });
  EXPECT_NEAR(fill.bottom + 1, layout::kComboWordBaseline, 2) << "fill ends on row " << fill.bottom;
}

}  // namespace
