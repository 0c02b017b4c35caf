// The menu and transition images the data generator ships: each must load the
// way the game reads it, at exactly the size the scenes draw it (a texture is
// sampled by its own size, so a wrong size shows cropped or stretched), and
// the places where the game relies on transparency must really be clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/image/ImageFile.h"

namespace {

struct ShippedImage {
  const char* path;
  uint32_t width;
  uint32_t height;
};

constexpr ShippedImage kImages[] = {
    {"Data/ModelTextureData/StartScene/start.png", 1280, 720},
    {"Data/ModelTextureData/StartScene/logo.png", 970, 530},
    {"Data/ModelTextureData/StartScene/startButton.png", 265, 112},
    {"Data/ModelTextureData/StartScene/cursor.png", 100, 80},
    {"Data/ModelTextureData/StartScene/sceneChange.png", 1280, 720},
    {"Data/ModelTextureData/StartScene/blackScene.png", 1280, 720},
    {"Data/ModelTextureData/clearScene/clearScene.png", 1280, 720},
    {"Data/ModelTextureData/clearScene/failureScene.png", 1280, 720},
    {"Data/ModelTextureData/clearScene/titleButton.png", 265, 112},
};

platform::Image Load(const std::string& path) {
  platform::Image image;
  EXPECT_TRUE(platform::DecodeImageFile(path, image)) << path;
  return image;
}

uint8_t Alpha(const platform::Image& image, uint32_t x, uint32_t y) {
  return image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3];
}

// The chunk types of a PNG file, in order.
std::vector<std::string> ChunkTypes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::vector<unsigned char> bytes(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  std::vector<std::string> types;
  for (size_t at = 8; at + 8 <= bytes.size();) {
    uint32_t length = (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
                      uint32_t{bytes[at + 3]};
    types.emplace_back(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
    at += 12 + static_cast<size_t>(length);
  }
  return types;
}

TEST(MenuImages, EachLoadsAtTheSizeItIsDrawnWithoutColourSpaceChunks) {
  for (const ShippedImage& shipped : kImages) {
    SCOPED_TRACE(shipped.path);
    platform::Image image = Load(shipped.path);
    EXPECT_EQ(image.width, shipped.width);
    EXPECT_EQ(image.height, shipped.height);
    for (const std::string& type : ChunkTypes(shipped.path)) {
      EXPECT_NE(type, "sRGB");
      EXPECT_NE(type, "gAMA");
      EXPECT_NE(type, "iCCP");
      EXPECT_NE(type, "cHRM");
    }
  }
}

TEST(MenuImages, FullScreenPicturesAreOpaqueAndNotFlat) {
  for (const char* path :
       {"Data/ModelTextureData/StartScene/start.png", "Data/ModelTextureData/clearScene/clearScene.png",
        "Data/ModelTextureData/clearScene/failureScene.png"}) {
    SCOPED_TRACE(path);
    platform::Image image = Load(path);
    ASSERT_EQ(image.rgba.size(), size_t{1280} * 720 * 4);
    int darkest = 255, brightest = 0;
    size_t seeThrough = 0;
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
      if (image.rgba[i + 3] != 255) ++seeThrough;
      int level = (image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2]) / 3;
      darkest = std::min(darkest, level);
      brightest = std::max(brightest, level);
    }
    EXPECT_EQ(seeThrough, 0u);
    EXPECT_GT(brightest - darkest, 150) << "a picture, not a flat fill";
  }
  platform::Image black = Load("Data/ModelTextureData/StartScene/blackScene.png");
  ASSERT_EQ(black.rgba.size(), size_t{1280} * 720 * 4);
  size_t notOpaqueBlack = 0;
  for (size_t i = 0; i < black.rgba.size(); i += 4)
    if ((black.rgba[i] | black.rgba[i + 1] | black.rgba[i + 2]) != 0 || black.rgba[i + 3] != 255) ++notOpaqueBlack;
  EXPECT_EQ(notOpaqueBlack, 0u);
}

// The buttons are drawn 265 x 112, centred 250 pixels below the screen centre,
// while a click counts 35 pixels further right and down: only the image's part
// from x 36 and y 35 on lies under the click rectangle, so only it may show.
TEST(MenuImages, ButtonsShowOnlyWhereTheClickRectangleIs) {
  constexpr uint32_t kFaceLeft = 36, kFaceTop = 35, kCorner = 18;
  for (const char* path :
       {"Data/ModelTextureData/StartScene/startButton.png", "Data/ModelTextureData/clearScene/titleButton.png"}) {
    SCOPED_TRACE(path);
    platform::Image image = Load(path);
    ASSERT_EQ(image.width, 265u);
    ASSERT_EQ(image.height, 112u);
    int shownOutside = 0, clearInside = 0, brightFacePixels = 0;
    for (uint32_t y = 0; y < image.height; ++y) {
      for (uint32_t x = 0; x < image.width; ++x) {
        bool outside = x < kFaceLeft || y < kFaceTop;
        bool core = x >= kFaceLeft + kCorner && x < image.width - kCorner && y >= kFaceTop + kCorner &&
                    y < image.height - kCorner;
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        if (outside && p[3] != 0) ++shownOutside;
        if (core && p[3] != 255) ++clearInside;
        if (core && p[0] > 200 && p[1] > 180) ++brightFacePixels;
      }
    }
    EXPECT_EQ(shownOutside, 0) << "pixels visible outside the click rectangle";
    EXPECT_EQ(clearInside, 0) << "see-through pixels inside the face";
    EXPECT_GT(brightFacePixels, 500) << "the label's letters";
  }
}

// The transition draws sceneChange.png scaled by 30 / size, from huge down to
// 1 : 1; the clear hole in its middle must cover the screen while it is large
// and be a small spot at 1 : 1, with everything around it opaque.
TEST(MenuImages, TransitionImageIsOpaqueRoundASmallCentralHole) {
  platform::Image image = Load("Data/ModelTextureData/StartScene/sceneChange.png");
  ASSERT_EQ(image.width, 1280u);
  ASSERT_EQ(image.height, 720u);
  int coveredHole = 0, seeThroughRest = 0;
  for (uint32_t y = 0; y < image.height; ++y) {
    for (uint32_t x = 0; x < image.width; ++x) {
      float d = std::hypot(static_cast<float>(x) + 0.5f - 640.0f, static_cast<float>(y) + 0.5f - 360.0f);
      if (d < 38.0f && Alpha(image, x, y) != 0) ++coveredHole;
      if (d > 42.0f && Alpha(image, x, y) != 255) ++seeThroughRest;
    }
  }
  EXPECT_EQ(coveredHole, 0);
  EXPECT_EQ(seeThroughRest, 0);
}

// The cursor image is drawn centred on the mouse: its centre is the click
// point and must be visible; nothing may be cut off at its edges. The logo
// floats over the background, so its glow must fade out before its border.
TEST(MenuImages, CursorAndLogoKeepTheirEdgesClear) {
  for (const char* path :
       {"Data/ModelTextureData/StartScene/cursor.png", "Data/ModelTextureData/StartScene/logo.png"}) {
    SCOPED_TRACE(path);
    platform::Image image = Load(path);
    ASSERT_GT(image.width, 0u);
    int shownAtEdge = 0;
    for (uint32_t x = 0; x < image.width; ++x)
      shownAtEdge += (Alpha(image, x, 0) != 0) + (Alpha(image, x, image.height - 1) != 0);
    for (uint32_t y = 0; y < image.height; ++y)
      shownAtEdge += (Alpha(image, 0, y) != 0) + (Alpha(image, image.width - 1, y) != 0);
    EXPECT_EQ(shownAtEdge, 0);
  }
  platform::Image cursor = Load("Data/ModelTextureData/StartScene/cursor.png");
  ASSERT_EQ(cursor.width, 100u);
  ASSERT_EQ(cursor.height, 80u);
  for (uint32_t y = 39; y <= 40; ++y)
    for (uint32_t x = 49; x <= 50; ++x) EXPECT_EQ(Alpha(cursor, x, y), 255) << x << "," << y;
}

}  // namespace
