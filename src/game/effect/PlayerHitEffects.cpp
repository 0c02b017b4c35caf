/*
 * Draws the player's attack effects and full-screen overlays, and supplies the model drawing and
 * culling states that other effects share. Each Update steps time, size or alpha and stores
 * matrices for Draw. Quads may still wait in the current EffectBatch, so the model and overlay
 * paths flush it before drawing by other means. Overlays share one Update and Draw; a subclass
 * supplies the image, the fade numbers and the Spent test.
 */
#include "game/effect/PlayerHitEffects.h"

#include "framework/graphics/FwDirect3D.h"
#include "framework/resource/DataLayout.h"
#include "framework/resource/ModelCache.h"
#include "framework/resource/TextureCache.h"
#include "framework/shader/FwShaderManager.h"
#include "game/effect/EffectBatch.h"
#include "platform/Random.h"

namespace effect {

// The two states differ only in cull mode, so switching between them changes nothing else. Each
// call asks for a new pair, which the caller holds.
CullingStates CullingStates::Create() {
  FwDirect3D& d3d = FwDirect3D::GetInstance();
  return {d3d.CreateRasterizerState(FwDirect3D::kCullNone, FwDirect3D::kFillSolid, true, false),
          d3d.CreateRasterizerState(FwDirect3D::kCullBack, FwDirect3D::kFillSolid, true, false)};
}

// The flush keeps earlier batched quads ahead of this model. The light flag is cleared before the
// shader is set and put back after the draw, because the shader is shared. It goes back to 1, not
// to its former value, so a caller that had lighting off must clear it again.
void DrawEffectModel(const FwModel* model, const Matrix& world, const float (&colour)[4], bool lit) {
  EffectBatch::FlushCurrent();
  FwStandardShader& shader = FwShaderManager::GetInstance().GetStandardShader();
  if (!lit) shader.ObjectConstants.Data().g_LightEnable = 0;
  shader.SetToDevice();
  shader.World = world;
  shader.DrawModel(model, colour, nullptr);
  if (!lit) shader.ObjectConstants.Data().g_LightEnable = 1;
}

// ---- GuitarAttackEffect ----

GuitarAttackEffect::GuitarAttackEffect()
    : rayTexture_(TextureCache::GetInstance().GetTexture(data_layout::kGuitarHitRayImage.c_str())),
      flashTexture_(TextureCache::GetInstance().GetTexture(data_layout::kGuitarHitFlashImage.c_str())) {}

void GuitarAttackEffect::Set(const Matrix&) {
  for (Matrix& shape : rayShapes_) {
    const float stretch = static_cast<float>(platform::GameRand() % 6 + 7) / 10.0f;
    // Roll, yaw and pitch are drawn in this order but passed as yaw, pitch, roll; reordering the
    // lines would give the same random numbers to other angles.
    const float roll = static_cast<float>(platform::GameRand() % 360) * kEffectRadiansPerDegree;
    const float yaw = static_cast<float>(platform::GameRand() % 360) * kEffectRadiansPerDegree;
    const float pitch = static_cast<float>(platform::GameRand() % 360) * kEffectRadiansPerDegree;
    shape = Matrix::CreateScale(1.0f, stretch, 1.0f) * Matrix::CreateFromYawPitchRoll(yaw, pitch, roll);
  }
  time_ = 1.0f;
}

void GuitarAttackEffect::Update(const Matrix& world) {
  const Matrix facing = EffectQuad::CameraFacing();
  const Matrix raised = Matrix::CreateTranslation(0.0f, 4.0f, -0.5f) * world;
  for (int i = 0; i < kRays; ++i) rayWorlds_[i] = rayShapes_[i] * facing * raised;
  flashWorld_ = facing * world;
  // Added after the product, so the flash sits 5 higher in world space, unlike the rays' offset,
  // which turns with world.
  flashWorld_._42 += 5.0f;
  time_ += 0.2f;
}

void GuitarAttackEffect::Draw() {
  // Rays and flash share one alpha: 0.76 after the first update, 0 at t = 5, about 20 updates in.
  const float t = time_;
  const Vector4 colour{1.0f, 1.0f, 1.0f, 1.0f - 0.2f * t};
  const EffectQuad::Corners ray = EffectQuad::Upright(5.0f - 0.25f * t, 0.0f, 2.0f * (t + 5.0f));
  for (const Matrix& world : rayWorlds_) rayQuad_.Draw(ray, colour, rayTexture_, world);
  flashQuad_.Draw(EffectQuad::Upright(14.0f, -7.0f, 7.0f), colour, flashTexture_, flashWorld_);
}

// ---- PlayTheGuitarEffect ----

PlayTheGuitarEffect::PlayTheGuitarEffect() : model_(ModelCache::GetInstance().GetModel(data_layout::kSoloRingModel.c_str())) {
  const CullingStates states = CullingStates::Create();
  noCulling_ = states.none;
  backCulling_ = states.back;
}

void PlayTheGuitarEffect::Update(const Matrix& world) {
  // Growth itself grows, so size goes 1.1, 1.3, 1.6 and so on, until about 30 updates in, when
  // each step stays at 3.
  growth_ += 0.1f;
  if (growth_ > 3.0f) growth_ = 3.0f;
  size_ += growth_;
  world_ = Matrix::CreateScale(size_, 0.25f * size_, size_) * world;
  alpha_ -= 0.02f;
  // Clamping to 0 keeps a negative alpha out of the final draw.
  if (alpha_ < 0.0f) {
    alpha_ = 0.0f;
    finished_ = true;
  }
  colour_[3] = alpha_;
}

void PlayTheGuitarEffect::Draw() {
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  if (context) context->RSSetState(noCulling_.Get());
  DrawEffectModel(model_, world_, colour_, false);
  if (context) context->RSSetState(backCulling_.Get());
}

// ---- SoundAttackEffect ----

SoundAttackEffect::SoundAttackEffect()
    : model_(ModelCache::GetInstance().GetModel(data_layout::kSoundAttackModel.c_str())) {}

void SoundAttackEffect::Update(const Matrix& world) {
  // Built before the steps below, so the first draw shows scale 0.2 and angle 0. Only the
  // translation of world is used; its rotation has no effect.
  world_ = Matrix::CreateScale(scale_, scale_, scale_) * Matrix::CreateRotationY(angle_ * kEffectRadiansPerDegree) *
           Matrix::CreateTranslation(world.Translation());
  scale_ += 0.01f;
  angle_ += 1.0f;
  // The fade waits until scale passes 0.4, about 20 updates in, then takes about 34 more to reach
  // 0.
  if (scale_ > 0.4f) alpha_ -= 0.03f;
}

void SoundAttackEffect::Draw() {
  const float colour[4] = {0.0f, 0.0f, 0.0f, alpha_};
  DrawEffectModel(model_, world_, colour, true);
}

// ---- Overlays ----

ScreenOverlay::ScreenOverlay(const char* texturePath, float alpha, float fall)
    : texture_(TextureCache::GetInstance().GetTexture(texturePath)), alpha_(alpha), fall_(fall) {}

void ScreenOverlay::Update(const Matrix&) {
  // Spent sees the alpha left by the previous update, so the value that crosses the limit can
  // still be drawn once.
  if (Spent()) finished_ = true;
  alpha_ -= fall_;
}

void ScreenOverlay::Draw() {
  EffectBatch::FlushCurrent();
  FwSpriteShader& sprite = FwShaderManager::GetInstance().GetSpriteShader();
  // The open pass must end before a new one begins. Callers find no pass open afterwards and must
  // begin their own.
  sprite.End();
  sprite.Begin(false, true);
  sprite.SpriteData().g_mTransform = Matrix::Identity;
  if (texture_) {
    const int32_t source[4] = {0, 0, data_layout::kOverlayWidth, data_layout::kOverlayHeight};
    const float colour[4] = {1.0f, 1.0f, 1.0f, alpha_};
    const float pivot[2] = {0.5f, 0.5f};
    sprite.DrawTex(texture_, 0, 0, data_layout::kOverlayWidth, data_layout::kOverlayHeight, source, colour, pivot);
  }
  sprite.End();
}

// 42 updates bring 0.7 down to -0.014, and the 43rd marks it finished.
DamageBlood::DamageBlood() : ScreenOverlay(data_layout::kDamageImage.c_str(), 0.7f, 0.017f) {}

// Falls from 0.6 to about 0.4 in some 200 updates, then ends while still visible.
SlowMotion::SlowMotion() : ScreenOverlay(data_layout::kSlowMotionImage.c_str(), 0.6f, 0.001f) {}

}  // namespace effect
