// The nearest hit of a ray against every triangle of a model.
//
// Promises:
// - Each mesh node is placed by its own transform × world (parent
//   transforms are not used: models are authored flat). Both faces of a
//   triangle are hit; hits behind the origin are not reported, a hit at
//   distance 0 is. Of hits at equal distance the first in node and face
//   order wins.
// - On a hit it returns true and writes outDistance, the distance in units
//   of direction's length (the world distance when direction has unit
//   length), and outNormal, the unit world normal of the triangle's front
//   side (outward for the importer's winding). Otherwise it returns false
//   and writes neither.
// - A null or empty model, a zero direction, or a face whose indices lie
//   outside its mesh's positions never hits.
// No spatial index: every call walks every triangle. Stateless; allocates
// nothing.
#pragma once

#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

class FwModel;

bool RayToMesh(const FwModel* model, const Matrix& world, Vector3& outNormal, const Vector3& origin,
               const Vector3& direction, float& outDistance);
