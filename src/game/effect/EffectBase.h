// The interface of every visual effect of a battle. The effect manager starts
// an effect at a world matrix (Set), feeds it once per frame (Update, and for
// the footsteps a second call, Refresh), draws it inside its effect pass
// (Draw) and deletes it when the effect's own removal rule says so; IsEnd is
// the effect's part of that rule.
//
// Promises: every operation of the base does nothing and IsEnd answers false,
// so an effect overrides only what it uses.
//
// Lifecycle: created by the effect manager, owned by it through
// std::unique_ptr and deleted through the virtual destructor. Main thread
// only.
#pragma once
#include "platform/math/MathTypes.h"

class EffectBase {
 public:
  EffectBase() { ++live_; }
  virtual ~EffectBase() { --live_; }
  EffectBase(const EffectBase&) = delete;
  EffectBase& operator=(const EffectBase&) = delete;

  virtual void Set(const Matrix& /*world*/) {}
  virtual void Update(const Matrix& /*world*/) {}
  virtual void Refresh(const Matrix& /*world*/) {}
  virtual void Draw() {}
  virtual bool IsEnd() { return false; }

  // Effects alive in the process, for leak checks.
  static int LiveCount() { return live_; }

 private:
  inline static int live_ = 0;
};
