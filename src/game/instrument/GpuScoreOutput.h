// The score's output on the real device and audio: the shared sprite shader,
// the two blend states (alpha and additive) it creates for its owner, the
// standard shader and the sound cache.
//
// Promises: as ScoreOutput. BindBlend sets the state on the immediate context
// with blend factor (0, 0, 0, 0) and sample mask 0xFFFFFFFF. Without a device
// the blend states are null and the draws do nothing.
//
// Lifecycle: created with its score or HUD, which owns it; the two blend
// states are created here and released with it, so neither leaves any behind.
#pragma once
#include "game/instrument/ScoreOutput.h"
#include "platform/gpu/Gpu.h"

class GpuScoreOutput : public ScoreOutput {
 public:
  GpuScoreOutput();
  ~GpuScoreOutput() override;
  GpuScoreOutput(const GpuScoreOutput&) = delete;
  GpuScoreOutput& operator=(const GpuScoreOutput&) = delete;

  void Begin() override;
  void DrawSprite(const FwTexture* image, const Matrix& transform, int width, int height,
                  const int32_t (&sourceRect)[4], const float (&colour)[4], const float (&pivot)[2]) override;
  void BindBlend(Blend blend) override;
  void End() override;
  void BindModelShader() override;
  void PlaySound(const std::string& path, float volume) override;

  gpu::BlendState* GetBlendState(Blend blend) const;

 private:
  gpu::Ref<gpu::BlendState> alphaBlend_;
  gpu::Ref<gpu::BlendState> additiveBlend_;
};
