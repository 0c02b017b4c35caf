/*
 * Blends hashed lattice values into smooth noise and sums octaves of it, each at twice the
 * frequency and half the weight of the one before. Nothing is stored between calls, so the same
 * arguments give the same value on any thread.
 */
#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace noise {
namespace {

float Hash(int x, int y, std::uint32_t seed) {
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFFFFu) * (1.0f / 16777216.0f);
}

float Value(float x, float y, std::uint32_t seed) {
  // floor, not a plain cast, keeps the fraction in 0..1 left of zero: -0.25 gives cell -1 and
  // fraction 0.75.
  float fx = std::floor(x), fy = std::floor(y);
  int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  float tx = x - fx, ty = y - fy;
  tx = tx * tx * (3.0f - 2.0f * tx);
  ty = ty * ty * (3.0f - 2.0f * ty);
  float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
  float c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

}  // namespace

float Fractal(float x, float y, float featureSize, int octaves, std::uint32_t seed) {
  float sum = 0.0f, weight = 0.5f, total = 0.0f;
  float f = 1.0f / featureSize;
  for (int o = 0; o < octaves; ++o) {
    sum += Value(x * f, y * f, seed + static_cast<std::uint32_t>(o) * 101u) * weight;
    total += weight;
    weight *= 0.5f;
    f *= 2.0f;
  }
  // Dividing by the weights used keeps the range: three octaves weigh 0.875 together. At least one
  // octave is needed.
  return sum / total;
}

}  // namespace noise
