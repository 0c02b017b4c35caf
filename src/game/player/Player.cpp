#include "game/player/Player.h"

#include <algorithm>
#include <cmath>

#include "framework/math/Angles.h"
#include "framework/math/RayToMesh.h"
#include "framework/resource/DataLayout.h"
#include "framework/resource/ModelCache.h"
#include "framework/resource/SoundCache.h"
#include "framework/shader/FwShaderManager.h"
#include "game/instrument/Guitar.h"
#include "game/instrument/MSGuitar.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/PlayerHud.h"
#include "game/stage/Stage.h"
#include "platform/Input.h"

namespace {


// Clip ids of the animator.
constexpr int kStandClip = 0;
constexpr int kWalkClip = 1;
constexpr int kAvoidanceClip = 2;
constexpr int kDashClip = 3;
constexpr int kKnockbackClip = 4;
constexpr int kDeadClip = 5;

// Key-pose ids above this are the attack and solo poses.
constexpr int kLastMovingPose = 99;

constexpr int32_t kDashStopped = 0;
constexpr int32_t kDashRunning = 1;
constexpr int32_t kDashReady = 2;

constexpr int32_t kInvincibleFrames = 30;
constexpr int32_t kDodgeStaminaLimit = -180;
constexpr int32_t kDodgeStaminaPerFrame = 6;
constexpr int32_t kDashStaminaPerFrame = 3;
constexpr int32_t kRecoveryPerFrame = 2;
constexpr int32_t kRecoveryDelay = 60;

constexpr float kTurnLimit = 10.0f;
constexpr float kSlowTurnFactor = 2.5f;
constexpr float kWallProbe = 3.0f;
constexpr int32_t kFootstepPeriodEnd = 50;

constexpr int32_t kStrongKnockStrength = 10;
constexpr int32_t kWeakKnockStrength = 1;
constexpr int32_t kKnockStrengthStep = 5;
constexpr int32_t kKnockStrengthEnd = 30;

constexpr float kArmPivotHeight = 6.3f;
constexpr float kLegPivotHeight = 3.5f;

constexpr Vector4 kNeutralTint{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Vector4 kDodgeTint{0.3f, 0.3f, 0.1f, 1.0f};
constexpr Vector4 kDashTint{0.0f, 0.1f, 0.025f, 1.0f};

bool Held(int virtualKey) { return platform::GetAsyncKeyState(virtualKey) < 0; }

bool IsZero(const Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

Vector3 Forward(const Matrix& orientation) { return {orientation._31, orientation._32, orientation._33}; }

// The guitar slung on the body's back: turned a quarter about y, tilted 135
// degrees about z, then raised to the shoulders and moved behind them.
const Matrix& BackPose() {
  static const Matrix pose = Matrix::CreateRotationY(-1.5707964f) * Matrix::CreateRotationZ(2.3561945f) *
                             Matrix::CreateTranslation(0.0f, 9.0f, -1.5f);
  return pose;
}

void PlayPlayerSound(const char* path) { SoundCache::GetInstance().PlaySound(path, 0.5f, false); }

// How near a wall's plane the standing point may come. The body leans up to
// 3.5 x sin 30 degrees (about 1.75) from it, in the flinch of a hit, a dash
// or a swing; kept this far off, the body stays on the same side of the
// wall as the standing point.
constexpr float kStandingClearance = 2.0f;

// The wall check looks from the body, along the facing or the push, so on
// its own it can let a move through a wall: after the body has leant past
// the wall's plane (the next push's ray then starts beyond it), or walking
// toward a wall behind while still turning. And once through, the check
// sees the wall from its far side and holds the player outside for good.
// So every move also looks along itself from the standing point, and a move
// that would bring that point nearer a wall's plane than the clearance ends
// there instead (shortened, not turned); a move that stays clear, or moves
// away, is left exactly as it was.
void StopShortOfWall(const Stage* stage, const Vector3& from, Vector3& move) {
  if (stage == nullptr || stage->GetCollisionModel() == nullptr || IsZero(move)) return;
  const float length = move.Length();
  const Vector3 direction = move / length;
  Vector3 normal;
  float distance = 0.0f;
  if (!RayToMesh(stage->GetCollisionModel(), *stage->GetWorldMatrix(), normal, from, direction, distance)) return;
  // A normal across the move (a sheared placement) gives no plane distance.
  const float across = std::fabs(direction.Dot(normal));
  if (across == 0.0f) return;
  const float room = distance * across - kStandingClearance;
  const float advance = length * across;
  if (!(advance > room)) return;
  move *= std::max(0.0f, room) / advance;
}

}  // namespace

Player::Player(Stage* stage) : stage(stage) {
  hud = std::make_unique<PlayerHud>();
  animator = std::make_unique<PlayerAnimator>();
  instrument = std::make_unique<Guitar>();
  score = std::make_unique<MSGuitar>();
  score->SetPlayer(this);
  score->SetAnimator(animator.get());

  const char* const modelPaths[kPartCount] = {
      data_layout::kPlayerBodyModel.c_str(),     data_layout::kPlayerArmRightModel.c_str(),
      data_layout::kPlayerArmLeftModel.c_str(),  data_layout::kPlayerRightLegModel.c_str(),
      data_layout::kPlayerLeftLegModel.c_str(),
  };
  for (int i = 0; i < kPartCount; ++i) {
    partModels[i] = ModelCache::GetInstance().GetModel(modelPaths[i]);
    partWorld[i] = Matrix::CreateTranslation(0.0f, 0.0f, 10.0f);
  }
  partPivot[1] = partPivot[2] = Matrix::CreateTranslation(0.0f, kArmPivotHeight, 0.0f);
  partPivot[3] = partPivot[4] = Matrix::CreateTranslation(0.0f, kLegPivotHeight, 0.0f);
}

Player::~Player() { Release(); }

void Player::Release() {
  if (animator) animator->Release();
  animator.reset();
  hud.reset();
  instrument.reset();
  score.reset();
}

// ---- Per frame ----

void Player::Update(float cameraYaw) {
  if (hp <= 0) {
    animator->ChangeAnime(kDeadClip, partLocal);
    animator->SetSpeed(1.0f);
  }
  bodyTint = kNeutralTint;
  UpdateInvincibility();
  UpdateGlow();
  UpdateActions();
  UpdateMovement(cameraYaw);
  UpdatePose();
  PlaceInstrument();
  RecoverStamina();
  hud->SetStamina(stamina);
  hud->SetMp(mp);
  hud->Update();
}

void Player::Draw3D() {
  FwStandardShader& shader = FwShaderManager::GetInstance().GetStandardShader();
  shader.SetToDevice();
  const float tint[4] = {bodyTint.x, bodyTint.y, bodyTint.z, bodyTint.w};
  for (int i = 0; i < kPartCount; ++i) {
    shader.World = partWorld[i];
    shader.DrawModel(partModels[i], tint, nullptr);
  }
  instrument->Draw();
}

void Player::Draw2D() {
  score->Draw2D();
  hud->Draw();
}

// The window counts only while invincible: the frame that starts it and 30
// updates more, then the flags fall. A dodge drains stamina meanwhile.
void Player::UpdateInvincibility() {
  if (invincibleTimer <= 0) {
    invincibleTimer = kInvincibleFrames;
    invincible = false;
    avoiding = false;
  } else if (invincible) {
    invincibleTimer -= 1;
    if (avoiding) {
      bodyTint = kDodgeTint;
      stamina -= kDodgeStaminaPerFrame;
    }
  }
}

// Each judged ring of a pattern brightens the body until the attack lands.
// With nothing judged the glow is on at strength 0, which hides the dodge
// tint as well.
void Player::UpdateGlow() {
  const int judged = score->GetJudgedCount();
  if (judged == 0) glow = true;
  if (judged > 0 && animator->IsHitFrame()) glow = false;
  if (glow) {
    const float strength = static_cast<float>(judged) / 12.0f;
    bodyTint = {strength, strength, strength, 1.0f};
  }
}

void Player::UpdateActions() {
  if (hp <= 0) return;
  if (animator->IsInterruptible()) {
    if (Held(platform::kVkSpace) && !invincible && stamina >= kDodgeStaminaLimit) Dodge();
    dashing = false;
    if (dashState == kDashRunning && moveCode != 0) staminaDelay = kRecoveryDelay;
    if (Held(platform::kVkShift) && (dashState == kDashRunning || dashState == kDashReady) && moveCode != 0 &&
        stamina > kEmptyStamina && !score->IsActive()) {
      Dash();
    } else if (dashState == kDashRunning) {
      dashState = kDashReady;
      staminaDelay = kRecoveryDelay;
    }
    if (stamina <= kEmptyStamina && dashState == kDashRunning) {
      staminaDelay = kRecoveryDelay;
      dashState = kDashReady;
    }
    if (moveCode == 0) {
      dashState = kDashReady;
      dashSoundArmed = true;
    } else if (dashState == kDashReady) {
      dashSoundArmed = true;
    }
  }
  score->UpdateAll(animator->IsInterruptible());
  animator->SetSpeed(score->GetTimeScale());
  if (score->IsActive()) {
    mp -= score->GetMpCost();
    animator->ChangeAnime(score->GetAnimeRequest(), partLocal);
    instrument->Update(partWorld[1], partWorld[2], animator->GetPickLocal(), animator->GetGuitarLocal());
    animator->SetInstrumentPose(*instrument->GetPickLocal(), *instrument->GetGuitarLocal());
  }
}

void Player::Dodge() {
  animator->ChangeAnime(kAvoidanceClip, partLocal);
  animator->SetSpeed(1.0f);
  score->ClearRings();
  score->Reset();
  invincible = true;
  avoiding = true;
  staminaDelay = kRecoveryDelay;
  PlayPlayerSound(data_layout::kAvoidanceSound.c_str());
}

void Player::Dash() {
  animator->ChangeAnime(kDashClip, partLocal);
  animator->SetSpeed(1.0f);
  score->ClearRings();
  score->Reset();
  stamina -= kDashStaminaPerFrame;
  dashState = kDashRunning;
  if (dashSoundArmed) {
    dashSoundArmed = false;
    PlayPlayerSound(data_layout::kDashSound.c_str());
  }
  bodyTint = kDashTint;
  dashing = true;
}

// Stamina comes back once 60 frames have passed without a dodge or a dash.
void Player::RecoverStamina() {
  if (!avoiding) staminaDelay -= 1;
  if (staminaDelay < 0) staminaDelay = 0;
  if (!avoiding && staminaDelay == 0) stamina += kRecoveryPerFrame;
  stamina = std::clamp(stamina, kEmptyStamina, 0);
}

// ---- Movement ----

void Player::UpdateMovement(float cameraYaw) {
  if (hp <= 0) return;
  const float moveScale = animator->GetMoveScale();
  if (!IsZero(knockVector)) Knockback(moveScale == 0.0f ? 1.0f : moveScale);
  moveCode = 0;
  if (moveScale == 0.0f) return;
  if (animator->GetPoseId() > kLastMovingPose && score->GetTimeScale() >= 1.0f) return;
  Walk(cameraYaw);
}

// A strong push moves 1/10, 1/15, 1/20, 1/25 and 1/30 of its vector on five
// frames; a weak one the whole vector on one.
void Player::Knockback(float moveScale) {
  const float step = knockVector.Length() / static_cast<float>(knockStrength);
  Vector3 push = knockVector.Normalized() * step;
  const float yaw = YawAngle(knockVector) * kDegreesToRadians;
  WallCheck(step, Vector3{std::sin(yaw), 0.0f, std::cos(yaw)}, push, true, moveScale);
  StopShortOfWall(stage, orientation.Translation(), push);
  orientation = orientation * Matrix::CreateTranslation(push);
  knockStrength += kKnockStrengthStep;
  if (knockStrength > kKnockStrengthEnd || knockStrength < kStrongKnockStrength) {
    knockStrength = kStrongKnockStrength;
    knockVector = Vector3{0.0f, 0.0f, 0.0f};
  }
}

// The keys walk relative to the camera whatever the facing; the facing turns
// toward the move by a limited angle, and the wall ray looks along the facing.
void Player::Walk(float cameraYaw) {
  const float moveScale = animator->GetMoveScale();
  const Matrix camera = Matrix::CreateRotationY(cameraYaw * kDegreesToRadians);
  struct MoveKey {
    int key;
    Vector3 direction;
    int32_t code;
  };
  static constexpr MoveKey kKeys[] = {
      {platform::kVkW, {0.0f, 0.0f, 1.0f}, 1},
      {platform::kVkS, {0.0f, 0.0f, -1.0f}, -1},
      {platform::kVkA, {-1.0f, 0.0f, 0.0f}, 2},
      {platform::kVkD, {1.0f, 0.0f, 0.0f}, -2},
  };
  moveVector = Vector3{0.0f, 0.0f, 0.0f};
  for (const MoveKey& k : kKeys) {
    if (!Held(k.key)) continue;
    moveVector += Vector3::TransformNormal(k.direction, camera);
    moveCode += k.code;
  }
  if (dashState == kDashRunning && moveCode == 0) dashState = kDashStopped;
  Footsteps();
  if (moveCode == 0) return;

  walkSoundOn = true;
  if (dashState != kDashRunning && !score->IsActive()) animator->ChangeAnime(kWalkClip, partLocal);
  moveVector = moveVector.Normalized() * walkSpeed * moveScale;

  const float angle = AngleBetweenXZ(Forward(orientation), moveVector);
  turnRate = kTurnLimit;
  const float timeScale = score->GetTimeScale();
  if (animator->GetPoseId() > kLastMovingPose && timeScale < 1.0f) turnRate = timeScale * kSlowTurnFactor * turnRate;
  const float turn = angle > turnRate ? turnRate : std::max(-turnRate, angle);
  orientation = Matrix::CreateRotationY(turn * kDegreesToRadians) * orientation;

  WallCheck(kWallProbe, Forward(orientation), moveVector, true, moveScale);
  StopShortOfWall(stage, orientation.Translation(), moveVector);
  orientation = orientation * Matrix::CreateTranslation(moveVector);
}

// The cycle starts on the frame after the first moving one, sounds at its
// start and runs 51 frames; moving again restarts it.
void Player::Footsteps() {
  if (!walkSoundOn) return;
  if (walkSoundTimer == 0) PlayPlayerSound(data_layout::kWalkSound.c_str());
  walkSoundTimer += 1;
  if (walkSoundTimer > kFootstepPeriodEnd) {
    walkSoundTimer = 0;
    walkSoundOn = false;
  }
}

// Pushes v away from a wall whose plane lies within `probe` of the position
// along its normal, whichever way the triangle faces. A normal perpendicular
// to the ray (the mesh's normal turned by a non-uniform node scale) gives no
// distance to the plane, so v stays as it is rather than becoming NaN.
void Player::WallCheck(float probe, const Vector3& direction, Vector3& v, bool rescale, float moveScale) const {
  if (stage == nullptr || stage->GetCollisionModel() == nullptr) return;
  Vector3 normal;
  float distance = 0.0f;
  if (!RayToMesh(stage->GetCollisionModel(), *stage->GetWorldMatrix(), normal, partWorld[0].Translation(), direction,
                 distance)) {
    return;
  }
  const float w = (-direction).Dot(normal);
  if (w == 0.0f) return;
  const float reach = probe / std::fabs(w);
  if (!(reach > distance)) return;
  v += normal * w * (reach - distance);
  if (rescale) v *= walkSpeed * moveScale;
}

// ---- Pose and guitar ----

void Player::UpdatePose() {
  if (!score->IsActive() && animator->IsInterruptible() && moveCode == 0) animator->ChangeAnime(kStandClip, partLocal);
  animator->Update(partLocal);
  const Vector3 stepMove = *animator->GetStepMove();
  if (!IsZero(stepMove)) {
    Vector3 worldMove = Vector3::TransformNormal(stepMove, orientation);
    WallCheck(kWallProbe, Forward(orientation), worldMove, false, 1.0f);
    StopShortOfWall(stage, orientation.Translation(), worldMove);
    orientation = orientation * Matrix::CreateTranslation(worldMove);
  }
  const Matrix* blended = animator->GetBlendedParts();
  for (int i = 0; i < kPartCount; ++i) {
    partLocal[i] = blended[i];
    partWorld[i] = partLocal[i] * orientation * partPivot[i];
  }
}

// In an attack or solo pose the pick rides the right arm and the guitar the
// left; otherwise the guitar hangs on the back and the pick is placed from
// its own pose alone.
void Player::PlaceInstrument() {
  if (hp <= 0) return;
  if (score->IsActive() && animator->GetPoseId() >= kLastMovingPose) {
    instrument->Update(partWorld[1], partWorld[2], animator->GetPickLocal(), animator->GetGuitarLocal());
  } else {
    instrument->Update(Matrix::Identity, partWorld[0], animator->GetPickLocal(), &BackPose());
  }
}

// ---- Changes from the battle ----

void Player::SetPosition(const Vector3& position) { orientation = Matrix::CreateTranslation(position); }

void Player::Turn(float degrees) { orientation = Matrix::CreateRotationY(degrees * kDegreesToRadians) * orientation; }

void Player::Damage(int32_t amount) {
  if (invincible) return;
  hp -= amount;
  hud->SetHp(hp);
  invincible = true;
  animator->SetSpeed(1.0f);
  score->ClearRings();
  score->Reset();
  animator->ChangeAnime(kKnockbackClip, partLocal);
}

void Player::SetKnockback(const Vector3& knockback, bool strong) {
  if (IsZero(knockback)) return;
  knockVector = knockback;
  knockStrength = strong ? kStrongKnockStrength : kWeakKnockStrength;
}

void Player::AddMp(int32_t amount) { mp = std::min(mp + amount, kMaxMp); }

void Player::SetStagePoint(Vector3 point) { hud->SetStagePoint(point); }
void Player::SetKillRatio(float ratio) { hud->SetKillRatio(ratio); }
void Player::HideStageGauge() { hud->HideGauge(); }

// ---- Reads ----

const Vector3& Player::GetPosition() {
  positionCopy = partWorld[0].Translation();
  return positionCopy;
}

float Player::GetPositionPitch() const { return PitchAngle(partWorld[0].Translation()); }

bool Player::IsStageGaugeFull() const { return hud->IsGaugeFull(); }
bool Player::IsRhythmActive() const { return score->IsActive(); }
int32_t Player::GetComboStep() const { return score->GetComboStep(); }
int32_t Player::GetJudgement() const { return score->GetJudgement(); }
bool Player::IsNotBigMiss() const { return score->IsNotBigMiss(); }
bool Player::IsSoloPlaying() const { return score->IsSoloPlaying(); }
float Player::GetTimeScale() const { return score->GetTimeScale(); }
