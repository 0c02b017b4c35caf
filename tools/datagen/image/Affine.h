// A 2D affine map for placing shapes: (x, y) -> (a x + c y + tx, b x + d y + ty),
// in image pixels with y down.
#pragma once
#include <cmath>

#include "platform/math/MathTypes.h"

struct Point {
  float x = 0.0f;
  float y = 0.0f;
};

struct Affine {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  Point Apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  // this, then next.
  Affine Then(const Affine& n) const {
    return {n.a * a + n.c * b, n.b * a + n.d * b,          n.a * c + n.c * d,
            n.b * c + n.d * d, n.a * tx + n.c * ty + n.tx, n.b * tx + n.d * ty + n.ty};
  }

  static Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Positive degrees turn +x toward +y (clockwise on screen, since y is down).
  static Affine Rotate(float degrees) {
    float r = degrees * kDegreesToRadians;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // Scale, rotate, then move the local origin to (x, y): the usual placement.
  static Affine Place(float x, float y, float scale, float degrees) {
    return Scale(scale, scale).Then(Rotate(degrees)).Then(Translate(x, y));
  }
};
