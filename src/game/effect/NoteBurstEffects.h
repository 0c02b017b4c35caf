// The note bursts: coloured note sprites thrown out of a point, each facing
// the camera, spinning in the screen plane, flying along its own random
// direction at a speed that falls every frame, and fading out together.
// BossDamage (15 notes, a swing hitting the boss), EnemyAppearance (15 notes
// that never go down, where a defeated enemy's death finished) and
// BossDeathEffect (one note; the manager starts one about every other frame
// while the boss lies dead).
//
// Promises:
// - Construction draws, per note, the image then the colour; Set uses only
//   the translation of its matrix as the centre and draws, per note, the
//   direction's x, y and z, the spin and its sign; Update ignores its
//   argument. The game generator is drawn in exactly that order.
// - A burst is finished after its 34th update (the last drawn alpha is
//   0.01); every note of a burst fades in step.
//
// Lifecycle: created, set at once, updated and deleted by the effect
// manager; each owns its quad buffer. Main thread only.
#pragma once
#include <vector>

#include "game/effect/EffectBase.h"
#include "game/effect/EffectQuad.h"

class FwTexture;

namespace effect {

class NoteBurst : public EffectBase {
 public:
  void Set(const Matrix& world) override;
  void Update(const Matrix& world) override;
  void Draw() override;
  bool IsEnd() override { return finished_; }

  // For tests and diagnostics.
  struct Note {
    const FwTexture* texture = nullptr;
    Vector3 colour;
    float size = 5.0f;
    Matrix world;
    Matrix origin;
    Matrix offset;
    Vector3 direction;
    float angle = 0.0f;
    float spin = 0.0f;
  };
  const std::vector<Note>& GetNotes() const { return notes_; }
  float GetFade() const { return fade_; }
  float GetSpeed() const { return speed_; }

 protected:
  NoteBurst(int count, float speed, bool rising);

 private:
  EffectQuad quad_;
  std::vector<Note> notes_;
  float speed_;
  bool rising_;
  bool finished_ = false;
  float fade_ = 0.0f;
};

class BossDamage : public NoteBurst {
 public:
  BossDamage() : NoteBurst(15, 1.5f, false) {}
};

class EnemyAppearance : public NoteBurst {
 public:
  EnemyAppearance() : NoteBurst(15, 0.6f, true) {}
};

class BossDeathEffect : public NoteBurst {
 public:
  BossDeathEffect() : NoteBurst(1, 1.5f, false) {}
};

}  // namespace effect
