// The sector test of melee attacks.
//
// Promises: FanHitTest is true when the target lies within reach + radius of
// the centre (full 3D distance) and the ground-plane angle between the
// direction to the target and forward is at most halfAngle degrees in either
// sense. Both limits are inclusive; a NaN angle fails. A target straight
// above or below the centre counts as 90 degrees off. Stateless.
#pragma once
#include <cstdint>

#include "platform/math/Vector.h"

bool FanHitTest(const Vector3& forward, const Vector3& centre, const Vector3& target, float reach, float radius,
                int32_t halfAngle);
