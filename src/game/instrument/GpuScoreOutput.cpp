/*
 * Passes the score's drawing and sound calls on to the shared device, shaders and sound cache,
 * keeping only two blend states of its own. DrawSprite calls belong between Begin and End, which
 * open and close the shared sprite shader.
 */
#include "game/instrument/GpuScoreOutput.h"

#include "framework/graphics/FwDirect3D.h"
#include "framework/resource/SoundCache.h"
#include "framework/shader/FwShaderManager.h"

namespace {

constexpr int kAlphaBlendMode = 1;
constexpr int kAdditiveBlendMode = 2;

FwSpriteShader& Sprites() { return FwShaderManager::GetInstance().GetSpriteShader(); }

}  // namespace

GpuScoreOutput::GpuScoreOutput()
    : alphaBlend_(FwDirect3D::GetInstance().CreateBlendState(kAlphaBlendMode)),
      additiveBlend_(FwDirect3D::GetInstance().CreateBlendState(kAdditiveBlendMode)) {}

GpuScoreOutput::~GpuScoreOutput() = default;

void GpuScoreOutput::Begin() { Sprites().Begin(false, true); }

void GpuScoreOutput::DrawSprite(const FwTexture* image, const Matrix& transform, int width, int height,
                                const int32_t (&sourceRect)[4], const float (&colour)[4], const float (&pivot)[2]) {
  FwSpriteShader& sprites = Sprites();
  // The transform is a field of the shared shader, not an argument of the draw, so it must be
  // written first or the sprite would use the matrix left by the one before.
  sprites.SpriteData().g_mTransform = transform;
  sprites.DrawTex(image, 0, 0, width, height, sourceRect, colour, pivot);
}

void GpuScoreOutput::BindBlend(Blend blend) {
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  if (!context) return;
  static constexpr float kNoFactor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  context->OMSetBlendState(GetBlendState(blend), kNoFactor, 0xFFFFFFFFu);
}

void GpuScoreOutput::End() { Sprites().End(); }

void GpuScoreOutput::BindModelShader() { FwShaderManager::GetInstance().GetStandardShader().SetToDevice(); }

void GpuScoreOutput::PlaySound(const std::string& path, float volume) {
  SoundCache::GetInstance().PlaySound(path, volume, false);
}

gpu::BlendState* GpuScoreOutput::GetBlendState(Blend blend) const {
  // Any value other than Additive gets the alpha state. The pointer is borrowed; the members keep
  // the ownership.
  return blend == Blend::Additive ? additiveBlend_.Get() : alphaBlend_.Get();
}
