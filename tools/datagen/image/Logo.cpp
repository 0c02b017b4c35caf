// The game's name as the title logo: gold lettering with a neon edge, the
// hero's guitar slanting behind it and notes flying off a wavy staff.
#include <cmath>

#include "Effects.h"
#include "Guitar.h"
#include "MenuArt.h"
#include "Notes.h"
#include "Scenery.h"
#include "framework/resource/DataLayout.h"
#include "platform/math/MathTypes.h"

namespace {

constexpr int kLogoWidth = data_layout::kLogoImageWidth;
constexpr int kLogoHeight = data_layout::kLogoImageHeight;
// Moves the name and the staff together. Guitar, notes and sparkles sit at fixed pixel positions,
// and only the name's x follows kLogoWidth, so a new image size means placing the others again by
// hand.
constexpr float kTextCentreY = 300.0f;

// Five wavy staff lines sweeping behind the name, fading at both ends.
void PaintStaff(Canvas& c) {
  Path lines;
  for (int i = 0; i < 5; ++i) {
    std::vector<Point> pts;
    // Gives -30, -15, 0, 15 and 30, so the middle line follows the wave itself.
    float offset = (static_cast<float>(i) - 2.0f) * 15.0f;
    for (float x = 40.0f; x <= 930.0f; x += 6.0f) {
      float t = (x - 40.0f) / 890.0f;
      // The swing widens from 33 pixels (55 * 0.6) at the left to nearly 55 at the right. Since y
      // runs downward, a positive sine lifts the line: at t = 0 the middle one starts near 395 -
      // 13 = 382.
      float y = kTextCentreY + 95.0f + offset - 55.0f * std::sin(t * kPi * 1.6f + 0.4f) * (0.6f + 0.4f * t);
      pts.push_back({x, y});
    }
    lines.AddStroke(pts, 1.6f);
  }
  Mask m = Mask::FromPath(lines, c.Bounds());
  // The stops span the same x range as the points above, so the cut ends of the strokes fall where
  // alpha is about zero; change both together.
  Paint fade = Paint::Linear(40.0f, 0.0f, 930.0f, 0.0f,
                             {{0.0f, WithAlpha(palette::kCyan, 0.0f)},
                              {0.25f, WithAlpha(palette::kCyan, 0.9f)},
                              {0.75f, WithAlpha(palette::kMagenta, 0.9f)},
                              {1.0f, WithAlpha(palette::kMagenta, 0.0f)}});
  // The blurred copy goes first, leaving the sharp lines on top of their own halo.
  c.Fill(m.Blurred(4), fade, 0.9f);
  c.Fill(m, fade);
}

void PaintName(Canvas& c, const Font& font) {
  const float size = 160.0f;
  Mask name = font.Centred("Tolvaren", size, kLogoWidth * 0.5f, kTextCentreY, 3.0f);
  ShapeStyle style;
  const PixelRect& a = name.Area();
  float top = static_cast<float>(a.top), bottom = static_cast<float>(a.Bottom());
  // Running the gradient over the mask's own rectangle keeps the colour bands on the lettering
  // when size or position changes.
  style.fill = Paint::Vertical(
      top, bottom, {{0.0f, Hex(0xFFF7D6)}, {0.35f, palette::kGold}, {0.62f, Hex(0xF59A1E)}, {1.0f, Hex(0xC0470E)}});
  style.outline = Hex(0x1A0630);
  style.outlineWidth = 9.0f;
  style.edge = palette::kMagenta;
  style.edgeWidth = 3.5f;
  style.glow = palette::kMagenta;
  style.glowRadius = 14;
  style.glowOpacity = 0.85f;
  style.shadow = Color{0.05f, 0.0f, 0.1f, 0.7f};
  style.shadowDx = 6;
  style.shadowDy = 10;
  style.shadowBlur = 6;
  style.gloss = 0.35f;
  DrawStyled(c, name, style);
}

void PaintNotes(Canvas& c) {
  NoteLook gold;
  gold.outline = Hex(0x2A0C40);
  gold.outlineWidth = 3.0f;
  DrawNote(c, NoteKind::Eighth, 130.0f, 150.0f, 30.0f, -14.0f, gold);
  DrawNote(c, NoteKind::Beamed, 760.0f, 470.0f, 24.0f, 10.0f, gold);
  DrawNote(c, NoteKind::Quarter, 290.0f, 75.0f, 15.0f, 16.0f, gold);
  // Copied after the outline is set, so both looks share it.
  NoteLook cyan = gold;
  cyan.light = Hex(0xE6FDFF);
  cyan.dark = Hex(0x1AA8E0);
  cyan.glow = palette::kCyan;
  DrawNote(c, NoteKind::Sixteenth, 420.0f, 110.0f, 19.0f, -8.0f, cyan);
  DrawNote(c, NoteKind::Eighth, 70.0f, 420.0f, 20.0f, 12.0f, cyan);
  AddSparkle(c, 560.0f, 150.0f, 16.0f, palette::kPaleGold);
  AddSparkle(c, 905.0f, 190.0f, 12.0f, palette::kCyan);
  AddSparkle(c, 215.0f, 470.0f, 12.0f, palette::kPaleGold);
}

}  // namespace

// Paints back to front, so the name covers whatever it overlaps; the border fade comes last to act
// on every layer.
Canvas PaintLogo(const Font& font) {
  Canvas c(kLogoWidth, kLogoHeight);
  PaintStaff(c);
  DrawGuitar(c, Affine::Place(250.0f, 350.0f, 8.6f, -25.0f), GuitarLook{});
  PaintNotes(c);
  PaintName(c, font);
  FadeBorders(c, 14.0f);
  return c;
}
