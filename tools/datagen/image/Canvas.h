// The image being painted. Pixels are kept as premultiplied float RGBA so that
// layers, glows and additive light compose without loss; ToRgba8 turns them
// into the straight-alpha 8-bit RGBA rows a PNG stores.
//
// Lifecycle: a canvas owns its pixels; it starts fully transparent.
#pragma once
#include <cstdint>
#include <vector>

#include "FloatBuffer.h"
#include "Mask.h"
#include "Paint.h"

enum class Blend {
  Over,  // source-over
  Add,   // light: colour adds up, alpha as source-over
};

class Canvas {
 public:
  Canvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  PixelRect Bounds() const { return {0, 0, width_, height_}; }

  // Paints every pixel (a radial gradient that fades out only where it reaches).
  void FillAll(const Paint& paint, Blend blend = Blend::Over);
  void Fill(const Mask& mask, const Paint& paint, float opacity = 1.0f, Blend blend = Blend::Over);
  void Fill(const Path& path, const Paint& paint, float opacity = 1.0f, Blend blend = Blend::Over);
  // Another canvas composed on top with its top-left corner at (dx, dy).
  void Draw(const Canvas& layer, int dx, int dy, float opacity = 1.0f, Blend blend = Blend::Over);
  // Keeps only what the mask covers (for clipping a finished layer).
  void ClipTo(const Mask& mask);

  // Premultiplied r, g, b, a of a pixel, for painters that work per pixel.
  float* Premultiplied(int x, int y) { return &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4]; }
  const float* Premultiplied(int x, int y) const { return &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4]; }

  // 8-bit straight-alpha RGBA, rows top to bottom.
  std::vector<std::uint8_t> ToRgba8() const;

 private:
  // The one pixel loop behind every fill: coverage from the mask (or full
  // coverage when mask is null) over the area, colour from the paint.
  void FillSpan(PixelRect area, const Mask* mask, const Paint& paint, float opacity, Blend blend);

  int width_;
  int height_;
  FloatBuffer pixels_;
};
