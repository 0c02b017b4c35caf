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

// ---- Menus, transitions and the cursor ----

// ---- Sounds ----

// ---- Player models and animation records ----

// ---- Rhythm score ----

// ---- Stage, sky and shadows ----

inline constexpr const char* kStageModel = "Data/ModelTextureData/stage1/stage1/stage1.gltf";
inline constexpr const char* kSandModel = "Data/ModelTextureData/stage1/sand/sand.gltf";
// The wall-only collision models, one per opened passage: both stoppers
// standing, the first one broken, both broken.
inline constexpr const char* kStageCollisionModels[3] = {
    "Data/ModelTextureData/stage1/stage1Coll/stage1Coll1/stage1Coll1.gltf",
    "Data/ModelTextureData/stage1/stage1Coll/stage1Coll2/stage1Coll2.gltf",
    "Data/ModelTextureData/stage1/stage1Coll/stage1Coll3/stage1Coll3.gltf"};
inline constexpr const char* kGrassImage = "Data/ModelTextureData/stage1/grass/grass.png";
inline constexpr int kGrassImageWidth = 128;
inline constexpr int kGrassImageHeight = 160;
inline constexpr const char* kStopperImage = "Data/ModelTextureData/stage1/stopper/stopper.png";
inline constexpr int kStopperImageWidth = 1120;
inline constexpr int kStopperImageHeight = 200;
inline constexpr const char* kStopperBreakImage = "Data/ModelTextureData/stage1/stopper/stopperBreak.png";
inline constexpr int kStopperBreakImageWidth = 560;
inline constexpr int kStopperBreakImageHeight = 200;
inline constexpr const char* kSkyModel = "Data/ModelTextureData/sky/sky.gltf";
// The sky sphere's radius before the game's scale of 1.5.
inline constexpr float kSkyRadius = 620.0f;
inline constexpr const char* kShadowImage = "Data/ModelTextureData/effect/shadow/shadow.png";
inline constexpr int kShadowImageSize = 128;

// ---- Player HUD ----

// ---- Enemies ----

// ---- Effects ----

}  // namespace data_layout
