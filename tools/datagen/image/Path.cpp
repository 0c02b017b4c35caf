/*
 * Collects outlines as straight-edged contours in a common turning sense. Free-hand calls gather
 * points in open_, and the shape helpers go through the same Finish step, which orients the
 * contour and moves it to contours_. Append, Transformed and GetBounds read only finished
 * contours, so an outline must be closed before its path is used by them.
 */
#include "Path.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathTypes.h"

namespace {


// Shoelace sum; the modulo adds the closing edge. The square (0,0), (1,0), (1,1), (0,1) gives +1,
// the sign filled contours are stored with.
float SignedArea(const std::vector<Point>& c) {
  float area = 0.0f;
  for (std::size_t i = 0, n = c.size(); i < n; ++i) {
    const Point& p = c[i];
    const Point& q = c[(i + 1) % n];
    area += p.x * q.y - q.x * p.y;
  }
  return area * 0.5f;
}

// Enough segments that the flattened curve stays within a tenth of a pixel.
int SegmentsForLength(float length) {
  return std::clamp(static_cast<int>(std::sqrt(std::max(length, 0.0f)) * 2.0f), 4, 256);
}

// With n = sqrt(40 r) a chord strays from the arc by about r * pi^2 / (2 n^2), or 0.12 units,
// whatever the radius between the clamps: radius 10 gets 20 segments. The count is fixed when the
// shape is added, so scaling the path later adds no points.
int SegmentsForRadius(float r) { return std::clamp(static_cast<int>(std::sqrt(std::max(r, 0.0f) * 40.0f)), 12, 360); }

}  // namespace

void Path::MoveTo(float x, float y) {
  // A contour still open is stored as filled; a hole needs CloseAsHole() before the next MoveTo.
  if (!open_.empty()) Close();
  open_.push_back({x, y});
}

void Path::LineTo(float x, float y) { open_.push_back({x, y}); }

void Path::CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
  // Without a current point the curve starts at its first control point.
  if (open_.empty()) open_.push_back({c1x, c1y});
  Point p0 = open_.back();
  // The control polygon is never shorter than the curve, so this length errs towards more
  // segments.
  float len = std::hypot(c1x - p0.x, c1y - p0.y) + std::hypot(c2x - c1x, c2y - c1y) + std::hypot(x - c2x, y - c2y);
  std::vector<Point> pts = CubicPoints(p0, {c1x, c1y}, {c2x, c2y}, {x, y}, SegmentsForLength(len));
  // The first point is skipped because open_ already ends with it.
  open_.insert(open_.end(), pts.begin() + 1, pts.end());
}

void Path::Close() { Finish(false); }
void Path::CloseAsHole() { Finish(true); }

void Path::Finish(bool hole) {
  // Fewer than three points enclose nothing and are dropped.
  if (open_.size() >= 3) {
    float area = SignedArea(open_);
    // Reverses a filled contour with negative area or a hole with positive area; the others
    // already turn the right way.
    if ((area < 0.0f) != hole) std::reverse(open_.begin(), open_.end());
    contours_.push_back(std::move(open_));
  }
  // Also needed after the move, which leaves the vector's contents unspecified.
  open_.clear();
}

void Path::AddPolygon(const std::vector<Point>& points) {
  // Stores a pending outline first, since the assignment below would overwrite it.
  if (!open_.empty()) Close();
  open_ = points;
  Close();
}

void Path::AddEllipse(float cx, float cy, float rx, float ry, float degrees) {
  int n = SegmentsForRadius(std::max(rx, ry));
  // Rotation comes first, about the origin, so the ellipse turns around its own centre.
  Affine m = Affine::Rotate(degrees).Then(Affine::Translate(cx, cy));
  std::vector<Point> pts;
  pts.reserve(n);
  for (int i = 0; i < n; ++i) {
    float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
    pts.push_back(m.Apply({rx * std::cos(t), ry * std::sin(t)}));
  }
  AddPolygon(pts);
}

void Path::AddRing(float cx, float cy, float outer, float inner) {
  AddCircle(cx, cy, outer);
  int n = SegmentsForRadius(inner);
  if (!open_.empty()) Close();
  for (int i = 0; i < n; ++i) {
    float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
    open_.push_back({cx + inner * std::cos(t), cy + inner * std::sin(t)});
  }
  CloseAsHole();
}

void Path::AddRect(float x, float y, float w, float h) { AddPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}); }

void Path::AddRoundedRect(float x, float y, float w, float h, float radius) {
  // A radius above half the shorter side would make the corner arcs cross.
  float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  if (r <= 0.0f) {
    AddRect(x, y, w, h);
    return;
  }
  int n = std::max(3, SegmentsForRadius(r) / 4);
  // Corners run top right, bottom right, bottom left, top left, each arc starting a quarter turn
  // after the last. The straight sides are the gaps between one arc's end and the next one's
  // start.
  const Point centres[4] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
  std::vector<Point> pts;
  for (int corner = 0; corner < 4; ++corner) {
    float start = -kPi * 0.5f + kPi * 0.5f * static_cast<float>(corner);
    for (int i = 0; i <= n; ++i) {
      float t = start + kPi * 0.5f * static_cast<float>(i) / static_cast<float>(n);
      pts.push_back({centres[corner].x + r * std::cos(t), centres[corner].y + r * std::sin(t)});
    }
  }
  AddPolygon(pts);
}

void Path::AddCapsule(float x0, float y0, float x1, float y1, float halfWidth) {
  float dx = x1 - x0, dy = y1 - y0;
  float len = std::hypot(dx, dy);
  // Too short to give a direction, so a dot is drawn instead.
  if (len < 1e-4f) {
    AddCircle(x0, y0, halfWidth);
    return;
  }
  float base = std::atan2(dy, dx);
  int n = std::max(4, SegmentsForRadius(halfWidth) / 2);
  std::vector<Point> pts;
  // Round end at the far point, then the near one: half a turn each.
  for (int i = 0; i <= n; ++i) {
    float t = base - kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(n);
    pts.push_back({x1 + halfWidth * std::cos(t), y1 + halfWidth * std::sin(t)});
  }
  for (int i = 0; i <= n; ++i) {
    float t = base + kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(n);
    pts.push_back({x0 + halfWidth * std::cos(t), y0 + halfWidth * std::sin(t)});
  }
  AddPolygon(pts);
}

void Path::AddStroke(const std::vector<Point>& points, float halfWidth) {
  // Needs two points; a single one adds nothing. Neighbouring capsules overlap at their shared
  // point, which rounds the joints.
  for (std::size_t i = 1; i < points.size(); ++i)
    AddCapsule(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, halfWidth);
}

void Path::AddStar(float cx, float cy, float outer, float inner, int spikes, float degrees) {
  std::vector<Point> pts;
  // The quarter turn back makes the first spike point up. Outer and inner points alternate: five
  // spikes give ten points, 36 degrees apart.
  float base = degrees * kDegreesToRadians - kPi * 0.5f;
  for (int i = 0; i < spikes * 2; ++i) {
    float r = (i % 2 == 0) ? outer : inner;
    float t = base + kPi * static_cast<float>(i) / static_cast<float>(spikes);
    pts.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
  }
  AddPolygon(pts);
}

void Path::Append(const Path& other) {
  if (!open_.empty()) Close();
  contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
}

Path Path::Transformed(const Affine& m) const {
  Path out;
  // A negative determinant means the transform mirrors.
  bool mirrored = (m.a * m.d - m.b * m.c) < 0.0f;
  for (const std::vector<Point>& c : contours_) {
    std::vector<Point> moved;
    moved.reserve(c.size());
    for (const Point& p : c) moved.push_back(m.Apply(p));
    // A mirror flips every contour's turning sense; flip them back so filled
    // pieces and holes keep their meaning.
    if (mirrored) std::reverse(moved.begin(), moved.end());
    out.contours_.push_back(std::move(moved));
  }
  return out;
}

Bounds Path::GetBounds() const {
  Bounds b{1e30f, 1e30f, -1e30f, -1e30f};
  bool any = false;
  for (const std::vector<Point>& c : contours_) {
    for (const Point& p : c) {
      b.left = std::min(b.left, p.x);
      b.top = std::min(b.top, p.y);
      b.right = std::max(b.right, p.x);
      b.bottom = std::max(b.bottom, p.y);
      any = true;
    }
  }
  // Without points the huge start values must not escape; a zero box reports IsEmpty().
  return any ? b : Bounds{};
}

// Returns segments + 1 points, both ends included; segments must be at least 1, as it is the
// divisor.
std::vector<Point> CubicPoints(Point p0, Point c1, Point c2, Point p1, int segments) {
  std::vector<Point> pts;
  pts.reserve(static_cast<std::size_t>(segments) + 1);
  for (int i = 0; i <= segments; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(segments), u = 1.0f - t;
    float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    pts.push_back({w0 * p0.x + w1 * c1.x + w2 * c2.x + w3 * p1.x, w0 * p0.y + w1 * c1.y + w2 * c2.y + w3 * p1.y});
  }
  return pts;
}
