/*
 * Runs the frame shared by the enemies that fight. A living enemy takes its spawn request and
 * push, slides, chooses a state and publishes that state's attack; then the state moves it, the
 * flash runs, damage is taken off and the cue is set. An enemy without hit points runs only
 * DyingUpdate. Position and hit points are worked on in private members and copied to the base, so
 * outside readers see the copies and not the values in progress.
 */
#include "game/enemy/FightingEnemy.h"

#include <cmath>

#include "framework/math/Angles.h"
#include "framework/resource/ModelCache.h"
#include "game/enemy/ModelDrawing.h"
#include "game/enemy/WallCorrection.h"
#include "game/enemy/ai/AttackStates.h"
#include "game/enemy/ai/MovementStates.h"
#include "game/enemy/ai/ReactionStates.h"
#include "game/enemy/ai/SharpBeam.h"
#include "game/player/Player.h"
#include "game/stage/Stage.h"
#include "platform/Random.h"

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr Vector3 kZero{0.0f, 0.0f, 0.0f};
constexpr Vector4 kNoTint{0.0f, 0.0f, 0.0f, 1.0f};
// The wall ahead of a move is kept this far off.
constexpr float kMoveReach = 3.0f;

// An id without a case gives a BackStep, so a new state named in a traits row needs its own case
// here.
std::unique_ptr<enemy_ai::EnemyAI> NewState(int id) {
  using namespace enemy_ai;
  switch (id) {
    case kWandering: return std::make_unique<Wandering>();
    case kApproaching: return std::make_unique<Approaching>();
    case kBodyAttack: return std::make_unique<BodyAttack>();
    case kSlash: return std::make_unique<Slash>();
    case kRotateAttack: return std::make_unique<RotateAttack>();
    case kSharpBeam: return std::make_unique<SharpBeam>();
    default: return std::make_unique<BackStep>();
  }
}

}  // namespace

// Only a reference to the traits is kept, so the row must outlive the enemy; the classes pass
// namespace constants.
FightingEnemy::FightingEnemy(const FightingTraits& traits) : traits_(traits), hp_(traits.hp) {
  model_ = ModelCache::GetInstance().GetModel(traits.modelPath);
  world_ = Matrix::CreateRotationY(180.0f * kDegToRad);
  SetGaugeRate(traits.gaugeRate);
  SetHp(traits.hp);
  SetKind(traits.kind);
  SetRadius(traits.radius);
  SetKillPoints(traits.killPoints);
  SetState(std::make_unique<enemy_ai::Approaching>());
}

FightingEnemy::~FightingEnemy() = default;

void FightingEnemy::Update(const Matrix& target) {
  if (!traits_.boss && removed_) return;
  // Damage is taken off at the end of a living update, so a fatal hit still finishes that frame
  // and dying starts with the next update.
  if (hp_ <= 0) {
    DyingUpdate(target);
    return;
  }
  UpdateArmor();
  tint_ = kNoTint;
  // The request is not cleared here: while it stays non-zero, every living update puts the enemy
  // back at that point.
  if (!(GetSpawnPosition() == kZero)) {
    position_ = GetSpawnPosition();
    world_ = Matrix::CreateTranslation(position_);
  }
  // The push is not cleared here either, and each update that finds one starts the slide again
  // from its first step.
  if (!(GetKnockPush() == kZero)) {
    knockVelocity_ = GetKnockPush();
    // A divisor of 1 moves the whole push in one step; adding 5 then gives 6, which is below 10
    // and ends the slide.
    knockDivisor_ = IsKnockStrong() ? 10 : 1;
  }
  Slide();
  // ChooseState and the landing cues compare the height with exactly 0, so a small remainder left
  // by a hop would block them.
  if (!traits_.boss && std::fabs(position_.y) <= 0.01f) position_.y = 0.0f;
  ChooseState();
  PublishAttack();

  Vector3 move = GetState()->Update(world_, target, pitch_, yaw_, traits_.speed, traits_.jump, traits_.period,
                                    GetTimeScale());
  if (yaw_ > 360.0f) yaw_ -= 360.0f;
  const Matrix r = Orientation();
  Vector3 forward{r._31, r._32, r._33};
  // In this state the wall is looked for behind the enemy instead of ahead of it.
  if (stateId_ == enemy_ai::kKnockback2) forward = -forward;
  Vector3 correction;
  // The ray starts at ground level from the place the move would reach, so the height of a hop has
  // no effect on it.
  if (WallCorrection({position_.x + move.x, 0.0f, position_.z + move.z}, forward, kMoveReach, correction))
    move += correction;
  position_ += move;
  if (traits_.boss && position_.y < 0.0f) position_.y = 0.0f;

  // Must come before the world matrix is built, because it can put the enemy back on the ground.
  HitFlash();
  world_ = r * Matrix::CreateTranslation(position_);
  SetPosition(position_);
  // Only noted here; ChooseState starts the back-step on a later update, once the combo is over.
  if (traits_.boss && GetDamage() > 0) backStepRequest_ = true;
  hp_ -= GetDamage();
  SetHp(hp_);
  // Comes last because the cue code may scale the finished world matrix and replace the flash's
  // tint.
  SetCue(CueAndGlow());
}

void FightingEnemy::Draw() {
  if (alpha_ < 0.0f) return;
  DrawEnemyModel(model_, world_, tint_);
  if (traits_.boss) GetState()->Draw();
}

void FightingEnemy::DyingUpdate(const Matrix& target) {
  // Entered once: the id then stays at kDeath, so the death state is not rebuilt and its phase can
  // advance.
  if (stateId_ != enemy_ai::kDeath) {
    stateId_ = enemy_ai::kDeath;
    if (traits_.boss)
      SetState(std::make_unique<enemy_ai::BossDeath>());
    else
      SetState(std::make_unique<enemy_ai::Death>());
  }
  tint_ = kNoTint;
  SetDeathPhase(GetState()->GetPhase());
  const Vector3 move = GetState()->Update(world_, target, pitch_, yaw_, traits_.speed, traits_.jump,
                                          traits_.period, GetTimeScale());
  position_ += move;
  const Matrix r = Orientation();
  Vector3 correction;
  if (WallCorrection({position_.x, 0.0f, position_.z}, {move.x, 1.0f, move.z}, move.Length(), correction))
    position_ += correction;
  if (position_.y < 0.0f) position_.y = 0.0f;
  world_ = r * Matrix::CreateTranslation(position_);
  SetPosition(position_);
  // The fade waits until the death state leaves phase 0. The boss returns here in each phase and
  // so stays solid.
  if (traits_.boss || GetState()->GetPhase() == 0) return;
  tint_ = {0.0f, 0.0f, 0.0f, alpha_};
  // The tint took the alpha before this step, so the first fading frame is still opaque; from 1
  // the fade lasts about 20 updates.
  alpha_ -= 0.05f;
  if (alpha_ <= 0.0f) {
    removed_ = true;
    SetRemoved(true);
  }
}

// Each frame of the slide covers |velocity| / divisor; the divisor grows by
// 5 until it leaves 10..30, which ends the slide.
void FightingEnemy::Slide() {
  if (knockVelocity_ == kZero) return;
  const float step = knockVelocity_.Length() / static_cast<float>(knockDivisor_);
  const float theta = YawAngle(knockVelocity_) * kDegToRad;
  Vector3 correction;
  // Near a wall the correction takes the place of the step and is not added to it.
  if (WallCorrection(position_, {std::sin(theta), 0.0f, std::cos(theta)}, step, correction))
    position_ += correction;
  else
    position_ += knockVelocity_.Normalized() * step;
  // A strong push uses the divisors 10, 15, 20, 25 and 30, so a push of length 10 slides 1 + 0.67
  // + 0.5 + 0.4 + 0.33, about 2.9 units in all.
  knockDivisor_ += 5;
  if (knockDivisor_ > 30 || knockDivisor_ < 10) {
    knockDivisor_ = 10;
    knockVelocity_ = kZero;
  }
}

// During a combo only React may change the state. Otherwise an owed back-step comes first, and
// then the distance to the player decides.
void FightingEnemy::ChooseState() {
  if (IsInCombo()) {
    React();
    return;
  }
  if (traits_.boss && backStepRequest_) {
    backStepRequest_ = false;
    SetState(std::make_unique<enemy_ai::BackStep>());
    stateId_ = enemy_ai::kBackStep;
  }
  // Without a test point the player must have been set before the first update that gets here.
  const Vector3 playerPosition = playerPositionForTest_ ? *playerPositionForTest_ : GetPlayer()->GetPosition();
  const float d = Vector3::Distance(position_, playerPosition);
  // The limits belong to the farther band: with Doni's 20 and 60, a distance of 19 gives
  // BodyAttack, 20 gives Approaching and 60 gives Wandering.
  const int id = d < traits_.nearLimit ? traits_.nearState : d < traits_.farLimit ? traits_.midState : traits_.farState;
  // A state is left only on the ground and when it agrees, and one that already fits is kept, so
  // it does not restart each frame.
  if (position_.y != 0.0f || !GetState()->CanChangeState() || id == stateId_) return;
  SetState(NewState(id));
  stateId_ = id;
}

// A new hit during the combo replaces whatever state runs by a reaction.
void FightingEnemy::React() {
  using namespace enemy_ai;
  if (GetDamage() <= 0 || !IsHitFrame()) return;
  // Starts the flash at full strength again, even if an earlier one was still fading.
  tintLevel_ = 0.0f;
  if (!traits_.boss) {
    if (GetHitKind() == 3) {
      SetState(std::make_unique<EnemyKnockback2>());
      stateId_ = kKnockback2;
    } else {
      SetState(std::make_unique<EnemyKnockback>());
      stateId_ = kKnockback;
    }
    return;
  }
  switch (platform::GameRand() % 3) {
    case 0:
      SetState(std::make_unique<EnemyKnockback>());
      stateId_ = kKnockback;
      break;
    case 1:
      SetState(std::make_unique<BossDamageReaction2>());
      // This reaction runs under the knock-back id, so HitFlash flashes it and holds it on the
      // ground like the plain knock-back.
      stateId_ = kKnockback;
      break;
    default:
      SetState(std::make_unique<BossDamageReaction1>());
      stateId_ = kBossDamageReaction1;
      break;
  }
}

void FightingEnemy::PublishAttack() {
  const enemy_ai::EnemyAI& state = *GetState();
  // The product is cut to a whole number; a state power of 3 becomes 12 with Doni's factor of 4.
  const int power = static_cast<int>(static_cast<float>(state.GetAttackPower()) * traits_.powerFactor);
  SetAttack(power, state.GetKnockOffset() * knockOffsetScale_, state.GetAttackRange(), state.GetAttackAngle());
}

// The white flash of a reaction: from 0.855 in each colour down to none
// over 20 frames.
void FightingEnemy::HitFlash() {
  if (stateId_ == enemy_ai::kKnockback) position_.y = 0.0f;
  const int secondReaction = traits_.boss ? enemy_ai::kBossDamageReaction1 : enemy_ai::kKnockback2;
  if (stateId_ != enemy_ai::kKnockback && stateId_ != secondReaction) return;
  if (tintLevel_ < 1.0f) tintLevel_ += 0.05f;
  const float c = 0.9f * (1.0f - tintLevel_);
  tint_ = {c, c, c, 1.0f};
}

// Gives cue 1 once per hop: the flag is set on the first airborne frame in a hop state and cleared
// on the ground.
int FightingEnemy::HopCue() {
  int cue = 0;
  const bool hopState = stateId_ == traits_.hopStates[0] || stateId_ == traits_.hopStates[1];
  if (position_.y > 0.0f && !hopFlag_ && hopState) {
    cue = 1;
    hopFlag_ = true;
  }
  if (position_.y <= 0.0f) hopFlag_ = false;
  return cue;
}

// The level is tested before it grows, so at a rate of 0.03 it goes from 0.99 to 1.02 on the 34th
// call and then stays. HitFlash uses the same level as a fade, where higher means darker.
void FightingEnemy::Glow(float rate, float r, float g, float b) {
  if (tintLevel_ < 1.0f) tintLevel_ += rate;
  tint_ = {r * tintLevel_, g * tintLevel_, b * tintLevel_, 1.0f};
}

// Pitch is applied before yaw, so the model tilts about its own side axis whichever way it faces.
Matrix FightingEnemy::Orientation() const {
  return Matrix::CreateRotationX(pitch_ * kDegToRad) * Matrix::CreateRotationY(yaw_ * kDegToRad);
}

// Callers read the correction only when this returns true.
bool FightingEnemy::WallCorrection(const Vector3& origin, const Vector3& direction, float reach,
                                   Vector3& correction) const {
  const Stage* stage = GetStage();
  if (stage == nullptr) return false;
  return WallCorrectionAlongRay(stage->GetCollisionModel(), *stage->GetWorldMatrix(), origin, direction, reach,
                                correction);
}
