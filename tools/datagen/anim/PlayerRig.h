// The player character's rig: where its parts join. The parts have no parent
// in the game, so every pose places each part itself; these points are what
// keeps the limbs on the body. Coordinates are model coordinates of each
// part; the game adds the arms' pivot (0, 6.3, 0) and the legs' pivot
// (0, 3.5, 0) after the pose, so an all-zero pose is the standing rest pose
// with the feet at y = 0, facing +z, +x to the character's right.
#pragma once
#include "anim/Rotation.h"

namespace anim {

inline constexpr Vec3 kArmPivot{0.0, 6.3, 0.0};
inline constexpr Vec3 kLegPivot{0.0, 3.5, 0.0};
// The torso turns about the middle of the hips.
inline constexpr Vec3 kHipCentre{0.0, 3.5, 0.0};

// Joints in the limb's own model coordinates.
inline constexpr Vec3 kRightShoulder{1.35, 0.0, 0.0};
inline constexpr Vec3 kLeftShoulder{-1.35, 0.0, 0.0};
inline constexpr Vec3 kRightHip{0.5, 0.0, 0.0};
inline constexpr Vec3 kLeftHip{-0.5, 0.0, 0.0};

// Where the hands hold the pick (right) and the guitar's grip (left), in the
// arm's model coordinates; the game's fixed offsets of the two props.
inline constexpr Vec3 kPickHand{1.4, -2.3, 0.0};
inline constexpr Vec3 kGuitarHand{-1.3, -2.6, 0.3};

// The guitar slung on the back, relative to the body: turned by −90° about y
// and then 135° about z, its grip at (−1.3, 6.4, −1.2).
inline Rotation GuitarOnBack() { return Rotation::Y(-90.0) * Rotation::Z(135.0); }

// The guitar's grip is its origin; the neck runs along +z, the strings face
// −x. Length of the whole guitar from the grip.
inline constexpr double kGuitarReach = 5.2;

}  // namespace anim
