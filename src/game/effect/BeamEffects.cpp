/*
 * Shows the beam attack's spikes and orbs as textured quads turned towards the camera. Random
 * shapes and places are fixed before the first frame; after that a counter moved by Update drives
 * size, fading and the end. Update has to run before Draw, since it builds the world matrices and,
 * for the orb, writes the vertices that Draw submits.
 */
#include "game/effect/BeamEffects.h"

#include "framework/graphics/FwDirect3D.h"
#include "framework/resource/DataLayout.h"
#include "framework/resource/TextureCache.h"
#include "framework/shader/FwShaderManager.h"
#include "game/effect/PlayerHitEffects.h"
#include "platform/Random.h"

namespace effect {
namespace {

constexpr float kNoBlendFactor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
constexpr uint32_t kAllSamples = 0xffffffffu;

void SetBlend(gpu::BlendState* state) {
  if (gpu::Context* context = FwDirect3D::GetInstance().GetContext())
    context->OMSetBlendState(state, kNoBlendFactor, kAllSamples);
}

float Degrees(int value) { return static_cast<float>(value) * kEffectRadiansPerDegree; }

}  // namespace

// ---- Spike bursts ----

SpikeBurst::SpikeBurst(int spikes, float sideScale, float stretchDivisor)
    : texture_(TextureCache::GetInstance().GetTexture(data_layout::kSharpSpikeImage.c_str())),
      sideScale_(sideScale),
      stretchDivisor_(stretchDivisor),
      worlds_(spikes),
      shapes_(spikes),
      origins_(spikes) {}

void SpikeBurst::Set(const Matrix& world) {
  for (size_t i = 0; i < shapes_.size(); ++i) {
    // A remainder of 3 gives 10, so the stretch is 1.0 with divisor 10 and 0.5 with divisor 20.
    // Separate statements keep the order in which the generator is used fixed.
    const float stretch = static_cast<float>(platform::GameRand() % 6 + 7) / stretchDivisor_;
    const float roll = Degrees(platform::GameRand() % 360);
    const float yaw = Degrees(platform::GameRand() % 360);
    const float pitch = Degrees(platform::GameRand() % 360);
    shapes_[i] = Matrix::CreateScale(sideScale_, stretch, sideScale_) * Matrix::CreateFromYawPitchRoll(yaw, pitch, roll);
    origins_[i] = Matrix::CreateTranslation(world.Translation());
  }
  growth_ = 1.0f;
}

void SpikeBurst::Update(const Matrix&) {
  const Matrix facing = EffectQuad::CameraFacing();
  // Shape and origin are stored apart so that the current camera rotation can go between them: the
  // spike turns about its own centre and only then moves to its place.
  for (size_t i = 0; i < worlds_.size(); ++i) worlds_[i] = shapes_[i] * facing * origins_[i];
  growth_ += 0.2f;
  // The same expression is the alpha in DrawSpikes, so the burst ends once growth passes 5 and the
  // spikes have faded out.
  if (1.0f - 0.2f * growth_ < 0.0f) finished_ = true;
}

void SpikeBurst::DrawSpikes() {
  const float u = growth_;
  // As u goes from 1 to 5, the first argument shrinks from 4.75 to 3.75, the last grows from 12 to
  // 20 and alpha falls from 0.8 to 0.
  const EffectQuad::Corners spike = EffectQuad::Upright(5.0f - 0.25f * u, 0.0f, 2.0f * (u + 5.0f));
  for (const Matrix& world : worlds_) quad_.Draw(spike, {1.0f, 1.0f, 1.0f, 1.0f - 0.2f * u}, texture_, world);
}

// Sets no blend state, so a SharpLanding is drawn with whichever one is in force.
void SpikeBurst::Draw() { DrawSpikes(); }

void SharpShoot::Set(const Matrix& world) {
  SpikeBurst::Set(world);
  alphaBlend_ = FwDirect3D::GetInstance().CreateBlendState(FwDirect3D::kBlendAlpha);
  additive_ = FwDirect3D::GetInstance().CreateBlendState(FwDirect3D::kBlendAdditive);
}

void SharpShoot::Draw() {
  FwShaderManager::GetInstance().GetEffectShader().SetToDevice();
  SetBlend(additive_.Get());
  DrawSpikes();
  SetBlend(alphaBlend_.Get());
}

// ---- SharpOrb ----

SharpOrb::SharpOrb()
    : texture_(TextureCache::GetInstance().GetTexture(data_layout::kSharpOrbImage.c_str())),
      halfSize_(static_cast<float>(platform::GameRand() % 11 - 5) * 0.1f + 0.5f) {
  FwDirect3D& d3d = FwDirect3D::GetInstance();
  alphaBlend_ = d3d.CreateBlendState(FwDirect3D::kBlendAlpha);
  additive_ = d3d.CreateBlendState(FwDirect3D::kBlendAdditive);
  const CullingStates states = CullingStates::Create();
  noCulling_ = states.none;
  backCulling_ = states.back;
}

void SharpOrb::Set(const Matrix& world) {
  Vector3 p = world.Translation();
  // Remainders of 0 to 10 spread x by -2.5 to 2.5 and z by -1 to 1; remainders of 0 to 4 raise y
  // by 0 to 0.8, never lowering it.
  p.x += static_cast<float>(platform::GameRand() % 11 - 5) * 0.5f;
  p.y += static_cast<float>(platform::GameRand() % 5) * 0.2f;
  p.z += static_cast<float>(platform::GameRand() % 11 - 5) * 0.2f;
  origin_ = Matrix::CreateTranslation(p);
}

void SharpOrb::Update(const Matrix&) {
  ++age_;
  // Tests the alpha left by the previous update, so the orb finishes one update after its alpha
  // drops below zero.
  if (alpha_ < 0.0f) finished_ = true;
  alpha_ -= 0.05f;
  const float h = halfSize_;
  quad_.Write({{{-h, h, 0.0f}, {h, h, 0.0f}, {-h, -h, 0.0f}, {h, -h, 0.0f}}}, {1.0f, 1.0f, 1.0f, alpha_});
  // The lift of one unit per update comes after the camera rotation, so the orb rises along the
  // world's y axis however the camera is tilted.
  world_ = EffectQuad::CameraFacing() * Matrix::CreateTranslation(0.0f, static_cast<float>(age_), 0.0f) * origin_;
}

void SharpOrb::Draw() {
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  if (context) context->RSSetState(noCulling_.Get());
  SetBlend(additive_.Get());
  FwShaderManager::GetInstance().GetEffectShader().SetToDevice();
  quad_.DrawWritten(texture_, world_);
  SetBlend(alphaBlend_.Get());
  if (context) context->RSSetState(backCulling_.Get());
}

}  // namespace effect
