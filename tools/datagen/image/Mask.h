// Coverage (0..1 per pixel) over a rectangle of an image: what a filled shape,
// a line of text or a soft glow covers. Shapes become masks first, then the
// canvas paints through them; blur, grow and combine work on masks.
//
// A mask made from a path also knows, per row, the span outside which it is
// empty, so that long thin shapes (strings, beams, strokes) cost what they
// cover rather than their bounding box.
#pragma once
#include <initializer_list>
#include <vector>

#include "FloatBuffer.h"
#include "Path.h"

struct PixelRect {
  int left = 0, top = 0, width = 0, height = 0;
  int Right() const { return left + width; }
  int Bottom() const { return top + height; }
};

class Mask {
 public:
  Mask() = default;
  explicit Mask(PixelRect area);

  // Exact area coverage of the path's contours (non-zero fill), limited to clip.
  static Mask FromPath(const Path& path, PixelRect clip);
  // The band of halfWidth pixels either side of every contour of the path.
  static Mask FromStroke(const Path& path, float halfWidth, PixelRect clip);
  // A coarse mask (its area in units of `factor` pixels) scaled up smoothly
  // onto the given area.
  static Mask Upscaled(const Mask& coarse, int factor, PixelRect area);

  const PixelRect& Area() const { return area_; }
  bool IsEmpty() const { return area_.width <= 0 || area_.height <= 0; }
  // Coverage at an image pixel; 0 outside the mask's rectangle.
  float At(int x, int y) const;
  float* Row(int localY) { return &cover_[static_cast<std::size_t>(localY) * area_.width]; }
  const float* Row(int localY) const { return &cover_[static_cast<std::size_t>(localY) * area_.width]; }
  // The local x range [begin, end) of a row outside which it is empty.
  void RowSpan(int localY, int& begin, int& end) const;

  // A soft copy: three box passes of the given radius (about a Gaussian of that
  // sigma); the rectangle grows to hold the spread.
  Mask Blurred(int radius) const;
  // Copies grown outward by each radius (round corners), from one distance
  // transform; for outlines of text.
  std::vector<Mask> GrownBy(std::initializer_list<float> radii) const;
  Mask Shifted(int dx, int dy) const;

  // x or y (coverages combined as independent layers).
  static Mask Union(const Mask& x, const Mask& y);
  // x where y does not cover.
  static Mask Minus(const Mask& x, const Mask& y);
  static Mask Intersect(const Mask& x, const Mask& y);

 private:
  Mask Resized(PixelRect area) const;

  PixelRect area_;
  FloatBuffer cover_;
  std::vector<int> spanBegin_, spanEnd_;  // empty: every row is full width
};
