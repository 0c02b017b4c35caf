#include "Mask.h"

#include <algorithm>
#include <cmath>

namespace {

PixelRect Intersection(PixelRect x, PixelRect y) {
  int l = std::max(x.left, y.left), t = std::max(x.top, y.top);
  int r = std::min(x.Right(), y.Right()), b = std::min(x.Bottom(), y.Bottom());
  return {l, t, std::max(0, r - l), std::max(0, b - t)};
}

PixelRect Enclosing(PixelRect x, PixelRect y) {
  if (x.width <= 0 || x.height <= 0) return y;
  if (y.width <= 0 || y.height <= 0) return x;
  int l = std::min(x.left, y.left), t = std::min(x.top, y.top);
  int r = std::max(x.Right(), y.Right()), b = std::max(x.Bottom(), y.Bottom());
  return {l, t, r - l, b - t};
}

// Signed-area accumulation (as in font-rs): each edge adds, to the cells it
// crosses, the area to their right that it encloses; a running sum along the
// row then gives each pixel's winding coverage. Rows are width + 2 long.
class AreaAccumulator {
 public:
  AreaAccumulator(int width, int height)
      : w_(width),
        h_(height),
        acc_(static_cast<std::size_t>(width + 2) * height),
        first_(height, width + 2),
        last_(height, -1) {}

  // Local coordinates; x must already lie in 0..width.
  void Line(Point p0, Point p1) {
    if (std::fabs(p0.y - p1.y) <= 1e-7f) return;
    float dir = 1.0f;
    if (p0.y > p1.y) {
      std::swap(p0, p1);
      dir = -1.0f;
    }
    float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
    float x = p0.x;
    int yStart = 0;
    if (p0.y < 0.0f) {
      x -= p0.y * dxdy;
    } else {
      yStart = static_cast<int>(p0.y);
    }
    int yEnd = std::min(h_, static_cast<int>(std::ceil(p1.y)));
    for (int y = yStart; y < yEnd; ++y) {
      float dy = std::min(static_cast<float>(y + 1), p1.y) - std::max(static_cast<float>(y), p0.y);
      float xNext = x + dxdy * dy;
      Cell(y, x, xNext, dy * dir);
      x = xNext;
    }
  }

  // Coverage into out; begin and end receive each row's non-empty span. Left
  // of the first touched cell and right of the last one the sum is zero,
  // because every contour is closed.
  void Resolve(FloatBuffer& out, std::vector<int>& begin, std::vector<int>& end) const {
    begin.assign(h_, 0);
    end.assign(h_, 0);
    for (int y = 0; y < h_; ++y) {
      if (last_[y] < 0) continue;
      const float* in = &acc_[static_cast<std::size_t>(y) * (w_ + 2)];
      float* row = &out[static_cast<std::size_t>(y) * w_];
      int x0 = first_[y], x1 = last_[y] + 1 < w_ ? last_[y] + 1 : w_;
      begin[y] = x0 < w_ ? x0 : w_;
      end[y] = x1 > begin[y] ? x1 : begin[y];
      float sum = 0.0f;
      for (int x = x0; x < x1; ++x) {
        sum += in[x];
        float c = sum < 0.0f ? -sum : sum;
        row[x] = c > 1.0f ? 1.0f : c;
      }
    }
  }

 private:
  void Cell(int y, float xa, float xb, float d) {
    float* row = &acc_[static_cast<std::size_t>(y) * (w_ + 2)];
    float x0 = std::min(xa, xb), x1 = std::max(xa, xb);
    float x0Floor = std::floor(x0);
    int x0i = static_cast<int>(x0Floor);
    int x1i = static_cast<int>(std::ceil(x1));
    if (x0i < first_[y]) first_[y] = x0i;
    if (x1i + 1 > last_[y]) last_[y] = x1i + 1;
    if (x1i <= x0i + 1) {
      float xmf = 0.5f * (xa + xb) - x0Floor;
      row[x0i] += d - d * xmf;
      row[x0i + 1] += d * xmf;
      return;
    }
    float s = 1.0f / (x1 - x0);
    float x0f = x0 - x0Floor;
    float a0 = 0.5f * s * (1.0f - x0f) * (1.0f - x0f);
    float x1f = x1 - std::ceil(x1) + 1.0f;
    float am = 0.5f * s * x1f * x1f;
    row[x0i] += d * a0;
    if (x1i == x0i + 2) {
      row[x0i + 1] += d * (1.0f - a0 - am);
    } else {
      float a1 = s * (1.5f - x0f);
      row[x0i + 1] += d * (a1 - a0);
      for (int xi = x0i + 2; xi < x1i - 1; ++xi) row[xi] += d * s;
      float a2 = a1 + static_cast<float>(x1i - x0i - 3) * s;
      row[x1i - 1] += d * (1.0f - a2 - am);
    }
    row[x1i] += d * am;
  }

  int w_, h_;
  FloatBuffer acc_;
  std::vector<int> first_, last_;  // touched cells per row
};

// Splits an edge where it leaves 0..width and lays the outside parts along the
// border: the winding inside stays the same, and no cell outside the row is hit.
void ClippedLine(AreaAccumulator& acc, Point p0, Point p1, float width) {
  float cuts[2];
  int cutCount = 0;
  for (float edge : {0.0f, width}) {
    if ((p0.x - edge) * (p1.x - edge) < 0.0f) cuts[cutCount++] = (edge - p0.x) / (p1.x - p0.x);
  }
  if (cutCount == 2 && cuts[0] > cuts[1]) std::swap(cuts[0], cuts[1]);
  Point pts[4];
  int n = 0;
  pts[n++] = p0;
  for (int i = 0; i < cutCount; ++i) pts[n++] = {p0.x + (p1.x - p0.x) * cuts[i], p0.y + (p1.y - p0.y) * cuts[i]};
  pts[n++] = p1;
  for (int i = 0; i + 1 < n; ++i) {
    Point a = pts[i], b = pts[i + 1];
    a.x = std::clamp(a.x, 0.0f, width);
    b.x = std::clamp(b.x, 0.0f, width);
    acc.Line(a, b);
  }
}

constexpr float kFar = 1e12f;

// One line of the exact squared Euclidean distance transform (Felzenszwalb and
// Huttenlocher): out[q] = min over p of (q - p)^2 + f[p].
void DistanceLine(const float* f, int n, float* out, int* v, float* z) {
  int k = 0;
  v[0] = 0;
  z[0] = -kFar * 4.0f;
  z[1] = kFar * 4.0f;
  for (int q = 1; q < n; ++q) {
    float fq = f[q] + static_cast<float>(q) * static_cast<float>(q);
    int p = v[k];
    float s = (fq - (f[p] + static_cast<float>(p) * static_cast<float>(p))) / static_cast<float>(2 * (q - p));
    while (s <= z[k]) {
      --k;
      p = v[k];
      s = (fq - (f[p] + static_cast<float>(p) * static_cast<float>(p))) / static_cast<float>(2 * (q - p));
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = kFar * 4.0f;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < static_cast<float>(q)) ++k;
    float dq = static_cast<float>(q - v[k]);
    out[q] = dq * dq + f[v[k]];
  }
}

// Distance (pixels, between centres) from each pixel to the nearest pixel
// covered at least half; 0 on those.
FloatBuffer DistanceToInside(const Mask& m) {
  const PixelRect& a = m.Area();
  const int w = a.width, h = a.height;
  FloatBuffer grid(static_cast<std::size_t>(w) * h);
  float* g = grid.data();
  // Columns first: for a two-valued image the squared distance along a column
  // is just the squared run to the nearest target pixel, two scans.
  const float far = static_cast<float>(w + h);
  std::vector<float> run(h);
  for (int x = 0; x < w; ++x) {
    float d = far;
    for (int y = 0; y < h; ++y) {
      d = m.Row(y)[x] >= 0.5f ? 0.0f : d + 1.0f;
      run[y] = d;
    }
    d = far;
    for (int y = h - 1; y >= 0; --y) {
      d = run[y] == 0.0f ? 0.0f : d + 1.0f;
      float best = d < run[y] ? d : run[y];
      g[static_cast<std::size_t>(y) * w + x] = best >= far ? kFar : best * best;
    }
  }
  // Then rows, with the lower envelope of parabolas.
  std::vector<float> out(w), z(w + 1);
  std::vector<int> v(w);
  FloatBuffer dist(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    float* row = g + static_cast<std::size_t>(y) * w;
    float* dst = dist.data() + static_cast<std::size_t>(y) * w;
    bool any = false;
    for (int x = 0; x < w && !any; ++x) any = row[x] < kFar;
    if (!any) {
      for (int x = 0; x < w; ++x) dst[x] = far;
      continue;
    }
    DistanceLine(row, w, out.data(), v.data(), z.data());
    for (int x = 0; x < w; ++x) dst[x] = std::sqrt(out[x]);
  }
  return dist;
}

// One running-sum box pass from src to dst over n values.
void BoxPass(const float* src, float* dst, int n, int r) {
  const float inv = 1.0f / static_cast<float>(2 * r + 1);
  float sum = 0.0f;
  for (int i = 0; i <= r && i < n; ++i) sum += src[i];
  for (int i = 0; i < n; ++i) {
    dst[i] = sum * inv;
    int add = i + r + 1, drop = i - r;
    if (add < n) sum += src[add];
    if (drop >= 0) sum -= src[drop];
  }
}

// Three box passes (close to a Gaussian) over every row, then every column.
void BoxBlur(FloatBuffer& data, int w, int h, int r) {
  std::vector<float> a(std::max(w, h)), b(std::max(w, h));
  for (int y = 0; y < h; ++y) {
    float* row = &data[static_cast<std::size_t>(y) * w];
    BoxPass(row, a.data(), w, r);
    BoxPass(a.data(), b.data(), w, r);
    BoxPass(b.data(), row, w, r);
  }
  for (int x = 0; x < w; ++x) {
    float* col = &data[x];
    for (int y = 0; y < h; ++y) a[y] = col[static_cast<std::size_t>(y) * w];
    BoxPass(a.data(), b.data(), h, r);
    BoxPass(b.data(), a.data(), h, r);
    BoxPass(a.data(), b.data(), h, r);
    for (int y = 0; y < h; ++y) col[static_cast<std::size_t>(y) * w] = b[y];
  }
}

}  // namespace

Mask::Mask(PixelRect area) : area_(area) {
  area_.width = std::max(0, area_.width);
  area_.height = std::max(0, area_.height);
  cover_ = FloatBuffer(static_cast<std::size_t>(area_.width) * area_.height);
}

Mask Mask::FromPath(const Path& path, PixelRect clip) {
  Bounds b = path.GetBounds();
  if (b.IsEmpty()) return Mask();
  PixelRect box{static_cast<int>(std::floor(b.left)) - 1, static_cast<int>(std::floor(b.top)) - 1, 0, 0};
  box.width = static_cast<int>(std::ceil(b.right)) + 1 - box.left;
  box.height = static_cast<int>(std::ceil(b.bottom)) + 1 - box.top;
  Mask m(Intersection(box, clip));
  if (m.IsEmpty()) return m;
  AreaAccumulator acc(m.area_.width, m.area_.height);
  float ox = static_cast<float>(m.area_.left), oy = static_cast<float>(m.area_.top);
  float width = static_cast<float>(m.area_.width);
  for (const std::vector<Point>& contour : path.Contours()) {
    for (std::size_t i = 0, n = contour.size(); i < n; ++i) {
      Point p = contour[i], q = contour[(i + 1) % n];
      ClippedLine(acc, {p.x - ox, p.y - oy}, {q.x - ox, q.y - oy}, width);
    }
  }
  acc.Resolve(m.cover_, m.spanBegin_, m.spanEnd_);
  return m;
}

Mask Mask::FromStroke(const Path& path, float halfWidth, PixelRect clip) {
  Bounds b = path.GetBounds();
  if (b.IsEmpty()) return Mask();
  int grow = static_cast<int>(std::ceil(halfWidth)) + 2;
  PixelRect box{static_cast<int>(std::floor(b.left)) - grow, static_cast<int>(std::floor(b.top)) - grow, 0, 0};
  box.width = static_cast<int>(std::ceil(b.right)) + grow - box.left;
  box.height = static_cast<int>(std::ceil(b.bottom)) + grow - box.top;
  Mask out(Intersection(box, clip));
  if (out.IsEmpty()) return out;
  // One small capsule per edge, merged by taking the larger coverage: the
  // union stays exactly anti-aliased where neighbouring capsules overlap.
  for (const std::vector<Point>& contour : path.Contours()) {
    for (std::size_t i = 0, n = contour.size(); i < n; ++i) {
      const Point& p = contour[i];
      const Point& q = contour[(i + 1) % n];
      Path capsule;
      capsule.AddCapsule(p.x, p.y, q.x, q.y, halfWidth);
      Mask piece = FromPath(capsule, out.area_);
      PixelRect common = Intersection(out.area_, piece.area_);
      for (int y = common.top; y < common.Bottom(); ++y) {
        float* dst = out.Row(y - out.area_.top) + (common.left - out.area_.left);
        const float* src = piece.Row(y - piece.area_.top) + (common.left - piece.area_.left);
        for (int x = 0; x < common.width; ++x)
          if (src[x] > dst[x]) dst[x] = src[x];
      }
    }
  }
  return out;
}

Mask Mask::Upscaled(const Mask& coarse, int factor, PixelRect area) {
  Mask out(area);
  if (coarse.IsEmpty() || out.IsEmpty()) return out;
  const int cw = coarse.area_.width, ch = coarse.area_.height;
  const float inv = 1.0f / static_cast<float>(factor);
  std::vector<float> line(cw + 1);
  // Coarse x of the first column's centre; it then moves by 1 / factor per column.
  const float fx0 = (static_cast<float>(area.left) + 0.5f) * inv - 0.5f - static_cast<float>(coarse.area_.left);
  for (int y = 0; y < area.height; ++y) {
    // Blend the two coarse rows around this row once, then walk along it.
    float fy = (static_cast<float>(area.top + y) + 0.5f) * inv - 0.5f - static_cast<float>(coarse.area_.top);
    float fl = std::floor(fy);
    int j = static_cast<int>(fl);
    float ty = fy - fl;
    const float* r0 = coarse.Row(std::clamp(j, 0, ch - 1));
    const float* r1 = coarse.Row(std::clamp(j + 1, 0, ch - 1));
    float* v = line.data();
    for (int i = 0; i < cw; ++i) v[i] = r0[i] + (r1[i] - r0[i]) * ty;
    v[cw] = v[cw - 1];
    float* dst = out.Row(y);
    float fx = fx0;
    int i = static_cast<int>(std::floor(fx));
    float t = fx - static_cast<float>(i);
    for (int x = 0; x < area.width; ++x) {
      float a = i < 0 ? v[0] : (i >= cw ? v[cw] : v[i]);
      float b = i + 1 < 0 ? v[0] : (i + 1 >= cw ? v[cw] : v[i + 1]);
      dst[x] = a + (b - a) * t;
      t += inv;
      if (t >= 1.0f) {
        t -= 1.0f;
        ++i;
      }
    }
  }
  return out;
}

float Mask::At(int x, int y) const {
  int lx = x - area_.left, ly = y - area_.top;
  if (lx < 0 || ly < 0 || lx >= area_.width || ly >= area_.height) return 0.0f;
  return cover_[static_cast<std::size_t>(ly) * area_.width + lx];
}

void Mask::RowSpan(int localY, int& begin, int& end) const {
  if (spanBegin_.empty()) {
    begin = 0;
    end = area_.width;
    return;
  }
  begin = spanBegin_[localY];
  end = spanEnd_[localY];
}

Mask Mask::Resized(PixelRect area) const {
  Mask out(area);
  PixelRect common = Intersection(area, area_);
  for (int y = common.top; y < common.Bottom(); ++y) {
    const float* src = &cover_[static_cast<std::size_t>(y - area_.top) * area_.width + (common.left - area_.left)];
    float* dst = &out.cover_[static_cast<std::size_t>(y - area.top) * area.width + (common.left - area.left)];
    std::copy(src, src + common.width, dst);
  }
  return out;
}

Mask Mask::Blurred(int radius) const {
  if (radius <= 0 || IsEmpty()) return *this;
  // Wide blurs run on a coarser grid and are scaled back up: a glow has no
  // detail that the coarse grid could lose, and it costs a fraction.
  const int factor = radius >= 12 ? 4 : (radius >= 4 ? 2 : 1);
  const int grow = radius * 3 + 2 * factor;
  PixelRect wide{area_.left - grow, area_.top - grow, area_.width + 2 * grow, area_.height + 2 * grow};
  if (factor == 1) {
    Mask out = Resized(wide);
    BoxBlur(out.cover_, out.area_.width, out.area_.height, radius);
    return out;
  }
  // The coarse grid: each cell the mean of factor x factor pixels.
  auto floorDiv = [factor](int v) { return v >= 0 ? v / factor : -((-v + factor - 1) / factor); };
  // (Offsets from the grid's corner are never negative, so plain division
  // places a pixel in its cell.)
  PixelRect coarseArea{floorDiv(wide.left), floorDiv(wide.top), 0, 0};
  coarseArea.width = floorDiv(wide.Right() + factor - 1) - coarseArea.left;
  coarseArea.height = floorDiv(wide.Bottom() + factor - 1) - coarseArea.top;
  Mask coarse(coarseArea);
  const float weight = 1.0f / static_cast<float>(factor * factor);
  const int offsetX = area_.left - coarseArea.left * factor, offsetY = area_.top - coarseArea.top * factor;
  for (int y = 0; y < area_.height; ++y) {
    int begin, end;
    RowSpan(y, begin, end);
    const float* src = Row(y);
    float* dst = coarse.Row((offsetY + y) / factor);
    for (int x = begin; x < end; ++x) dst[(offsetX + x) / factor] += src[x] * weight;
  }
  BoxBlur(coarse.cover_, coarseArea.width, coarseArea.height, std::max(1, radius / factor));
  return Upscaled(coarse, factor, wide);
}

std::vector<Mask> Mask::GrownBy(std::initializer_list<float> radii) const {
  if (IsEmpty()) return std::vector<Mask>(radii.size(), *this);
  float largest = 0.0f;
  for (float r : radii) largest = std::max(largest, r);
  int grow = static_cast<int>(std::ceil(largest)) + 2;
  Mask base = Resized({area_.left - grow, area_.top - grow, area_.width + 2 * grow, area_.height + 2 * grow});
  FloatBuffer dist = DistanceToInside(base);
  std::vector<Mask> result;
  for (float radius : radii) {
    Mask out = base;
    float* c = out.cover_.data();
    const float* d = dist.data();
    for (std::size_t i = 0, n = out.cover_.size(); i < n; ++i) {
      float grown = radius + 1.0f - d[i];
      grown = grown > 1.0f ? 1.0f : grown;
      if (grown > c[i]) c[i] = grown;
    }
    result.push_back(std::move(out));
  }
  return result;
}

Mask Mask::Shifted(int dx, int dy) const {
  Mask out = *this;
  out.area_.left += dx;
  out.area_.top += dy;
  return out;
}

namespace {

// Calls combine(row of out, row of other, count) for every row where the two overlap.
template <typename Combine>
void ForOverlap(Mask& out, const Mask& other, Combine combine) {
  PixelRect common = Intersection(out.Area(), other.Area());
  for (int y = common.top; y < common.Bottom(); ++y) {
    float* dst = out.Row(y - out.Area().top) + (common.left - out.Area().left);
    const float* src = other.Row(y - other.Area().top) + (common.left - other.Area().left);
    combine(dst, src, common.width);
  }
}

}  // namespace

Mask Mask::Union(const Mask& x, const Mask& y) {
  Mask out = x.Resized(Enclosing(x.area_, y.area_));
  ForOverlap(out, y, [](float* d, const float* s, int n) {
    for (int i = 0; i < n; ++i) d[i] = d[i] + s[i] - d[i] * s[i];
  });
  return out;
}

Mask Mask::Minus(const Mask& x, const Mask& y) {
  Mask out = x;  // never covers more than x, so x's spans still hold
  ForOverlap(out, y, [](float* d, const float* s, int n) {
    for (int i = 0; i < n; ++i) d[i] *= 1.0f - s[i];
  });
  return out;
}

Mask Mask::Intersect(const Mask& x, const Mask& y) {
  Mask out = x.Resized(Intersection(x.area_, y.area_));
  ForOverlap(out, y, [](float* d, const float* s, int n) {
    for (int i = 0; i < n; ++i) d[i] *= s[i];
  });
  return out;
}
