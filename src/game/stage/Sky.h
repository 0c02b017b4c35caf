// The sky: a dome model around the player, scaled 1.5 and turning slowly
// (0.02 degrees a frame, unwrapped) about the vertical axis.
//
// Promises:
// - Update rebuilds the world as Scale(1.5) × RotationY(angle) ×
//   Translation(centre), then advances the angle.
// - Draw draws the model with the standard shader at that world, untinted;
//   the caller switches lighting off around it. The sky is opaque, so it
//   draws without blending (the same pixels, no read of the picture behind)
//   and the caller's blend state is put back. A missing model draws nothing.
//
// Lifecycle: one per battle; the model belongs to the model cache.
#pragma once

#include "platform/gpu/Gpu.h"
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
  gpu::Ref<gpu::BlendState> opaqueBlendState;
  Matrix world;
  float angle = 0.0f;
};
