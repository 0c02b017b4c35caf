// What colour a filled shape gets at each pixel: one colour, a linear gradient
// between two points or a radial (optionally elliptical) gradient. Gradients
// are tabulated once, so filling a pixel is a table look-up.
#pragma once
#include <cmath>
#include <initializer_list>
#include <vector>

#include "Color.h"

struct GradientStop {
  float at;
  Color color;
};

class Paint {
 public:
  enum class Kind { Solid, Linear, Radial };

  static Paint Solid(Color c);
  static Paint Linear(float x0, float y0, float x1, float y1, std::initializer_list<GradientStop> stops);
  // Vertical gradient from y0 (first stop) to y1 (last stop).
  static Paint Vertical(float y0, float y1, std::initializer_list<GradientStop> stops) {
    return Linear(0.0f, y0, 0.0f, y1, stops);
  }
  static Paint Radial(float cx, float cy, float rx, float ry, std::initializer_list<GradientStop> stops);

  Kind GetKind() const { return kind_; }
  Color SolidColor() const { return solid_; }

  // The gradient's parameter at (x, y): linear t = (x - ox) ux + (y - oy) uy,
  // radial t = |((x - ox) ux, (y - oy) uy)|.
  float OriginX() const { return ox_; }
  float OriginY() const { return oy_; }
  float UnitX() const { return ux_; }
  float UnitY() const { return uy_; }

  // Colour table over t from TableStart() in steps of 1 / TableScale(), with
  // TableSize() entries: about two per pixel of the gradient's length.
  int TableSize() const { return static_cast<int>(table_.size()); }
  const Color* Table() const { return table_.data(); }
  float TableStart() const { return t0_; }
  float TableScale() const { return scale_; }
  // Where a radial gradient ends in full transparency: nothing to paint beyond t.
  bool EndsTransparent() const { return endsTransparent_; }
  float TableEnd() const { return t1_; }
  // The t up to which a radial gradient is fully clear (0 if it is not).
  float ClearInside() const { return clearInside_; }

  Color At(float x, float y) const;

 private:
  void Tabulate(std::initializer_list<GradientStop> stops, float pixelsPerUnit);

  Kind kind_ = Kind::Solid;
  Color solid_{};
  float ox_ = 0.0f, oy_ = 0.0f, ux_ = 0.0f, uy_ = 0.0f;
  float t0_ = 0.0f, t1_ = 1.0f, scale_ = 1.0f;
  bool endsTransparent_ = false;
  float clearInside_ = 0.0f;
  std::vector<Color> table_;
};
