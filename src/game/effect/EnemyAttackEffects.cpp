/*
 * Turns the world matrix given to each update into the quads and models of enemy actions. Update
 * advances counters such as age, scale, spin or alpha and rebuilds the placing matrices; Draw only
 * reads them, so the look depends on how many updates came before. EnemyAttackEffect also needs
 * Set first, which picks its random spark shapes. Models go out through the shared
 * DrawEffectModel, sprites through EffectQuad.
 */
#include "game/effect/EnemyAttackEffects.h"

#include "framework/graphics/FwDirect3D.h"
#include "framework/resource/DataLayout.h"
#include "framework/resource/ModelCache.h"
#include "framework/resource/TextureCache.h"
#include "framework/shader/FwShaderManager.h"
#include "game/effect/PlayerHitEffects.h"
#include "platform/Random.h"

namespace effect {
namespace {

// The lift is added to the finished matrix, so it runs along world Y whatever rotation the matrix
// holds.
Matrix Raised(const Matrix& world, float dy) {
  Matrix m = world;
  m._42 += dy;
  return m;
}

}  // namespace

// ---- Smoke ----

Smoke::Smoke() : texture_(TextureCache::GetInstance().GetTexture(data_layout::kSmokeImage.c_str())) {}

void Smoke::Update(const Matrix& world) {
  ++age_;
  // Identity stands for "no spot yet": the first other matrix is kept and later ones are ignored.
  if (origin_ == Matrix::Identity) origin_ = world;
  world_ = EffectQuad::CameraFacing() * Matrix::CreateTranslation(origin_._41, 0.0f, origin_._43);
  if (age_ > 80) alive_ = false;
}

void Smoke::Draw() {
  // Alpha holds 0.5 through age 50, then falls as 0.5 / n: 0.5 at 51, 0.25 at 52, 0.05 at 60. The
  // test also keeps the divisor at 1 or more.
  const float a = age_ <= 50 ? 0.5f : 0.5f / static_cast<float>(age_ - 50);
  const float s = 0.01f * static_cast<float>(age_) + 0.3f;
  quad_.Draw(EffectQuad::Upright(4.0f, 0.0f, 4.0f), {1.0f, 1.0f, 1.0f, a}, texture_,
             Matrix::CreateScale(s) * world_);
}

// ---- EnemyShock ----

EnemyShock::EnemyShock() : texture_(TextureCache::GetInstance().GetTexture(data_layout::kShockImage.c_str())) {}

void EnemyShock::Update(const Matrix& world) {
  // Each non-identity matrix moves the ring; an identity one leaves it in place while it still
  // grows and fades.
  if (!(world == Matrix::Identity)) {
    world_ = world;
    world_._42 = 0.0f;
  }
  // The fade takes about 25 updates, by which time the scale is near 6.
  scale_ += 0.2f;
  alpha_ -= 0.04f;
  if (alpha_ < 0.0f) finished_ = true;
}

void EnemyShock::Draw() {
  FwShaderManager::GetInstance().GetEffectShader().SetToDevice();
  quad_.Draw({{{-3.0f, 0.0f, 3.0f}, {3.0f, 0.0f, 3.0f}, {-3.0f, 0.0f, -3.0f}, {3.0f, 0.0f, -3.0f}}},
             {1.0f, 1.0f, 1.0f, alpha_}, texture_, Matrix::CreateScale(scale_) * world_);
}

// ---- EnemySlashEffect ----

EnemySlashEffect::EnemySlashEffect() : model_(ModelCache::GetInstance().GetModel(data_layout::kSlashModel.c_str())) {}

void EnemySlashEffect::Update(const Matrix& world) {
  // The speed reaches its cap after about 25 updates; the angle sums it, giving 0.4, 1.2, then 2.4
  // degrees.
  spinSpeed_ += 0.4f;
  if (spinSpeed_ > 10.0f) spinSpeed_ = 10.0f;
  angle_ += spinSpeed_;
  // Scale and spin come before world, so the slash turns about its own axis; the lift of 2 comes
  // last and stays vertical.
  world_ = baseScale_ * Matrix::CreateRotationY(angle_ * kEffectRadiansPerDegree) * world *
           Matrix::CreateTranslation(0.0f, 2.0f, 0.0f);
  alpha_ += 0.02f;
  colour_[3] = alpha_;
}

void EnemySlashEffect::Draw() { DrawEffectModel(model_, world_, colour_, true); }

// ---- EnemyRotate ----

EnemyRotate::EnemyRotate() : model_(ModelCache::GetInstance().GetModel(data_layout::kEnemyRotateModel.c_str())) {
  const CullingStates states = CullingStates::Create();
  noCulling_ = states.none;
  backCulling_ = states.back;
}

void EnemyRotate::Update(const Matrix& world) {
  spinSpeed_ += 0.4f;
  if (spinSpeed_ > 10.0f) spinSpeed_ = 10.0f;
  angle_ += spinSpeed_;
  world_ = Matrix::CreateRotationY(angle_ * kEffectRadiansPerDegree) * world;
  alpha_ += 0.02f;
  if (static_cast<double>(alpha_) > 0.7) alpha_ = 0.7f;
  colour_[3] = alpha_;
}

void EnemyRotate::Draw() {
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  // Culling goes off for this draw only. Without the reset below, later draws would also show
  // their back faces.
  if (context) context->RSSetState(noCulling_.Get());
  DrawEffectModel(model_, world_, colour_, false);
  if (context) context->RSSetState(backCulling_.Get());
}

// ---- EnemyAttackEffect ----

EnemyAttackEffect::EnemyAttackEffect()
    : sparkTexture_(TextureCache::GetInstance().GetTexture(data_layout::kEnemyAttackSparkImage.c_str())),
      model_(ModelCache::GetInstance().GetModel(data_layout::kAttackFlashModel.c_str())) {}

void EnemyAttackEffect::Set(const Matrix& world) {
  for (Matrix& shape : sparkShapes_) {
    // Stretch runs from 0.7 to 1.2 in steps of 0.1. Draw needs an Update after this, since only
    // that fills sparkWorlds_.
    const float stretch = static_cast<float>(platform::GameRand() % 6 + 7) / 10.0f;
    const float theta = static_cast<float>(platform::GameRand() % 360) * kEffectRadiansPerDegree;
    shape = Matrix::CreateScale(1.0f, stretch, 1.0f) * Matrix::CreateRotationZ(theta);
  }
  growth_ = 1.0f;
  modelWorldA_ = Raised(world, 5.0f);
  modelWorldB_ = modelWorldA_;
}

void EnemyAttackEffect::Update(const Matrix& world) {
  const Matrix facing = EffectQuad::CameraFacing();
  const Matrix raised = Matrix::CreateTranslation(0.0f, 4.0f, -0.5f) * world;
  for (int i = 0; i < kSparks; ++i) sparkWorlds_[i] = sparkShapes_[i] * facing * raised;
  modelWorldA_ = Raised(world, 5.0f);
  modelWorldB_ = modelWorldA_;
  growth_ += 0.2f;
}

void EnemyAttackEffect::Draw() {
  // After the first update u is 1.2, so the flash alpha is 0.76; it reaches 0 at u = 5. Set starts
  // u at 1 and it only grows, so 1 / u is defined.
  const float u = growth_;
  const float colour[4] = {0.0f, 0.0f, 0.0f, 1.0f - 0.2f * u};
  const float k = (10.0f * u + 40.0f) * kEffectRadiansPerDegree;
  const float k90 = (10.0f * u + 40.0f + 90.0f) * kEffectRadiansPerDegree;
  DrawEffectModel(model_, Matrix::CreateScale(5.0f) * Matrix::CreateRotationZ(k) * modelWorldA_, colour, true);
  DrawEffectModel(model_, Matrix::CreateScale(5.0f) * Matrix::CreateRotationZ(k90) * modelWorldB_, colour, true);
  const EffectQuad::Corners spark = EffectQuad::Upright(4.0f - 0.25f * u, 0.0f, u + 4.0f);
  for (const Matrix& world : sparkWorlds_) quad_.Draw(spark, {1.0f, 1.0f, 1.0f, 1.0f / u}, sparkTexture_, world);
}

}  // namespace effect
