/*
 * Turns gradient stops into a colour table plus an origin and per-pixel steps, so that a lookup
 * only computes t, scales it to an index and clamps. Linear and Radial must set their geometry and
 * then call Tabulate; a solid paint has no table, and At returns before reaching for one.
 */
#include "Paint.h"

#include <algorithm>

Paint Paint::Solid(Color c) {
  Paint p;
  p.solid_ = c;
  return p;
}

Paint Paint::Linear(float x0, float y0, float x1, float y1, std::initializer_list<GradientStop> stops) {
  Paint p;
  p.kind_ = Kind::Linear;
  float dx = x1 - x0, dy = y1 - y0;
  float len2 = dx * dx + dy * dy;
  p.ox_ = x0;
  p.oy_ = y0;
  // Dividing by the squared length makes t run from 0 to 1 between the points: from y 100 to 300
  // the step is 200 / 40000 = 0.005, so y 150 gives t = 0.25. Coincident points give t = 0
  // everywhere.
  p.ux_ = len2 > 0.0f ? dx / len2 : 0.0f;
  p.uy_ = len2 > 0.0f ? dy / len2 : 0.0f;
  p.Tabulate(stops, std::sqrt(len2));
  return p;
}

Paint Paint::Radial(float cx, float cy, float rx, float ry, std::initializer_list<GradientStop> stops) {
  Paint p;
  p.kind_ = Kind::Radial;
  p.ox_ = cx;
  p.oy_ = cy;
  p.ux_ = 1.0f / rx;
  p.uy_ = 1.0f / ry;
  p.Tabulate(stops, std::max(rx, ry));
  p.endsTransparent_ = p.table_.back().a <= 0.0f;
  // The middle a vignette leaves clear: up to the last table entry, counted
  // from the start, that is still fully transparent.
  if (p.table_[0].a <= 0.0f) {
    int clear = 0;
    while (clear + 1 < p.TableSize() && p.table_[clear + 1].a <= 0.0f) ++clear;
    // At rounds to the nearest entry, so a quarter step past the last clear one still reads as
    // clear.
    p.clearInside_ = std::max(0.0f, p.t0_ + (static_cast<float>(clear) + 0.25f) / p.scale_);
  }
  return p;
}

void Paint::Tabulate(std::initializer_list<GradientStop> stops, float pixelsPerUnit) {
  std::vector<GradientStop> s(stops);
  if (s.empty()) s.push_back({0.0f, Color{}});
  t0_ = s.front().at;
  // The minimum span keeps scale_ finite when there is one stop or all share a position.
  t1_ = std::max(s.back().at, t0_ + 1e-3f);
  float pixels = (t1_ - t0_) * pixelsPerUnit;
  int size = static_cast<int>(std::clamp(pixels * 2.0f, 16.0f, 2048.0f));
  scale_ = static_cast<float>(size - 1) / (t1_ - t0_);
  table_.resize(size);
  // k only moves forward, so stops must come in ascending order.
  std::size_t k = 0;
  for (int i = 0; i < size; ++i) {
    float t = t0_ + static_cast<float>(i) / scale_;
    while (k + 1 < s.size() && t > s[k + 1].at) ++k;
    if (k + 1 >= s.size()) {
      table_[i] = s.back().color;
      continue;
    }
    float span = s[k + 1].at - s[k].at;
    float f = span > 0.0f ? std::clamp((t - s[k].at) / span, 0.0f, 1.0f) : 1.0f;
    table_[i] = Mix(s[k].color, s[k + 1].color, f);
  }
}

Color Paint::At(float x, float y) const {
  if (kind_ == Kind::Solid) return solid_;
  float dx = (x - ox_) * ux_, dy = (y - oy_) * uy_;
  float t = kind_ == Kind::Linear ? (x - ox_) * ux_ + (y - oy_) * uy_ : std::sqrt(dx * dx + dy * dy);
  int i = static_cast<int>((t - t0_) * scale_ + 0.5f);
  return table_[static_cast<std::size_t>(std::clamp(i, 0, TableSize() - 1))];
}
