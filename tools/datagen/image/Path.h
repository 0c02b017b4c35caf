// Filled outlines made of straight-edged contours (curves are flattened when
// they are added). Every filled contour is stored with the same turning sense,
// so overlapping pieces of one path add up to their union; holes are stored the
// other way round and cut out what they cover.
#pragma once
#include <vector>

#include "Affine.h"

struct Bounds {
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
  bool IsEmpty() const { return right <= left || bottom <= top; }
};

class Path {
 public:
  // Free-hand outlines; Close() stores the contour as filled, CloseAsHole() as a hole.
  void MoveTo(float x, float y);
  void LineTo(float x, float y);
  void CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
  void Close();
  void CloseAsHole();

  void AddPolygon(const std::vector<Point>& points);
  void AddEllipse(float cx, float cy, float rx, float ry, float degrees = 0.0f);
  void AddCircle(float cx, float cy, float r) { AddEllipse(cx, cy, r, r); }
  void AddRing(float cx, float cy, float outer, float inner);
  void AddRect(float x, float y, float w, float h);
  void AddRoundedRect(float x, float y, float w, float h, float radius);
  // A thick line with round ends.
  void AddCapsule(float x0, float y0, float x1, float y1, float halfWidth);
  // A thick open polyline: a capsule per segment.
  void AddStroke(const std::vector<Point>& points, float halfWidth);
  void AddStar(float cx, float cy, float outer, float inner, int spikes, float degrees = 0.0f);
  void Append(const Path& other);

  Path Transformed(const Affine& m) const;
  Bounds GetBounds() const;
  const std::vector<std::vector<Point>>& Contours() const { return contours_; }

 private:
  void Finish(bool hole);
  std::vector<std::vector<Point>> contours_;
  std::vector<Point> open_;
};

// Points along a cubic curve, for strokes that follow one.
std::vector<Point> CubicPoints(Point p0, Point c1, Point c2, Point p1, int segments);
