// Writes the player's HUD images: the HP and MP bars, their troughs and
// frames, the MP glow, the stamina ring and its frame, and the stage gauge
// with its side arrows.
//
// The geometry the game relies on:
// - The bar images are full screen (1280 x 720) and are cut from the right
//   one column per point: the HP bar fills columns 0 to 572 of rows 56 to 88
//   (columns 0 to 18 always show, HP point n lights column 18 + n), the MP
//   bar columns 0 to 411 of rows 106 to 134 (its left end 0 to 20). Nothing
//   of a bar lies right of its last column, and the frames and labels never
//   cover a bar's columns, so the cut is exactly the HP shown.
// - The bars, the glow and the stamina half-ring are white where the game
//   tints them and clear where nothing is drawn.
// - The stamina half-ring is the right half of a ring of radii 28 and 21
//   whose centre is the middle of the image's left edge; the frame outlines
//   that ring, centred in its image, and is clear over the band itself.
// - The stage gauge's fill shows its left columns in place as it fills; the
//   arrows hold the gauge at columns 8 to 136 (right) or 24 to 152 (left),
//   rows 11 to 43, their heads in the columns beside it.
#include <cstdio>

#include "DataTree.h"
#include "Effects.h"
#include "Font.h"
#include "ImageJobs.h"
#include "framework/resource/DataLayout.h"

namespace {

namespace layout = data_layout;

constexpr int kScreenW = layout::kHudScreenWidth;
constexpr int kScreenH = layout::kHudScreenHeight;

// A bar's rectangle on the screen image, in whole pixels.
struct BarArea {
  int lastColumn;
  int top, bottom;  // rows, inclusive
  float Width() const { return static_cast<float>(lastColumn + 1); }
  float Height() const { return static_cast<float>(bottom - top + 1); }
};
constexpr BarArea kHpBar = {layout::kHudHpLeftEnd + 554, layout::kHudHpTop, layout::kHudHpBottom};
constexpr BarArea kMpBar = {layout::kHudMpLeftEnd + 391, layout::kHudMpTop, layout::kHudMpBottom};

constexpr Color kHpNeon = Hex(0x6CFF7A);
constexpr Color kMpNeon = Hex(0x8C8CFF);

Path BarPath(const BarArea& bar) {
  Path p;
  p.AddRect(0.0f, static_cast<float>(bar.top), bar.Width(), bar.Height());
  return p;
}

// White with a light sheen along the top and a slightly greyer bottom edge,
// so the tint reads as a lit tube.
void PaintBar(Canvas& c, const BarArea& bar) {
  const float top = static_cast<float>(bar.top), bottom = top + bar.Height();
  c.Fill(BarPath(bar), Paint::Vertical(top, bottom,
                                       {{0.0f, Hex(0xFFFFFF)}, {0.35f, Hex(0xF4F4F8)}, {1.0f, Hex(0xC8C8D2)}}));
  Path notches;
  for (int x = 40; x < bar.lastColumn - 4; x += 40) notches.AddRect(static_cast<float>(x), top, 1.0f, bar.Height());
  c.Fill(notches, Paint::Solid(Hex(0xB4B4C0)));
}

Canvas PaintHpBar() {
  Canvas c(kScreenW, kScreenH);
  PaintBar(c, kHpBar);
  return c;
}

Canvas PaintMpBar() {
  Canvas c(kScreenW, kScreenH);
  PaintBar(c, kMpBar);
  return c;
}

Canvas PaintTroughs() {
  Canvas c(kScreenW, kScreenH);
  for (const BarArea& bar : {kHpBar, kMpBar}) {
    const float top = static_cast<float>(bar.top);
    c.Fill(BarPath(bar), Paint::Vertical(top, top + bar.Height(), {{0.0f, Hex(0x05020C)}, {1.0f, Hex(0x1E1233)}}));
  }
  return c;
}

// A frame round a bar that runs off the screen's left edge: everything of a
// rounded plate that lies outside the bar itself.
void PaintBarFrame(Canvas& c, const BarArea& bar, Color neon) {
  const float top = static_cast<float>(bar.top), height = bar.Height();
  Path plate;
  plate.AddRoundedRect(-12.0f, top - 5.0f, bar.Width() + 17.0f, height + 10.0f, 7.0f);
  const Mask ring = Mask::Minus(Mask::FromPath(plate, c.Bounds()), Mask::FromPath(BarPath(bar), c.Bounds()));
  Glow(c, ring, neon, 3, 0.55f);
  c.Fill(ring, Paint::Vertical(top - 5.0f, top + height + 5.0f, {{0.0f, Hex(0x4A3A66)}, {1.0f, palette::kInk}}));
  Path line;
  line.AddRoundedRect(-12.0f, top - 3.0f, bar.Width() + 14.0f, height + 6.0f, 5.0f);
  Path inside;
  inside.AddRoundedRect(-12.0f, top - 2.0f, bar.Width() + 12.0f, height + 4.0f, 4.0f);
  const Mask neonLine = Mask::Minus(Mask::Minus(Mask::FromPath(line, c.Bounds()), Mask::FromPath(inside, c.Bounds())),
                                    Mask::FromPath(BarPath(bar), c.Bounds()));
  c.Fill(neonLine, Paint::Solid(neon));
}

void PaintLabel(Canvas& c, const Font& font, const char* text, float left, float centreY, Color neon) {
  constexpr float kCap = 20.0f;
  const float size = kCap / font.CapHeight(1.0f);
  const float width = font.Advance(text, size, size * 0.05f);
  const Mask shape = font.Centred(text, size, left + width * 0.5f, centreY, size * 0.05f);
  ShapeStyle style;
  style.fill = Paint::Vertical(centreY - kCap * 0.5f, centreY + kCap * 0.5f,
                               {{0.0f, palette::kWhite}, {1.0f, Mix(neon, palette::kWhite, 0.35f)}});
  style.outline = palette::kInk;
  style.outlineWidth = 2.5f;
  style.glow = neon;
  style.glowRadius = 3;
  style.glowOpacity = 0.8f;
  DrawStyled(c, shape, style);
}

// The frames, with each bar's name beside its right end: the MP name sits
// past the spot where the solo icon appears when MP is full.
Canvas PaintFrames(const Font& font) {
  Canvas c(kScreenW, kScreenH);
  PaintBarFrame(c, kHpBar, kHpNeon);
  PaintBarFrame(c, kMpBar, kMpNeon);
  PaintLabel(c, font, "HP", kHpBar.Width() + 14.0f, (kHpBar.top + kHpBar.bottom + 1) * 0.5f, kHpNeon);
  PaintLabel(c, font, "MP", 496.0f, (kMpBar.top + kMpBar.bottom + 1) * 0.5f, kMpNeon);
  // Not even the glows reach into the bars.
  Path everything;
  everything.AddRect(0.0f, 0.0f, static_cast<float>(kScreenW), static_cast<float>(kScreenH));
  Path bars = BarPath(kHpBar);
  bars.Append(BarPath(kMpBar));
  c.ClipTo(Mask::Minus(Mask::FromPath(everything, c.Bounds()), Mask::FromPath(bars, c.Bounds())));
  return c;
}

// A soft white glow, brightest at the centre and clear at every edge.
Canvas PaintMpGlow() {
  constexpr int w = layout::kHudGlowWidth, h = layout::kHudGlowHeight;
  Canvas c(w, h);
  c.FillAll(Paint::Radial(w * 0.5f, h * 0.5f, w * 0.5f, h * 0.5f,
                          {{0.0f, Hex(0xFFFFFF, 1.0f)}, {0.3f, Hex(0xFFFFFF, 0.6f)}, {0.7f, Hex(0xFFFFFF, 0.15f)},
                           {1.0f, Hex(0xFFFFFF, 0.0f)}}));
  FadeBorders(c, 3.0f);
  return c;
}

Canvas PaintRingHalf() {
  Canvas c(layout::kHudRingHalfWidth, layout::kHudRingHalfHeight);
  Path ring;
  ring.AddRing(0.0f, layout::kHudRingHalfHeight * 0.5f, layout::kHudRingOuterRadius, layout::kHudRingInnerRadius);
  c.Fill(ring, Paint::Solid(palette::kWhite));
  return c;
}

// Thin light lines just outside and just inside the band, with dark edges so
// they read on any ground; the band itself stays clear.
Canvas PaintRingFrame() {
  constexpr float kCentre = layout::kHudRingFrameSize * 0.5f;
  constexpr float outer = layout::kHudRingOuterRadius, inner = layout::kHudRingInnerRadius;
  Canvas c(layout::kHudRingFrameSize, layout::kHudRingFrameSize);
  Path dark;
  dark.AddRing(kCentre, kCentre, outer + 3.5f, outer);
  dark.AddRing(kCentre, kCentre, inner, inner - 3.5f);
  c.Fill(dark, Paint::Solid(palette::kInk));
  Path light;
  light.AddRing(kCentre, kCentre, outer + 2.0f, outer + 0.5f);
  light.AddRing(kCentre, kCentre, inner - 0.5f, inner - 2.0f);
  c.Fill(light, Paint::Solid(Hex(0xF2EEFF)));
  return c;
}

constexpr int kGaugeW = layout::kStageGaugeWidth, kGaugeH = layout::kStageGaugeHeight;

Path GaugeInside() {
  Path p;
  p.AddRoundedRect(3.0f, 3.0f, kGaugeW - 6.0f, kGaugeH - 6.0f, 4.0f);
  return p;
}

Canvas PaintGaugeBlank() {
  Canvas c(kGaugeW, kGaugeH);
  c.Fill(GaugeInside(), Paint::Vertical(3.0f, kGaugeH - 3.0f, {{0.0f, Hex(0x05020C, 0.9f)}, {1.0f, Hex(0x2A1A45, 0.9f)}}));
  return c;
}

// Magenta to gold along the gauge, lit along its top.
Canvas PaintGaugeFill() {
  Canvas c(kGaugeW, kGaugeH);
  c.Fill(GaugeInside(), Paint::Linear(3.0f, 0.0f, kGaugeW - 3.0f, 0.0f,
                                      {{0.0f, palette::kMagenta}, {0.55f, palette::kHotPink}, {1.0f, palette::kGold}}));
  Path sheen;
  sheen.AddRoundedRect(5.0f, 5.0f, kGaugeW - 10.0f, 6.0f, 3.0f);
  c.Fill(sheen, Paint::Solid(Hex(0xFFFFFF, 0.35f)));
  return c;
}

Mask GaugeFrameShape(const Canvas& c) {
  Path outer;
  outer.AddRoundedRect(0.0f, 0.0f, static_cast<float>(kGaugeW), static_cast<float>(kGaugeH), 7.0f);
  return Mask::Minus(Mask::FromPath(outer, c.Bounds()), Mask::FromPath(GaugeInside(), c.Bounds()));
}

Canvas PaintGaugeFrame() {
  Canvas c(kGaugeW, kGaugeH);
  c.Fill(GaugeFrameShape(c), Paint::Vertical(0.0f, static_cast<float>(kGaugeH),
                                             {{0.0f, palette::kPaleGold}, {0.5f, palette::kGold}, {1.0f, palette::kDeepGold}}));
  return c;
}

Canvas PaintGaugeFrameWhite() {
  Canvas c(kGaugeW, kGaugeH);
  c.Fill(GaugeFrameShape(c), Paint::Solid(palette::kWhite));
  return c;
}

// A dim plate behind the gauge and a gold arrowhead beside it, pointing off
// the screen's edge.
Canvas PaintSign(bool right) {
  constexpr int w = layout::kStageSignWidth, h = layout::kStageSignHeight;
  constexpr float gaugeTop = layout::kStageSignGaugeTop;
  const float gaugeLeft = static_cast<float>(right ? layout::kStageSignGaugeLeft : layout::kStageSignLeftGaugeLeft);
  const float middle = gaugeTop + kGaugeH * 0.5f;
  Canvas c(w, h);
  Path plate;
  plate.AddRoundedRect(gaugeLeft - 4.0f, gaugeTop - 4.0f, kGaugeW + 8.0f, kGaugeH + 8.0f, 9.0f);
  c.Fill(plate, Paint::Solid(Hex(0x12061F, 0.55f)));
  const float base = right ? gaugeLeft + kGaugeW + 3.0f : gaugeLeft - 3.0f;
  const float tip = right ? w - 2.0f : 2.0f;
  Path head;
  head.AddPolygon({{base, middle - 17.0f}, {tip, middle}, {base, middle + 17.0f}});
  const Mask shape = Mask::FromPath(head, c.Bounds());
  ShapeStyle style;
  style.fill = Paint::Vertical(middle - 17.0f, middle + 17.0f,
                               {{0.0f, palette::kPaleGold}, {0.5f, palette::kGold}, {1.0f, palette::kDeepGold}});
  style.outline = palette::kInk;
  style.outlineWidth = 1.5f;
  style.glow = palette::kGold;
  style.glowRadius = 2;
  style.glowOpacity = 0.7f;
  DrawStyled(c, shape, style);
  FadeBorders(c, 1.0f);
  return c;
}

bool WriteHudImages(DataTree& tree) {
  Font font;
  if (!font.Load(Font::kDefaultFile)) {
    std::fprintf(stderr, "datagen: the HUD's labels need the font %s\n", Font::kDefaultFile);
    return false;
  }
  std::vector<ImageJob> jobs;
  jobs.push_back({layout::kHudHpImage.c_str(), [] { return PaintHpBar(); }});
  jobs.push_back({layout::kHudMpImage.c_str(), [] { return PaintMpBar(); }});
  jobs.push_back({layout::kHudTroughImage.c_str(), [] { return PaintTroughs(); }});
  jobs.push_back({layout::kHudFrameImage.c_str(), [&] { return PaintFrames(font); }});
  jobs.push_back({layout::kHudGlowImage.c_str(), [] { return PaintMpGlow(); }});
  jobs.push_back({layout::kHudRingHalfImage.c_str(), [] { return PaintRingHalf(); }});
  jobs.push_back({layout::kHudRingFrameImage.c_str(), [] { return PaintRingFrame(); }});
  jobs.push_back({layout::kStageGaugeBlankImage.c_str(), [] { return PaintGaugeBlank(); }});
  jobs.push_back({layout::kStageGaugeBarImage.c_str(), [] { return PaintGaugeFill(); }});
  jobs.push_back({layout::kStageGaugeFrameImage.c_str(), [] { return PaintGaugeFrame(); }});
  jobs.push_back({layout::kStageGaugeFrameWhiteImage.c_str(), [] { return PaintGaugeFrameWhite(); }});
  jobs.push_back({layout::kStageSignRightImage.c_str(), [] { return PaintSign(true); }});
  jobs.push_back({layout::kStageSignLeftImage.c_str(), [] { return PaintSign(false); }});
  return PaintAndWriteImages(tree, jobs);
}

}  // namespace

TOLVAREN_DATA_WRITER("HUD images", WriteHudImages);
