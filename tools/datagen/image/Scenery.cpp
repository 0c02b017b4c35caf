/*
 * Paints the layers of a concert scene straight into the caller's canvas: light that adds to what
 * is already there, solid props that cover it, and a darkening of the borders. Nothing is kept
 * between calls, so the order in which the caller makes them is the order of depth. Props go from
 * a path, sometimes through a mask, to a fill or a glow, while beams and neon rings write
 * premultiplied pixels row by row. Rays and haze are worked out on a coarse mask and scaled up.
 * Stars, haze and crowd take their variety from a seed passed in.
 */
#include "Scenery.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Effects.h"
#include "Noise.h"
#include "Random.h"
#include "platform/math/MathTypes.h"

// Works in the beam's own axes. (dx, dy) is the unit direction, so a pixel's dot product with it
// is the distance along the beam and the cross product the distance to its side. At 0 degrees the
// direction is (0, 1), which is down because y grows downward.
void AddLightBeam(Canvas& canvas, Point apex, float degrees, float halfSpread, float length, Color color,
                  float strength, float whiteCore) {
  const float dx = std::sin(degrees * kDegreesToRadians), dy = std::cos(degrees * kDegreesToRadians);
  const float spread = std::tan(halfSpread * kDegreesToRadians);
  // The beam starts 6 pixels wide to each side instead of as a point, which also keeps the divisor
  // of across above zero at the apex.
  const float startHalf = 6.0f;
  const float endHalf = startHalf + spread * length;
  // The cone's outline, to limit each row to the part the light can reach.
  const Point corners[4] = {{apex.x - dy * startHalf, apex.y + dx * startHalf},
                            {apex.x + dx * length - dy * endHalf, apex.y + dy * length + dx * endHalf},
                            {apex.x + dx * length + dy * endHalf, apex.y + dy * length - dx * endHalf},
                            {apex.x + dy * startHalf, apex.y - dx * startHalf}};
  float top = corners[0].y, bottom = corners[0].y;
  for (const Point& p : corners) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  int yStart = std::max(0, static_cast<int>(top)), yEnd = std::min(canvas.Height(), static_cast<int>(bottom) + 1);
  for (int y = yStart; y < yEnd; ++y) {
    float cy = static_cast<float>(y) + 0.5f;
    float left = 1e30f, right = -1e30f;
    for (int i = 0; i < 4; ++i) {
      const Point& p = corners[i];
      const Point& q = corners[(i + 1) % 4];
      // An edge counts only if the row's centre line lies between its ends. Level edges are
      // skipped because the next line would divide by zero.
      if ((p.y - cy) * (q.y - cy) > 0.0f || p.y == q.y) continue;
      float x = p.x + (q.x - p.x) * (cy - p.y) / (q.y - p.y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
    int x0 = std::max(0, static_cast<int>(left)), x1 = std::min(canvas.Width(), static_cast<int>(right) + 1);
    if (x1 <= x0) continue;
    float* p = canvas.Premultiplied(x0, y);
    float vy = cy - apex.y;
    for (int x = x0; x < x1; ++x, p += 4) {
      float vx = static_cast<float>(x) + 0.5f - apex.x;
      float along = vx * dx + vy * dy;
      if (along <= 0.0f || along >= length) continue;
      float side = vx * dy - vy * dx;
      // Distance from the axis as a share of the half-width at this depth, so 1 is the cone's side
      // anywhere along it. With a half-spread of 11 degrees the half-width 100 pixels along is
      // about 6 + 19.4 = 25.4.
      float across = (side < 0.0f ? -side : side) / (startHalf + along * spread);
      if (across >= 1.0f) continue;
      // Soft edge from 45 % of the half-width outward, brighter core.
      float e = (across - 0.45f) / 0.55f;
      e = e < 0.0f ? 0.0f : e;
      // An inverted smooth step: 1 up to across 0.45, 0.5 at 0.725 and 0 at 1, level at both ends
      // so that no line shows where the edge begins.
      float edge = 1.0f - e * e * (3.0f - 2.0f * e);
      float core = 0.55f + 0.45f * (1.0f - across * across);
      float fade = 1.0f - along / length;
      // The square makes the light drop early: halfway along, fade is 0.5 and a quarter of the
      // strength is left. The white middle uses the cube, an eighth at the same place.
      float k = strength * edge * core * fade * fade;
      // A narrow white-hot middle, fading out along the beam a little sooner.
      float w = 1.0f - across * 2.8f;
      // The white part ends at across 1 / 2.8, about 0.36, well inside the soft edge.
      w = w > 0.0f ? whiteCore * w * fade * fade * fade : 0.0f;
      p[0] += color.r * k + w;
      p[1] += color.g * k + w;
      p[2] += color.b * k + w;
      // Colour is added without dimming what lies beneath, but alpha is combined as coverage, so
      // an opaque pixel stays at exactly 1.
      p[3] = k + p[3] * (1.0f - k);
    }
  }
}

void AddStars(Canvas& canvas, PixelRect area, int count, std::uint32_t seed) {
  Random random(seed);
  // Each star is a tiny soft dot; the bright ones get a faint blue halo.
  for (int i = 0; i < count; ++i) {
    // Every star takes its values from the one sequence, so adding, dropping or moving a draw
    // changes all the stars and sparkles after it.
    float x = random.Uniform(static_cast<float>(area.left), static_cast<float>(area.Right()));
    float y = random.Uniform(static_cast<float>(area.top), static_cast<float>(area.Bottom()));
    float r = random.Uniform(0.9f, 1.8f);
    bool bright = random.Below(5) == 0;
    if (bright)
      canvas.FillAll(Paint::Radial(x, y, 7.0f, 7.0f,
                                   {{0.0f, WithAlpha(Hex(0x9FE8FF), 0.45f)}, {1.0f, WithAlpha(Hex(0x9FE8FF), 0.0f)}}),
                     Blend::Add);
    // The one star in five that has a halo also gets a full white core; the others stay at 0.6
    // opacity.
    Color core = bright ? palette::kWhite : WithAlpha(Hex(0xCFC6FF), 0.6f);
    canvas.FillAll(Paint::Radial(x, y, r, r, {{0.0f, core}, {0.5f, core}, {1.0f, WithAlpha(core, 0.0f)}}), Blend::Add);
  }
  // Whole-number division: 170 stars bring 6 sparkles, fewer than 25 bring none.
  for (int i = 0; i < count / 25; ++i) {
    float x = random.Uniform(static_cast<float>(area.left), static_cast<float>(area.Right()));
    float y = random.Uniform(static_cast<float>(area.top), static_cast<float>(area.Bottom()));
    AddSparkle(canvas, x, y, random.Uniform(6.0f, 12.0f), random.Below(2) ? palette::kCyan : palette::kPaleGold);
  }
}

void AddSparkle(Canvas& canvas, float x, float y, float size, Color color) {
  Path star;
  star.AddStar(x, y, size, size * 0.16f, 4);
  Mask m = Mask::FromPath(star, canvas.Bounds());
  // The blur follows the size but is held at 2 or more: size 12 gives 4, size 5 would give 1 and
  // is raised to 2.
  Glow(canvas, m, color, std::max(2, static_cast<int>(size * 0.35f)), 1.0f, Blend::Add);
  canvas.Fill(m, Paint::Solid(Mix(color, palette::kWhite, 0.7f)), 1.0f, Blend::Add);
}

void AddRays(Canvas& canvas, Point centre, int count, float radius, Color color, float opacity, float degrees) {
  // Soft-edged rays need no fine detail: they are drawn, with their fade, on a
  // grid four times coarser and scaled up.
  constexpr int kFactor = 4;
  constexpr float kInv = 1.0f / kFactor;
  Path rays;
  float step = 360.0f / static_cast<float>(count);
  Point c{centre.x * kInv, centre.y * kInv};
  float r = radius * kInv;
  for (int i = 0; i < count; ++i) {
    float a0 = (degrees + step * static_cast<float>(i)) * kDegreesToRadians;
    // A wedge fills half of its step, so light and gap are equally wide. With 28 rays the step is
    // about 12.9 degrees and the wedge about 6.4.
    float a1 = a0 + step * 0.5f * kDegreesToRadians;
    // Each wedge ends in a straight chord, not an arc. With many rays this does not show, because
    // the fade below has all but reached zero there.
    rays.AddPolygon(
        {c, {c.x + r * std::cos(a0), c.y + r * std::sin(a0)}, {c.x + r * std::cos(a1), c.y + r * std::sin(a1)}});
  }
  // Sizes are rounded up and one cell is added, so the coarse grid reaches past the right and
  // bottom borders: a width of 10 gives 3 + 1 = 4 cells.
  PixelRect coarseClip{0, 0, (canvas.Width() + kFactor - 1) / kFactor + 1,
                       (canvas.Height() + kFactor - 1) / kFactor + 1};
  Mask coarse = Mask::FromPath(rays, coarseClip);
  for (int y = 0; y < coarse.Area().height; ++y) {
    float* row = coarse.Row(y);
    // The mask's rows count from its own area, so the area's top is added back before measuring
    // from the centre; the columns do the same with its left.
    float dy = static_cast<float>(coarse.Area().top + y) + 0.5f - c.y;
    for (int x = 0; x < coarse.Area().width; ++x) {
      float dx = static_cast<float>(coarse.Area().left + x) + 0.5f - c.x;
      float t = std::sqrt(dx * dx + dy * dy) / r;
      // Two straight slopes that meet at half strength: from 1 at the centre to 0.5 at t = 0.4,
      // then down to 0 at t = 1. Changing one slope alone would leave a visible circle at the
      // joint.
      row[x] *= t < 0.4f ? 1.0f - 1.25f * t : (t < 1.0f ? 0.5f * (1.0f - t) / 0.6f : 0.0f);
    }
  }
  Mask full = Mask::Upscaled(coarse, kFactor, canvas.Bounds());
  canvas.Fill(full, Paint::Solid(color), opacity, Blend::Add);
}

void AddNeonRing(Canvas& canvas, Point centre, float radius, float halfWidth, Color color, float opacity) {
  // Light as a function of the distance from the ring's centre line: a hard
  // bright core and a Gaussian glow, tabulated in eighths of a pixel.
  const float reach = halfWidth * 7.0f + 8.0f;
  // Sigma grows with the width in step with reach, so the glow is down to about one percent where
  // the table ends. For halfWidth 2, reach is 22 and sigma 7.5.
  const float sigma = halfWidth * 2.5f + 2.5f;
  const int steps = static_cast<int>(reach * 8.0f) + 2;
  std::vector<float> core(steps), glow(steps);
  for (int i = 0; i < steps; ++i) {
    float e = static_cast<float>(i) / 8.0f;
    // The extra half pixel smooths the core's edge: for halfWidth 2 it is full up to a distance of
    // 1.5, half at 2 and gone at 2.5.
    core[i] = std::clamp(halfWidth + 0.5f - e, 0.0f, 1.0f) * opacity;
    glow[i] = std::exp(-(e * e) / (2.0f * sigma * sigma)) * 0.55f * opacity;
  }
  const Color hot = Mix(color, palette::kWhite, 0.5f);
  // A ring smaller than its own reach has no hole; inner is then 0 and every row is one span.
  const float outer = radius + reach, inner = std::max(0.0f, radius - reach);
  int y0 = std::max(0, static_cast<int>(centre.y - outer)),
      y1 = std::min(canvas.Height(), static_cast<int>(centre.y + outer) + 1);
  for (int y = y0; y < y1; ++y) {
    float dy = static_cast<float>(y) + 0.5f - centre.y;
    float outerSpan = outer * outer - dy * dy;
    if (outerSpan <= 0.0f) continue;
    float xo = std::sqrt(outerSpan);
    float innerSpan = inner * inner - dy * dy;
    float xi = innerSpan > 0.0f ? std::sqrt(innerSpan) : 0.0f;
    // The left and the right arc of this row (one span when the row misses the hole).
    float spans[2][2] = {{centre.x - xo, centre.x - xi}, {centre.x + xi, centre.x + xo}};
    if (xi <= 0.0f) spans[0][1] = centre.x + xo;
    for (auto& span : spans) {
      int xa = std::max(0, static_cast<int>(span[0])), xb = std::min(canvas.Width(), static_cast<int>(span[1]) + 1);
      // A span wholly outside the canvas has no first pixel to ask for; the pointer stays null and
      // the loop below does not run.
      float* p = xa < xb ? canvas.Premultiplied(xa, y) : nullptr;
      for (int x = xa; x < xb; ++x, p += 4) {
        float dx = static_cast<float>(x) + 0.5f - centre.x;
        float e = std::sqrt(dx * dx + dy * dy) - radius;
        // Rounds to the nearest eighth: a distance of 1.3 becomes 10.4 and reads entry 10, made
        // for 1.25. The same table serves both sides of the centre line.
        int i = static_cast<int>((e < 0.0f ? -e : e) * 8.0f + 0.5f);
        if (i >= steps) continue;
        float c = core[i], g = glow[i];
        p[0] += hot.r * c + color.r * g;
        p[1] += hot.g * c + color.g * g;
        p[2] += hot.b * c + color.b * g;
        // Core and glow overlap, so the stronger of the two serves as the coverage, not their sum.
        float a = c > g ? c : g;
        p[3] = a + p[3] * (1.0f - a);
      }
      if (xi <= 0.0f) break;  // one span covered the whole row
    }
  }
}

void AddHaze(Canvas& canvas, PixelRect area, Color color, float strength, std::uint32_t seed) {
  // Haze is smooth: worked out on a grid eight times coarser, then scaled up.
  constexpr int kFactor = 8;
  // Division rounds the origin down, and the two extra cells make up for that at the far end. An
  // area from 300 to 620 becomes 42 rows starting at 37, which stand for 296 up to 624.
  PixelRect coarseArea{area.left / kFactor, area.top / kFactor, area.width / kFactor + 2, area.height / kFactor + 2};
  Mask coarse(coarseArea);
  for (int y = 0; y < coarseArea.height; ++y) {
    float py = static_cast<float>((coarseArea.top + y) * kFactor);
    // Denser toward the middle of the band, gone at its top and bottom.
    float v =
        std::clamp((py - static_cast<float>(area.top)) / static_cast<float>(std::max(1, area.height)), 0.0f, 1.0f);
    // Half a sine wave: 0 at the top, 1 in the middle, 0 at the bottom. The clamp above keeps
    // cells outside the area from going negative.
    float band = std::sin(v * kPi);
    float* row = coarse.Row(y);
    for (int x = 0; x < coarseArea.width; ++x) {
      // Noise is sampled at full-size canvas coordinates, so the pattern keeps its scale if
      // kFactor changes.
      float n = noise::Fractal(static_cast<float>((coarseArea.left + x) * kFactor), py, 220.0f, 4, seed);
      // Noise below 0.3 leaves clear air and above 0.8 gives full haze, which breaks the band into
      // drifts.
      row[x] = SmoothStep(0.3f, 0.8f, n) * band;
    }
  }
  canvas.Fill(Mask::Upscaled(coarse, kFactor, area), Paint::Solid(color), strength, Blend::Add);
}

// The stops are multiples of the ellipse's radii. Nothing darkens inside 0.55, and the canvas
// corners lie a little beyond 1, which is why a stop at 1.3 is needed. It is laid over the
// picture, since adding a near-black colour could not darken it.
void AddVignette(Canvas& canvas, float strength) {
  float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
  canvas.FillAll(Paint::Radial(w * 0.5f, h * 0.48f, w * 0.62f, h * 0.75f,
                               {{0.55f, Color{0, 0, 0, 0}},
                                {1.0f, Color{0.02f, 0.0f, 0.05f, strength}},
                                {1.3f, Color{0.02f, 0.0f, 0.05f, strength * 1.3f}}}));
}

void DrawStageDeck(Canvas& canvas, float top, float front, float bottom, Color strip, float lampLight) {
  float w = static_cast<float>(canvas.Width());
  Path deck;
  deck.AddRect(0.0f, top, w, front - top);
  canvas.Fill(deck, Paint::Vertical(top, front, {{0.0f, Hex(0x1B0A33)}, {1.0f, Hex(0x34104F)}}));
  // Boards running toward the back of the stage.
  Path boards;
  // The boards aim at a point 420 pixels above the deck's back edge, in the middle of the canvas.
  float vanishX = w * 0.5f, vanishY = top - 420.0f;
  for (int i = -14; i <= 14; ++i) {
    float xf = vanishX + static_cast<float>(i) * 120.0f;
    // The share of the front spacing left at the back edge. For a deck from 470 to 540 it is 420 /
    // 490, about 0.86, so boards 120 apart in front are about 103 apart behind.
    float t0 = (top - vanishY) / (front - vanishY);
    float xt = vanishX + (xf - vanishX) * t0;
    boards.AddPolygon({{xt - 0.5f, top}, {xt + 0.5f, top}, {xf + 1.0f, front}, {xf - 1.0f, front}});
  }
  canvas.Fill(
      boards,
      Paint::Vertical(top, front, {{0.0f, WithAlpha(Hex(0x7A3FB0), 0.15f)}, {1.0f, WithAlpha(Hex(0x7A3FB0), 0.45f)}}));
  Path face;
  face.AddRect(0.0f, front, w, bottom - front);
  canvas.Fill(face, Paint::Vertical(front, bottom, {{0.0f, Hex(0x14072A)}, {1.0f, Hex(0x07030F)}}));
  Path edge;
  // The strip straddles the front line by 2 pixels each way and is drawn after both surfaces, so
  // it hides their seam.
  edge.AddRect(0.0f, front - 2.0f, w, 4.0f);
  Mask edgeMask = Mask::FromPath(edge, canvas.Bounds());
  Glow(canvas, edgeMask, strip, 8, 0.9f, Blend::Add);
  canvas.Fill(edgeMask, Paint::Solid(Mix(strip, palette::kWhite, 0.6f)));
  Path lamps;
  for (float x = 40.0f; x < w; x += 80.0f) lamps.AddEllipse(x, front + 14.0f, 9.0f, 4.0f);
  Mask lampMask = Mask::FromPath(lamps, canvas.Bounds());
  Glow(canvas, lampMask, palette::kGold, 6, 0.9f * lampLight, Blend::Add);
  // lampLight blends the lens colour as well as scaling the glow, so an unlit lamp still shows as
  // a dark shape.
  canvas.Fill(lampMask, Paint::Solid(Mix(Hex(0x2A1A3A), palette::kPaleGold, lampLight)));
}

void DrawSpeakerStack(Canvas& canvas, float x, float y, float width, float height, Color rim) {
  float cabinet = height / 2.0f;
  for (int i = 0; i < 2; ++i) {
    float top = y + cabinet * static_cast<float>(i);
    Path box, frame;
    box.AddRoundedRect(x, top + 2.0f, width, cabinet - 4.0f, 6.0f);
    // The frame is 2 pixels larger than the box on every side and is painted first, so only a thin
    // rim of it remains visible.
    frame.AddRoundedRect(x - 2.0f, top, width + 4.0f, cabinet, 8.0f);
    canvas.Fill(frame, Paint::Solid(WithAlpha(rim, 0.55f)));
    canvas.Fill(box, Paint::Vertical(top, top + cabinet, {{0.0f, Hex(0x1E0F33)}, {1.0f, Hex(0x0C0518)}}));
    // Two cones per cabinet, each with a rim, a surround and a dust cap.
    float r = std::min(width * 0.22f, cabinet * 0.22f);
    // The radius is at most 0.22 of the width and the centres are 0.44 apart, so the two cones can
    // touch but not overlap. A stack of 170 by 250 has cabinets 125 high and a radius of 27.5, set
    // by the height.
    for (int k = 0; k < 2; ++k) {
      float cx = x + width * (k == 0 ? 0.28f : 0.72f), cy = top + cabinet * 0.5f;
      Path cone;
      cone.AddCircle(cx, cy, r);
      canvas.Fill(cone, Paint::Radial(cx - r * 0.3f, cy - r * 0.3f, r * 1.4f, r * 1.4f,
                                      {{0.0f, Hex(0x3A2458)}, {1.0f, Hex(0x0A0412)}}));
      Path surround;
      surround.AddRing(cx, cy, r, r * 0.86f);
      canvas.Fill(surround, Paint::Solid(WithAlpha(rim, 0.6f)));
      Path cap;
      cap.AddCircle(cx, cy, r * 0.3f);
      canvas.Fill(cap, Paint::Radial(cx - r * 0.1f, cy - r * 0.1f, r * 0.35f, r * 0.35f,
                                     {{0.0f, Hex(0x6C5A8C)}, {1.0f, Hex(0x1A0F2A)}}));
    }
  }
}

void DrawTruss(Canvas& canvas, float y, const float* lampX, int lampCount) {
  float w = static_cast<float>(canvas.Width());
  Path truss;
  truss.AddRect(0.0f, y, w, 4.0f);
  truss.AddRect(0.0f, y + 22.0f, w, 4.0f);
  for (float x = 0.0f; x < w; x += 26.0f) {
    // The struts run between the centre lines of the two bars, y + 2 and y + 24. Each pair is 26
    // wide, the loop's step, so the zigzag joins up.
    truss.AddCapsule(x, y + 2.0f, x + 13.0f, y + 24.0f, 1.4f);
    truss.AddCapsule(x + 13.0f, y + 24.0f, x + 26.0f, y + 2.0f, 1.4f);
  }
  canvas.Fill(truss, Paint::Solid(Hex(0x2A1A40)));
  // lampX must hold lampCount values; a count of 0 leaves a bare truss.
  for (int i = 0; i < lampCount; ++i) {
    Path housing;
    housing.AddRoundedRect(lampX[i] - 16.0f, y + 18.0f, 32.0f, 26.0f, 6.0f);
    canvas.Fill(housing, Paint::Vertical(y + 18.0f, y + 44.0f, {{0.0f, Hex(0x3C2A55)}, {1.0f, Hex(0x120A1F)}}));
    Path lens;
    lens.AddEllipse(lampX[i], y + 44.0f, 12.0f, 4.0f);
    Mask lensMask = Mask::FromPath(lens, canvas.Bounds());
    Glow(canvas, lensMask, palette::kWhite, 6, 0.9f, Blend::Add);
    canvas.Fill(lensMask, Paint::Solid(palette::kWhite));
  }
}

void DrawCrowd(Canvas& canvas, float headLine, std::uint32_t seed, Color rim, float handsRaised) {
  Random random(seed);
  float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
  Path people;
  Path sticks;
  // Shoulders are at least 60 wide and the step is at most 46, so neighbours overlap and the crowd
  // has no gaps. Starting left of the canvas and running past its right side fills both borders.
  for (float x = -10.0f; x < w + 30.0f; x += random.Uniform(30.0f, 46.0f)) {
    float head = random.Uniform(15.0f, 21.0f);
    float cy = headLine + random.Uniform(-14.0f, 18.0f);
    people.AddEllipse(x, cy, head * 0.86f, head);
    // The body begins below the head's centre and is h - cy high, so it ends below the canvas.
    people.AddRoundedRect(x - head * 2.0f, cy + head * 0.8f, head * 4.0f, h - cy, head * 1.2f);
    // The draws inside this branch happen only for a raised hand, so changing handsRaised also
    // rearranges everyone further right.
    if (random.Uniform(0.0f, 1.0f) < handsRaised) {
      float side = random.Below(2) ? 1.0f : -1.0f;
      float sx = x + side * head * 1.5f, sy = cy + head * 1.4f;
      float hx = sx + side * random.Uniform(4.0f, 26.0f), hy = cy - random.Uniform(40.0f, 90.0f);
      // The elbow is the middle of the arm pushed 4 to 12 pixels outward, so the arm looks bent.
      float ex = (sx + hx) * 0.5f + side * random.Uniform(4.0f, 12.0f), ey = (sy + hy) * 0.5f;
      people.AddCapsule(sx, sy, ex, ey, 6.0f);
      people.AddCapsule(ex, ey, hx, hy, 5.0f);
      people.AddCircle(hx, hy - 3.0f, 7.5f);
      // Sticks are gathered apart from the people because they are painted after the silhouette
      // and must stay out of its mask.
      if (random.Below(3) == 0) sticks.AddCapsule(hx, hy - 6.0f, hx + side * 6.0f, hy - 30.0f, 2.6f);
    }
  }
  Mask crowd = Mask::FromPath(people, canvas.Bounds());
  canvas.Fill(crowd, Paint::Vertical(headLine - 60.0f, h, {{0.0f, Hex(0x140826)}, {1.0f, Hex(0x05020C)}}));
  // Stage light catches the top edges of heads and hands.
  Mask edge = Mask::Minus(crowd, crowd.Shifted(0, 3));
  // Taking away the crowd moved down 3 pixels leaves a strip 3 pixels high along its upper edges,
  // and this fill colours only that.
  canvas.Fill(edge, Paint::Linear(0.0f, 0.0f, w, 0.0f, {{0.0f, rim}, {0.5f, palette::kMagenta}, {1.0f, rim}}), 0.75f);
  // Each light stick glows on its own, so every blur stays small.
  for (const std::vector<Point>& contour : sticks.Contours()) {
    Path one;
    one.AddPolygon(contour);
    Mask stick = Mask::FromPath(one, canvas.Bounds());
    Glow(canvas, stick, palette::kCyan, 5, 1.0f, Blend::Add);
    canvas.Fill(stick, Paint::Solid(Hex(0xC8FBFF)));
  }
}
