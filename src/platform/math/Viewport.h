// Screen viewport and the projection of world points onto it.
//
// Promises:
// - Project(point, world, view, projection) forms world × view × projection,
//   transforms the point by it (w = 1) and divides by w, whatever its sign,
//   then maps to the viewport: x = x0 + (1 + x)·width/2, y = y0 + (1 − y)·height/2
//   (pixels, origin top-left, y down), z = minDepth + z·(maxDepth − minDepth).
//   A point on the camera plane (w = 0) gives infinities.
// - The arguments come in the order the point meets them (world first),
//   unlike some libraries that take the projection first.
//
// Lifecycle: value type without resources.
#pragma once

#include "platform/math/Vector.h"

struct Matrix;

struct Viewport {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  float minDepth = 0.0f;
  float maxDepth = 1.0f;

  constexpr Viewport() = default;
  constexpr Viewport(float ix, float iy, float w, float h, float minZ = 0.0f, float maxZ = 1.0f)
      : x(ix), y(iy), width(w), height(h), minDepth(minZ), maxDepth(maxZ) {}

  Vector3 Project(const Vector3& point, const Matrix& world, const Matrix& view,
                  const Matrix& projection) const;
};
