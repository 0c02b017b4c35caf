// Keeps an enemy out of the stage's walls: a ray from the enemy along its
// move, and when a wall lies within reach, the push back along the wall's
// normal that leaves the enemy a reach's length from it.
//
// Promises:
// - CorrectionFromHit is the arithmetic alone. With c = -(direction ·
//   normal) and k = reach / |c|, a correction is due when k is greater than
//   the hit distance; it is (k - distance) × c × normal. A step of 1.0 head
//   on at a wall 0.5 away is pushed back 0.5, ending 1.0 from the wall.
//   When c is 0 (a ray along the wall) or k is not finite, no correction is
//   due, as for no hit: the result is never NaN or infinite.
// - WallCorrectionAlongRay casts the ray with RayToMesh against the
//   collision model placed by its world matrix. No hit, or a null model
//   (a stage without one), means no correction.
// Both return whether a correction is due and write it to outCorrection
// only then. Stateless.
#pragma once
#include "platform/math/MathTypes.h"

class FwModel;

bool CorrectionFromHit(const Vector3& normal, const Vector3& direction, float reach, float distance,
                       Vector3& outCorrection);

bool WallCorrectionAlongRay(const FwModel* collisionModel, const Matrix& collisionWorld, const Vector3& origin,
                            const Vector3& direction, float reach, Vector3& outCorrection);
