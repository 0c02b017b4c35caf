// Writes the rhythm score's images: the target circle and its glow, the
// rings that close in on it, the judgement words, the two mouse hints and
// the three music notes the effects tint.
//
// The geometry the game relies on:
// - Every circle image is 128 x 128 with its centre at the image centre. The
//   target circle's band and every ring's band are the same (radius and line
//   width), so a ring drawn at scale 1 lies exactly on the circle.
// - The target circle is point-symmetric about its centre: a miss draws its
//   left half twice, once turned half a turn, and the two halves must make
//   the whole circle.
// - The rings, the effect ring and the notes are drawn light (white or
//   nearly) so that the game's tints show as they are.
#include <algorithm>
#include <cstdio>

#include "DataTree.h"
#include "Effects.h"
#include "Font.h"
#include "Guitar.h"
#include "ImageJobs.h"
#include "Notes.h"
#include "framework/resource/DataLayout.h"

namespace {

namespace layout = data_layout;

constexpr int kCircle = layout::kScoreCircleSize;
constexpr float kCentre = kCircle * 0.5f;
// The band every ring shares with the target circle.
constexpr float kBandRadius = 47.0f;
constexpr float kBandHalfWidth = 4.5f;

constexpr Color kNeonCyan = palette::kCyan;
constexpr Color kRed = Hex(0xFF2B4E);
constexpr Color kBlue = Hex(0x2F7BFF);

Mask Band(const Canvas& c) {
  Path ring;
  ring.AddRing(kCentre, kCentre, kBandRadius + kBandHalfWidth, kBandRadius - kBandHalfWidth);
  return Mask::FromPath(ring, c.Bounds());
}

// A ring in the shared band: a soft glow, the band, a bright line along its
// middle.
Canvas PaintRing(Color glow, Color band, Color core) {
  Canvas c(kCircle, kCircle);
  const Mask shape = Band(c);
  Glow(c, shape, glow, 4, 0.9f);
  c.Fill(shape, Paint::Solid(band));
  Path line;
  line.AddRing(kCentre, kCentre, kBandRadius + 1.2f, kBandRadius - 1.2f);
  c.Fill(line, Paint::Solid(core));
  FadeBorders(c, 2.0f);
  return c;
}

// The target: the band with a cyan glow, a thin inner ring, four diagonal
// ticks and a centre dot, all symmetric under a half turn.
Canvas PaintTarget() {
  Canvas c(kCircle, kCircle);
  Path disc;
  disc.AddCircle(kCentre, kCentre, kBandRadius - kBandHalfWidth);
  c.Fill(disc, Paint::Radial(kCentre, kCentre, kBandRadius, kBandRadius,
                             {{0.0f, Hex(0x22E6FF, 0.05f)}, {1.0f, Hex(0x22E6FF, 0.22f)}}));
  const Mask band = Band(c);
  Glow(c, band, kNeonCyan, 4, 1.0f);
  c.Fill(band.GrownBy({1.0f}).front(), Paint::Solid(Hex(0x12061F, 0.8f)));
  c.Fill(band, Paint::Solid(Hex(0xE9FDFF)));
  Path inner;
  inner.AddRing(kCentre, kCentre, 29.0f, 27.0f);
  Path marks;
  for (float degrees : {45.0f, 135.0f, 225.0f, 315.0f}) {
    const Affine turn = Affine::Rotate(degrees);
    const Point from = turn.Apply({31.0f, 0.0f}), to = turn.Apply({38.0f, 0.0f});
    marks.AddCapsule(kCentre + from.x, kCentre + from.y, kCentre + to.x, kCentre + to.y, 1.6f);
  }
  marks.AddCircle(kCentre, kCentre, 4.0f);
  const Mask detail = Mask::Union(Mask::FromPath(inner, c.Bounds()), Mask::FromPath(marks, c.Bounds()));
  Glow(c, detail, kNeonCyan, 2, 0.8f);
  c.Fill(detail, Paint::Solid(Hex(0xBFF8FF, 0.9f)));
  FadeBorders(c, 2.0f);
  return c;
}

// The target's glow alone, bright on transparent, for additive drawing.
Canvas PaintTargetGlow() {
  Canvas c(kCircle, kCircle);
  const Mask band = Band(c);
  Glow(c, band, Hex(0x9FF4FF), 6, 1.0f, Blend::Add);
  Glow(c, band, palette::kWhite, 2, 1.0f, Blend::Add);
  FadeBorders(c, 4.0f);
  return c;
}

// The burst ring: wider and softer than the score's rings, white.
Canvas PaintEffectRing() {
  Canvas c(kCircle, kCircle);
  const Mask shape = Band(c);
  Glow(c, shape, palette::kWhite, 6, 0.8f);
  c.Fill(shape, Paint::Solid(Hex(0xFFFFFF, 0.85f)));
  FadeBorders(c, 3.0f);
  return c;
}

// A word centred in its image, as large as fits, in the look of its effect.
Canvas PaintWord(const Font& font, const char* text, int width, int height, Color light, Color dark, Color glow) {
  Canvas c(width, height);
  constexpr float kMargin = 6.0f;
  const float bySize = (height - 2.0f * kMargin) / font.CapHeight(1.0f);
  const float byWidth = (width - 2.0f * kMargin) / font.Advance(text, 1.0f, 0.04f);
  const float size = std::min(bySize, byWidth);
  const Mask shape = font.Centred(text, size, width * 0.5f, height * 0.5f, size * 0.04f);
  ShapeStyle style;
  const PixelRect& a = shape.Area();
  style.fill = Paint::Vertical(static_cast<float>(a.top), static_cast<float>(a.Bottom()),
                               {{0.0f, palette::kWhite}, {0.45f, light}, {1.0f, dark}});
  style.outline = palette::kInk;
  style.outlineWidth = 2.0f;
  style.glow = glow;
  style.glowRadius = 3;
  style.glowOpacity = 0.9f;
  style.gloss = 0.25f;
  DrawStyled(c, shape, style);
  FadeBorders(c, 1.5f);
  return c;
}

// A mouse seen from above inside the given frame, one button lit.
struct MouseFrame {
  float left, top, right, bottom;
  float Mid() const { return (left + right) * 0.5f; }
  float Width() const { return right - left; }
  float Height() const { return bottom - top; }
  float ButtonLine() const { return top + Height() * 0.43f; }
};
constexpr MouseFrame kWholeMouse = {22.0f, 14.0f, 78.0f, 126.0f};
constexpr MouseFrame kSoloMouse = {36.0f, 6.0f, 84.0f, 100.0f};

Path MouseShape(const MouseFrame& f) {
  const float l = f.left, r = f.right, t = f.top, b = f.bottom, mid = f.Mid();
  const float shoulder = f.Height() * 0.3f, hip = f.Height() * 0.27f;
  Path p;
  p.MoveTo(mid, t);
  p.CubicTo(r - 4.0f, t, r, t + shoulder * 0.4f, r, t + shoulder);
  p.LineTo(r, b - hip);
  p.CubicTo(r, b - hip * 0.25f, r - f.Width() * 0.2f, b, mid, b);
  p.CubicTo(l + f.Width() * 0.2f, b, l, b - hip * 0.25f, l, b - hip);
  p.LineTo(l, t + shoulder);
  p.CubicTo(l, t + shoulder * 0.4f, l + 4.0f, t, mid, t);
  p.Close();
  return p;
}

void PaintMouse(Canvas& c, const MouseFrame& f, bool leftLit, Color lit) {
  const Mask body = Mask::FromPath(MouseShape(f), c.Bounds());
  const float mid = f.Mid(), line = f.ButtonLine();
  Path half;
  half.AddRect(leftLit ? 0.0f : mid, 0.0f, leftLit ? mid : static_cast<float>(c.Width()) - mid, line);
  const Mask button = Mask::Intersect(body, Mask::FromPath(half, c.Bounds()));

  c.Fill(body.GrownBy({3.0f}).front(), Paint::Solid(palette::kInk));
  c.Fill(body, Paint::Linear(f.left, f.top, f.right, f.bottom,
                             {{0.0f, Hex(0xF4F0FF)}, {0.6f, Hex(0xC9C2DC)}, {1.0f, Hex(0x8E86A6)}}));
  Glow(c, button, lit, 4, 1.0f);
  c.Fill(button, Paint::Vertical(f.top, line, {{0.0f, Mix(lit, palette::kWhite, 0.45f)}, {1.0f, lit}}));
  Path seams;
  seams.AddRect(f.left, line - 1.5f, f.Width(), 3.0f);
  seams.AddRect(mid - 1.5f, f.top, 3.0f, line - f.top);
  c.Fill(Mask::Intersect(body, Mask::FromPath(seams, c.Bounds())), Paint::Solid(palette::kInk));
  const float wheelTop = f.top + f.Height() * 0.13f, wheelHeight = f.Height() * 0.16f;
  Path wheel;
  wheel.AddRoundedRect(mid - 4.0f, wheelTop, 8.0f, wheelHeight, 4.0f);
  c.Fill(wheel, Paint::Solid(palette::kInk));
  Path shine;
  shine.AddRoundedRect(mid - 2.0f, wheelTop + 3.0f, 4.0f, wheelHeight * 0.45f, 2.0f);
  c.Fill(shine, Paint::Solid(Hex(0x6B6485)));
}

Canvas PaintClickLeft() {
  Canvas c(layout::kScoreHintWidth, layout::kScoreHintHeight);
  PaintMouse(c, kWholeMouse, true, kRed);
  FadeBorders(c, 1.0f);
  return c;
}

// The solo's icon: the mouse with its right button lit, the guitar slung
// across in front of it.
Canvas PaintSoloIcon() {
  Canvas c(layout::kScoreHintWidth, layout::kScoreHintHeight);
  PaintMouse(c, kSoloMouse, false, kBlue);
  DrawGuitar(c, Affine::Place(30.0f, 106.0f, 1.2f, -55.0f), GuitarLook{});
  FadeBorders(c, 1.0f);
  return c;
}

// A white note with a soft white glow, its whole figure centred.
Canvas PaintNote(NoteKind kind, float headSize, float degrees) {
  Canvas c(layout::kNoteImageSize, layout::kNoteImageSize);
  const Path shape = NoteShape(kind).Transformed(Affine::Place(0.0f, 0.0f, headSize, degrees));
  const Bounds b = shape.GetBounds();
  const float half = layout::kNoteImageSize * 0.5f;
  NoteLook look;
  look.light = palette::kWhite;
  look.dark = Hex(0xE6E6EE);
  look.glow = palette::kWhite;
  look.glowOpacity = 0.55f;
  DrawNote(c, kind, half - (b.left + b.right) * 0.5f, half - (b.top + b.bottom) * 0.5f, headSize, degrees, look);
  FadeBorders(c, 2.0f);
  return c;
}

bool WriteScoreImages(DataTree& tree) {
  Font font;
  if (!font.Load(Font::kDefaultFile)) {
    std::fprintf(stderr, "datagen: the score's words need the font %s\n", Font::kDefaultFile);
    return false;
  }
  std::vector<ImageJob> jobs;
  jobs.push_back({layout::kScoreTargetImage, [] { return PaintTarget(); }});
  jobs.push_back({layout::kScoreTargetGlowImage, [] { return PaintTargetGlow(); }});
  jobs.push_back({layout::kScoreRingImage, [] { return PaintRing(palette::kWhite, Hex(0xF2F2F6), palette::kWhite); }});
  jobs.push_back({layout::kScoreRedRingImage, [] { return PaintRing(kRed, Hex(0xFF5A73), Hex(0xFFD6DD)); }});
  jobs.push_back({layout::kScoreBlueRingImage, [] { return PaintRing(kBlue, Hex(0x4F93FF), Hex(0xD8E8FF)); }});
  jobs.push_back({layout::kScoreEffectRingImage, [] { return PaintEffectRing(); }});
  jobs.push_back({
      layout::kScoreExcellentImage,
      [&] {
        return PaintWord(font, "EXCELLENT", layout::kScoreExcellentWidth, layout::kScoreHitWordHeight, palette::kGold,
                         palette::kDeepGold, Hex(0xFFE066));
      },
  });
  jobs.push_back({
      layout::kScoreGoodImage,
      [&] {
        return PaintWord(font, "GOOD", layout::kScoreGoodWidth, layout::kScoreHitWordHeight, Hex(0x8CFF5A),
                         Hex(0x2E9E2A), Hex(0x9CFF4A));
      },
  });
  jobs.push_back({
      layout::kScoreMissImage,
      [&] {
        return PaintWord(font, "MISS", layout::kScoreMissWidth, layout::kScoreMissHeight, palette::kHotPink,
                         Hex(0xB0125E), palette::kMagenta);
      },
  });
  jobs.push_back({layout::kScoreClickLeftImage, [] { return PaintClickLeft(); }});
  jobs.push_back({layout::kScoreSoloIconImage, [] { return PaintSoloIcon(); }});
  jobs.push_back({layout::kNoteImages[0], [] { return PaintNote(NoteKind::Quarter, 27.0f, 0.0f); }});
  jobs.push_back({layout::kNoteImages[1], [] { return PaintNote(NoteKind::Eighth, 26.0f, 0.0f); }});
  jobs.push_back({layout::kNoteImages[2], [] { return PaintNote(NoteKind::Beamed, 22.0f, 0.0f); }});

  return PaintAndWriteImages(tree, jobs);
}

}  // namespace

TOLVAREN_DATA_WRITER("score images", WriteScoreImages);
