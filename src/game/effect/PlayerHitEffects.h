// The effects of the player's attacks and state: GuitarAttackEffect (spark
// rays and a flash where a swing hits), PlayTheGuitarEffect (the solo's ring
// round the player on each hit frame), SoundAttackEffect (the sound attack's
// wave at the guitar) and the two full-screen overlays, DamageBlood (the
// player hurt) and SlowMotion (the dodge reward).
//
// Promises:
// - GuitarAttackEffect: Set ignores its matrix and draws, per ray, the
//   stretch and then roll, yaw and pitch from the game generator; rays and
//   flash grow and fade as time grows by 0.2 per update; it never ends by
//   itself (the manager's timer removes it).
// - PlayTheGuitarEffect draws unlit without culling, then leaves lighting on
//   and back-face culling in force; it ends at the update its alpha passes
//   below 0. Its two rasterizer states are its own and go with it.
// - SoundAttackEffect draws lit and changes no state; it never ends by
//   itself and its alpha has no lower limit.
// - The overlays close whatever sprite pass is open, draw the 1280 x 720
//   image over the whole client area in a pass of their own and close it.
//   Finished is decided at the start of an update, before the alpha falls.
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

class GuitarAttackEffect : public EffectBase {
 public:
  static constexpr int kRays = 50;
  GuitarAttackEffect();

  void Set(const Matrix& world) override;
  void Update(const Matrix& world) override;
  void Draw() override;

  float GetTime() const { return time_; }
  const Matrix& GetFlashWorld() const { return flashWorld_; }
  const std::array<Matrix, kRays>& GetRayShapes() const { return rayShapes_; }

 private:
  EffectQuad rayQuad_;
  const FwTexture* rayTexture_;
  std::array<Matrix, kRays> rayWorlds_;
  std::array<Matrix, kRays> rayShapes_;
  EffectQuad flashQuad_;
  const FwTexture* flashTexture_;
  Matrix flashWorld_;
  float time_ = 1.0f;
};

class PlayTheGuitarEffect : public EffectBase {
 public:
  PlayTheGuitarEffect();

  void Update(const Matrix& world) override;
  void Draw() override;
  bool IsEnd() override { return finished_; }

  float GetAlpha() const { return alpha_; }
  float GetSize() const { return size_; }

 private:
  FwModel* model_;
  Matrix world_;
  float size_ = 1.0f;
  float growth_ = 0.0f;
  float alpha_ = 1.0f;
  float colour_[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  bool finished_ = false;
  gpu::Ref<gpu::RasterizerState> noCulling_;
  gpu::Ref<gpu::RasterizerState> backCulling_;
};

class SoundAttackEffect : public EffectBase {
 public:
  SoundAttackEffect();

  void Update(const Matrix& world) override;
  void Draw() override;

  float GetAlpha() const { return alpha_; }
  float GetScale() const { return scale_; }
  float GetAngle() const { return angle_; }

 private:
  FwModel* model_;
  Matrix world_;
  float angle_ = 0.0f;
  float scale_ = 0.2f;
  float alpha_ = 1.0f;
};

class ScreenOverlay : public EffectBase {
 public:
  void Update(const Matrix& world) override;
  void Draw() override;
  bool IsEnd() override { return finished_; }

  float GetAlpha() const { return alpha_; }

 protected:
  ScreenOverlay(const char* texturePath, float alpha, float fall);
  virtual bool Spent() const = 0;
  float Alpha() const { return alpha_; }

 private:
  const FwTexture* texture_;
  float alpha_;
  float fall_;
  bool finished_ = false;
};

class DamageBlood : public ScreenOverlay {
 public:
  DamageBlood();

 protected:
  bool Spent() const override { return Alpha() < 0.0f; }
};

class SlowMotion : public ScreenOverlay {
 public:
  SlowMotion();

 protected:
  // Compared in double precision, as the fade's end was always tested.
  bool Spent() const override { return static_cast<double>(Alpha()) < 0.4; }
};

// The two rasterizer states the model effects switch between: no culling
// for their own draw, back-face culling left behind.
struct CullingStates {
  gpu::Ref<gpu::RasterizerState> none;
  gpu::Ref<gpu::RasterizerState> back;
  static CullingStates Create();
};

// Draws a model with the standard shader, lit or unlit, at a world matrix and
// a colour; lighting is on again afterwards.
void DrawEffectModel(const FwModel* model, const Matrix& world, const float (&colour)[4], bool lit);

}  // namespace effect
