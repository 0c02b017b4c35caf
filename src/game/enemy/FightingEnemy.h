// The one update the enemies that move and fight share (Doni, Reni and the
// boss): death, the knock-back slide kept out of the walls, the damage
// reaction or the state that suits the distance to the player, the state's
// attack published a frame late, the state's move kept 3 units off the wall
// ahead, the hit flash, and the cue and glow of the class. What differs
// between the classes is data (FightingTraits, one row per class) and the
// cue and glow, which each class computes itself.
//
// Promises:
// - The working values (hit points, position, cue, removed) are this class's
//   own and are published into the Enemy base once per update; the getters
//   of the base give the published copies.
// - A new enemy holds an Approaching state under state id 0, so its first
//   choice of state is made on its second update.
// - A strong knock-back push slides over five frames (divisors 10 to 30), a
//   weak one moves its whole length at once; a wall within a step stops the
//   slide a step's length short of it.
// - Removal (fading out) happens only for classes whose traits say so; the
//   boss lies still once beaten and is never removed.
// - An enemy with no stage, or a stage without collision model, casts its
//   rays at nothing: no wall correction.
//
// Lifecycle: as Enemy. The model comes from the model cache and is not
// owned. Main thread only.
#pragma once
#include <array>
#include <optional>

#include "game/enemy/Enemy.h"

class FwModel;

// One row of the table of differences between the fighting classes.
struct FightingTraits {
  const char* modelPath;
  int hp;
  float powerFactor;
  float speed;
  float jump;
  int period;
  float gaugeRate;
  int kind;
  float radius;
  int killPoints;
  // Choice of state by distance to the player: below nearLimit nearState,
  // below farLimit midState, otherwise farState.
  float nearLimit;
  float farLimit;
  int nearState;
  int midState;
  int farState;
  // States in which the first airborne frame gives the hop cue (-1: none).
  std::array<int, 2> hopStates;
  // The boss: rand picks its reaction, it owes a back-step after damage,
  // its flash runs in state 10 (not 9), it never sinks below the ground, it
  // dies with BossDeath and is never removed.
  bool boss;
};

class FightingEnemy : public Enemy {
 public:
  explicit FightingEnemy(const FightingTraits& traits);
  ~FightingEnemy() override;

  void Update(const Matrix& target) override;
  void Draw() override;
  float GetYaw() const override { return yaw_; }

  // Read access for tests and the effects.
  int GetStateId() const { return stateId_; }
  const Matrix& GetWorld() const { return world_; }
  const Vector4& GetTint() const { return tint_; }
  float GetAlpha() const { return alpha_; }
  float GetPitch() const { return pitch_; }

  // Seam for tests: the choice of state measures the distance from this
  // point instead of the player's body, which the standing pose lifts and
  // shifts by a hair, so that a test can put the enemy exactly on a band's
  // limit.
  void SetPlayerPositionForTest(const Vector3& position) { playerPositionForTest_ = position; }

 protected:
  // The class's cue for the frame, with its glow (and Doni's squash) applied;
  // read after the state's update. Called on living frames only.
  virtual int CueAndGlow() = 0;

  int HopCue();
  // Grows the tint level by rate up to 1 and tints by (r, g, b) × level.
  void Glow(float rate, float r, float g, float b);
  int Phase() const { return GetState()->GetPhase(); }
  float Height() const { return position_.y; }
  void SetTintLevel(float level) { tintLevel_ = level; }
  void ScaleWorld(const Matrix& scaling) { world_ = scaling * world_; }

  int stateId_ = 0;

 private:
  void DyingUpdate(const Matrix& target);
  void Slide();
  void ChooseState();
  void React();
  void PublishAttack();
  void HitFlash();
  Matrix Orientation() const;
  // The wall correction along a ray against the stage's collision model.
  bool WallCorrection(const Vector3& origin, const Vector3& direction, float reach, Vector3& correction) const;

  const FightingTraits& traits_;
  const FwModel* model_ = nullptr;
  Matrix world_;
  Vector3 position_{0.0f, 0.0f, 0.0f};
  float pitch_ = 0.0f;
  float yaw_ = 180.0f;
  Vector3 knockVelocity_{0.0f, 0.0f, 0.0f};
  int knockDivisor_ = 10;
  bool hopFlag_ = false;
  Vector4 tint_{0.0f, 0.0f, 0.0f, 1.0f};
  float tintLevel_ = 0.0f;
  float alpha_ = 1.0f;
  int hp_;
  float knockOffsetScale_ = 1.2f;
  bool removed_ = false;
  bool backStepRequest_ = false;
  std::optional<Vector3> playerPositionForTest_;
};
