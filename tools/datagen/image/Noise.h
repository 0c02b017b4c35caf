// Noise for texture: smooth fractal value noise, for haze and smoke.
#pragma once
#include <cstdint>

namespace noise {

// Fractal value noise in about 0..1; feature size in pixels.
float Fractal(float x, float y, float featureSize, int octaves, std::uint32_t seed);

}  // namespace noise
