// The sky: a dome model around the player, scaled 1.5 and turning slowly
// (0.02 degrees a frame, unwrapped) about the vertical axis.
//
// Promises:
// - Update rebuilds the world as Scale(1.5) × RotationY(angle) ×
//   Translation(centre), then advances the angle.
// - Draw draws the model with the standard shader at that world, untinted;
//   the caller switches lighting off around it. A missing model draws nothing.
//
// Lifecycle: one per battle; the model belongs to the model cache.
#pragma once

#include "platform/math/MathTypes.h"

class FwModel;

class Sky {
 public:
  Sky();
  void Update(const Vector3& centre);
  void Draw();

  const Matrix& GetWorld() const { return world; }
  float GetAngle() const { return angle; }

 private:
  FwModel* model = nullptr;
  Matrix world;
  float angle = 0.0f;
};
