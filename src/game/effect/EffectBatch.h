// The effect pass's queue of textured quads. While the effect manager has
// its batch open, every effect quad goes into it instead of being drawn at
// once; runs of quads drawn under the same pass state (blend, rasterizer,
// depth and sampler) go out as one instanced draw, textures changing freely
// among up to four, in the order they were queued. Anything else drawn in
// the pass (a ribbon, a model, an overlay) first flushes the queue, so the
// order of everything drawn is the order of the calls and the pixels are
// those of one draw per quad.
//
// Promises:
// - Add queues one quad with the pass state in force when it is called. A
//   quad under another state (state objects compare by what they describe),
//   a fifth texture or a full table first flushes what is queued. A quad
//   whose colour alpha is not positive is dropped while the alpha-test
//   threshold is not negative: the test discards all its fragments.
// - Flush draws what is queued under the state it was queued with, then puts
//   back every state and binding it changed; with nothing queued it does
//   nothing. FlushCurrent flushes the open batch, if any.
// - Close flushes and closes; Current is the open batch or null. Without the
//   shader manager's quad batch shader a batch never opens, and quads are
//   then drawn one by one as before.
// - A draw by anything else between a queued quad and its flush would break
//   the order; debug builds stop there.
//
// Lifecycle: owned by the effect manager and kept with it; open only inside
// the manager's pass. Main thread only.
#pragma once
#include <cstdint>

#include "framework/shader/FwQuadBatchShader.h"
#include "game/effect/EffectQuad.h"
#include "platform/gpu/Gpu.h"

class FwTexture;

class EffectBatch {
 public:
  EffectBatch() = default;
  ~EffectBatch();
  EffectBatch(const EffectBatch&) = delete;
  EffectBatch& operator=(const EffectBatch&) = delete;

  static EffectBatch* Current();
  static void FlushCurrent();

  bool Open();
  void Close();
  void Add(const EffectQuad::Corners& corners, const Vector4& colour, const FwTexture* texture, const Matrix& world);
  void Flush();

 private:
  // What a quad's pixels depend on besides its own values.
  struct PassState {
    gpu::Ref<gpu::BlendState> blend;
    float blendFactor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    uint32_t sampleMask = 0xffffffffu;
    gpu::Ref<gpu::RasterizerState> rasterizer;
    gpu::Ref<gpu::DepthStencilState> depth;
    uint32_t stencilRef = 0;
    gpu::Ref<gpu::SamplerState> sampler;
    bool operator==(const PassState& other) const;
  };
  static PassState Capture(const gpu::Context& context);
  static void Apply(gpu::Context& context, const PassState& state);
  // The texture's slot in the queued run, or -1.
  int FindTexture(const FwTexture* texture) const;

  PassState state_;
  const FwTexture* textures_[FwQuadBatchShader::kTextures] = {};
  uint32_t textureCount_ = 0;
  uint32_t count_ = 0;
  uint64_t drawsAtLastAdd_ = 0;
};
