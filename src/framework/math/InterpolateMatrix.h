// The blend of two poses: rotations by quaternion slerp along the shorter
// arc, translations linearly.
//
// Promises: InterpolateMatrix(t, from, to) reads each upper 3 × 3 as a pure
// rotation (scale and shear are not carried over), slerps the two
// quaternions without renormalising, and puts from's translation + (to's -
// from's) × t in row 3. t = 0 gives from's rotation and translation, t = 1
// to's; t is not clamped. Stateless.
#pragma once

#include "platform/math/Matrix.h"

Matrix InterpolateMatrix(float t, const Matrix& from, const Matrix& to);
