// The game's math: vectors, quaternions, matrices, viewport projection and
// bounding spheres, in the global namespace, single precision throughout.
//
// Promises: everything the headers below promise; this header adds only the
// angle constants the game uses. Conventions in one place: row vectors
// (p × M), A × B applies A first, translation in the fourth row,
// left-handed with +y up, projected depth 0 … 1, angles in radians at this
// interface (game code converts degrees with kDegreesToRadians).
//
// Lifecycle: value types only; nothing to create or release.
#pragma once

#include "platform/math/BoundingSphere.h"
#include "platform/math/Matrix.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/math/Viewport.h"

// Single-precision constants as the game writes them.
inline constexpr float kPi = 3.14159265f;
inline constexpr float kDegreesToRadians = 0.017453292f;
inline constexpr float kRadiansToDegrees = 57.295776f;
