// The stage's effect images: the grass tuft every blade shows, the stopper's
// barrier and the glowing pieces it breaks into, and the round blob shadow.
#include <algorithm>
#include <cmath>
#include <vector>

#include "DataTree.h"
#include "PngEncoder.h"
#include "framework/resource/DataLayout.h"
#include "image/Noise.h"
#include "stage/DesertArt.h"

namespace stage {
namespace {

constexpr float kPi = 3.14159265358979f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Smooth(float e0, float e1, float v) {
  const float t = Clamp01((v - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}

Image Blank(int width, int height) {
  Image image;
  image.width = width;
  image.height = height;
  image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
  return image;
}

bool WriteImage(DataTree& tree, const char* path, const Image& image) {
  const std::vector<uint8_t> png = EncodePngRgba(image.width, image.height, image.rgba.data());
  return !png.empty() && tree.WriteBytes(path, png.data(), png.size());
}

// ---- Grass ----

// One blade of the tuft: rooted at (root, bottom), leaning by `lean` of the
// width at its tip, `tall` of the height, `wide` at its root.
struct Blade {
  float root, lean, tall, wide;
  float shade;
};
constexpr Blade kTuft[] = {
    {0.50f, 0.02f, 1.00f, 0.13f, 1.00f}, {0.42f, -0.30f, 0.86f, 0.12f, 0.88f}, {0.58f, 0.32f, 0.82f, 0.12f, 0.92f},
    {0.35f, -0.12f, 0.66f, 0.11f, 0.80f}, {0.65f, 0.14f, 0.70f, 0.11f, 0.84f}, {0.47f, 0.40f, 0.58f, 0.10f, 0.75f},
    {0.54f, -0.42f, 0.54f, 0.10f, 0.78f},
};

// How far inside blade b the point (x, y) lies (0 at its edge, 1 on its
// spine), or a negative value outside; y is 0 at the foot, 1 at the top.
float InsideBlade(const Blade& b, float x, float y) {
  const float t = y / b.tall;
  if (t < 0.0f || t > 1.0f) return -1.0f;
  const float spine = b.root + b.lean * t * t;  // bends more toward the tip
  const float half = 0.5f * b.wide * std::pow(1.0f - t, 0.8f);
  if (half <= 0.0f) return -1.0f;
  return 1.0f - std::fabs(x - spine) / half;
}

Image GrassTuft() {
  const int w = data_layout::kGrassImageWidth, h = data_layout::kGrassImageHeight;
  Image image = Blank(w, h);
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      const float x = (static_cast<float>(px) + 0.5f) / w;
      const float y = 1.0f - (static_cast<float>(py) + 0.5f) / h;
      // The frontmost blade (last in the list) that covers the texel wins.
      int covering = -1;
      float depth = 0.0f;
      for (int i = 0; i < static_cast<int>(std::size(kTuft)); ++i) {
        const float d = InsideBlade(kTuft[i], x, y);
        if (d > 0.0f) {
          covering = i;
          depth = d;
        }
      }
      // Dark at the root, fresh green up the blade, sun-bleached at the tip;
      // texels outside take the nearby green so filtered edges stay green.
      const float shade = covering >= 0 ? kTuft[covering].shade : 0.8f;
      const float spineLight = covering >= 0 ? 0.85f + 0.15f * depth : 0.9f;
      const float up = Smooth(0.0f, 0.9f, y);
      const float r = (0.16f + 0.30f * up + 0.25f * Smooth(0.75f, 1.0f, y)) * shade * spineLight;
      const float g = (0.34f + 0.45f * up) * shade * spineLight;
      const float b = (0.08f + 0.10f * up) * shade * spineLight;
      image.Set(px, py, r, g, b, covering >= 0 ? 1.0f : 0.0f);
    }
  return image;
}

// ---- Stopper and its shards ----

// How near (x, y) lies to the edge of its cell in a honeycomb of pointy-top
// hexagons `size` pixels across: 0 at a centre, 1 on an edge. The centres
// form two offset grids of size × size√3; the nearer centre owns the point.
float HexEdge(float x, float y, float size) {
  const float rowStep = size * 1.7320508f;
  auto local = [&](float ox, float oy, float& lx, float& ly) {
    lx = x - ox - size * (std::floor((x - ox) / size) + 0.5f);
    ly = y - oy - rowStep * (std::floor((y - oy) / rowStep) + 0.5f);
  };
  float ax, ay, bx, by;
  local(0.0f, 0.0f, ax, ay);
  local(size * 0.5f, rowStep * 0.5f, bx, by);
  const bool first = ax * ax + ay * ay <= bx * bx + by * by;
  const float qx = std::fabs(first ? ax : bx), qy = std::fabs(first ? ay : by);
  return std::max(qx, qx * 0.5f + qy * 0.8660254f) / (size * 0.5f);
}

// The barrier's glow at pixel (x, y) of a tile `w` wide: a honeycomb of
// light over soft rising streams, brighter at the top and bottom edges.
float BarrierGlow(float x, float y, float w, float h, std::uint32_t seed) {
  const float cell = w / 28.0f;  // a whole number of cells round the tile
  const float edge = HexEdge(std::fmod(x, w), y, cell);
  const float comb = Smooth(0.78f, 0.98f, edge);
  const float flow = TiledNoise(x, y * 0.5f, w, h, 30.0f, 4, seed);
  const float rims = Smooth(0.8f, 1.0f, std::fabs(y / h - 0.5f) * 2.0f);
  return Clamp01(0.25f + 0.45f * comb + 0.35f * flow * flow + 0.5f * rims);
}

Image StopperBarrier() {
  const int w = data_layout::kStopperImageWidth, h = data_layout::kStopperImageHeight;
  Image image = Blank(w, h);
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      const float x = static_cast<float>(px), y = static_cast<float>(py);
      const float glow = BarrierGlow(x, y, static_cast<float>(w), static_cast<float>(h), 71u);
      // Magenta energy deepening to violet, white-hot along the comb.
      const float r = 0.55f + 0.45f * glow;
      const float g = 0.10f + 0.75f * glow * glow;
      const float b = 0.75f + 0.25f * glow;
      image.Set(px, py, r, g, b, 0.6f + 0.25f * glow);
    }
  return image;
}

Image StopperShards() {
  const int w = data_layout::kStopperBreakImageWidth, h = data_layout::kStopperBreakImageHeight;
  Image image = Blank(w, h);
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      const float x = static_cast<float>(px), y = static_cast<float>(py);
      const float glow = BarrierGlow(x * 2.0f, y, static_cast<float>(w) * 2.0f, static_cast<float>(h), 72u);
      const float sparkle = Smooth(0.72f, 0.9f, TiledNoise(x, y, static_cast<float>(w), static_cast<float>(h), 6.0f, 2, 73u));
      const float v = Clamp01(glow * glow * 0.9f + sparkle * 0.6f);
      // Added light: black stays black, the comb burns pink-white.
      image.Set(px, py, v, v * (0.35f + 0.6f * v), v * (0.75f + 0.25f * v), 1.0f);
    }
  return image;
}

// ---- Shadow ----

Image BlobShadowImage() {
  const int size = data_layout::kShadowImageSize;
  Image image = Blank(size, size);
  const float centre = static_cast<float>(size) / 2.0f;
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      const float d = std::hypot(static_cast<float>(px) + 0.5f - centre, static_cast<float>(py) + 0.5f - centre) / centre;
      // Dense under the body, soft toward its rim, gone well inside the
      // border so the wrapping sampler never pulls in the next copy.
      const float a = 0.6f * (1.0f - Smooth(0.25f, 0.85f, d));
      image.Set(px, py, 0.0f, 0.0f, 0.0f, a);
    }
  return image;
}

bool WriteStageImages(DataTree& tree) {
  bool ok = WriteImage(tree, data_layout::kGrassImage, GrassTuft());
  ok = WriteImage(tree, data_layout::kStopperImage, StopperBarrier()) && ok;
  ok = WriteImage(tree, data_layout::kStopperBreakImage, StopperShards()) && ok;
  ok = WriteImage(tree, data_layout::kShadowImage, BlobShadowImage()) && ok;
  return ok;
}

}  // namespace
}  // namespace stage

TOLVAREN_DATA_WRITER("stage images", stage::WriteStageImages);
