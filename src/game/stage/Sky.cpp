/*
 * Update builds the dome's world matrix and Draw hands it to the standard shader, so Draw shows
 * the sky where the last Update put it.
 */
#include "game/stage/Sky.h"

#include "framework/graphics/FwDirect3D.h"
#include "framework/resource/DataLayout.h"
#include "framework/resource/ModelCache.h"
#include "framework/shader/FwShaderManager.h"

namespace {

constexpr float kScale = 1.5f;
constexpr float kTurnPerFrame = 0.02f;

}  // namespace

Sky::Sky()
    : model(ModelCache::GetInstance().GetModel(data_layout::kSkyModel)),
      opaqueBlendState(FwDirect3D::GetInstance().CreateBlendState(FwDirect3D::kBlendOpaque)) {}

void Sky::Update(const Vector3& centre) {
  // The scale and turn come before the move, so the dome spins about its own centre and not about
  // the world's origin.
  world = Matrix::CreateScale(kScale, kScale, kScale) * Matrix::CreateRotationY(angle * kDegreesToRadians) *
          Matrix::CreateTranslation(centre);
  angle += kTurnPerFrame;
}

void Sky::Draw() {
  FwStandardShader& shader = FwShaderManager::GetInstance().GetStandardShader();
  shader.SetToDevice();
  const float plain[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  shader.World = world;
  // Blending the opaque sky over what lies behind gives its own colour, at
  // the cost of reading the whole picture on the software renderer.
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  if (!context) return;
  float factor[4];
  uint32_t mask = 0;
  // The factor and mask read here are passed back in both calls, so only the state object changes
  // for this draw.
  const gpu::Ref<gpu::BlendState> callers = context->OMGetBlendState(factor, &mask);
  context->OMSetBlendState(opaqueBlendState.Get(), factor, mask);
  shader.DrawModel(model, plain, nullptr);
  context->OMSetBlendState(callers.Get(), factor, mask);
}
