// The effects of the enemies' actions and of their hits on the player:
// Smoke (a hop's dust puff), EnemyShock (a landing's ground ring),
// EnemySlashEffect (a slash spinning above the enemy), EnemyRotate (the
// boss's spin whirl) and EnemyAttackEffect (sparks and a crossed flash on the
// hurt player).
//
// Promises:
// - Smoke fixes its spot at the first update it is given and stays there;
//   IsEnd answers its alive flag (true while the puff lasts), false after
//   its 81st update.
// - EnemyShock lies flat on the ground where its first non-identity update
//   put it, grows and fades, and ends at the update its alpha drops below 0.
// - EnemySlashEffect and EnemyRotate speed up to 10 degrees a frame and last
//   as long as the manager keeps them; the slash brightens without limit,
//   the whirl up to 0.7. The whirl draws unlit without culling and leaves
//   lighting on and back-face culling in force; its two rasterizer states
//   are its own and go with it.
// - EnemyAttackEffect: Set draws, per spark, the stretch then the angle from
//   the game generator; it never ends by itself.
//
// Lifecycle: created, fed and deleted by the effect manager. Buffers and
// states belong to the effect; textures and models to their caches. Main
// thread only.
#pragma once
#include <array>

#include "game/effect/EffectBase.h"
#include "game/effect/EffectQuad.h"
#include "platform/gpu/Gpu.h"

class FwModel;
class FwTexture;

namespace effect {

class Smoke : public EffectBase {
 public:
  Smoke();

  void Update(const Matrix& world) override;
  void Draw() override;
  bool IsEnd() override { return alive_; }

  int GetAge() const { return age_; }
  const Matrix& GetWorld() const { return world_; }

 private:
  EffectQuad quad_;
  const FwTexture* texture_;
  int age_ = 0;
  Matrix world_;
  Matrix origin_;
  bool alive_ = true;
};

class EnemyShock : public EffectBase {
 public:
  EnemyShock();

  void Update(const Matrix& world) override;
  void Draw() override;
  bool IsEnd() override { return finished_; }

  float GetScale() const { return scale_; }
  float GetAlpha() const { return alpha_; }
  const Matrix& GetWorld() const { return world_; }

 private:
  EffectQuad quad_;
  const FwTexture* texture_;
  Matrix world_;
  float scale_ = 1.0f;
  float alpha_ = 1.0f;
  bool finished_ = false;
};

class EnemySlashEffect : public EffectBase {
 public:
  EnemySlashEffect();

  void Update(const Matrix& world) override;
  void Draw() override;

  float GetAlpha() const { return alpha_; }
  float GetSpinSpeed() const { return spinSpeed_; }

 private:
  FwModel* model_;
  Matrix world_;
  Matrix baseScale_ = Matrix::CreateScale(5.0f, 5.0f, 5.0f);
  float angle_ = 0.0f;
  float spinSpeed_ = 0.0f;
  float alpha_ = 0.0f;
  float colour_[4] = {0.0f, 0.0f, 0.0f, 1.0f};
};

class EnemyRotate : public EffectBase {
 public:
  EnemyRotate();

  void Update(const Matrix& world) override;
  void Draw() override;

  float GetAlpha() const { return alpha_; }
  float GetSpinSpeed() const { return spinSpeed_; }

 private:
  FwModel* model_;
  Matrix world_;
  float angle_ = 0.0f;
  float spinSpeed_ = 0.0f;
  float alpha_ = 0.0f;
  float colour_[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  gpu::Ref<gpu::RasterizerState> noCulling_;
  gpu::Ref<gpu::RasterizerState> backCulling_;
};

class EnemyAttackEffect : public EffectBase {
 public:
  static constexpr int kSparks = 20;
  EnemyAttackEffect();

  void Set(const Matrix& world) override;
  void Update(const Matrix& world) override;
  void Draw() override;

  float GetGrowth() const { return growth_; }
  const Matrix& GetModelWorldA() const { return modelWorldA_; }

 private:
  EffectQuad quad_;
  const FwTexture* sparkTexture_;
  std::array<Matrix, kSparks> sparkWorlds_;
  std::array<Matrix, kSparks> sparkShapes_;
  FwModel* model_;
  Matrix modelWorldA_;
  Matrix modelWorldB_;
  float growth_ = 1.0f;
};

}  // namespace effect
