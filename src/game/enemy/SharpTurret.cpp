/*
 * Runs one turret beside the boss, from its appearance through its shot to its fading. Place sets
 * the placement that SpinUp and Aim build the world matrix from; Aim also sets the flip that Fire
 * needs for its direction. Fire and SpinDown turn the matrix they find, so the calls belong in the
 * order Place, SpinUp, Aim, Fire, SpinDown.
 */
#include "game/enemy/SharpTurret.h"

#include <algorithm>

#include "framework/math/Angles.h"
#include "framework/resource/DataLayout.h"
#include "framework/resource/ModelCache.h"
#include "framework/shader/FwShaderManager.h"
#include "game/enemy/ModelDrawing.h"

namespace {

constexpr float kFadeRate = 0.05f;
constexpr float kMaxSpinSpeed = 10.0f;

// Offsets beside the boss: x to the side, y up, z forward in its frame.
const Vector3 kTurretOffsets[3] = {{20.0f, 20.0f, 10.0f}, {0.0f, 40.0f, -10.0f}, {-20.0f, 20.0f, 10.0f}};

// The roll of one frame about the turret's own z axis.
Matrix Roll(float timeScale) { return Matrix::CreateRotationZ(timeScale * kDegreesToRadians); }

}  // namespace

SharpTurret::SharpTurret()
    : turretModel_(ModelCache::GetInstance().GetModel(data_layout::kSharpTurretModel)),
      beamModel_(ModelCache::GetInstance().GetModel(data_layout::kSharpBeamModel)) {}

void SharpTurret::Place(const Matrix& bossWorld, float yawDeg, int index) {
  // An index outside 0 to 2 leaves the earlier placement as it was.
  if (index < 0 || index > 2) return;
  // Above 270 degrees half a turn is taken off: 300 becomes 120, while 270 stays.
  const float a = yawDeg > 270.0f ? yawDeg - 180.0f : yawDeg;
  const Matrix turn = Matrix::CreateRotationY(a * kDegreesToRadians);
  const Vector3 p = Vector3::Transform(kTurretOffsets[index], turn);
  placement_ = turn * Matrix::CreateTranslation(bossWorld.Translation()) * Matrix::CreateTranslation(p);
}

// At time scale 1 each call adds 0.05 to the alpha, up to 1, and one degree to the spin speed, up
// to 10 degrees a call.
void SharpTurret::SpinUp(float timeScale) {
  world_ = Matrix::CreateScale(scale_) * Matrix::CreateRotationZ(spinAngle_ * kDegreesToRadians) * placement_;
  alpha_ = std::min(alpha_ + kFadeRate * timeScale, 1.0f);
  scale_ += 0.01f * timeScale;
  spinAngle_ += spinSpeed_;
  spinSpeed_ = std::min(spinSpeed_ + timeScale, kMaxSpinSpeed);
}

void SharpTurret::Aim(const Matrix& target, float) {
  const Vector3 position = placement_.Translation();
  const Vector3 d = position - target.Translation();
  const float pitch = PitchAngle(d);
  float yaw = YawAngle(d);
  // Set when the target has the larger z. The yaw is then negated, and Fire must send the beam
  // along +z instead of -z.
  aimFlip_ = d.z < 0.0f;
  if (aimFlip_) yaw = -yaw;
  world_ = Matrix::CreateScale(scale_) * Matrix::CreateRotationY(yaw * kDegreesToRadians) *
           Matrix::CreateRotationX(-pitch * kDegreesToRadians) * Matrix::CreateTranslation(position);
}

void SharpTurret::Fire(float timeScale) {
  firing_ = true;
  // The point goes through the turret's world matrix, so its scale also stretches the beam's
  // distance.
  const Vector3 q = Vector3::Transform(Vector3(0.0f, 0.0f, aimFlip_ ? beamDistance_ : -beamDistance_), world_);
  beamSpeed_ += 0.02f * timeScale;
  // The speed itself grows, so from rest at time scale 1 the distance runs 0.02, 0.06, 0.12.
  beamDistance_ += beamSpeed_;
  beamMatrix_ = Matrix::CreateTranslation(q);
  // Below ground the beam counts as landed, and Draw stops showing it.
  if (q.y < 0.0f) landed_ = true;
  // The roll is about the turret's own z axis, the line the beam flies along, so it does not bend
  // the path.
  world_ = Roll(timeScale) * world_;
}

void SharpTurret::SpinDown(float timeScale) {
  alpha_ = std::max(alpha_ - kFadeRate * timeScale, 0.0f);
  world_ = Roll(timeScale) * world_;
}

void SharpTurret::Draw() const {
  // Bound here because DrawEnemyModel leaves the binding to its caller.
  FwShaderManager::GetInstance().GetStandardShader().SetToDevice();
  DrawEnemyModel(turretModel_, world_, Vector4(0.0f, 0.0f, 0.0f, alpha_));
  if (firing_ && !landed_) DrawEnemyModel(beamModel_, beamMatrix_, Vector4(0.0f, 0.0f, 0.0f, 1.0f));
}
