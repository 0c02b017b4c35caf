// The game's mouse cursor: a guitar pick inside a neon aiming ring. The game
// draws the image centred on the mouse, so the hot spot, marked by the white
// dot, is the image's centre.
#include "Effects.h"
#include "MenuArt.h"
#include "Notes.h"
#include "framework/resource/DataLayout.h"

namespace {

constexpr int kCursorWidth = data_layout::kCursorImageWidth;
constexpr int kCursorHeight = data_layout::kCursorImageHeight;

// Traced from the upper left corner round to the tip at cy + 19 and back. Each curve on the right
// has a twin with its x offsets negated, so edit them in pairs or the pick turns lopsided.
Path PickShape(float cx, float cy) {
  Path p;
  p.MoveTo(cx - 15.0f, cy - 14.0f);
  p.CubicTo(cx - 6.0f, cy - 19.0f, cx + 6.0f, cy - 19.0f, cx + 15.0f, cy - 14.0f);
  p.CubicTo(cx + 20.0f, cy - 10.0f, cx + 18.0f, cy - 2.0f, cx + 12.0f, cy + 6.0f);
  p.CubicTo(cx + 7.0f, cy + 13.0f, cx + 3.0f, cy + 19.0f, cx, cy + 19.0f);
  p.CubicTo(cx - 3.0f, cy + 19.0f, cx - 7.0f, cy + 13.0f, cx - 12.0f, cy + 6.0f);
  p.CubicTo(cx - 18.0f, cy - 2.0f, cx - 20.0f, cy - 10.0f, cx - 15.0f, cy - 14.0f);
  p.Close();
  return p;
}

void PaintReticle(Canvas& c, float cx, float cy) {
  Path ring;
  ring.AddRing(cx, cy, 27.0f, 24.5f);
  // Gaps where the four ticks point in.
  Path gaps;
  gaps.AddRect(cx - 5.0f, cy - 30.0f, 10.0f, 60.0f);
  gaps.AddRect(cx - 30.0f, cy - 5.0f, 60.0f, 10.0f);
  Path ticks;
  ticks.AddCapsule(cx, cy - 33.0f, cx, cy - 23.0f, 1.6f);
  ticks.AddCapsule(cx, cy + 23.0f, cx, cy + 33.0f, 1.6f);
  ticks.AddCapsule(cx - 33.0f, cy, cx - 23.0f, cy, 1.6f);
  ticks.AddCapsule(cx + 23.0f, cy, cx + 33.0f, cy, 1.6f);
  // The ticks join after the gaps are cut, since they lie inside them: subtracting last would
  // erase each tick out to 30 pixels from the centre.
  Mask shape = Mask::Union(Mask::Minus(Mask::FromPath(ring, c.Bounds()), Mask::FromPath(gaps, c.Bounds())),
                           Mask::FromPath(ticks, c.Bounds()));
  // The dark rim goes down first, so the glow and the bright ring stay on top of it.
  c.Fill(shape.GrownBy({1.5f}).front(), Paint::Solid(Hex(0x12061F, 0.85f)));
  Glow(c, shape, palette::kCyan, 3, 0.9f);
  c.Fill(shape, Paint::Solid(Hex(0xBFF8FF)));
}

}  // namespace

Canvas PaintCursor() {
  Canvas c(kCursorWidth, kCursorHeight);
  const float cx = kCursorWidth * 0.5f, cy = kCursorHeight * 0.5f;
  PaintReticle(c, cx, cy);

  Mask pick = Mask::FromPath(PickShape(cx, cy), c.Bounds());
  ShapeStyle style;
  style.fill = Paint::Linear(cx - 14.0f, cy - 16.0f, cx + 10.0f, cy + 18.0f,
                             {{0.0f, Hex(0xFF8BE6)}, {0.5f, palette::kMagenta}, {1.0f, Hex(0x8A0F7A)}});
  style.outline = Hex(0x12061F);
  // DrawStyled adds the two widths, so the dark outline reaches 3.5 pixels from the pick and the
  // gold edge covers the inner 1.5.
  style.outlineWidth = 2.0f;
  style.edge = palette::kGold;
  style.edgeWidth = 1.5f;
  style.glow = palette::kMagenta;
  style.glowRadius = 3;
  style.glowOpacity = 0.8f;
  style.gloss = 0.3f;
  DrawStyled(c, pick, style);

  // The hot spot.
  Path dot, dotRim;
  dot.AddCircle(cx, cy, 3.2f);
  dotRim.AddCircle(cx, cy, 4.7f);
  // Rim before dot: the 1.5 pixels between the radii remain as a dark ring.
  c.Fill(dotRim, Paint::Solid(Hex(0x12061F)));
  c.Fill(dot, Paint::Solid(palette::kWhite));

  NoteLook note;
  note.outline = Hex(0x12061F);
  note.outlineWidth = 1.5f;
  // Placed in fixed pixels, so unlike the rest it does not follow a change of image size.
  DrawNote(c, NoteKind::Eighth, 82.0f, 66.0f, 6.5f, 12.0f, note);
  // Last, so it covers every layer. At width 1 only the outermost pixels are cleared.
  FadeBorders(c, 1.0f);
  return c;
}
