// Music notes, the game's recurring motif: vector shapes with the note head's
// centre at the origin, head height 1, stem up.
#pragma once
#include "Canvas.h"

enum class NoteKind { Quarter, Eighth, Beamed, Sixteenth };

Path NoteShape(NoteKind kind);

struct NoteLook {
  Color light = palette::kPaleGold;
  Color dark = palette::kDeepGold;
  Color glow = palette::kGold;
  float glowOpacity = 0.8f;
  Color outline = palette::kInk;
  float outlineWidth = 0.0f;
  float opacity = 1.0f;
};

// A note placed with its head at (x, y), head height size pixels, turned by degrees.
void DrawNote(Canvas& canvas, NoteKind kind, float x, float y, float size, float degrees, const NoteLook& look);
