// The layout of the run-time data tree: every folder, file name, record size
// and image size that both the game and the data generator know. The game
// reads these paths and the generator writes them, so each is spelled here
// once and a change cannot leave the two disagreeing.
//
// Promises:
// - Paths are relative to the run folder, with '/' separators, spelled with
//   exactly the case the game opens them with (the three animation record
//   folders differ in case on purpose: "ValueData.Dat" and "ValueData.dat").
// - Record sizes are in bytes of little-endian 32-bit fields.
// - Nothing here depends on the platform or on any other header of the game,
//   so the generator can include it on its own.
//
// Lifecycle: constants only; nothing to create or release.
#pragma once
#include <cstddef>

namespace data_layout {

// ---- The tree itself ----

// The folder every other path here lies in; a start without it fails.
inline constexpr char kDataFolder[] = "Data";

// ---- Menus, transitions and the cursor ----

// ---- Sounds ----

// ---- Player models and animation records ----

// ---- Rhythm score ----

// ---- Stage, sky and shadows ----

// ---- Player HUD ----

// ---- Enemies ----

// The boss's beam turret and the bolt it fires.
inline constexpr const char* kSharpTurretModel = "Data/ModelTextureData/enemy/sharp/sharp.gltf";
inline constexpr const char* kSharpBeamModel = "Data/ModelTextureData/enemy/sharp/sharpBeam.gltf";

// ---- Effects ----

}  // namespace data_layout
