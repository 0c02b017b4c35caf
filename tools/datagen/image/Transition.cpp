// The scene transition. The game draws sceneChange.png scaled by 30 / size:
// huge while a closing starts and 1 : 1 when it ends, so the small clear hole
// in its middle is at first wider than the screen and closes down to a spot,
// then opens again. The rest is opaque: a spinning record seen from above.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Effects.h"
#include "MenuArt.h"

namespace {

// The hole covers the whole screen once it is drawn larger than about 18 : 1,
// and at 1 : 1 it is the spindle hole of the record.
constexpr float kHoleRadius = 40.0f;
constexpr float kLabelRadius = 150.0f;
constexpr float kRecordRadius = 700.0f;

// Distance from the nearest quiet band between two tracks, 0 inside one.
float TrackGap(float d) {
  float gap = 1.0f;
  for (float r : {255.0f, 360.0f, 470.0f, 590.0f}) gap = std::min(gap, SmoothStep(3.0f, 9.0f, std::fabs(d - r)));
  return gap;
}

// The record's colour along a radius, before the sheen: grooves, quiet bands
// between tracks, darker toward the rim.
Color RecordColour(float d, float groove) {
  float shade = 0.03f + 0.05f * groove;
  Color base = Mix(Hex(0x07021A), Hex(0x1E0A3A), std::clamp(1.0f - d / kRecordRadius, 0.0f, 1.0f));
  return Color{base.r + shade * 0.85f, base.g + shade * 0.5f, base.b + shade, 1.0f};
}

// The label along a radius: a neon rim round the hole, a pale ring, a gold edge.
Color LabelColour(float d) {
  float t = (d - kHoleRadius) / (kLabelRadius - kHoleRadius);
  Color c = Mix(Hex(0xD01CB0), Hex(0x4A1290), SmoothStep(0.0f, 1.0f, t));
  float rim = 1.0f - SmoothStep(0.0f, 7.0f, d - kHoleRadius);
  c = Mix(c, palette::kCyan, rim * 0.9f);
  float gold = 1.0f - SmoothStep(1.5f, 3.5f, std::fabs(d - (kLabelRadius - 6.0f)));
  c = Mix(c, palette::kGold, gold);
  float ring = 1.0f - SmoothStep(0.8f, 2.0f, std::fabs(d - (kLabelRadius * 0.8f)));
  return Mix(c, Hex(0xFFB0F0), ring * 0.6f);
}

// Everything that depends only on the distance from the centre, tabulated in
// eighths of a pixel; the per-pixel loop adds the light that depends on angle.
struct RadialTables {
  static constexpr float kSteps = 8.0f;
  std::vector<Color> colour;
  std::vector<float> groove;
  std::vector<float> label;  // 1 on the label, 0 on the vinyl, blended over a pixel

  explicit RadialTables(float maxRadius) {
    int n = static_cast<int>(maxRadius * kSteps) + 2;
    colour.resize(n);
    groove.resize(n);
    label.resize(n);
    for (int i = 0; i < n; ++i) {
      float d = static_cast<float>(i) / kSteps;
      groove[i] = (0.5f + 0.5f * std::sin(d * 1.2f)) * TrackGap(d);
      label[i] = std::clamp(kLabelRadius + 0.5f - d, 0.0f, 1.0f);
      colour[i] = Mix(RecordColour(d, groove[i]), LabelColour(d), label[i]);
    }
  }
};

// The record's label: the game's name above the hole, the side below it.
void PaintLabelText(Canvas& c, const Font& font, float cx, float cy) {
  ShapeStyle name;
  Mask title = font.Centred("Tolvaren", 26.0f, cx, cy - 72.0f, 1.0f);
  name.fill = Paint::Vertical(static_cast<float>(title.Area().top), static_cast<float>(title.Area().Bottom()),
                              {{0.0f, palette::kPaleGold}, {1.0f, palette::kGold}});
  name.outline = palette::kInk;
  name.outlineWidth = 2.0f;
  DrawStyled(c, title, name);
  ShapeStyle side;
  side.fill = Paint::Solid(Hex(0xFFD6F6));
  DrawStyled(c, font.Centred("SIDE A", 13.0f, cx, cy + 68.0f, 3.0f), side);
}

}  // namespace

Canvas PaintSceneChange(const Font& font) {
  Canvas c(kScreenWidth, kScreenHeight);
  const float cx = kScreenWidth * 0.5f, cy = kScreenHeight * 0.5f;
  const RadialTables tables(std::sqrt(cx * cx + cy * cy) + 2.0f);
  const Color* colour = tables.colour.data();
  const float* groove = tables.groove.data();
  const float* label = tables.label.data();
  for (int y = 0; y < kScreenHeight; ++y) {
    float* p = c.Premultiplied(0, y);
    const float dy = static_cast<float>(y) + 0.5f - cy;
    for (int x = 0; x < kScreenWidth; ++x, p += 4) {
      const float dx = static_cast<float>(x) + 0.5f - cx;
      const float d = std::sqrt(dx * dx + dy * dy);
      float alpha = d - kHoleRadius + 0.5f;
      if (alpha <= 0.0f) continue;
      alpha = alpha > 1.0f ? 1.0f : alpha;
      const int i = static_cast<int>(d * RadialTables::kSteps + 0.5f);
      // Light on vinyl gathers in two opposite lobes; the label is lit from the top left.
      const float inv = 1.0f / (d * d);
      float lobe = ((dx * dx - dy * dy) * 0.5f + dx * dy * 1.732f) * inv;
      lobe = lobe > 0.0f ? lobe : 0.0f;
      const float sheen = lobe * lobe * lobe * lobe * 0.2f * (0.6f + 0.4f * groove[i]) * (1.0f - label[i]);
      const float light = (-dx - dy) / (kLabelRadius * 2.8f) * label[i];
      const Color& base = colour[i];
      float r = base.r + sheen * 0.85f + light * 0.25f;
      float g = base.g + sheen * 0.5f + light * 0.2f;
      float b = base.b + sheen + light * 0.25f;
      p[0] = (r < 0.0f ? 0.0f : (r > 1.0f ? 1.0f : r)) * alpha;
      p[1] = (g < 0.0f ? 0.0f : (g > 1.0f ? 1.0f : g)) * alpha;
      p[2] = (b < 0.0f ? 0.0f : (b > 1.0f ? 1.0f : b)) * alpha;
      p[3] = alpha;
    }
  }
  PaintLabelText(c, font, cx, cy);
  return c;
}

Canvas PaintBlackScene() {
  Canvas c(kScreenWidth, kScreenHeight);
  c.FillAll(Paint::Solid(Color{0.0f, 0.0f, 0.0f, 1.0f}));
  return c;
}
