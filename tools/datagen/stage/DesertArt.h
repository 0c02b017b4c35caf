// The colours and textures the canyon's models share: the lit ground and the
// unlit sand must read as one land, and the sky's haze as the same sand far
// off, so all three take their colour from here.
//
// - Lit base colours stay at or below 0.7: the battle's light shows an
//   upward face at about 1.375 × its base colour (ambient 0.7 plus the sun's
//   share), a face turned from the sun at 0.7 ×.
// - Every texture tiles seamlessly in both directions (the sky's in u).
#pragma once
#include <cstdint>
#include <vector>

#include "model/Mesh.h"

namespace stage {

// How bright the battle's light shows an upward face, against its base.
inline constexpr float kUpwardLight = 1.375f;

inline constexpr model::Rgba kDesertTan{0.62f, 0.47f, 0.31f, 1.0f};
inline constexpr model::Rgba kFieldGreen{0.25f, 0.42f, 0.13f, 1.0f};

// Seamless value noise over a w × h tile, about 0 ... 1.
float TiledNoise(float x, float y, float w, float h, float featureSize, int octaves, std::uint32_t seed);

// RGBA8 rows, top first.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  void Set(int x, int y, float r, float g, float b, float a);
};

// Sand grain, near white (0.8 ... 1), tinted by each model's vertex colour.
Image GroundGrain(int size);
// The average brightness of GroundGrain, for colours that must match it.
float GroundGrainMean(const Image& grain);
// Layered canyon rock, top row at the wall's top.
Image RockStrata(int width, int height);
// The sky all round: blue above, pale toward the horizon, far mesas on it,
// and below it the haze of the sand (rgb given, unlit).
Image SkyPanorama(int width, int height, model::Rgba haze);

}  // namespace stage
