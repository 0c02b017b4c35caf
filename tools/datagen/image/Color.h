// Colours for the image generator: straight (not premultiplied) RGBA floats in
// 0..1, in the same gamma-encoded space the PNG files store.
#pragma once
#include <algorithm>
#include <cstdint>

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;
};

// 0xRRGGBB as written in a paint program.
constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
  return Color{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
               static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

constexpr Color WithAlpha(Color c, float alpha) { return Color{c.r, c.g, c.b, alpha}; }

constexpr Color Mix(Color x, Color y, float t) {
  return Color{x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

inline float SmoothStep(float edge0, float edge1, float v) {
  float t = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// The generator's palette: a night stage in indigo and purple, neon magenta and
// cyan lights, gold notes.
namespace palette {
constexpr Color kInk = Hex(0x12061F);
constexpr Color kMagenta = Hex(0xFF2BD6);
constexpr Color kHotPink = Hex(0xFF5FA8);
constexpr Color kCyan = Hex(0x22E6FF);
constexpr Color kGold = Hex(0xFFC94A);
constexpr Color kPaleGold = Hex(0xFFF1BF);
constexpr Color kDeepGold = Hex(0xE08A12);
constexpr Color kWhite = Hex(0xFFFFFF);
}  // namespace palette
