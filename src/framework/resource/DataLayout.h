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
// The score's images, RGBA8 PNG. The game draws fixed source rectangles of
// them (the top-left width x height texels), so each file has exactly its
// size. The target circle reads the same turned half a turn (a miss draws
// its left half twice, once turned), and every ring has the target circle's
// radius and line width, so that a ring drawn at scale 1 covers it.
inline constexpr const char* kScoreTargetImage = "Data/ModelTextureData/MS/coda.png";
inline constexpr const char* kScoreTargetGlowImage = "Data/ModelTextureData/MS/codaBig.png";
inline constexpr const char* kScoreRingImage = "Data/ModelTextureData/MS/Ring.png";
inline constexpr const char* kScoreRedRingImage = "Data/ModelTextureData/MS/redRing.png";
inline constexpr const char* kScoreBlueRingImage = "Data/ModelTextureData/MS/blueRing.png";
inline constexpr const char* kScoreEffectRingImage = "Data/ModelTextureData/MS/effectRing.png";
inline constexpr const char* kScoreExcellentImage = "Data/ModelTextureData/MS/excellent.png";
inline constexpr const char* kScoreGoodImage = "Data/ModelTextureData/MS/good.png";
inline constexpr const char* kScoreMissImage = "Data/ModelTextureData/MS/miss.png";
inline constexpr const char* kScoreClickLeftImage = "Data/ModelTextureData/player/UI/clickLeft.png";
inline constexpr const char* kScoreSoloIconImage = "Data/ModelTextureData/player/UI/PTGIcon.png";
// Three white notes, tinted by whoever draws them.
inline constexpr const char* kNoteImages[3] = {"Data/ModelTextureData/effect/note/note1.png",
                                               "Data/ModelTextureData/effect/note/note2.png",
                                               "Data/ModelTextureData/effect/note/note3.png"};

// Target circle, its glow, the rings and the notes are square.
inline constexpr int kScoreCircleSize = 128;
inline constexpr int kScoreExcellentWidth = 195;
inline constexpr int kScoreGoodWidth = 110;
inline constexpr int kScoreHitWordHeight = 45;
inline constexpr int kScoreMissWidth = 100;
inline constexpr int kScoreMissHeight = 40;
inline constexpr int kScoreHintWidth = 100;
inline constexpr int kScoreHintHeight = 140;
inline constexpr int kNoteImageSize = 128;

// ---- Stage, sky and shadows ----

// ---- Player HUD ----

// ---- Enemies ----

// ---- Effects ----

}  // namespace data_layout
