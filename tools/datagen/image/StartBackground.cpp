// The title background: a night concert seen from the crowd, lit from the
// truss, with a glowing LED ring behind the place where the logo floats.
#include "Effects.h"
#include "MenuArt.h"
#include "Notes.h"
#include "Random.h"
#include "Scenery.h"

namespace {

// Shared so that the sky's gradient, the feet of the speakers and the back edge of the deck meet
// on one line.
constexpr float kStageTop = 470.0f;
constexpr float kStageFront = 540.0f;

void PaintSky(Canvas& c) {
  c.FillAll(Paint::Vertical(0.0f, kStageTop, {{0.0f, Hex(0x05021A)}, {0.55f, Hex(0x1A0A42)}, {1.0f, Hex(0x3B1266)}}));
  // The stars cover rows 60 to 390 and stop 80 pixels above the stage.
  AddStars(c, {0, 60, kScreenWidth, 330}, 170, 7);
}

void PaintBackdrop(Canvas& c) {
  const Point centre{640.0f, 285.0f};
  c.FillAll(Paint::Radial(centre.x, centre.y, 330.0f, 300.0f,
                          {{0.0f, WithAlpha(Hex(0xB0207F), 0.55f)},
                           {0.5f, WithAlpha(Hex(0x6A1A9A), 0.3f)},
                           {1.0f, WithAlpha(Hex(0x2A0B55), 0.0f)}}),
            Blend::Add);
  AddRays(c, centre, 28, 700.0f, Hex(0xFF6AD5), 0.10f, 4.0f);
  // Both rings reach below the stage top, 285 + 250 = 535 for this one, so the deck painted later
  // hides their lower part.
  AddNeonRing(c, centre, 250.0f, 2.0f, palette::kCyan, 0.55f);
  AddNeonRing(c, centre, 272.0f, 1.2f, palette::kMagenta, 0.5f);
}

void PaintLights(Canvas& c) {
  const float lamps[] = {110.0f, 330.0f, 950.0f, 1170.0f};
  const Color colours[] = {palette::kMagenta, palette::kCyan, palette::kCyan, palette::kMagenta};
  const float aims[] = {-14.0f, -6.0f, 6.0f, 14.0f};
  // Lamps mirror each other about x = 640, and each beam leans away from the middle: a negative
  // aim points left.
  for (int i = 0; i < 4; ++i) {
    AddLightBeam(c, {lamps[i], 64.0f}, aims[i], 11.0f, 720.0f, colours[i], 0.30f, 0.12f);
  }
  // Two wide washes crossing the middle of the stage.
  AddLightBeam(c, {220.0f, 60.0f}, -32.0f, 9.0f, 800.0f, Hex(0x8A4BFF), 0.16f);
  AddLightBeam(c, {1060.0f, 60.0f}, 32.0f, 9.0f, 800.0f, Hex(0x8A4BFF), 0.16f);
  // The truss comes after the beams, so its lenses, centred at 18 + 44 = 62, cover the points at y
  // = 64 where the beams begin.
  DrawTruss(c, 18.0f, lamps, 4);
}

void PaintStage(Canvas& c) {
  DrawSpeakerStack(c, 30.0f, kStageTop - 250.0f, 170.0f, 250.0f, palette::kMagenta);
  DrawSpeakerStack(c, 1080.0f, kStageTop - 250.0f, 170.0f, 250.0f, palette::kCyan);
  DrawStageDeck(c, kStageTop, kStageFront, 620.0f, palette::kCyan);
  // The haze is thickest at 460, halfway down its area, close to the stage's back edge, and veils
  // the speakers and deck already painted.
  AddHaze(c, {0, 300, kScreenWidth, 320}, Hex(0x7A3AB8), 0.35f, 11);
}

// A few faint notes drifting in the corners the logo leaves free.
void PaintNotes(Canvas& c) {
  NoteLook look;
  look.outline = Hex(0x2A0C40);
  look.outlineWidth = 1.5f;
  look.opacity = 0.75f;
  DrawNote(c, NoteKind::Eighth, 62.0f, 180.0f, 13.0f, -12.0f, look);
  DrawNote(c, NoteKind::Beamed, 1190.0f, 185.0f, 11.0f, 8.0f, look);
  // The same look is reused, so this lowers only the two notes drawn after it.
  look.opacity = 0.5f;
  DrawNote(c, NoteKind::Quarter, 1245.0f, 120.0f, 9.0f, 14.0f, look);
  DrawNote(c, NoteKind::Sixteenth, 20.0f, 110.0f, 8.0f, -10.0f, look);
}

}  // namespace

// Layers go from back to front. The lights follow the stage so that the beams also brighten
// speakers and deck, the crowd stands before both, and the vignette comes last to darken
// everything alike.
Canvas PaintStartBackground() {
  Canvas c(kScreenWidth, kScreenHeight);
  PaintSky(c);
  PaintBackdrop(c);
  PaintStage(c);
  PaintLights(c);
  PaintNotes(c);
  DrawCrowd(c, 655.0f, 3, palette::kCyan, 0.45f);
  AddVignette(c, 0.55f);
  return c;
}
