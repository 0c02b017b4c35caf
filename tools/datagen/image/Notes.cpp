/*
 * Builds note outlines in head-height units and paints them with gradient, outline and glow.
 * NoteShape joins overlapping heads, stems, flags and beams into one path; DrawNote places that
 * path in canvas pixels, shifts it onto a small layer, styles it there and lays the layer back at
 * the same whole-pixel offset. y grows downwards, so stem tops are negative.
 */
#include "Notes.h"

#include <algorithm>

#include "Effects.h"

namespace {

constexpr float kHeadHalfWidth = 0.68f;
constexpr float kHeadHalfHeight = 0.47f;
constexpr float kHeadTilt = -22.0f;
constexpr float kStemLeft = 0.50f;
constexpr float kStemRight = 0.66f;
constexpr float kStemTop = -3.3f;

void AddHeadAndStem(Path& p, float dx, float dy, float stemTop) {
  p.AddEllipse(dx, dy, kHeadHalfWidth, kHeadHalfHeight, kHeadTilt);
  // The stem stops 0.1 above the head's centre, inside the ellipse, so the two merge without a
  // gap: a top of -3.3 gives a height of 3.2.
  p.AddRect(dx + kStemLeft, dy + stemTop, kStemRight - kStemLeft, -stemTop - 0.1f);
}

void AddFlag(Path& p, float dy) {
  // Starts 0.02 inside the stem's left edge, so flag and stem overlap.
  p.MoveTo(kStemLeft + 0.02f, kStemTop + dy);
  p.LineTo(kStemRight, kStemTop + dy);
  p.CubicTo(0.80f, -2.55f + dy, 1.75f, -2.25f + dy, 1.30f, -0.95f + dy);
  p.CubicTo(1.40f, -1.85f + dy, 0.95f, -2.20f + dy, kStemLeft + 0.02f, -2.30f + dy);
  p.Close();
}

void AddBeam(Path& p, float x0, float y0, float x1, float y1, float thickness) {
  p.AddPolygon({{x0, y0}, {x1, y1}, {x1, y1 + thickness}, {x0, y0 + thickness}});
}

}  // namespace

Path NoteShape(NoteKind kind) {
  Path p;
  switch (kind) {
    case NoteKind::Quarter:
      AddHeadAndStem(p, 0.0f, 0.0f, kStemTop);
      break;
    case NoteKind::Eighth:
      AddHeadAndStem(p, 0.0f, 0.0f, kStemTop);
      AddFlag(p, 0.0f);
      break;
    case NoteKind::Beamed:
    case NoteKind::Sixteenth: {
      const float dx = 2.0f, dy = -0.45f;
      AddHeadAndStem(p, 0.0f, 0.0f, kStemTop);
      AddHeadAndStem(p, dx, dy, kStemTop);
      // The beam runs from the first stem's left edge to the second's right edge and meets both
      // tops, -3.3 and -3.75. The second beam sits 0.85 lower; the first is 0.55 thick, which
      // leaves a gap of 0.3.
      AddBeam(p, kStemLeft, kStemTop, dx + kStemRight, kStemTop + dy, 0.55f);
      if (kind == NoteKind::Sixteenth)
        AddBeam(p, kStemLeft, kStemTop + 0.85f, dx + kStemRight, kStemTop + dy + 0.85f, 0.45f);
      break;
    }
  }
  return p;
}

void DrawNote(Canvas& canvas, NoteKind kind, float x, float y, float size, float degrees, const NoteLook& look) {
  Path placed = NoteShape(kind).Transformed(Affine::Place(x, y, size, degrees));
  Bounds b = placed.GetBounds();
  int glowRadius = std::max(2, static_cast<int>(size * 0.35f));
  // Room for glow and outline on each side: size 24 with a 3-pixel outline gives a glow radius of
  // 8 and a margin of 24 + 3 + 4 = 31.
  int margin = glowRadius * 3 + static_cast<int>(look.outlineWidth) + 4;
  int left = static_cast<int>(b.left) - margin, top = static_cast<int>(b.top) - margin;
  // Painted on its own small layer, so a faded note fades as a whole.
  Canvas layer(static_cast<int>(b.right - b.left) + 2 * margin + 2,
               static_cast<int>(b.bottom - b.top) + 2 * margin + 2);
  Path local = placed.Transformed(Affine::Translate(static_cast<float>(-left), static_cast<float>(-top)));
  Mask mask = Mask::FromPath(local, layer.Bounds());
  if (mask.IsEmpty()) return;
  ShapeStyle style;
  const PixelRect& a = mask.Area();
  // The gradient uses the mask's area, which is in layer coordinates, so it must be set after the
  // shift.
  style.fill = Paint::Linear(static_cast<float>(a.left), static_cast<float>(a.top), static_cast<float>(a.Right()),
                             static_cast<float>(a.Bottom()), {{0.0f, look.light}, {1.0f, look.dark}});
  style.outline = look.outline;
  style.outlineWidth = look.outlineWidth;
  style.glow = look.glow;
  style.glowRadius = glowRadius;
  style.glowOpacity = look.glowOpacity;
  DrawStyled(layer, mask, style);
  canvas.Draw(layer, left, top, look.opacity);
}
