// The boss's ranged attack: it turns to face the player, raises three
// turrets around itself, aims them and fires one beam from each, then fades
// the turrets out and deletes them. The boss stands still throughout.
//
// Promises, with c the counter (1 at construction, 0 after a finished
// attack, raised by the time scale each update) and the boss's period 60:
// - c < 60: phase 0, turning toward the target (at most 20 degrees, times
//   the time scale). c < 120: phase 8, a wobble of about 5 degrees each way;
//   a turret is raised in the first empty slot whenever the counter's whole
//   part ends in 5 (c = 65, 75, 85 at a time scale of 1, three frames in a
//   row from 65 at 0.1), and every turret spins up.
// - c < period + 200: phase 9, armoured, turning and aiming every turret.
//   c < period + 320: phase 9, armoured, power 20 with knock (0, 0, 20):
//   every turret fires and the beam lists hold, in turret order, one beam
//   matrix and one landed flag per turret. The lists are empty in every
//   other phase.
// - c < period + 500: phase 0, turning at most 10, the turrets fade out.
//   Then the attack ends: the turrets are deleted, the counter is 0 and the
//   state may be left (on the next update; if kept, a new attack begins).
// - The beam radius is 3.0 in every phase. Every turret loop skips slots
//   that hold no turret.
// - Draw draws each turret, in slot order.
//
// Lifecycle: created and deleted by the boss; the state owns its turrets,
// and deleting it in any phase deletes them.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "game/enemy/SharpTurret.h"
#include "game/enemy/ai/EnemyAI.h"

namespace enemy_ai {

class SharpBeam final : public EnemyAI {
 public:
  SharpBeam();
  ~SharpBeam() override;
  const Vector3& Update(const Matrix& self, const Matrix& target, float& pitchDeg, float& yawDeg, float speed,
                        float jump, int period, float timeScale) override;
  void Draw() override;
  int GetPhase() const override { return phase_; }
  const std::vector<Matrix>& GetBeamMatrices() const override { return beamMatrices_; }
  const std::vector<bool>& GetBeamLanded() const override { return beamFlags_; }
  float GetBeamRadius() const override { return beamRadius_; }

 private:
  void Charge(const Matrix& self, float& yawDeg, float timeScale);
  void Fire(float timeScale);
  void ClearBeams();
  void End();

  std::array<std::unique_ptr<SharpTurret>, 3> turrets_;
  std::vector<Matrix> beamMatrices_;
  std::vector<bool> beamFlags_;
  const float beamRadius_ = 3.0f;
  float counter_ = 1.0f;
  Vector3 move_;
  const int beamPower_ = 20;
  const Vector3 beamKnock_{0.0f, 0.0f, 20.0f};
  int phase_ = 0;
};

}  // namespace enemy_ai
