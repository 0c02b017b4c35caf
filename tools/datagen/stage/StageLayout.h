// The canyon's plan, in game units on the ground plane (x right, z forward):
// three play areas joined by the two stopper openings, the walls that fence
// them and the ground and sand around them. The models of the stage, its
// collision and its sand are all drawn from this one plan.
//
// - Area 1 holds the start (0, 15) and the first wave; it ends at z = 150,
//   where the first stopper fills x -73 ... 67.
// - Area 2 holds the second wave; it ends at x = 225, where the second
//   stopper fills z 220 ... 360.
// - Area 3 holds the boss and the grass field (blade roots x 271 ... 570,
//   z 150 ... 449, each blade reaching up to about 5 from its root).
#pragma once

namespace stage {

struct Rect {
  float x0, z0, x1, z1;
};

// A vertical wall on the line from (x0, z0) to (x1, z1).
struct Line {
  float x0, z0, x1, z1;
};

// A drawn wall face: the line and the side it faces (the play area's side).
struct Face {
  Line line;
  float nx, nz;
};

inline constexpr Rect kAreas[3] = {
    {-80.0f, -20.0f, 80.0f, 150.0f},
    {-73.0f, 150.0f, 225.0f, 370.0f},
    {225.0f, 140.0f, 580.0f, 460.0f},
};

// The fence round all three areas (the openings between them left out).
inline constexpr Line kOuterWalls[] = {
    {-80.0f, -20.0f, 80.0f, -20.0f},   {-80.0f, -20.0f, -80.0f, 150.0f}, {80.0f, -20.0f, 80.0f, 150.0f},
    {-80.0f, 150.0f, -73.0f, 150.0f},  {67.0f, 150.0f, 225.0f, 150.0f},  {-73.0f, 150.0f, -73.0f, 370.0f},
    {-73.0f, 370.0f, 225.0f, 370.0f},  {225.0f, 140.0f, 225.0f, 220.0f}, {225.0f, 360.0f, 225.0f, 460.0f},
    {225.0f, 140.0f, 580.0f, 140.0f},  {580.0f, 140.0f, 580.0f, 460.0f}, {225.0f, 460.0f, 580.0f, 460.0f},
};
inline constexpr Line kFirstStopper{-73.0f, 150.0f, 67.0f, 150.0f};
inline constexpr Line kSecondStopper{225.0f, 220.0f, 225.0f, 360.0f};

// Where the fence shows: each face looks into the area beside it; where two
// areas meet at a wall, the wall shows on both sides.
inline constexpr Face kWallFaces[] = {
    {{-80.0f, -20.0f, 80.0f, -20.0f}, 0.0f, 1.0f},   {{-80.0f, -20.0f, -80.0f, 150.0f}, 1.0f, 0.0f},
    {{80.0f, -20.0f, 80.0f, 150.0f}, -1.0f, 0.0f},   {{-80.0f, 150.0f, -73.0f, 150.0f}, 0.0f, -1.0f},
    {{67.0f, 150.0f, 80.0f, 150.0f}, 0.0f, -1.0f},   {{67.0f, 150.0f, 225.0f, 150.0f}, 0.0f, 1.0f},
    {{-73.0f, 150.0f, -73.0f, 370.0f}, 1.0f, 0.0f},  {{-73.0f, 370.0f, 225.0f, 370.0f}, 0.0f, -1.0f},
    {{225.0f, 150.0f, 225.0f, 220.0f}, -1.0f, 0.0f}, {{225.0f, 360.0f, 225.0f, 370.0f}, -1.0f, 0.0f},
    {{225.0f, 140.0f, 225.0f, 220.0f}, 1.0f, 0.0f},  {{225.0f, 360.0f, 225.0f, 460.0f}, 1.0f, 0.0f},
    {{225.0f, 140.0f, 580.0f, 140.0f}, 0.0f, 1.0f},  {{580.0f, 140.0f, 580.0f, 460.0f}, -1.0f, 0.0f},
    {{225.0f, 460.0f, 580.0f, 460.0f}, 0.0f, -1.0f},
};

// Collision sheets reach well past the characters (y -10 ... 60); the drawn
// rock stands about 45 high.
inline constexpr float kSheetBottom = -10.0f;
inline constexpr float kSheetTop = 60.0f;
inline constexpr float kWallTop = 45.0f;

// The drawn ground: one slab under all areas and openings, its top just
// under the shadows; the grass field's ground is green.
inline constexpr Rect kGround{-90.0f, -30.0f, 590.0f, 470.0f};
inline constexpr float kGroundTop = -0.05f;
inline constexpr Rect kGrassGround{262.0f, 140.0f, 580.0f, 460.0f};

// The sand runs from the ground's edge out to where every sand point stays
// this close to every point a player can stand on, so the sky (radius 930
// after the game's scale, centred on the player) always encloses it.
inline constexpr float kSandReach = 900.0f;
inline constexpr float kSandTop = -0.1f;
// Characters keep this far off every wall.
inline constexpr float kWallClearance = 3.0f;

}  // namespace stage
