// PNG encoding for every image the data generator writes: 8-bit RGBA, no
// colour-space chunks (the game reads the bytes as they stand), one set of
// compression settings so the output never depends on which writer ran first.
#pragma once
#include <cstdint>
#include <vector>

// Rows top first, width * 4 bytes each. Empty on failure. Safe to call from
// several threads at once.
std::vector<uint8_t> EncodePngRgba(int width, int height, const uint8_t* rgba);
