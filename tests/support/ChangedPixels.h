// The box round the pixels a picture test picks out of an RGBA picture (rows
// top first, four bytes a pixel): those that changed from another picture of
// the same size, or those a test's own rule keeps, within a region. The box
// holds the inclusive edges and the count of the pixels picked; a box of no
// pixels is Empty(). A region or picture of the wrong size is a test failure
// and gives an empty box, never a read past the picture.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace testpixels {

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
  int pixels = 0;

  bool Empty() const { return right < 0; }
  double CentreX() const { return (left + right + 1) * 0.5; }
  double CentreY() const { return (top + bottom + 1) * 0.5; }
  void Add(int x, int y) {
    ++pixels;
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
};

struct Region {
  int left, top, right, bottom;  // right and bottom excluded
};

// The box of the pixels of the region for which keep(pixel) holds, pixel
// pointing at its four bytes.
template <class Keep>
Box BoxOf(const std::vector<uint8_t>& rgba, int width, Region region, Keep keep) {
  Box box;
  const bool inside = width > 0 && 0 <= region.left && region.left <= region.right && region.right <= width &&
                      0 <= region.top && region.top <= region.bottom &&
                      static_cast<size_t>(region.bottom) * width * 4 <= rgba.size();
  if (!inside) {
    ADD_FAILURE() << "region " << region.left << ", " << region.top << " to " << region.right << ", "
                  << region.bottom << " lies outside a picture " << width << " wide of " << rgba.size() << " bytes";
    return box;
  }
  for (int y = region.top; y < region.bottom; ++y)
    for (int x = region.left; x < region.right; ++x)
      if (keep(&rgba[(static_cast<size_t>(y) * width + x) * 4])) box.Add(x, y);
  return box;
}

// The same over a whole picture.
template <class Keep>
Box BoxOf(const std::vector<uint8_t>& rgba, int width, int height, Keep keep) {
  return BoxOf(rgba, width, Region{0, 0, width, height}, keep);
}

// The box of the pixels where red, green or blue differs between the two
// pictures by more than the threshold (alpha is not compared).
inline Box ChangedBox(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after, int width,
                      int threshold) {
  const size_t row = static_cast<size_t>(width) * 4;
  if (width <= 0 || before.size() != after.size() || before.size() % row != 0) {
    ADD_FAILURE() << "pictures of " << before.size() << " and " << after.size() << " bytes, " << width
                  << " wide, do not compare";
    return {};
  }
  const int height = static_cast<int>(before.size() / row);
  return BoxOf(after, width, height, [&](const uint8_t* p) {
    const uint8_t* q = &before[static_cast<size_t>(p - after.data())];
    int delta = 0;
    for (int c = 0; c < 3; ++c) delta = std::max(delta, std::abs(int(p[c]) - int(q[c])));
    return delta > threshold;
  });
}

}  // namespace testpixels
