// Drives one behaviour state the way an enemy does: a body with position,
// pitch and yaw placed as RotationX(pitch) × RotationY(yaw) × T(position), the
// state updated with that matrix and the target's, the yaw wrapped once above
// 360, the move added. Each update is recorded for the tests to read.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "game/enemy/ai/EnemyAI.h"
#include "platform/math/MathTypes.h"

namespace enemytest {

struct Tuning {
  float speed;
  float jump;
  int period;
};
inline constexpr Tuning kDoni{0.7f, 1.2f, 30};
inline constexpr Tuning kReni{0.5f, 1.3f, 40};
inline constexpr Tuning kBoss{1.0f, 1.5f, 60};

// What one update returned and published.
struct Frame {
  Vector3 move;
  Vector3 position;  // after the move
  float pitch;
  float yaw;
  int phase;
  int power;
  Vector3 knock;
  float range;
  int angle;
  bool armoured;
  bool canChange;
};

inline Matrix Place(const Vector3& position, float pitchDeg = 0, float yawDeg = 0) {
  return Matrix::CreateRotationX(pitchDeg * kDegreesToRadians) * Matrix::CreateRotationY(yawDeg * kDegreesToRadians) *
         Matrix::CreateTranslation(position);
}

class StateDriver {
 public:
  StateDriver(enemy_ai::EnemyAI& state, Tuning tuning) : state_(state), tuning_(tuning) {}

  Vector3 position;
  float pitch = 0;
  float yaw = 0;
  Matrix target = Matrix::Identity;
  // The boss's rule: a height below the ground is put back on it.
  bool clampToGround = false;

  Matrix Self() const { return Place(position, pitch, yaw); }

  Frame Step(float timeScale = 1.0f) {
    const Vector3 move =
        state_.Update(Self(), target, pitch, yaw, tuning_.speed, tuning_.jump, tuning_.period, timeScale);
    if (yaw > 360.0f) yaw -= 360.0f;
    position += move;
    if (clampToGround && position.y < 0) position.y = 0;
    return {move,
            position,
            pitch,
            yaw,
            state_.GetPhase(),
            state_.GetAttackPower(),
            state_.GetKnockOffset(),
            state_.GetAttackRange(),
            state_.GetAttackAngle(),
            state_.IsArmored(),
            state_.CanChangeState()};
  }

  std::vector<Frame> Run(int updates, float timeScale = 1.0f) {
    std::vector<Frame> frames;
    for (int i = 0; i < updates; ++i) frames.push_back(Step(timeScale));
    return frames;
  }

 private:
  enemy_ai::EnemyAI& state_;
  Tuning tuning_;
};

// Consecutive runs of equal labels: {label, length} in order.
template <typename LabelOf>
auto Runs(const std::vector<Frame>& frames, LabelOf label) {
  using Label = decltype(label(frames.front()));
  std::vector<std::pair<Label, int>> runs;
  for (const Frame& f : frames) {
    const Label l = label(f);
    if (runs.empty() || runs.back().first != l) runs.push_back({l, 0});
    ++runs.back().second;
  }
  return runs;
}

}  // namespace enemytest
