// The effects of the boss's beam attack: SharpShoot (a burst of 50 spikes
// where the beams leave the turrets, drawn additively), SharpLanding (30
// smaller spikes where a beam lands) and SharpOrb (a glowing square rising
// from near a flying beam).
//
// Promises:
// - Set uses only the translation of its matrix; Update ignores its
//   argument. A spike burst draws, per spike, the stretch and then three
//   angles (roll, yaw, pitch) from the game generator; an orb draws its half
//   size at construction and three offsets (x, y, z) in Set.
// - Every kind is finished at its 21st update. Spikes keep their centre;
//   only length, width and alpha change. An orb of half size 0 draws nothing
//   but lives as long.
// - After SharpShoot and SharpOrb have drawn, the alpha-blending state is in
//   force, and after SharpOrb back-face culling too. Their states are their
//   own and go with them; SharpShoot makes its two in Set.
//
// Lifecycle: created, set once, updated and deleted by the effect manager;
// each owns its quad buffer. Main thread only.
#pragma once
#include <vector>

#include "game/effect/EffectBase.h"
#include "game/effect/EffectQuad.h"
#include "platform/gpu/Gpu.h"

class FwTexture;

namespace effect {

class SpikeBurst : public EffectBase {
 public:
  void Set(const Matrix& world) override;
  void Update(const Matrix& world) override;
  void Draw() override;
  bool IsEnd() override { return finished_; }

  float GetGrowth() const { return growth_; }
  const std::vector<Matrix>& GetWorlds() const { return worlds_; }

 protected:
  SpikeBurst(int spikes, float sideScale, float stretchDivisor);
  void DrawSpikes();

 private:
  EffectQuad quad_;
  const FwTexture* texture_;
  float sideScale_;
  float stretchDivisor_;
  std::vector<Matrix> worlds_;
  std::vector<Matrix> shapes_;
  std::vector<Matrix> origins_;
  float growth_ = 1.0f;
  bool finished_ = false;
};

class SharpShoot : public SpikeBurst {
 public:
  SharpShoot() : SpikeBurst(50, 1.0f, 10.0f) {}
  void Set(const Matrix& world) override;
  void Draw() override;

 private:
  gpu::Ref<gpu::BlendState> alphaBlend_;
  gpu::Ref<gpu::BlendState> additive_;
};

class SharpLanding : public SpikeBurst {
 public:
  SharpLanding() : SpikeBurst(30, 0.5f, 20.0f) {}
};

class SharpOrb : public EffectBase {
 public:
  SharpOrb();

  void Set(const Matrix& world) override;
  void Update(const Matrix& world) override;
  void Draw() override;
  bool IsEnd() override { return finished_; }

  float GetHalfSize() const { return halfSize_; }
  float GetAlpha() const { return alpha_; }
  const Matrix& GetWorld() const { return world_; }

 private:
  EffectQuad quad_;
  const FwTexture* texture_;
  float halfSize_;
  float alpha_ = 1.0f;
  Matrix world_;
  Matrix origin_;
  bool finished_ = false;
  int age_ = 0;
  gpu::Ref<gpu::BlendState> alphaBlend_;
  gpu::Ref<gpu::BlendState> additive_;
  gpu::Ref<gpu::RasterizerState> noCulling_;
  gpu::Ref<gpu::RasterizerState> backCulling_;
};

}  // namespace effect
