#include "stage/DesertArt.h"

#include <algorithm>
#include <cmath>

#include "image/Noise.h"

namespace stage {
namespace {

constexpr float kPi = 3.14159265358979f;

float Mix(float a, float b, float t) { return a + (b - a) * t; }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Smooth(float e0, float e1, float v) {
  const float t = Clamp01((v - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}

struct Rgb {
  float r, g, b;
};
Rgb MixRgb(Rgb a, Rgb b, float t) { return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t)}; }

// Seamless in x only: the noise at x blended with the noise one tile back.
float WrappedNoise(float x, float y, float w, float featureSize, int octaves, std::uint32_t seed) {
  const float t = x / w;
  return Mix(noise::Fractal(x, y, featureSize, octaves, seed), noise::Fractal(x - w, y, featureSize, octaves, seed), t);
}

// The skyline of flat-topped mesas, 0 ... 1 of their band, periodic in u.
float MesaProfile(float u) {
  float height = 0.0f;
  const float centres[] = {0.04f, 0.17f, 0.26f, 0.41f, 0.55f, 0.63f, 0.78f, 0.9f};
  const float widths[] = {0.05f, 0.03f, 0.07f, 0.04f, 0.06f, 0.025f, 0.08f, 0.035f};
  const float tops[] = {0.8f, 0.55f, 1.0f, 0.65f, 0.85f, 0.5f, 0.95f, 0.6f};
  for (int i = 0; i < 8; ++i) {
    float d = std::fabs(u - centres[i]);
    d = std::min(d, 1.0f - d);
    // A flat top with steep, slightly sloped flanks.
    const float flank = 1.0f - Smooth(widths[i], widths[i] * 1.6f, d);
    height = std::max(height, flank * tops[i]);
  }
  return height;
}

}  // namespace

float TiledNoise(float x, float y, float w, float h, float featureSize, int octaves, std::uint32_t seed) {
  const float ty = y / h;
  return Mix(WrappedNoise(x, y, w, featureSize, octaves, seed), WrappedNoise(x, y - h, w, featureSize, octaves, seed),
             ty);
}

void Image::Set(int x, int y, float r, float g, float b, float a) {
  std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  const float v[4] = {r, g, b, a};
  for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(std::lround(Clamp01(v[k]) * 255.0f));
}

namespace {
Image Blank(int width, int height) {
  Image image;
  image.width = width;
  image.height = height;
  image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
  return image;
}
}  // namespace

Image GroundGrain(int size) {
  Image image = Blank(size, size);
  const float s = static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      const float ripple = TiledNoise(fx, fy, s, s, s / 4.0f, 3, 11u);
      const float grain = TiledNoise(fx, fy, s, s, 3.0f, 2, 12u);
      // Wind ripples: soft bands across the tile, bent by the noise.
      const float bands = 0.5f + 0.5f * std::sin((fy / s * 6.0f + ripple * 1.5f) * 2.0f * kPi);
      const float v = 0.8f + 0.1f * bands * ripple + 0.1f * grain;
      image.Set(x, y, v, v * 0.99f, v * 0.97f, 1.0f);
    }
  return image;
}

float GroundGrainMean(const Image& grain) {
  double sum = 0.0;
  for (std::size_t i = 0; i < grain.rgba.size(); i += 4) sum += grain.rgba[i] / 255.0;
  return static_cast<float>(sum / static_cast<double>(grain.rgba.size() / 4));
}

Image RockStrata(int width, int height) {
  Image image = Blank(width, height);
  const Rgb light{0.70f, 0.50f, 0.36f}, mid{0.60f, 0.37f, 0.25f}, dark{0.42f, 0.25f, 0.17f}, pale{0.70f, 0.60f, 0.46f};
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      // Layers run level but wander a little; each layer has its own tone.
      const float wander = WrappedNoise(fx, fy, w, 40.0f, 3, 21u) * 14.0f;
      const float layer = (fy + wander) / h * 9.0f;
      const float band = noise::Fractal(0.0f, std::floor(layer) * 7.0f, 3.0f, 1, 22u);
      Rgb c = band < 0.35f ? dark : band < 0.6f ? mid : band < 0.85f ? light : pale;
      // A thin dark seam at the foot of each layer.
      const float seam = Smooth(0.9f, 1.0f, layer - std::floor(layer));
      c = MixRgb(c, dark, seam * 0.6f);
      // Weathering: blotches and fine grit; vertical streaks of run-off.
      const float blotch = WrappedNoise(fx, fy, w, 24.0f, 4, 23u);
      const float grit = WrappedNoise(fx, fy, w, 2.5f, 2, 24u);
      const float streak = WrappedNoise(fx, fy * 0.08f, w, 6.0f, 2, 25u);
      const float shade = 0.78f + 0.22f * blotch + 0.08f * (grit - 0.5f) - 0.12f * Smooth(0.55f, 0.8f, streak);
      // The foot of the wall darkens where dust and shade gather.
      const float foot = 1.0f - 0.25f * Smooth(0.75f, 1.0f, fy / h);
      const float k = std::min(shade * foot, 1.0f);
      image.Set(x, y, c.r * k, c.g * k, c.b * k, 1.0f);
    }
  return image;
}

Image SkyPanorama(int width, int height, model::Rgba haze) {
  Image image = Blank(width, height);
  const Rgb zenith{0.16f, 0.33f, 0.64f}, upper{0.36f, 0.56f, 0.82f}, horizon{0.86f, 0.80f, 0.70f};
  const Rgb hazeRgb{haze.r, haze.g, haze.b};
  const Rgb mesa{0.60f, 0.47f, 0.40f};
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / w;
      const float v = (static_cast<float>(y) + 0.5f) / h;  // 0 zenith, 0.5 horizon, 1 nadir
      const float elevation = 1.0f - 2.0f * v;             // 1 up, 0 level, -1 down
      Rgb c;
      if (elevation > 0.0f) {
        const float e = elevation;
        c = e > 0.35f ? MixRgb(upper, zenith, Smooth(0.35f, 1.0f, e)) : MixRgb(horizon, upper, Smooth(0.0f, 0.35f, e));
        // Clouds: soft heaps in the middle of the sky, thinning toward the
        // horizon and the zenith.
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        const float n = WrappedNoise(fx, fy * 2.2f, w, 70.0f, 5, 31u);
        const float cloud = Smooth(0.55f, 0.75f, n) * Smooth(0.04f, 0.2f, e) * (1.0f - Smooth(0.6f, 0.9f, e));
        c = MixRgb(c, {0.97f, 0.95f, 0.92f}, cloud * 0.85f);
        // Far mesas in the haze just over the horizon.
        const float top = 0.012f + 0.05f * MesaProfile(u);
        if (e < top) c = MixRgb(hazeRgb, mesa, 0.55f + 0.3f * (e / top));
        // The haze thickens down to the horizon.
        c = MixRgb(c, hazeRgb, 1.0f - Smooth(0.0f, 0.06f, e));
      } else {
        c = hazeRgb;
      }
      image.Set(x, y, c.r, c.g, c.b, 1.0f);
    }
  return image;
}

}  // namespace stage
