/*
 * Gives the states their common ground: a default update that does nothing, one call that replaces
 * the whole attack, and turning helpers that measure from the line leading straight away from the
 * target.
 */
#include "game/enemy/ai/EnemyAI.h"

#include <algorithm>

#include "framework/math/Angles.h"

namespace enemy_ai {

namespace {
const Vector3 kNoMove{0.0f, 0.0f, 0.0f};
}  // namespace

EnemyAI::~EnemyAI() = default;

const Vector3& EnemyAI::Update(const Matrix&, const Matrix&, float&, float&, float, float, int, float) {
  return kNoMove;
}

void EnemyAI::Draw() {}

void EnemyAI::SetAttack(int power, const Vector3& knock, float range, int angle, bool armoured) {
  attackPower_ = power;
  knockOffset_ = knock;
  attackRange_ = range;
  attackAngle_ = angle;
  armoured_ = armoured;
}

void EnemyAI::TurnToward(const Matrix& self, const Matrix& target, float& yawDeg, float limit, float scale) {
  const float a = AngleFromAway(self, target);
  // An angle of 170 gives a step of 10 and one of -170 gives -10, so the turn takes the shorter
  // way round; 180 either way means already facing.
  const float step = a >= 0.0f ? 180.0f - a : -(a + 180.0f);
  yawDeg += std::clamp(step, -limit, limit) * scale;
}

Vector3 EnemyAI::ForwardMove(const Matrix& self, float k) {
  return Vector3::TransformNormal(Vector3(0.0f, 0.0f, k), self);
}

float EnemyAI::AngleFromAway(const Matrix& self, const Matrix& target) {
  const Vector3 s = self.Translation();
  const Vector3 t = target.Translation();
  return AngleBetweenXZ(Vector3(s.x - t.x, 0.0f, s.z - t.z), self.Forward());
}

float EnemyAI::AwayFromTarget(const Matrix& self, const Matrix& target) {
  const Vector3 s = self.Translation();
  const Vector3 t = target.Translation();
  // Converted to radians because callers pass it to sin and cos.
  return YawAngle(Vector3(s.x - t.x, 0.0f, s.z - t.z)) * kDegreesToRadians;
}

}  // namespace enemy_ai
