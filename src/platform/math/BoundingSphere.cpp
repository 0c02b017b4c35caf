#include "platform/math/BoundingSphere.h"

#include <cstring>

namespace {

// Reads through bytes: the positions may sit inside other records.
Vector3 PointAt(const Vector3* points, std::size_t index, std::size_t stride) {
  Vector3 p;
  std::memcpy(&p, reinterpret_cast<const unsigned char*>(points) + index * stride, sizeof p);
  return p;
}

struct Extremes {
  Vector3 minX, maxX, minY, maxY, minZ, maxZ;
};

Extremes FindExtremes(std::size_t count, const Vector3* points, std::size_t stride) {
  const Vector3 first = PointAt(points, 0, stride);
  Extremes e{first, first, first, first, first, first};
  for (std::size_t i = 1; i < count; ++i) {
    const Vector3 p = PointAt(points, i, stride);
    if (p.x < e.minX.x) e.minX = p;
    if (p.x > e.maxX.x) e.maxX = p;
    if (p.y < e.minY.y) e.minY = p;
    if (p.y > e.maxY.y) e.maxY = p;
    if (p.z < e.minZ.z) e.minZ = p;
    if (p.z > e.maxZ.z) e.maxZ = p;
  }
  return e;
}

// The sphere whose diameter is the farthest apart of the three extreme pairs.
BoundingSphere InitialSphere(const Extremes& e) {
  const float distX = (e.maxX - e.minX).Length();
  const float distY = (e.maxY - e.minY).Length();
  const float distZ = (e.maxZ - e.minZ).Length();
  const Vector3* lo = &e.minZ;
  const Vector3* hi = &e.maxZ;
  float dist = distZ;
  if (distX > distY) {
    if (distX > distZ) { lo = &e.minX; hi = &e.maxX; dist = distX; }
  } else if (distY > distZ) {
    lo = &e.minY; hi = &e.maxY; dist = distY;
  }
  return {Vector3::Lerp(*hi, *lo, 0.5f), dist * 0.5f};
}

}  // namespace

void BoundingSphere::CreateFromPoints(BoundingSphere& out, std::size_t count, const Vector3* points,
                                      std::size_t stride) {
  if (count == 0 || points == nullptr) {
    out = BoundingSphere{};
    return;
  }
  BoundingSphere s = InitialSphere(FindExtremes(count, points, stride));
  for (std::size_t i = 0; i < count; ++i) {
    const Vector3 delta = PointAt(points, i, stride) - s.center;
    const float dist = delta.Length();
    if (dist > s.radius) {
      // The smallest sphere holding the old one and the point: the far side
      // of the old sphere stays where it is, the near side moves to the point.
      s.radius = (s.radius + dist) * 0.5f;
      s.center += (1.0f - s.radius / dist) * delta;
    }
  }
  out = s;
}

bool BoundingSphere::Contains(const Vector3& point) const {
  return Vector3::DistanceSquared(point, center) <= radius * radius;
}
