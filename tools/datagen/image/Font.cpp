/*
 * Loads a TrueType file and turns lines of UTF-8 text into coverage masks. Load has to succeed
 * first; until then the measuring calls return 0 and Line returns an empty mask. Advance and Line
 * both take their pen positions from Layout, so a measured width matches the drawn line, and
 * Centred relies on that to find its starting point.
 */
#include "Font.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace {

// Decodes one UTF-8 sequence; malformed bytes come out as U+FFFD.
char32_t NextCodepoint(std::string_view text, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  // Counts the continuation bytes that the lead byte announces; -1 marks a stray continuation
  // byte, 0x80 to 0xBF.
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  // The lead byte is already consumed here, so even broken text moves i forward and Layout's loop
  // ends.
  if (extra < 0 || i + static_cast<std::size_t>(extra) > text.size()) return 0xFFFD;
  // Keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. E2 82 AC starts as 2,
  // becomes 0x82, then 0x20AC.
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    unsigned char c = byte(i);
    // The offending byte is not consumed, so it is decoded afresh next time: C3 41 gives U+FFFD
    // and then 'A'.
    if ((c & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (c & 0x3F);
    ++i;
  }
  return cp;
}

}  // namespace

bool Font::Load(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "datagen: font %s not found (install the fonts-dejavu-core package)\n", file.c_str());
    return false;
  }
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  bytes_.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  if (size <= 0 || !in.read(reinterpret_cast<char*>(bytes_.data()), size)) bytes_.clear();
  int offset = stbtt_GetFontOffsetForIndex(bytes_.data(), 0);
  if (bytes_.empty() || offset < 0 || !stbtt_InitFont(&info_, bytes_.data(), offset)) {
    std::fprintf(stderr, "datagen: %s is not a usable TrueType font\n", file.c_str());
    return false;
  }
  // From here on info_ refers into bytes_, so that buffer must not be resized or refilled while
  // the font is in use.
  loaded_ = true;
  return true;
}

std::vector<Font::Glyph> Font::Layout(std::string_view text, float scale, float tracking) const {
  std::vector<Glyph> glyphs;
  float pen = 0.0f;
  int previous = 0;
  for (std::size_t i = 0; i < text.size();) {
    int index = stbtt_FindGlyphIndex(&info_, static_cast<int>(NextCodepoint(text, i)));
    // Kerning is in font units and needs scaling; tracking is already in pixels. As previous
    // starts at 0, nothing is added before the first letter, so the width has no stray tracking at
    // either end.
    if (previous != 0) pen += static_cast<float>(stbtt_GetGlyphKernAdvance(&info_, previous, index)) * scale + tracking;
    glyphs.push_back({index, pen});
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_, index, &advance, &bearing);
    pen += static_cast<float>(advance) * scale;
    previous = index;
  }
  // Added even for empty text, so Advance can always read back(). Line removes it before drawing,
  // as -1 is no glyph.
  glyphs.push_back({-1, pen});  // the end of the line
  return glyphs;
}

float Font::Advance(std::string_view text, float size, float tracking) const {
  if (!loaded_) return 0.0f;
  return Layout(text, stbtt_ScaleForMappingEmToPixels(&info_, size), tracking).back().penX;
}

float Font::CapHeight(float size) const {
  if (!loaded_) return 0.0f;
  int x0, y0, x1, y1;
  // Without an 'H' in the font, the height falls back to 0.73 of the em size.
  if (!stbtt_GetCodepointBox(&info_, 'H', &x0, &y0, &x1, &y1)) return size * 0.73f;
  return static_cast<float>(y1) * stbtt_ScaleForMappingEmToPixels(&info_, size);
}

// Works in two passes: the first places each glyph and gathers the common bounds, the second
// rasterises into a mask of just that size.
Mask Font::Line(std::string_view text, float size, float x, float baseline, float tracking) const {
  if (!loaded_) return Mask();
  float scale = stbtt_ScaleForMappingEmToPixels(&info_, size);
  std::vector<Glyph> glyphs = Layout(text, scale, tracking);
  glyphs.pop_back();

  struct Placed {
    int index, left, top, width, height;
    float shiftX, shiftY;
  };
  std::vector<Placed> placed;
  float baseFloor = std::floor(baseline);
  float shiftY = baseline - baseFloor;
  int minX = 1 << 30, minY = 1 << 30, maxX = -(1 << 30), maxY = -(1 << 30);
  for (const Glyph& g : glyphs) {
    float penX = x + g.penX;
    float penFloor = std::floor(penX);
    // A pen at 12.75 becomes pixel 12 plus a shift of 0.75. floor keeps the shift within 0 to 1
    // for negative positions too, where a cast would not.
    float shiftX = penX - penFloor;
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBoxSubpixel(&info_, g.index, scale, scale, shiftX, shiftY, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) continue;  // a space
    Placed p{g.index, static_cast<int>(penFloor) + x0, static_cast<int>(baseFloor) + y0, x1 - x0, y1 - y0, shiftX,
             shiftY};
    minX = std::min(minX, p.left);
    minY = std::min(minY, p.top);
    maxX = std::max(maxX, p.left + p.width);
    maxY = std::max(maxY, p.top + p.height);
    placed.push_back(p);
  }
  if (placed.empty()) return Mask();

  Mask out(PixelRect{minX, minY, maxX - minX, maxY - minY});
  std::vector<unsigned char> bitmap;
  for (const Placed& p : placed) {
    bitmap.assign(static_cast<std::size_t>(p.width) * p.height, 0);
    stbtt_MakeGlyphBitmapSubpixel(&info_, bitmap.data(), p.width, p.height, p.width, scale, scale, p.shiftX, p.shiftY,
                                  p.index);
    for (int gy = 0; gy < p.height; ++gy) {
      float* row = out.Row(p.top - minY + gy) + (p.left - minX);
      const unsigned char* src = &bitmap[static_cast<std::size_t>(gy) * p.width];
      for (int gx = 0; gx < p.width; ++gx) {
        float c = static_cast<float>(src[gx]) * (1.0f / 255.0f);
        // Two half-covered pixels give 0.75, and the result cannot pass 1 as a plain sum could.
        row[gx] = row[gx] + c - row[gx] * c;  // overlapping letters: union
      }
    }
  }
  return out;
}

Mask Font::Centred(std::string_view text, float size, float cx, float cy, float tracking) const {
  float width = Advance(text, size, tracking);
  // Image y grows downward, so the baseline lies below the centre: capitals 20 pixels high around
  // cy = 100 stand on 110.
  return Line(text, size, cx - width * 0.5f, cy + CapHeight(size) * 0.5f, tracking);
}
