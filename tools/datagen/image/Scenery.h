// The concert stage that the menu backgrounds share: sky and stars, light
// beams, haze, the stage deck, speaker stacks and the crowd in silhouette.
#pragma once
#include <cstdint>

#include "Canvas.h"

// A cone of light added from apex toward degrees (0 straight down, positive
// toward +x), spreading by halfSpread degrees and fading out over length,
// with a white-hot middle of the given strength.
void AddLightBeam(Canvas& canvas, Point apex, float degrees, float halfSpread, float length, Color color,
                  float strength, float whiteCore = 0.0f);
void AddStars(Canvas& canvas, PixelRect area, int count, std::uint32_t seed);
// A four-pointed glint with a soft halo.
void AddSparkle(Canvas& canvas, float x, float y, float size, Color color);
// Alternating wedges of light around a centre, fading outward.
void AddRays(Canvas& canvas, Point centre, int count, float radius, Color color, float opacity, float degrees);
// A soft ring of light (a round LED truss, a shock wave).
void AddNeonRing(Canvas& canvas, Point centre, float radius, float halfWidth, Color color, float opacity);
void AddHaze(Canvas& canvas, PixelRect area, Color color, float strength, std::uint32_t seed);
void AddVignette(Canvas& canvas, float strength);

// The stage deck seen from the crowd: its surface from top to front, its front
// face down to bottom, a neon strip along the front edge and footlights
// (lampLight 1 = fully lit, 0 = dark).
void DrawStageDeck(Canvas& canvas, float top, float front, float bottom, Color strip, float lampLight = 1.0f);
void DrawSpeakerStack(Canvas& canvas, float x, float y, float width, float height, Color rim);
// A lighting truss across the top with its lamp housings at the given x positions.
void DrawTruss(Canvas& canvas, float y, const float* lampX, int lampCount);

// Heads, shoulders and raised hands along the bottom edge, with light sticks.
void DrawCrowd(Canvas& canvas, float headLine, std::uint32_t seed, Color rim, float handsRaised);
