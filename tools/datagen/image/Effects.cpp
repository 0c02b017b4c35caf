/*
 * Turns one coverage mask into stacked fills, from the back layer to the front. DrawStyled grows
 * the shape once, passes the widest mask to Glow and DropShadow, then paints smaller masks over
 * it, so each layer shows only where the next leaves it bare. FadeBorders works on finished pixels
 * instead and belongs after all painting.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

void Glow(Canvas& canvas, const Mask& shape, Color color, int radius, float opacity, Blend blend) {
  canvas.Fill(shape.Blurred(radius), Paint::Solid(color), opacity, blend);
}

void DropShadow(Canvas& canvas, const Mask& shape, Color color, int dx, int dy, int blur) {
  canvas.Fill(shape.Shifted(dx, dy).Blurred(blur), Paint::Solid(color));
}

void DrawStyled(Canvas& canvas, const Mask& shape, const ShapeStyle& style) {
  if (shape.IsEmpty()) return;
  Mask outer = shape, edge = shape;
  if (style.outlineWidth > 0.0f || style.edgeWidth > 0.0f) {
    // Index 0 is the outline's reach and index 1 the edge's: widths 2 and 1.5 give masks grown by
    // 3.5 and 1.5. With both widths 0, all layers use the shape itself.
    std::vector<Mask> grown = shape.GrownBy({style.outlineWidth + style.edgeWidth, style.edgeWidth});
    outer = std::move(grown[0]);
    edge = std::move(grown[1]);
  }
  if (style.glowRadius > 0) Glow(canvas, outer, style.glow, style.glowRadius, style.glowOpacity);
  if (style.shadowBlur > 0 || style.shadowDx != 0 || style.shadowDy != 0)
    DropShadow(canvas, outer, style.shadow, style.shadowDx, style.shadowDy, style.shadowBlur);
  if (style.outlineWidth > 0.0f) canvas.Fill(outer, Paint::Solid(style.outline));
  if (style.edgeWidth > 0.0f) canvas.Fill(edge, Paint::Solid(style.edge));
  canvas.Fill(shape, style.fill);
  if (style.gloss > 0.0f) {
    // The sheen covers the top part of the shape, fading out toward its middle.
    const PixelRect& a = shape.Area();
    float top = static_cast<float>(a.top), mid = top + static_cast<float>(a.height) * 0.5f;
    // For an area 100 rows high, the sheen weakens to 60% of gloss over 27.5 rows, then drops to
    // clear within half a row, which gives it a crisp lower edge.
    canvas.Fill(shape, Paint::Vertical(top, mid,
                                       {{0.0f, WithAlpha(palette::kWhite, style.gloss)},
                                        {0.55f, WithAlpha(palette::kWhite, style.gloss * 0.6f)},
                                        {0.56f, WithAlpha(palette::kWhite, 0.0f)}}));
  }
}

void FadeBorders(Canvas& canvas, float width) {
  const int w = canvas.Width(), h = canvas.Height();
  const int band = static_cast<int>(std::ceil(width)) + 1;
  for (int y = 0; y < h; ++y) {
    int fromEdgeY = std::min(y, h - 1 - y);
    for (int x = 0; x < w; ++x) {
      // Only the band along the border changes; jump over the inside.
      if (fromEdgeY >= band && x == band && w - band > band) x = w - band;
      int fromEdge = std::min({fromEdgeY, x, w - 1 - x});
      // With width 3, pixels 0, 1, 2 and 3 steps from the border keep about 0, 0.26, 0.74 and 1 of
      // their value. The width must be above 0, as SmoothStep divides by it.
      float k = SmoothStep(0.0f, width, static_cast<float>(fromEdge));
      if (k >= 1.0f) continue;
      float* p = canvas.Premultiplied(x, y);
      // Colour is stored multiplied by alpha, so all four channels shrink together; scaling alpha
      // alone would leave the colour too bright.
      p[0] *= k;
      p[1] *= k;
      p[2] *= k;
      p[3] *= k;
    }
  }
}
