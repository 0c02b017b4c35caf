// What the rhythm score puts out besides its state: sprites in one 2D pass,
// the two blend modes it switches between, the model shader bound again after
// the pass, and its judgement sounds. The score and its judge effect only
// ever reach the screen and the speakers through this, so the display and the
// sounds can be followed call by call without a device. The player's HUD,
// the other half of the player's 2D layer, draws and sounds through one too.
//
// Promises of every implementation:
// - DrawSprite writes the sprite transform, then draws the top-left (or the
//   given) source rectangle of the image as a width x height quad placed by
//   its pivot on the transformed origin, tinted by the colour (r, g, b, a).
// - BindBlend binds one of the two blend modes for the draws that follow;
//   nothing else changes the blend state.
// - PlaySound fires a sound once at the volume, not looped.
//
// Lifecycle: owned by the score (or HUD) it serves (created and deleted with it);
// whatever GPU states it holds go with it. Main thread only.
#pragma once
#include <cstdint>
#include <string>

#include "platform/math/MathTypes.h"

class FwTexture;

class ScoreOutput {
 public:
  enum class Blend { Alpha, Additive };

  virtual ~ScoreOutput() = default;

  // The sprite pass: point filtering, depth off.
  virtual void Begin() = 0;
  virtual void DrawSprite(const FwTexture* image, const Matrix& transform, int width, int height,
                          const int32_t (&sourceRect)[4], const float (&colour)[4], const float (&pivot)[2]) = 0;
  virtual void BindBlend(Blend blend) = 0;
  virtual void End() = 0;
  // Puts the lit model shader back for the 3D drawing that follows.
  virtual void BindModelShader() = 0;

  virtual void PlaySound(const std::string& path, float volume) = 0;

  // The sprite transform that scales a quad by `scale`, then moves its
  // centre to (x, y).
  static Matrix Placed(float scale, float x, float y) {
    return Matrix::CreateScale(scale) * Matrix::CreateTranslation(x, y, 0.0f);
  }
};
