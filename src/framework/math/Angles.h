// Angles in degrees (-180 ... 180) between and of vectors, in the game's
// left-handed space with +y up.
//
// Promises:
// - Normalising a zero vector gives the zero vector, so a vector whose used
//   components are all zero gives +90, never NaN.
// - AngleBetweenXZ(a, b): the signed ground-plane angle (y ignored) from a to
//   b, positive when the turn carries +z toward +x (as a positive rotation
//   about +y does): (0, 0, 1) to (1, 0, 0) is +90; opposite vectors give 180.
// - YawAngle(v): heading of v from +z in the ground plane, +x gives +90,
//   -z gives 180. Equal to AngleBetweenXZ((0, 0, 1), v).
// - PitchAngle(v): elevation of v in the y-z plane (x ignored), positive
//   upward: (0, 1, 1) gives +45.
// Arc cosines take arguments clamped to -1 ... 1; radians become degrees
// with 57.295776. Stateless; call freely.
#pragma once

#include "platform/math/Vector.h"

float AngleBetweenXZ(const Vector3& a, const Vector3& b);
float YawAngle(const Vector3& v);
float PitchAngle(const Vector3& v);
