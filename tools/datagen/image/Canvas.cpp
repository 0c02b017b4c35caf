/*
 * Composes paint onto a premultiplied float image and converts the result to 8-bit straight alpha.
 * Fills of a path become mask fills, and mask fills and whole-canvas fills meet in one row-by-row
 * loop, which picks a routine for a single colour or one that looks colours up in the paint's
 * table. Layers are blended by a separate loop, since their pixels are already premultiplied. The
 * loops index the pixel buffer directly, so areas are cut to the canvas before they start.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Intersects the rectangle with the canvas. One that lies wholly outside gets size 0, not a
// negative size.
PixelRect Clip(PixelRect r, int width, int height) {
  int l = std::max(r.left, 0), t = std::max(r.top, 0);
  int rt = std::min(r.Right(), width), b = std::min(r.Bottom(), height);
  return {l, t, std::max(0, rt - l), std::max(0, b - t)};
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4) {}

void Canvas::FillAll(const Paint& paint, Blend blend) {
  PixelRect area = Bounds();
  if (paint.GetKind() == Paint::Kind::Radial && paint.EndsTransparent()) {
    float rx = paint.TableEnd() / paint.UnitX(), ry = paint.TableEnd() / paint.UnitY();
    // The extra 3 makes up for rounding the left edge down and truncating the width. With centre
    // 50 and reach 10.4, the box starts at 39 and ends before 62, past the true edge at 60.4.
    int left = static_cast<int>(std::floor(paint.OriginX() - rx)),
        top = static_cast<int>(std::floor(paint.OriginY() - ry));
    area = Clip({left, top, static_cast<int>(2.0f * rx) + 3, static_cast<int>(2.0f * ry) + 3}, width_, height_);
  }
  FillSpan(area, nullptr, paint, 1.0f, blend);
}

void Canvas::Fill(const Mask& mask, const Paint& paint, float opacity, Blend blend) {
  FillSpan(Clip(mask.Area(), width_, height_), &mask, paint, opacity, blend);
}

namespace {

// The pixel loops below are written out flat, without helpers: debug builds
// run them for millions of pixels per image.

// One row in one colour (premultiplied by nothing yet; alpha already scaled).
void RowOneColour(float* dst, const float* cover, int n, float r, float g, float b, float a, bool over) {
  for (int i = 0; i < n; ++i, dst += 4) {
    float alpha = cover ? cover[i] * a : a;
    if (alpha <= 0.0f) continue;
    if (over) {
      float keep = 1.0f - alpha;
      dst[0] = r * alpha + dst[0] * keep;
      dst[1] = g * alpha + dst[1] * keep;
      dst[2] = b * alpha + dst[2] * keep;
      dst[3] = alpha + dst[3] * keep;
    } else {
      // Added light leaves the old colour undimmed, so a colour value may end up larger than its
      // alpha; ToRgba8 clamps it.
      dst[0] += r * alpha;
      dst[1] += g * alpha;
      dst[2] += b * alpha;
      dst[3] = alpha + dst[3] * (1.0f - alpha);
    }
  }
}

// One row whose colour comes from the paint's table at every pixel.
void RowFromTable(float* dst, const float* cover, int n, int x0, float py, const Paint& paint, float opacity,
                  bool over) {
  const bool radial = paint.GetKind() == Paint::Kind::Radial;
  const Color* table = paint.Table();
  const int last = paint.TableSize() - 1;
  const float t0 = paint.TableStart(), scale = paint.TableScale();
  const float ux = paint.UnitX();
  // Positions are taken at pixel centres, hence the 0.5. They are already scaled, so moving one
  // pixel right adds just ux.
  float px = (static_cast<float>(x0) + 0.5f - paint.OriginX()) * ux;
  for (int i = 0; i < n; ++i, dst += 4, px += ux) {
    float cv = cover ? cover[i] : 1.0f;
    if (cv <= 0.0f) continue;
    float t = radial ? std::sqrt(px * px + py * py) : px + py;
    // The added 0.5 rounds to the nearest table entry: 2.6 becomes 3.1 and picks entry 3.
    // Positions beyond either end take the first or last entry.
    float f = (t - t0) * scale + 0.5f;
    int k = f <= 0.0f ? 0 : (f >= static_cast<float>(last) ? last : static_cast<int>(f));
    const Color& c = table[k];
    float alpha = cv * c.a * opacity;
    if (alpha <= 0.0f) continue;
    if (over) {
      float keep = 1.0f - alpha;
      dst[0] = c.r * alpha + dst[0] * keep;
      dst[1] = c.g * alpha + dst[1] * keep;
      dst[2] = c.b * alpha + dst[2] * keep;
      dst[3] = alpha + dst[3] * keep;
    } else {
      dst[0] += c.r * alpha;
      dst[1] += c.g * alpha;
      dst[2] += c.b * alpha;
      dst[3] = alpha + dst[3] * (1.0f - alpha);
    }
  }
}

}  // namespace

void Canvas::FillSpan(PixelRect r, const Mask* mask, const Paint& paint, float opacity, Blend blend) {
  const Paint::Kind kind = paint.GetKind();
  const bool over = blend == Blend::Over;
  // A solid paint, or a linear gradient that only changes downward, is one
  // colour along each row.
  const bool rowConstant = kind == Paint::Kind::Solid || (kind == Paint::Kind::Linear && paint.UnitX() == 0.0f);
  // A radial paint that is clear up to some distance skips that middle part.
  const float clearInside = kind == Paint::Kind::Radial ? paint.ClearInside() : 0.0f;
  const int bottom = r.Bottom();
  for (int y = r.top; y < bottom; ++y) {
    int x0 = r.left, x1 = r.Right();
    const float* cover = nullptr;
    if (mask) {
      int ly = y - mask->Area().top, begin, end;
      mask->RowSpan(ly, begin, end);
      // RowSpan counts columns from the mask's own left edge, while x0 and x1 are canvas columns.
      // For a mask at left -5 with begin 2, x0 stays 0 and cover starts at mask column 5.
      x0 = std::max(x0, mask->Area().left + begin);
      x1 = std::min(x1, mask->Area().left + end);
      if (x1 <= x0) continue;
      cover = mask->Row(ly) + (x0 - mask->Area().left);
    }
    float* dst = &pixels_[(static_cast<std::size_t>(y) * width_ + x0) * 4];
    const float py = (static_cast<float>(y) + 0.5f - paint.OriginY()) * paint.UnitY();
    if (rowConstant) {
      Color c = kind == Paint::Kind::Solid ? paint.SolidColor() : paint.At(0.0f, static_cast<float>(y) + 0.5f);
      RowOneColour(dst, cover, x1 - x0, c.r, c.g, c.b, c.a * opacity, over);
    } else if (clearInside > 0.0f && !mask && py * py < clearInside * clearInside) {
      // Half the chord that this row cuts through the clear ellipse. With a clear distance of 5,
      // py 3, unit 1 and centre 10, half is 4 and columns 6 to 12 are skipped. The clamps keep x0
      // <= skip0 <= skip1 <= x1, so neither remaining run has a negative length.
      float half = std::sqrt(clearInside * clearInside - py * py) / paint.UnitX();
      int skip0 = std::clamp(static_cast<int>(std::ceil(paint.OriginX() - half)), x0, x1);
      int skip1 = std::clamp(static_cast<int>(std::floor(paint.OriginX() + half)) - 1, skip0, x1);
      RowFromTable(dst, nullptr, skip0 - x0, x0, py, paint, opacity, over);
      RowFromTable(dst + static_cast<std::size_t>(skip1 - x0) * 4, nullptr, x1 - skip1, skip1, py, paint, opacity,
                   over);
    } else {
      RowFromTable(dst, cover, x1 - x0, x0, py, paint, opacity, over);
    }
  }
}

void Canvas::Fill(const Path& path, const Paint& paint, float opacity, Blend blend) {
  Fill(Mask::FromPath(path, Bounds()), paint, opacity, blend);
}

void Canvas::Draw(const Canvas& layer, int dx, int dy, float opacity, Blend blend) {
  PixelRect r = Clip({dx, dy, layer.width_, layer.height_}, width_, height_);
  const int right = r.Right(), bottom = r.Bottom();
  for (int y = r.top; y < bottom; ++y) {
    const float* src = layer.Premultiplied(r.left - dx, y - dy);
    float* dst = Premultiplied(r.left, y);
    for (int x = r.left; x < right; ++x, src += 4, dst += 4) {
      // The layer's colour already contains its alpha, so opacity scales all four channels and
      // nothing is multiplied by alpha again.
      float a = src[3] * opacity;
      // With Add, a pixel of zero alpha can still carry colour, so it is skipped only when that is
      // absent too.
      if (a <= 0.0f && (blend == Blend::Over || src[0] + src[1] + src[2] <= 0.0f)) continue;
      float keep = blend == Blend::Over ? 1.0f - a : 1.0f;
      dst[0] = src[0] * opacity + dst[0] * keep;
      dst[1] = src[1] * opacity + dst[1] * keep;
      dst[2] = src[2] * opacity + dst[2] * keep;
      dst[3] = a + dst[3] * (1.0f - a);
    }
  }
}

// Scaling all four channels together keeps the pixels premultiplied: half coverage halves the
// opacity but leaves the straight colour as it was.
void Canvas::ClipTo(const Mask& mask) {
  for (int y = 0; y < height_; ++y) {
    float* p = Premultiplied(0, y);
    for (int x = 0; x < width_; ++x, p += 4) {
      float k = mask.At(x, y);
      p[0] *= k;
      p[1] *= k;
      p[2] *= k;
      p[3] *= k;
    }
  }
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width_) * height_ * 4);
  for (int y = 0; y < height_; ++y) {
    const float* p = Premultiplied(0, y);
    std::uint8_t* o = &out[static_cast<std::size_t>(y) * width_ * 4];
    for (int x = 0; x < width_; ++x, p += 4, o += 4) {
      float a = p[3] > 1.0f ? 1.0f : p[3];
      // Fully transparent stays exactly 0: the game discards alpha 0.
      float alpha = a * 255.0f + 0.5f;
      // An alpha that would round to 0 is written as 0 here, which also keeps the division below
      // away from zero.
      if (alpha < 1.0f) {
        o[0] = o[1] = o[2] = o[3] = 0;
        continue;
      }
      // Undoes the premultiplication and scales to 255 in one factor. Colour 0.25 at alpha 0.5
      // gives k = 510 and a stored value of 128.
      float k = 255.0f / a;
      for (int i = 0; i < 3; ++i) {
        float v = p[i] * k + 0.5f;
        o[i] = static_cast<std::uint8_t>(v < 0.0f ? 0.0f : (v > 255.0f ? 255.0f : v));
      }
      o[3] = static_cast<std::uint8_t>(alpha > 255.0f ? 255.0f : alpha);
    }
  }
  return out;
}
