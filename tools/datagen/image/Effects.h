// Layered looks built from one shape mask: neon glow, drop shadow, outline
// and the full styled title text (glow, shadow, outline, neon edge, gradient
// fill, gloss) that the logo, the result screens and the buttons share.
#pragma once
#include "Canvas.h"

void Glow(Canvas& canvas, const Mask& shape, Color color, int radius, float opacity = 1.0f, Blend blend = Blend::Over);
void DropShadow(Canvas& canvas, const Mask& shape, Color color, int dx, int dy, int blur);

struct ShapeStyle {
  Paint fill = Paint::Solid(palette::kWhite);
  Color outline = palette::kInk;
  float outlineWidth = 0.0f;
  Color edge = palette::kMagenta;  // a thin neon line just outside the fill
  float edgeWidth = 0.0f;
  Color glow = palette::kMagenta;
  int glowRadius = 0;
  float glowOpacity = 1.0f;
  Color shadow = Color{0, 0, 0, 0.6f};
  int shadowDx = 0, shadowDy = 0, shadowBlur = 0;
  float gloss = 0.0f;  // white sheen on the upper half of the fill
};

void DrawStyled(Canvas& canvas, const Mask& shape, const ShapeStyle& style);

// Fades the canvas's alpha to 0 over the last `width` pixels at its border, so
// no glow ends in a hard line where the image stops.
void FadeBorders(Canvas& canvas, float width);
