// The hero's electric guitar as a vector drawing. In its own units the body's
// centre is the origin, the neck runs along +x and the whole instrument is
// about 96 units long (body from x = -19, headstock tip near x = 77).
#pragma once
#include "Canvas.h"

struct GuitarLook {
  Color bodyLight = palette::kHotPink;
  Color bodyDark = Hex(0x8A0F7A);
  Color outline = palette::kInk;
  Color glow = palette::kMagenta;
  float glowOpacity = 0.9f;
  Color fretboard = Hex(0x2A1630);
  Color neckEdge = Hex(0x6B3A2A);
  Color metal = Hex(0xE8E4F0);
  Color gold = palette::kGold;
  Color strings = Hex(0xF4F0FF);
  bool brokenStrings = false;  // snapped strings curling from the bridge
};

// Draws the guitar; place maps guitar units to image pixels.
void DrawGuitar(Canvas& canvas, const Affine& place, const GuitarLook& look);
