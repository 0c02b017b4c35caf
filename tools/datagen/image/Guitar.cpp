/*
 * Builds the guitar from small paths in its own units, then maps each one to pixels and paints it.
 * The helpers only return geometry; DrawGuitar turns it into masks and fills them from back to
 * front: glow and silhouette, body, neck, hardware, strings. Several helpers depend on the same
 * numbers without sharing code, such as the tuner posts and the string ends, so a change to one
 * must be repeated in the other.
 */
#include "Guitar.h"

#include <cmath>

#include "Effects.h"

namespace {

// The neck narrows from half-width 2.5 to 2.15 while the strings close from 1.75 to 1.55, so they
// stay over the fretboard all the way. The distance from kBridgeX to kNut, 70.5, is the string
// length that the fret spacing uses.
constexpr float kNeckStart = 8.0f;
constexpr float kNut = 60.0f;
constexpr float kNeckHalfAtBody = 2.5f;
constexpr float kNeckHalfAtNut = 2.15f;
constexpr float kBridgeX = -10.5f;
constexpr float kStringSpreadBridge = 1.75f;
constexpr float kStringSpreadNut = 1.55f;

// A single closed contour that starts and ends at the left end. The straight piece at kNeckStart
// is where the neck joins.
Path BodyShape() {
  Path p;
  p.MoveTo(-19.0f, 0.0f);
  p.CubicTo(-19.0f, -8.5f, -13.5f, -15.0f, -6.0f, -14.0f);
  p.CubicTo(-1.5f, -13.4f, 0.0f, -10.8f, 3.0f, -10.6f);
  p.CubicTo(7.0f, -10.4f, 13.0f, -12.0f, 17.5f, -9.8f);  // the upper horn
  p.CubicTo(19.5f, -8.8f, 18.5f, -6.5f, 15.5f, -5.8f);
  p.CubicTo(12.5f, -5.2f, 10.5f, -3.8f, kNeckStart, -3.2f);
  p.LineTo(kNeckStart, 3.2f);
  p.CubicTo(10.0f, 3.6f, 11.5f, 4.6f, 13.0f, 5.6f);  // the lower horn
  p.CubicTo(14.8f, 6.8f, 14.2f, 9.2f, 12.0f, 9.8f);
  p.CubicTo(9.0f, 10.6f, 5.0f, 10.8f, 2.0f, 11.0f);
  p.CubicTo(-1.0f, 11.2f, -3.0f, 15.2f, -8.0f, 15.0f);
  p.CubicTo(-14.5f, 14.8f, -19.0f, 8.5f, -19.0f, 0.0f);
  p.Close();
  return p;
}

Path NeckShape() {
  Path p;
  // Starts one unit inside the body, so no gap can open at the joint. The headstock overlaps the
  // neck by 0.3 for the same reason.
  p.AddPolygon({{kNeckStart - 1.0f, -kNeckHalfAtBody},
                {kNut, -kNeckHalfAtNut},
                {kNut, kNeckHalfAtNut},
                {kNeckStart - 1.0f, kNeckHalfAtBody}});
  return p;
}

Path HeadstockShape() {
  Path p;
  p.MoveTo(kNut - 0.3f, -kNeckHalfAtNut);
  p.CubicTo(63.0f, -2.6f, 66.0f, -4.6f, 70.0f, -5.4f);
  p.CubicTo(74.0f, -6.2f, 77.5f, -5.6f, 77.0f, -3.8f);
  p.CubicTo(76.5f, -2.4f, 72.0f, -1.4f, 70.0f, 0.4f);
  p.CubicTo(67.5f, 2.4f, 64.0f, 2.6f, kNut - 0.3f, kNeckHalfAtNut);
  p.Close();
  return p;
}

float NeckHalfWidthAt(float x) {
  float t = (x - kNeckStart) / (kNut - kNeckStart);
  return kNeckHalfAtBody + (kNeckHalfAtNut - kNeckHalfAtBody) * t;
}

// Frets at equal-temperament spacing between the nut and the body.
Path FretLines() {
  Path p;
  const float scale = (kNut - kBridgeX);
  for (int n = 1; n <= 22; ++n) {
    // Fret 12 halves the string: 35.25 from the nut, at x = 24.75.
    float fromNut = scale * (1.0f - std::pow(2.0f, -static_cast<float>(n) / 12.0f));
    float x = kNut - fromNut;
    // Stops before the frets reach the body. With the present constants fret 22 lands near x =
    // 9.3, still beyond the limit of 8.5, so this matters only once the neck or the scale changes.
    if (x < kNeckStart + 0.5f) break;
    float h = NeckHalfWidthAt(x) - 0.15f;
    p.AddRect(x - 0.12f, -h, 0.24f, 2.0f * h);
  }
  return p;
}

Path Inlays() {
  Path p;
  const float scale = (kNut - kBridgeX);
  for (int n : {3, 5, 7, 9, 12, 15, 17}) {
    // A marker sits midway between fret n - 1 and fret n: the pair for 12 lies near x = 25.8. The
    // list must stay in ascending order, because the loop stops at the first marker too close to
    // the body.
    float a = kNut - scale * (1.0f - std::pow(2.0f, -static_cast<float>(n - 1) / 12.0f));
    float b = kNut - scale * (1.0f - std::pow(2.0f, -static_cast<float>(n) / 12.0f));
    float x = (a + b) * 0.5f;
    if (x < kNeckStart + 0.5f) break;
    if (n == 12) {
      p.AddCircle(x, -1.0f, 0.42f);
      p.AddCircle(x, 1.0f, 0.42f);
    } else {
      p.AddCircle(x, 0.0f, 0.45f);
    }
  }
  return p;
}

Path Pickups() {
  Path p;
  for (float x : {-5.5f, 2.0f}) p.AddRoundedRect(x - 1.7f, -4.4f, 3.4f, 8.8f, 1.0f);
  return p;
}

Path PickupPoles() {
  Path p;
  // These x positions repeat those in Pickups and must move with them. The six rows run from -3.2
  // to 3.2, centred on the pickup.
  for (float x : {-5.5f, 2.0f})
    for (int i = 0; i < 6; ++i) {
      float y = -3.2f + 1.28f * static_cast<float>(i);
      p.AddCircle(x - 0.75f, y, 0.3f);
      p.AddCircle(x + 0.75f, y, 0.3f);
    }
  return p;
}

Path Bridge() {
  Path p;
  p.AddRoundedRect(kBridgeX - 1.3f, -4.0f, 2.6f, 8.0f, 0.6f);
  p.AddRoundedRect(kBridgeX - 4.6f, -3.4f, 1.6f, 6.8f, 0.5f);  // tailpiece
  return p;
}

Path Knobs() {
  Path p;
  p.AddCircle(-12.5f, 8.8f, 1.5f);
  p.AddCircle(-8.2f, 11.0f, 1.5f);
  p.AddCircle(-14.8f, 4.6f, 1.2f);
  return p;
}

Path Tuners() {
  Path p;
  for (int i = 0; i < 6; ++i) {
    float x = 63.2f + 2.3f * static_cast<float>(i);
    // Approximates the headstock's upper edge, from -2.7 at the first tuner to about -3.8 at the
    // last. The round post sits 0.9 inside that line and the button just outside it.
    float edge = -2.7f - 0.5f * static_cast<float>(i) * (1.0f - static_cast<float>(i) / 9.0f);
    p.AddCircle(x, edge + 0.9f, 0.55f);
    p.AddRoundedRect(x - 0.5f, edge - 2.2f, 1.0f, 2.0f, 0.4f);
  }
  return p;
}

// The six strings; widen > 1 makes them thicker (for their light).
Path Strings(bool broken, float widen) {
  Path p;
  for (int i = 0; i < 6; ++i) {
    // Runs from -0.5 to 0.5, so the strings spread evenly about the centre line, from -1.75 to
    // 1.75 at the bridge. Thickness grows with i, from a half-width of 0.07 to 0.195 before
    // widening.
    float f = static_cast<float>(i) / 5.0f - 0.5f;
    float yb = f * 2.0f * kStringSpreadBridge, yn = f * 2.0f * kStringSpreadNut;
    float half = (0.07f + 0.025f * static_cast<float>(i)) * widen;
    if (broken && (i == 1 || i == 4)) {
      // A snapped string springs out in a loose curl from the bridge.
      float side = i == 1 ? -1.0f : 1.0f;
      // The two snapped strings curl to opposite sides. They skip the rest of the loop, so nothing
      // of them remains on the neck or the headstock.
      p.AddStroke(CubicPoints({kBridgeX, yb}, {kBridgeX + 14.0f, yb + side * 2.0f},
                              {kBridgeX + 22.0f, yb + side * 12.0f}, {kBridgeX + 12.0f, yb + side * 15.0f}, 24),
                  half);
      continue;
    }
    p.AddCapsule(kBridgeX, yb, kNut + 0.5f, yn, half);
    // From the nut to the tuner post.
    float post = 63.2f + 2.3f * static_cast<float>(5 - i);
    // The same formulas as in Tuners, with the order reversed: string 0 runs to the farthest post
    // at x = 74.7, string 5 to the nearest at 63.2.
    float edge = -2.7f - 0.5f * static_cast<float>(5 - i) * (1.0f - static_cast<float>(5 - i) / 9.0f);
    p.AddCapsule(kNut + 0.5f, yn, post, edge + 0.9f, half);
  }
  return p;
}

}  // namespace

void DrawGuitar(Canvas& canvas, const Affine& place, const GuitarLook& look) {
  PixelRect clip = canvas.Bounds();
  // The root of the area scale, so rotation does not affect it and a mirrored placement still
  // gives a positive value. Strokes are made after the path is transformed, so their widths need
  // this factor: at 4 pixels per unit, 0.45 becomes 1.8 pixels.
  float unit = std::sqrt(std::fabs(place.a * place.d - place.b * place.c));  // pixels per guitar unit
  auto mask = [&](const Path& local) { return Mask::FromPath(local.Transformed(place), clip); };

  auto stroke = [&](const Path& local, float halfWidth) {
    return Mask::FromStroke(local.Transformed(place), halfWidth, clip);
  };
  Path bodyPath = BodyShape();
  Mask body = mask(bodyPath);
  Mask neck = mask(NeckShape());
  Mask head = mask(HeadstockShape());
  Path outline = bodyPath;
  outline.Append(NeckShape());
  outline.Append(HeadstockShape());

  // The stroke straddles the contour, so the union adds its outer half to the filled shape. The
  // seams inside are covered by the parts painted later.
  Mask silhouette = Mask::Union(mask(outline), stroke(outline, unit * 0.45f));
  Glow(canvas, silhouette, look.glow, static_cast<int>(unit * 1.6f), look.glowOpacity);
  canvas.Fill(silhouette, Paint::Solid(look.outline));

  // Body: a glossy lacquer with a bright bevel along the edge.
  Point c0 = place.Apply({-10.0f, -14.0f}), c1 = place.Apply({4.0f, 15.0f});
  canvas.Fill(body, Paint::Linear(c0.x, c0.y, c1.x, c1.y, {{0.0f, look.bodyLight}, {1.0f, look.bodyDark}}));
  // Cutting the stroke to the body leaves only its inner half, so the bevel never spills over the
  // dark outline.
  Mask bevel = Mask::Intersect(body, stroke(bodyPath, unit * 0.9f));
  canvas.Fill(bevel, Paint::Solid(WithAlpha(palette::kWhite, 0.22f)));
  Point s0 = place.Apply({-16.0f, -10.0f}), s1 = place.Apply({-4.0f, 2.0f});
  // The highlight keeps 1.4 units from the edge, which leaves a 0.5 gap to the bevel. Its gradient
  // ends go through place, so the shine turns with the guitar.
  canvas.Fill(Mask::Intersect(Mask::Minus(body, stroke(bodyPath, unit * 1.4f)), mask([&] {
                                Path p;
                                p.AddEllipse(-10.0f, -6.5f, 7.5f, 3.2f, -30.0f);
                                return p;
                              }())),
              Paint::Linear(s0.x, s0.y, s1.x, s1.y,
                            {{0.0f, WithAlpha(palette::kWhite, 0.45f)}, {1.0f, WithAlpha(palette::kWhite, 0.0f)}}));

  // Neck and headstock.
  Point n0 = place.Apply({30.0f, -2.5f}), n1 = place.Apply({30.0f, 2.5f});
  // The gradient runs across the neck, darkening or tinting only the outer fifth on each side with
  // neckEdge.
  canvas.Fill(
      neck,
      Paint::Linear(n0.x, n0.y, n1.x, n1.y,
                    {{0.0f, look.neckEdge}, {0.2f, look.fretboard}, {0.8f, look.fretboard}, {1.0f, look.neckEdge}}));
  canvas.Fill(head, Paint::Linear(c0.x, c0.y, c1.x, c1.y, {{0.0f, look.bodyLight}, {1.0f, look.bodyDark}}));
  canvas.Fill(Mask::Intersect(head, stroke(HeadstockShape(), unit * 0.5f)),
              Paint::Solid(WithAlpha(palette::kWhite, 0.25f)));
  canvas.Fill(mask(FretLines()), Paint::Solid(look.metal));
  canvas.Fill(mask(Inlays()), Paint::Solid(WithAlpha(look.gold, 0.95f)));
  Path nut;
  nut.AddRect(kNut - 0.2f, -kNeckHalfAtNut, 0.7f, 2.0f * kNeckHalfAtNut);
  canvas.Fill(mask(nut), Paint::Solid(palette::kPaleGold));

  // Hardware.
  Mask pickups = mask(Pickups());
  // The stroke goes under the pickups, so just its outer half stays visible as a rim. The bridge
  // and knobs below use the same order.
  canvas.Fill(stroke(Pickups(), unit * 0.25f), Paint::Solid(look.outline));
  canvas.Fill(pickups, Paint::Solid(Hex(0x1C1028)));
  canvas.Fill(mask(PickupPoles()), Paint::Solid(look.metal));
  Path hardwarePath = Bridge();
  hardwarePath.Append(Knobs());
  Mask hardware = mask(hardwarePath);
  canvas.Fill(stroke(hardwarePath, unit * 0.2f), Paint::Solid(look.outline));
  Point g0 = place.Apply({-14.0f, -4.0f}), g1 = place.Apply({-8.0f, 12.0f});
  canvas.Fill(hardware, Paint::Linear(g0.x, g0.y, g1.x, g1.y, {{0.0f, palette::kPaleGold}, {1.0f, look.gold}}));
  canvas.Fill(mask(Tuners()), Paint::Solid(look.metal));

  // Strings, each with a faint light of its own.
  canvas.Fill(mask(Strings(look.brokenStrings, 3.0f)), Paint::Solid(palette::kCyan), 0.25f, Blend::Add);
  // Drawn last and with the same broken flag as the wide cyan pass, so each thin string runs down
  // the middle of its own light.
  canvas.Fill(mask(Strings(look.brokenStrings, 1.0f)), Paint::Solid(look.strings));
}
