/*
 * Converts a canvas to 8-bit RGBA and encodes it in memory before anything reaches the data tree.
 * An empty byte vector signals a failed encode, so WritePng checks for it before writing.
 */
#include "PngFile.h"

#include <cstdio>

#include "DataTree.h"
#include "PngEncoder.h"

std::vector<std::uint8_t> EncodePng(const Canvas& canvas) {
  const std::vector<std::uint8_t> rgba = canvas.ToRgba8();
  return EncodePngRgba(canvas.Width(), canvas.Height(), rgba.data());
}

bool WritePng(DataTree& tree, const std::string& relative, const Canvas& canvas) {
  const std::vector<std::uint8_t> png = EncodePng(canvas);
  if (png.empty()) {
    std::fprintf(stderr, "datagen: could not encode %s\n", relative.c_str());
    return false;
  }
  return tree.WriteBytes(relative, png.data(), png.size());
}
