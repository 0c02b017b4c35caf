// The effects that follow the player: three ribbon trails (GuitarEffect
// behind the guitar during a swing, AvoidanceEffect during a dodge,
// DashEffect during a dash) and FootSteps, the dust puffs laid every 20
// frames while the player walks.
//
// Promises:
// - A ribbon keeps 30 samples, newest first; Set fills them all alike (so a
//   new ribbon is a single line), each Update shifts them by one, takes a new
//   sample 0 and rewrites its 60-vertex strip (colour (1, 1, 1, 0.1)). Draw
//   sends the strip 29 times with the same state (one instanced draw of 29
//   instances, blended in order): the faint colour builds up to the trail's
//   opacity. A ribbon never ends by itself.
// - FootSteps counts one frame per call pair: Update (only while walking)
//   lays a puff when the count is a multiple of 20, Refresh turns every puff
//   to the camera and, without a puff left, reports IsAlive false; at most
//   one expired puff goes per frame-count step. The generator is drawn for a
//   puff's birth delay, then its spin.
// - None of them sets a blend, depth or rasterizer state.
//
// Lifecycle: created, fed and deleted by the effect manager; each owns its
// vertex buffer. Main thread only.
#pragma once
#include <array>
#include <deque>

#include "framework/graphics/FwBuffer.h"
#include "game/effect/EffectBase.h"
#include "game/effect/EffectQuad.h"

class FwTexture;

namespace effect {

class RibbonTrail : public EffectBase {
 public:
  static constexpr int kSamples = 30;
  static constexpr int kDrawRepeats = 29;

  void Set(const Matrix& world) override;
  void Update(const Matrix& world) override;
  void Draw() override;

  const std::array<Matrix, kSamples>& GetSamples() const { return samples_; }
  const FwBuffer& GetBuffer() const { return buffer_; }

 protected:
  struct Shape {
    Vector3 pointA;
    Vector3 pointC;
    bool alongU;  // texture coordinate u runs along the trail (else v)
  };
  RibbonTrail(const char* texturePath, const Shape& shape);
  // The sample a world matrix gives.
  virtual Matrix Sample(const Matrix& world) const { return world; }

 private:
  FwBuffer buffer_;
  const FwTexture* texture_;
  Shape shape_;
  std::array<Matrix, kSamples> samples_;
};

class GuitarEffect : public RibbonTrail {
 public:
  GuitarEffect();
};

class DashEffect : public RibbonTrail {
 public:
  DashEffect();
};

// Centred 5 above the player's feet, reaching along the camera's forward axis
// as it was at each sample.
class AvoidanceEffect : public RibbonTrail {
 public:
  AvoidanceEffect();

 protected:
  Matrix Sample(const Matrix& world) const override;
};

class FootSteps : public EffectBase {
 public:
  FootSteps();

  void Set(const Matrix& world) override;
  void Update(const Matrix& world) override;
  void Refresh(const Matrix& world) override;
  void Draw() override;
  bool IsAlive() const { return alive_; }

  struct Puff {
    Matrix facing;
    Vector3 position;
    Matrix spin;
    int birth = 0;
  };
  const std::deque<Puff>& GetPuffs() const { return puffs_; }
  int GetFrameCount() const { return frameCount_; }
  // The alpha and scale of a puff of the given age.
  static float PuffAlpha(int age);
  static float PuffScale(int age);

 private:
  int frameCount_ = 0;
  EffectQuad quad_;
  const FwTexture* texture_;
  std::deque<Puff> puffs_;
  bool alive_ = false;
  bool counted_ = false;
};

}  // namespace effect
