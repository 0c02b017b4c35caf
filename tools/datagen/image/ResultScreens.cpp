// The two result screens behind the TITLE button: the stage cleared (gold
// light, fireworks and a cheering crowd) and the stage failed (an empty stage,
// one cold spotlight on a guitar with snapped strings).
#include <cmath>

#include "Effects.h"
#include "Guitar.h"
#include "MenuArt.h"
#include "Notes.h"
#include "Random.h"
#include "Scenery.h"

namespace {

// Both skies end their gradient at y 480, where the deck starts. Speakers and confetti follow
// these constants, but the dust, the pool of light, the guitar and the fallen notes use plain
// numbers and must be moved by hand.
constexpr float kStageTop = 480.0f;
constexpr float kStageFront = 540.0f;

void PaintHeadline(Canvas& c, const Font& font, std::string_view text, float size, float y, const ShapeStyle& style) {
  DrawStyled(c, font.Centred(text, size, kScreenWidth * 0.5f, y, 4.0f), style);
}

// The gradient spans the text's own mask, so the mask must be built before the style, and the full
// colour range shows whatever the text's height.
ShapeStyle SubtitleStyle(Color fillTop, Color fillBottom, Color glow, const Mask& m) {
  ShapeStyle s;
  s.fill = Paint::Vertical(static_cast<float>(m.Area().top), static_cast<float>(m.Area().Bottom()),
                           {{0.0f, fillTop}, {1.0f, fillBottom}});
  s.outline = Hex(0x12061F);
  s.outlineWidth = 4.0f;
  s.glow = glow;
  s.glowRadius = 8;
  s.glowOpacity = 0.7f;
  return s;
}

// A firework: spokes of light and sparks round a centre.
void AddFirework(Canvas& c, float x, float y, float radius, Color color, std::uint32_t seed) {
  // Random values are drawn in a fixed order per spoke, so an extra draw changes the rest of the
  // firework.
  Random random(seed);
  Path spokes, sparks;
  const int count = 22;
  for (int i = 0; i < count; ++i) {
    // Spokes are 16.4 degrees apart and shift by at most a fifth of that, so neighbours stay
    // nearly 10 degrees apart and never swap places.
    float a = 6.2831853f * (static_cast<float>(i) + random.Uniform(-0.2f, 0.2f)) / static_cast<float>(count);
    float r0 = radius * random.Uniform(0.25f, 0.4f), r1 = radius * random.Uniform(0.75f, 1.0f);
    spokes.AddCapsule(x + r0 * std::cos(a), y + r0 * std::sin(a), x + r1 * std::cos(a), y + r1 * std::sin(a), 1.5f);
    // The spark floats past the spoke's tip, at most 1.12 radii out, which keeps it inside the
    // 1.2-radius gradient used for the fill.
    float r2 = r1 + radius * 0.12f;
    sparks.AddCircle(x + r2 * std::cos(a), y + r2 * std::sin(a), 2.4f);
  }
  // One combined mask lets the additive fill light each pixel once, even where shapes overlap.
  Mask m = Mask::Union(Mask::FromPath(spokes, c.Bounds()), Mask::FromPath(sparks, c.Bounds()));
  Glow(c, m, color, 5, 1.0f, Blend::Add);
  c.Fill(m,
         Paint::Radial(x, y, radius * 1.2f, radius * 1.2f,
                       {{0.0f, palette::kWhite}, {0.6f, Mix(color, palette::kWhite, 0.5f)}, {1.0f, color}}),
         1.0f, Blend::Add);
  c.FillAll(Paint::Radial(x, y, radius * 0.5f, radius * 0.5f,
                          {{0.0f, WithAlpha(palette::kWhite, 0.5f)}, {1.0f, WithAlpha(color, 0.0f)}}),
            Blend::Add);
}

void AddConfetti(Canvas& c, int count, std::uint32_t seed) {
  Random random(seed);
  // The loop picks colours by i % 5, so that number must change with the list.
  const Color colours[] = {palette::kMagenta, palette::kCyan, palette::kGold, palette::kHotPink, palette::kPaleGold};
  for (int i = 0; i < count; ++i) {
    // The 40 pixels past the stage top let some confetti fall over the deck.
    float x = random.Uniform(0.0f, kScreenWidth), y = random.Uniform(0.0f, kStageTop + 40.0f);
    float w = random.Uniform(5.0f, 10.0f), h = random.Uniform(2.5f, 5.0f);
    Path bit;
    // Centred on the origin, so the rotation turns the piece about its own middle before it is
    // moved into place.
    bit.AddRect(-w * 0.5f, -h * 0.5f, w, h);
    // One small shape at a time keeps each fill to a few pixels.
    c.Fill(bit.Transformed(Affine::Rotate(random.Uniform(0.0f, 180.0f)).Then(Affine::Translate(x, y))),
           Paint::Solid(colours[i % 5]), 0.85f);
  }
}

void PaintClearSky(Canvas& c) {
  c.FillAll(Paint::Vertical(0.0f, kStageTop, {{0.0f, Hex(0x0A0326)}, {0.6f, Hex(0x2C0C55)}, {1.0f, Hex(0x5A1670)}}));
  AddStars(c, {0, 0, kScreenWidth, 420}, 120, 21);
  const Point centre{640.0f, 250.0f};
  // The last stop has zero alpha, so the halo fades out at its elliptical edge without a rim. The
  // rays below share its centre.
  c.FillAll(Paint::Radial(centre.x, centre.y, 420.0f, 300.0f,
                          {{0.0f, WithAlpha(palette::kGold, 0.55f)},
                           {0.35f, WithAlpha(Hex(0xFF5FA8), 0.3f)},
                           {1.0f, WithAlpha(Hex(0x2A0B55), 0.0f)}}),
            Blend::Add);
  AddRays(c, centre, 32, 900.0f, palette::kGold, 0.22f, 0.0f);
  // Bursts stay near the left and right sides, leaving the middle to the text; separate seeds keep
  // them from looking alike.
  AddFirework(c, 190.0f, 140.0f, 95.0f, palette::kCyan, 31);
  AddFirework(c, 1090.0f, 120.0f, 110.0f, palette::kMagenta, 32);
  AddFirework(c, 1060.0f, 420.0f, 55.0f, palette::kGold, 33);
  AddFirework(c, 230.0f, 420.0f, 50.0f, palette::kHotPink, 34);
}

// Painted back to front: the truss goes over the start of the beams, the deck over their lower
// part, and the crowd over the confetti.
void PaintClearStage(Canvas& c) {
  // The three arrays are read with one index and mirror about x = 640: 90 pairs with 1190, 400
  // with 880. Both counts of 4 below depend on their length.
  const float lamps[] = {90.0f, 400.0f, 880.0f, 1190.0f};
  const float aims[] = {-24.0f, -10.0f, 10.0f, 24.0f};
  const Color colours[] = {palette::kCyan, palette::kMagenta, palette::kMagenta, palette::kCyan};
  for (int i = 0; i < 4; ++i) AddLightBeam(c, {lamps[i], 60.0f}, aims[i], 10.0f, 700.0f, colours[i], 0.25f);
  DrawTruss(c, 14.0f, lamps, 4);
  DrawStageDeck(c, kStageTop, kStageFront, 620.0f, palette::kGold);
  AddConfetti(c, 150, 41);
  DrawCrowd(c, 650.0f, 9, palette::kGold, 0.85f);
}

void PaintClearText(Canvas& c, const Font& font) {
  ShapeStyle title;
  // This gradient is in canvas coordinates, 55 pixels either side of the headline's y of 230.
  // Moving the headline means moving it too, unlike the subtitle, whose gradient follows its mask.
  title.fill = Paint::Vertical(
      175.0f, 285.0f, {{0.0f, Hex(0xFFF7D6)}, {0.4f, palette::kGold}, {0.7f, Hex(0xF59A1E)}, {1.0f, Hex(0xC0470E)}});
  title.outline = Hex(0x1A0630);
  title.outlineWidth = 8.0f;
  title.edge = palette::kMagenta;
  title.edgeWidth = 3.0f;
  title.glow = palette::kMagenta;
  title.glowRadius = 14;
  title.shadowDx = 5;
  title.shadowDy = 8;
  title.shadowBlur = 5;
  title.shadow = Color{0.05f, 0.0f, 0.1f, 0.7f};
  title.gloss = 0.35f;
  PaintHeadline(c, font, "STAGE CLEAR!", 104.0f, 230.0f, title);
  Mask sub = font.Centred("The note spirits are in tune again!", 36.0f, 640.0f, 345.0f, 1.0f);
  DrawStyled(c, sub, SubtitleStyle(palette::kWhite, Hex(0x9FF3FF), palette::kCyan, sub));

  NoteLook gold;
  gold.outline = Hex(0x2A0C40);
  gold.outlineWidth = 3.0f;
  // The position is that of the first head, not the middle of the note: at size 20 its stem top
  // lies 66 pixels from the head.
  DrawNote(c, NoteKind::Beamed, 70.0f, 330.0f, 20.0f, -12.0f, gold);
  DrawNote(c, NoteKind::Eighth, 1190.0f, 340.0f, 24.0f, 12.0f, gold);
  DrawNote(c, NoteKind::Sixteenth, 470.0f, 90.0f, 16.0f, -8.0f, gold);
  DrawNote(c, NoteKind::Quarter, 820.0f, 95.0f, 15.0f, 10.0f, gold);
  AddSparkle(c, 170.0f, 250.0f, 18.0f, palette::kPaleGold);
  AddSparkle(c, 1120.0f, 250.0f, 16.0f, palette::kPaleGold);
  AddSparkle(c, 640.0f, 110.0f, 14.0f, palette::kCyan);
}

// Keeps the clear sky's horizon but uses darker colours, half as many stars, and haze in place of
// the halo, rays and fireworks.
void PaintFailureSky(Canvas& c) {
  c.FillAll(Paint::Vertical(0.0f, kStageTop, {{0.0f, Hex(0x020108)}, {0.7f, Hex(0x0E0722)}, {1.0f, Hex(0x1A0D33)}}));
  AddStars(c, {0, 0, kScreenWidth, 360}, 60, 51);
  AddHaze(c, {0, 120, kScreenWidth, 460}, Hex(0x3A2A6A), 0.3f, 52);
}

// Dust hanging in the spotlight.
void AddDust(Canvas& c, std::uint32_t seed) {
  Random random(seed);
  Path dust;
  for (int i = 0; i < 90; ++i) {
    // t runs down the beam and widens the spread with it: at 0.5 a speck lies at y 260, within 120
    // pixels of the centre, and at 1 it reaches the deck at y 480, within 220.
    float t = random.Uniform(0.05f, 1.0f);
    float y = 40.0f + t * 440.0f;
    float x = 640.0f + random.Uniform(-1.0f, 1.0f) * (20.0f + t * 200.0f);
    dust.AddCircle(x, y, random.Uniform(0.6f, 1.6f));
  }
  // The specks form one path with one colour, so a single fill is enough, unlike the confetti.
  c.Fill(dust, Paint::Solid(Hex(0xDCD6FF)), 0.6f, Blend::Add);
}

// The light goes down before the guitar and the notes, so its additive layers brighten the stage
// but do not wash out the props.
void PaintFailureStage(Canvas& c) {
  // Subtracting the height puts the base of the stack on the deck's back edge: 250 + 230 = 480.
  DrawSpeakerStack(c, 40.0f, kStageTop - 230.0f, 160.0f, 230.0f, Hex(0x4A3A6A));
  DrawSpeakerStack(c, 1080.0f, kStageTop - 230.0f, 160.0f, 230.0f, Hex(0x4A3A6A));
  DrawStageDeck(c, kStageTop, kStageFront, 720.0f, Hex(0x6A2A5A), 0.15f);
  // Beam, pool and dust are all centred on x = 640 and have to move together.
  AddLightBeam(c, {640.0f, 20.0f}, 0.0f, 17.0f, 560.0f, Hex(0xB8C4FF), 0.38f);
  // The pool of light on the deck.
  c.FillAll(Paint::Radial(640.0f, 505.0f, 260.0f, 34.0f,
                          {{0.0f, WithAlpha(Hex(0xC8D0FF), 0.45f)}, {1.0f, WithAlpha(Hex(0xC8D0FF), 0.0f)}}),
            Blend::Add);
  AddDust(c, 53);

  GuitarLook dull;
  dull.bodyLight = Hex(0x8A5A9A);
  dull.bodyDark = Hex(0x3A1A4A);
  dull.glow = Hex(0x5A4A8A);
  dull.glowOpacity = 0.5f;
  dull.brokenStrings = true;
  DrawGuitar(c, Affine::Place(560.0f, 492.0f, 4.3f, -6.0f), dull);

  NoteLook fallen;
  fallen.light = Hex(0xB8B0D8);
  fallen.dark = Hex(0x5A5080);
  fallen.glow = Hex(0x6A5A9A);
  fallen.glowOpacity = 0.4f;
  fallen.outline = Hex(0x0A0418);
  fallen.outlineWidth = 2.0f;
  fallen.opacity = 0.9f;
  // Angles near 90 degrees lay a note on its side and 168 turns it almost upside down; heads at y
  // 500 to 518 rest between the deck's edges.
  DrawNote(c, NoteKind::Eighth, 395.0f, 512.0f, 13.0f, -78.0f, fallen);
  DrawNote(c, NoteKind::Quarter, 880.0f, 518.0f, 12.0f, 96.0f, fallen);
  DrawNote(c, NoteKind::Beamed, 790.0f, 500.0f, 10.0f, 168.0f, fallen);
}

void PaintFailureText(Canvas& c, const Font& font) {
  ShapeStyle title;
  // Runs 50 pixels either side of the headline's y of 200 and must move with it.
  title.fill = Paint::Vertical(150.0f, 250.0f, {{0.0f, Hex(0xF2EEFF)}, {0.5f, Hex(0xB0A4D8)}, {1.0f, Hex(0x6A5C98)}});
  title.outline = Hex(0x0A0418);
  title.outlineWidth = 8.0f;
  title.edge = Hex(0xFF3B6B);
  title.edgeWidth = 3.0f;
  title.glow = Hex(0xFF2B5A);
  title.glowRadius = 14;
  title.glowOpacity = 0.6f;
  title.shadowDx = 5;
  title.shadowDy = 8;
  title.shadowBlur = 5;
  title.gloss = 0.25f;
  PaintHeadline(c, font, "STAGE FAILED", 112.0f, 200.0f, title);
  Mask sub = font.Centred("The music stopped... Play it again!", 34.0f, 640.0f, 305.0f, 1.0f);
  DrawStyled(c, sub, SubtitleStyle(Hex(0xEDE8FF), Hex(0xA89CD0), Hex(0x8A5AC8), sub));
}

}  // namespace

// Runs on a worker thread beside the other menu painters, sharing only the font, which it must not
// change. The random generators used here are local and seeded, so thread timing cannot alter the
// picture. The vignette comes last to darken the text's surroundings along with the scene.
Canvas PaintClearScene(const Font& font) {
  Canvas c(kScreenWidth, kScreenHeight);
  PaintClearSky(c);
  PaintClearStage(c);
  PaintClearText(c, font);
  AddVignette(c, 0.45f);
  return c;
}

Canvas PaintFailureScene(const Font& font) {
  Canvas c(kScreenWidth, kScreenHeight);
  PaintFailureSky(c);
  PaintFailureStage(c);
  PaintFailureText(c, font);
  // Stronger than the clear screen's 0.45, drawing the eye to the spotlight in the middle.
  AddVignette(c, 0.7f);
  return c;
}
