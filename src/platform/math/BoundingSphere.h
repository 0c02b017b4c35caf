// Bounding sphere of a point set.
//
// Promises:
// - CreateFromPoints is the classic fast fit: the points with the smallest
//   and largest x, y and z are found, the pair of them farthest apart gives
//   the first sphere, and one pass over all points grows the sphere (Ritter
//   style) just enough to take in each point that lies outside it. The
//   result contains every point up to float rounding; it is not the smallest
//   sphere.
// - count 0 gives centre (0, 0, 0) and radius 0.
// - points may be embedded in larger records: stride is the distance in bytes
//   from one position to the next (at least sizeof(Vector3)), so a vertex
//   array is passed as its first position and the vertex size.
//
// Lifecycle: value type without resources.
#pragma once

#include "platform/math/Vector.h"

#include <cstddef>

struct BoundingSphere {
  Vector3 center;
  float radius = 0.0f;

  static void CreateFromPoints(BoundingSphere& out, std::size_t count, const Vector3* points,
                               std::size_t stride = sizeof(Vector3));
  bool Contains(const Vector3& point) const;
};
