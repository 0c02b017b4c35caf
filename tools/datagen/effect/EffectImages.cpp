// The effects' images: trails, streaks, puffs, flashes, rings, glows and the
// two full-screen overlays. Each is painted per pixel from a few soft shapes
// and written as straight-alpha RGBA. Texture coordinate (0, 0) is the top
// left: an upright quad's top, a trail's newest end.
#include <algorithm>
#include <cmath>
#include <functional>

#include "DataTree.h"
#include "framework/resource/DataLayout.h"
#include "image/Canvas.h"
#include "image/Noise.h"
#include "image/PngFile.h"

namespace effect_art {
namespace {

struct Rgba {
  float r, g, b, a;
};

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Smooth(float e0, float e1, float v) {
  const float t = Clamp01((v - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}
float Bell(float x, float width) { return std::exp(-(x * x) / (width * width)); }

// Paints every pixel from its centre's texture coordinate (u, v).
Canvas Paint(int width, int height, const std::function<Rgba(float u, float v)>& colourAt) {
  Canvas canvas(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Rgba c = colourAt((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                              (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
      const float a = Clamp01(c.a);
      float* p = canvas.Premultiplied(x, y);
      p[0] = Clamp01(c.r) * a;
      p[1] = Clamp01(c.g) * a;
      p[2] = Clamp01(c.b) * a;
      p[3] = a;
    }
  return canvas;
}

Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// ---- Trails ----

// The swing: u along the trail (0 newest, fading toward 1), v across the
// ribbon from the guitar's tip (0) to its body (1).
Rgba SwingTexel(float u, float v) {
  const float along = std::pow(1.0f - u, 1.6f);
  const float across = Smooth(1.0f, 0.55f, v) * (0.55f + 0.45f * Smooth(0.0f, 0.12f, v));
  const float core = Bell(v - 0.18f, 0.14f);
  const Rgba rim{1.0f, 0.62f, 0.18f, 1.0f}, hot{1.0f, 0.97f, 0.85f, 1.0f};
  Rgba c = Mix(rim, hot, core);
  c.a = along * across * (0.75f + 0.25f * core);
  return c;
}

// The dodge and dash ribbons: u across, v along (fading toward 1).
Rgba RibbonTexel(float u, float v, Rgba edge, Rgba centre) {
  const float across = Bell(u - 0.5f, 0.3f);
  const float along = std::pow(1.0f - v, 1.3f);
  Rgba c = Mix(edge, centre, Bell(u - 0.5f, 0.14f));
  c.a = across * along;
  return c;
}

// ---- Puffs, streaks, flashes ----

// Dust sitting on the bottom edge: a few overlapping soft lobes.
Rgba SmokeTexel(float u, float v) {
  const float x = u - 0.5f, y = 1.0f - v;  // y up from the bottom edge
  const float lobes = std::max({Bell(std::hypot(x, y - 0.22f) , 0.26f), Bell(std::hypot(x + 0.2f, y - 0.14f), 0.17f),
                                Bell(std::hypot(x - 0.21f, y - 0.15f), 0.18f), Bell(std::hypot(x, y - 0.45f), 0.16f)});
  const float grain = 0.75f + 0.25f * noise::Fractal(u * 128.0f, v * 128.0f, 22.0f, 3, 71u);
  const float edgeFade = Smooth(0.5f, 0.38f, std::abs(x)) * Smooth(1.0f, 0.85f, y);
  const float shade = 0.78f + 0.22f * Clamp01(y * 2.0f);
  return {0.86f * shade, 0.80f * shade, 0.70f * shade, lobes * grain * edgeFade};
}

// A streak rising from the middle of the bottom edge, thinning to the top.
Rgba StreakTexel(float u, float v, Rgba rim, Rgba core, float coreWidth) {
  const float y = 1.0f - v;
  const float halfWidth = 0.22f * (1.0f - 0.8f * y) + 0.02f;
  const float across = Bell(u - 0.5f, halfWidth);
  const float along = Smooth(0.0f, 0.06f, y) * Smooth(1.0f, 0.55f, y);
  Rgba c = Mix(rim, core, Bell(u - 0.5f, halfWidth * coreWidth));
  c.a = across * along;
  return c;
}

// A round flash with four soft rays.
Rgba FlashTexel(float u, float v) {
  const float x = u - 0.5f, y = v - 0.5f;
  const float r = std::hypot(x, y) * 2.0f;
  const float angle = std::atan2(y, x);
  const float rays = std::pow(std::abs(std::cos(2.0f * angle)), 24.0f) * Smooth(1.0f, 0.1f, r);
  const float glow = Bell(r, 0.38f);
  const float a = std::max(glow, rays * 0.8f) * Smooth(1.0f, 0.9f, r);
  const float hot = Bell(r, 0.2f);
  return {1.0f, 0.85f + 0.15f * hot, 0.4f + 0.55f * hot, a};
}

// A ground ring seen from above, dust breaking at its rim.
Rgba ShockTexel(float u, float v) {
  const float x = u - 0.5f, y = v - 0.5f;
  const float r = std::hypot(x, y) * 2.0f;
  const float grain = 0.7f + 0.3f * noise::Fractal(u * 128.0f, v * 128.0f, 12.0f, 3, 37u);
  const float ring = Bell(r - 0.78f, 0.1f);
  const float inner = 0.25f * Smooth(0.2f, 0.75f, r) * Smooth(1.0f, 0.8f, r);
  return {0.95f, 0.88f, 0.72f, std::max(ring, inner) * grain * Smooth(1.0f, 0.95f, r)};
}

// A glow: white core, violet halo.
Rgba OrbTexel(float u, float v) {
  const float r = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
  const float core = Bell(r, 0.22f);
  Rgba c = Mix({0.7f, 0.35f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, core);
  c.a = Bell(r, 0.5f) * Smooth(1.0f, 0.85f, r);
  return c;
}

// ---- Overlays ----

// How far from the centre of the screen, 0 in the middle and 1 at the
// corners' ellipse.
float ScreenDistance(float u, float v) {
  const float x = (u - 0.5f) * 2.0f, y = (v - 0.5f) * 2.0f;
  return std::hypot(x, y) / std::sqrt(2.0f);
}

Rgba DamageTexel(float u, float v) {
  const float d = ScreenDistance(u, v);
  const float veins = 0.8f + 0.2f * noise::Fractal(u * 1280.0f, v * 720.0f, 90.0f, 4, 13u);
  const float a = Smooth(0.42f, 0.98f, d) * veins;
  return {0.72f - 0.2f * Smooth(0.6f, 1.0f, d), 0.02f, 0.04f, a};
}

Rgba SlowMotionTexel(float u, float v) {
  const float d = ScreenDistance(u, v);
  const float angle = std::atan2((v - 0.5f) * 720.0f, (u - 0.5f) * 1280.0f);
  // Speed lines: thin radial streaks of uneven length, outside the centre.
  const float line = std::pow(std::abs(std::sin(angle * 48.0f + 0.7f * std::sin(angle * 7.0f))), 40.0f);
  const float lineReach = 0.45f + 0.35f * noise::Fractal(angle * 40.0f, 0.0f, 3.0f, 2, 5u);
  const float lines = line * Smooth(lineReach, 1.0f, d);
  const float tint = 0.55f * Smooth(0.3f, 1.0f, d);
  Rgba c = Mix({0.25f, 0.55f, 0.95f, 1.0f}, {0.9f, 0.97f, 1.0f, 1.0f}, Clamp01(lines * 1.5f));
  c.a = std::max(tint, lines * 0.8f);
  return c;
}

bool Write(DataTree& tree, const char* path, int width, int height, const std::function<Rgba(float, float)>& texel) {
  return WritePng(tree, path, Paint(width, height, texel));
}

bool WriteEffectImages(DataTree& tree) {
  using namespace data_layout;
  const Rgba dodgeEdge{0.35f, 0.8f, 1.0f, 1.0f}, dodgeCentre{0.9f, 1.0f, 1.0f, 1.0f};
  const Rgba dashEdge{1.0f, 0.55f, 0.15f, 1.0f}, dashCentre{1.0f, 0.95f, 0.7f, 1.0f};
  bool ok = Write(tree, kGuitarSwingImage.c_str(), 128, 128, SwingTexel);
  ok = Write(tree, kAvoidanceImage.c_str(), 128, 128,
             [&](float u, float v) { return RibbonTexel(u, v, dodgeEdge, dodgeCentre); }) && ok;
  ok = Write(tree, kDashImage.c_str(), 128, 128,
             [&](float u, float v) { return RibbonTexel(u, v, dashEdge, dashCentre); }) && ok;
  ok = Write(tree, kSmokeImage.c_str(), 128, 128, SmokeTexel) && ok;
  ok = Write(tree, kGuitarHitRayImage.c_str(), 64, 64, [](float u, float v) {
         return StreakTexel(u, v, {1.0f, 0.7f, 0.2f, 1.0f}, {1.0f, 1.0f, 0.9f, 1.0f}, 0.4f);
       }) && ok;
  ok = Write(tree, kEnemyAttackSparkImage.c_str(), 64, 64, [](float u, float v) {
         return StreakTexel(u, v, {0.85f, 0.1f, 0.25f, 1.0f}, {1.0f, 0.75f, 0.8f, 1.0f}, 0.4f);
       }) && ok;
  ok = Write(tree, kSharpSpikeImage.c_str(), 64, 64, [](float u, float v) {
         return StreakTexel(u, v, {0.55f, 0.2f, 0.9f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 0.6f);
       }) && ok;
  ok = Write(tree, kGuitarHitFlashImage.c_str(), 128, 128, FlashTexel) && ok;
  ok = Write(tree, kShockImage.c_str(), 256, 256, ShockTexel) && ok;
  ok = Write(tree, kSharpOrbImage.c_str(), 64, 64, OrbTexel) && ok;
  ok = Write(tree, kDamageImage.c_str(), kOverlayWidth, kOverlayHeight, DamageTexel) && ok;
  ok = Write(tree, kSlowMotionImage.c_str(), kOverlayWidth, kOverlayHeight, SlowMotionTexel) && ok;
  return ok;
}

}  // namespace
}  // namespace effect_art

TOLVAREN_DATA_WRITER("effect images", effect_art::WriteEffectImages);
