// Text for the images, rasterised by stb_truetype from a TrueType file: kerned,
// placed at sub-pixel positions, returned as a coverage mask that the canvas
// paints (fill, outline, glow and shadow are made from the same mask).
//
// Lifecycle: Load once; the font keeps the file's bytes for as long as it lives.
#pragma once
#include <stb_truetype.h>

#include <string>
#include <string_view>
#include <vector>

#include "Mask.h"

class Font {
 public:
  // The bold sans the game's images use (Debian's fonts-dejavu-core).
  static constexpr const char* kDefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  // False, with the reason printed to stderr, when the file is missing or unusable.
  bool Load(const std::string& file);

  // Pen advance of a line of UTF-8 text; size is the em size in pixels and
  // tracking extra pixels between letters.
  float Advance(std::string_view text, float size, float tracking = 0.0f) const;
  // Height of a capital letter above the baseline, in pixels.
  float CapHeight(float size) const;

  // The line with its pen starting at x on the given baseline.
  Mask Line(std::string_view text, float size, float x, float baseline, float tracking = 0.0f) const;
  // The line centred on (cx, cy): the advance horizontally, the capitals vertically.
  Mask Centred(std::string_view text, float size, float cx, float cy, float tracking = 0.0f) const;

 private:
  struct Glyph {
    int index;
    float penX;
  };
  std::vector<Glyph> Layout(std::string_view text, float scale, float tracking) const;

  std::vector<unsigned char> bytes_;
  stbtt_fontinfo info_{};
  bool loaded_ = false;
};
