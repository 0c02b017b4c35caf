/*
 * Finds the closest triangle a ray hits by moving the ray into each node's local space, so that
 * vertices need no transforming. IntersectTriangle reports a local distance, which RayToMesh
 * converts back to the caller's units before comparing it across nodes. The winning triangle and
 * its placement are kept, and the normal is worked out once at the end.
 */
#include "framework/math/RayToMesh.h"

#include <limits>

#include "framework/model/FwModel.h"

namespace {

struct Triangle {
  Vector3 v0, v1, v2;
};

// Möller–Trumbore with both faces accepted; the distance is in the ray
// direction's local units (t / det).
bool IntersectTriangle(const Vector3& origin, const Vector3& dir, const Triangle& tri, float& distance) {
  const Vector3 e1 = tri.v1 - tri.v0;
  const Vector3 e2 = tri.v2 - tri.v0;
  const Vector3 p = dir.Cross(e2);
  const float det = e1.Dot(p);
  const Vector3 s = origin - tri.v0;
  // u, v and t are still multiplied by det here, so they are compared with det instead of 1 and
  // the division waits until a hit is certain.
  if (det >= 1e-20f) {
    const float u = s.Dot(p);
    if (u < 0.0f || u > det) return false;
    const Vector3 q = s.Cross(e1);
    const float v = dir.Dot(q);
    if (v < 0.0f || u + v > det) return false;
    const float t = e2.Dot(q);
    if (t < 0.0f) return false;
    distance = t / det;
    return true;
  }
  // For the opposite face det is negative and every comparison flips; t and det are then both
  // negative or t is zero, so the distance is not negative.
  if (det <= -1e-20f) {
    const float u = s.Dot(p);
    if (u > 0.0f || u < det) return false;
    const Vector3 q = s.Cross(e1);
    const float v = dir.Dot(q);
    if (v > 0.0f || u + v < det) return false;
    const float t = e2.Dot(q);
    if (t > 0.0f) return false;
    distance = t / det;
    return true;
  }
  return false;  // parallel to the triangle, or a degenerate triangle
}

}  // namespace

bool RayToMesh(const FwModel* model, const Matrix& world, Vector3& outNormal, const Vector3& origin,
               const Vector3& direction, float& outDistance) {
  if (!model) return false;
  constexpr float kNone = std::numeric_limits<float>::max();
  float nearest = kNone;
  Triangle hit{};
  Matrix hitMatrix;
  for (const FwModelNode& node : model->Nodes) {
    if (!node.Mesh) continue;
    const Matrix placement = node.Transform * world;
    const Matrix inverse = placement.Invert();
    const Vector3 localOrigin = Vector3::TransformAffine(origin, inverse);
    const Vector3 localDirection = Vector3::TransformNormal(direction, inverse);
    // A zero direction leaves dir zero and det 0, so no triangle is hit and the division by scale
    // is never reached.
    const float scale = localDirection.Length();
    const Vector3 dir = localDirection.Normalized();
    const std::vector<Vector3>& positions = node.Mesh->Positions;
    for (const FwMeshFace& face : node.Mesh->Faces) {
      if (face.Index[0] >= positions.size() || face.Index[1] >= positions.size() ||
          face.Index[2] >= positions.size())
        continue;
      const Triangle tri{positions[face.Index[0]], positions[face.Index[1]], positions[face.Index[2]]};
      float local = 0.0f;
      if (!IntersectTriangle(localOrigin, dir, tri, local)) continue;
      // With a node scaled by 2, a unit direction has local length 0.5, so a local distance of 5
      // becomes 10.
      const float distance = local / scale;
      if (distance < nearest) {
        nearest = distance;
        hit = tri;
        hitMatrix = placement;
      }
    }
  }
  if (nearest == kNone) return false;
  outDistance = nearest;
  outNormal = Vector3::TransformNormal((hit.v1 - hit.v0).Cross(hit.v2 - hit.v0), hitMatrix).Normalized();
  return true;
}
