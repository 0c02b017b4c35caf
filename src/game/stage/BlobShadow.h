// The round shadow under the player and every enemy: one textured square of
// 3 × 3 units in the ground plane, moved under each one and scaled to its
// radius, drawn with the effect shader.
//
// Promises:
// - Draw(at, scale) uses only the translation of `at` (never its rotation or
//   scale) and covers 3 × scale units on a side, centred there, at at's
//   height. Each draw is one constant upload and one 4-vertex strip.
// - Blend, depth and rasterizer states are the caller's; so are the effect
//   shader's UV and alpha-test constants.
//
// Lifecycle: one per battle; Release frees the square (the destructor does
// too); the texture belongs to the texture cache.
#pragma once

#include "framework/graphics/FwBuffer.h"
#include "platform/math/MathTypes.h"

class FwTexture;

class BlobShadow {
 public:
  BlobShadow();
  void Draw(const Matrix& at, float scale);
  void Release() { vertexBuffer.Release(); }

  const Matrix& GetWorld() const { return world; }

 private:
  FwBuffer vertexBuffer;
  FwTexture* texture = nullptr;
  Matrix world;
};
