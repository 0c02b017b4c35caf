/*
 * Builds ribbons from a history of matrices and lays dust puffs on a frame counter. A ribbon's
 * Update turns its samples into world-space vertices and uploads them; Draw only binds that
 * buffer. Subclasses choose the image, the two edge points and, through Sample, what is
 * remembered. FootSteps splits its work: Update lays puffs, Refresh turns and expires them, and
 * counted_ tells Refresh whether Update has already counted the frame.
 */
#include "game/effect/PlayerTrailEffects.h"

#include "framework/graphics/FwDirect3D.h"
#include "framework/resource/DataLayout.h"
#include "framework/resource/TextureCache.h"
#include "framework/shader/FwShaderManager.h"
#include "game/effect/EffectBatch.h"
#include "platform/Random.h"

namespace effect {
namespace {

// Two vertices per sample: 2 * 30 * 36 bytes = 2160. The assert stops the build if the vertex
// layout changes size.
constexpr uint32_t kStripBytes = 2 * RibbonTrail::kSamples * sizeof(FwEffectVertex);
static_assert(kStripBytes == 2160);
// Alpha 0.1 belongs with kDrawRepeats: 29 layers build up to about 0.95, so changing either
// changes the trail's opacity.
constexpr Vector4 kRibbonColour{1.0f, 1.0f, 1.0f, 0.1f};

}  // namespace

RibbonTrail::RibbonTrail(const char* texturePath, const Shape& shape)
    : texture_(TextureCache::GetInstance().GetTexture(texturePath)), shape_(shape) {
  // The zeroed strip has no area, so a Draw before the first Update shows nothing.
  static const FwEffectVertex zeros[2 * kSamples] = {};
  gpu::SubresourceData data;
  data.sysMem = zeros;
  buffer_.Create(gpu::Bind::VertexBuffer, kStripBytes, gpu::Usage::Default, &data);
}

void RibbonTrail::Set(const Matrix& world) { samples_.fill(Sample(world)); }

void RibbonTrail::Update(const Matrix& world) {
  // Runs from the oldest end down; going upward would copy sample 0 into every slot.
  for (int i = kSamples - 1; i > 0; --i) samples_[i] = samples_[i - 1];
  samples_[0] = Sample(world);
  FwEffectVertex vertices[2 * kSamples];
  for (int i = 0; i < kSamples; ++i) {
    // The newest pair has coordinate 0 and the oldest, vertices 58 and 59, has 29 / 30.
    const float along = static_cast<float>(i) / 30.0f;
    const Vector2 a = shape_.alongU ? Vector2{along, 0.0f} : Vector2{0.0f, along};
    const Vector2 c = shape_.alongU ? Vector2{along, 1.0f} : Vector2{1.0f, along};
    vertices[2 * i] = {Vector3::Transform(shape_.pointA, samples_[i]), a, kRibbonColour};
    vertices[2 * i + 1] = {Vector3::Transform(shape_.pointC, samples_[i]), c, kRibbonColour};
  }
  buffer_.WriteData(vertices, kStripBytes);
}

void RibbonTrail::Draw() {
  EffectBatch::FlushCurrent();
  FwShaderManager::GetInstance().GetEffectShader().SetToDevice();
  // The vertices are already in world space, so any other matrix would move them twice.
  EffectShaderWithWorld(Matrix::Identity);
  BindEffectVertices(buffer_);
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  if (!context) return;
  context->IASetPrimitiveTopology(gpu::Topology::TriangleStrip);
  BindEffectTexture(texture_);
  // The strip is faint on purpose: drawn over itself it adds up to the
  // trail's opacity (1 - 0.9^29 for an opaque texel). The layers go as one
  // instanced draw, which the renderer blends in order like separate draws.
  context->DrawInstanced(2 * kSamples, kDrawRepeats, 0, 0);
}

GuitarEffect::GuitarEffect()
    : RibbonTrail(data_layout::kGuitarSwingImage.c_str(), {{0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 0.0f}, true}) {}

DashEffect::DashEffect()
    : RibbonTrail(data_layout::kDashImage.c_str(), {{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 0.0f}, false}) {}

AvoidanceEffect::AvoidanceEffect()
    : RibbonTrail(data_layout::kAvoidanceImage.c_str(), {{0.0f, 0.0f, 7.0f}, {0.0f, 0.0f, -7.0f}, false}) {}

// Height is fixed at 5 whatever the y of world, and the camera's facing is frozen into the sample,
// so older parts do not turn later.
Matrix AvoidanceEffect::Sample(const Matrix& world) const {
  return EffectQuad::CameraFacing() * Matrix::CreateTranslation(world._41, 5.0f, world._43);
}

// ---- FootSteps ----

FootSteps::FootSteps() : texture_(TextureCache::GetInstance().GetTexture(data_layout::kSmokeImage.c_str())) {}

void FootSteps::Set(const Matrix&) {
  puffs_.clear();
  frameCount_ = 0;
}

void FootSteps::Update(const Matrix& world) {
  if (frameCount_ % 20 != 0) {
    counted_ = true;
    ++frameCount_;
    return;
  }
  counted_ = false;
  Puff puff;
  // Birth lies 1 to 10 counts ahead. With the largest delay a puff is first drawn at age -9,
  // giving scale 0.21 and alpha 0.5.
  puff.birth = frameCount_ + 1 + platform::GameRand() % 10;
  puff.position = world.Translation();
  puff.spin = Matrix::CreateRotationZ(static_cast<float>(platform::GameRand() % 360) * kEffectRadiansPerDegree);
  puff.facing = world;
  puffs_.push_back(puff);
}

void FootSteps::Refresh(const Matrix&) {
  const Matrix facing = EffectQuad::CameraFacing();
  for (Puff& puff : puffs_) puff.facing = facing * Matrix::CreateTranslation(puff.position);
  // Update has already counted this frame, so counting and expiry are skipped. While walking,
  // expiry therefore runs only on frames that lay a puff.
  if (counted_) {
    counted_ = false;
    return;
  }
  ++frameCount_;
  if (puffs_.empty()) {
    alive_ = false;
    return;
  }
  alive_ = true;
  // Checking the front is enough, since births stay in order: a puff laid at count 0 is born at 1
  // to 10, the next, at 20, at 21 to 30.
  if (puffs_.front().birth + 90 < frameCount_) puffs_.pop_front();
}

float FootSteps::PuffAlpha(int age) { return age <= 50 ? 0.5f : 0.5f / static_cast<float>(age - 50); }

float FootSteps::PuffScale(int age) { return 0.3f + 0.01f * static_cast<float>(age); }

void FootSteps::Draw() {
  FwShaderManager::GetInstance().GetEffectShader().SetToDevice();
  if (gpu::Context* context = FwDirect3D::GetInstance().GetContext())
    context->IASetPrimitiveTopology(gpu::Topology::TriangleStrip);
  for (const Puff& puff : puffs_) {
    const int age = frameCount_ - puff.birth;
    const float s = PuffScale(age);
    // The quad stands on its origin, so spin swings it about the middle of its bottom edge.
    quad_.Draw({{{-2.0f, 4.0f, 0.0f}, {2.0f, 4.0f, 0.0f}, {-2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}}},
               {1.0f, 1.0f, 1.0f, PuffAlpha(age)}, texture_, Matrix::CreateScale(s, s, s) * puff.spin * puff.facing);
  }
}

}  // namespace effect
