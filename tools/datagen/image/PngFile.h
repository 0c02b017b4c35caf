// PNG output through stb_image_write: 8-bit RGBA, no colour-space chunks (the
// game reads the bytes as they stand).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"

class DataTree;

std::vector<std::uint8_t> EncodePng(const Canvas& canvas);
// Writes the canvas below the run folder; false (with a message) on failure.
bool WritePng(DataTree& tree, const std::string& relative, const Canvas& canvas);
