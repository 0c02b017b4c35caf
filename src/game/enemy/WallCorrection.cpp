/*
 * Turns a ray's wall hit into a push along the wall's normal: the ray test supplies normal and
 * distance, and the arithmetic decides whether they call for one.
 */
#include "game/enemy/WallCorrection.h"

#include <cmath>

#include "framework/math/RayToMesh.h"

bool CorrectionFromHit(const Vector3& normal, const Vector3& direction, float reach, float distance,
                       Vector3& outCorrection) {
  const float c = -direction.Dot(normal);
  if (c == 0.0f) return false;
  const float k = reach / std::fabs(c);
  if (!std::isfinite(k) || !(k > distance)) return false;
  // With c = 0.5, reach 1 and distance 1.5, k is 2 and the push 0.25; a negative c flips it
  // against the ray.
  outCorrection = normal * ((k - distance) * c);
  return true;
}

bool WallCorrectionAlongRay(const FwModel* collisionModel, const Matrix& collisionWorld, const Vector3& origin,
                            const Vector3& direction, float reach, Vector3& outCorrection) {
  if (!collisionModel) return false;
  Vector3 normal;
  float distance = 0.0f;
  if (!RayToMesh(collisionModel, collisionWorld, normal, origin, direction, distance)) return false;
  return CorrectionFromHit(normal, direction, reach, distance, outCorrection);
}
