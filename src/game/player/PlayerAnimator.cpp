/*
 * Turns a clip's list of timed steps into the player's blended pose, one frame per Update.
 * Starting a clip makes it copy its step and attack lists in here; from then on stepIndex_ selects
 * the entry in those parallel lists and blend_ measures progress inside the step. An update loads
 * the step, fetches its key pose on the first frame, blends toward it and only then decides
 * whether to advance, loop or return to standing. When a step ends, the caller's part matrices
 * become the start of the next blend.
 */
#include "game/player/PlayerAnimator.h"

#include "framework/math/InterpolateMatrix.h"
#include "framework/resource/DataLayout.h"
#include "framework/resource/SoundCache.h"
#include "game/player/PlayerAnimeClips.h"
#include "game/player/PlayerKeyPoses.h"

namespace {

constexpr int kStandClip = 0;
constexpr int kKnockbackClip = 4;
constexpr int kSoloClip = 103;
constexpr int kSoloFinishShortClip = 104;
constexpr int kSoloFinishClip = 105;

// These two ids sit in the same list as real pose ids and are tested in Update before a pose is
// ever built for them.
constexpr int kEndOfClip = data_layout::kFinishPoseId;
constexpr int kLoopClip = data_layout::kLoopPoseId;
// A blend parameter past this ends the step; slightly above 1 so that a step
// of k frames at rate 1/k does not end one frame early through rounding.
constexpr float kStepEnd = 1.001f;
// Rings left at a failed solo from which the solo is put away at once.
constexpr int kRingsForShortFinish = 5;

// The caller owns the returned clip. Ids 104 and 105 have no case here, so the solo finishes start
// only through FinishPlayTheGuitar.
PlayerAnime* NewClip(int clipId) {
  using namespace player_clips;
  switch (clipId) {
    case 0: return new Stand();
    case 1: return new Walk();
    case 2: return new Avoidance();
    case 3: return new Dash();
    case 4: return new Knockback();
    case 5: return new Dead();
    case 100: return new SideSwing();
    case 101: return new VerticalSwing();
    case 102: return new KickUp();
    case 103: return new PlayTheGuitar();
    case 106: return new SoundAttack();
    default: return nullptr;
  }
}

void CopyParts(Matrix* to, const Matrix* from) {
  for (int part = 0; part < PlayerAnimator::kPartCount; ++part) to[part] = from[part];
}

void PlaySound(const char* path, float volume) { SoundCache::GetInstance().PlaySound(path, volume, false); }

}  // namespace

PlayerAnimator::PlayerAnimator() = default;

PlayerAnimator::~PlayerAnimator() { Release(); }

void PlayerAnimator::Update(const Matrix* currentParts) {
  LoadCurrentStep();
  clipFinished_ = false;
  // Exactly zero marks the first frame of a step, because StartClip and the step change both reset
  // it. The key pose is therefore built once per step, not every frame.
  if (blend_ == 0.0f) {
    CreateKeyFrame();
    // Must run before hitFrame_ is cleared below: it reads the flag raised by the previous update.
    PlayStepSounds();
  }
  BlendTowardKeyPose();

  hitFrame_ = false;
  attackActive_ = false;
  // At rate 0.25 and speed 1 the parameter reaches 1.0 on the fourth update, which does not end
  // the step; the fifth gives 1.25 and does.
  if (blend_ > kStepEnd) {
    blend_ = 0.0f;
    ++stepIndex_;
    CopyParts(fromParts_, currentParts);
    if (IsAttackStep(stepIndex_)) hitFrame_ = true;
  }
  if (IsAttackStep(stepIndex_)) attackActive_ = true;

  // Looks at the step just entered, so a terminal step is resolved in this same update and never
  // blended.
  const int nextPoseId = PoseIdAt(stepIndex_);
  if (nextPoseId == kEndOfClip) {
    FallBackToStand(currentParts);
  } else if (nextPoseId == kLoopClip) {
    stepIndex_ = 0;
  }
}

void PlayerAnimator::ChangeAnime(int clipId, const Matrix* currentParts) {
  // Knock-back skips both tests, so it can restart itself and break into a step that is not
  // interruptible.
  if (clipId != kKnockbackClip && (clipId == clipId_ || !interruptible_)) return;
  PlayerAnime* clip = CreateAnime(clipId);
  // Leaves before clipId_ changes, so an unknown id keeps the running clip intact.
  if (clip == nullptr) return;
  clipId_ = clipId;
  StartClip(clip);
  CopyParts(fromParts_, currentParts);
}

// Works only after a solo was started. Five rings left select clip 104, four select 105. Bypassing
// CreateAnime keeps the guitar flags, so the opening sound is not repeated.
void PlayerAnimator::FinishPlayTheGuitar(int ringsLeft) {
  if (!guitarClip_) return;
  const bool shortFinish = ringsLeft >= kRingsForShortFinish;
  clipId_ = shortFinish ? kSoloFinishShortClip : kSoloFinishClip;
  StartClip(shortFinish ? static_cast<PlayerAnime*>(new player_clips::PlayTheGuitarFinish())
                        : static_cast<PlayerAnime*>(new player_clips::PlayTheGuitarFinish2()));
}

void PlayerAnimator::Release() {
  // Pointers are nulled after deletion because the destructor calls Release again after an
  // explicit call.
  delete clip_;
  clip_ = nullptr;
  delete keyFrame_;
  keyFrame_ = nullptr;
  poseIds_.clear();
  blendRates_.clear();
  interruptibleFlags_.clear();
  moveScales_.clear();
  stepMoves_.clear();
  ringDelays_.clear();
  reaches_.clear();
  halfAngles_.clear();
  damages_.clear();
  knockbacks_.clear();
}

void PlayerAnimator::SetSteps(const std::vector<int32_t>& poseIds, const std::vector<float>& blendRates,
                              const std::vector<bool>& interruptible, const std::vector<float>& moveScales,
                              const std::vector<Vector3>& stepMoves) {
  poseIds_ = poseIds;
  blendRates_ = blendRates;
  interruptibleFlags_ = interruptible;
  moveScales_ = moveScales;
  stepMoves_ = stepMoves;
}

void PlayerAnimator::SetAttackSteps(const std::vector<int32_t>& ringDelays, const std::vector<float>& reaches,
                                    const std::vector<int32_t>& halfAngles, const std::vector<int32_t>& damages,
                                    const std::vector<Vector3>& knockbacks) {
  ringDelays_ = ringDelays;
  reaches_ = reaches;
  halfAngles_ = halfAngles;
  damages_ = damages;
  knockbacks_ = knockbacks;
}

// Sets the starting point for the next blend, which continues from whatever these two matrices
// hold.
void PlayerAnimator::SetInstrumentPose(const Matrix& pick, const Matrix& guitar) {
  pickLocal_ = pick;
  guitarLocal_ = guitar;
}

// stepIndex_ already names the new step on a hit frame, so the entry matches the hit, while the
// pose id and move scale still describe the step before.
int PlayerAnimator::GetRingDelay() const {
  return HasAttackEntry(stepIndex_) ? ringDelays_[stepIndex_] : 0;
}

void PlayerAnimator::GetAttackInfo(float& reach, int& halfAngle, int& damage, Vector3& knockback) const {
  if (!HasAttackEntry(stepIndex_)) {
    reach = 0.0f;
    halfAngle = 0;
    damage = 0;
    knockback = Vector3::Zero;
    return;
  }
  reach = reaches_[stepIndex_];
  halfAngle = halfAngles_[stepIndex_];
  damage = damages_[stepIndex_];
  knockback = knockbacks_[stepIndex_];
}

PlayerAnime* PlayerAnimator::CreateAnime(int clipId) {
  PlayerAnime* clip = NewClip(clipId);
  if (clip == nullptr) return nullptr;
  guitarClip_ = clipId == kSoloClip;
  if (guitarClip_) {
    // Every new solo plays its opening sound and one strike sound.
    guitarFirstSoundPlayed_ = false;
    guitarHitSoundPlayed_ = false;
  }
  return clip;
}

void PlayerAnimator::CreateKeyFrame() {
  // Created before the old pose is deleted, so an id that yields nothing leaves a pose to blend
  // toward.
  PlayerKeyFrame* created = CreatePlayerKeyFrame(poseId_);
  if (created != nullptr) {
    delete keyFrame_;
    keyFrame_ = created;
  } else if (keyFrame_ == nullptr) {
    keyFrame_ = new PlayerKeyFrame();  // identity pose
  }
}

// Takes ownership of the clip. The animator must be set before the two Pass calls, which do
// nothing without it.
void PlayerAnimator::StartClip(PlayerAnime* clip) {
  delete clip_;
  clip_ = clip;
  clip_->SetAnimator(this);
  clip_->PassSteps();
  clip_->PassAttackSteps();
  stepIndex_ = 0;
  blend_ = 0.0f;
  // Set at once rather than at the next update, so a ChangeAnime call in between is judged by the
  // new clip's first step.
  interruptible_ = interruptibleFlags_.empty() ? true : bool(interruptibleFlags_[0]);
}

void PlayerAnimator::FallBackToStand(const Matrix* currentParts) {
  clipId_ = kStandClip;
  StartClip(new player_clips::Stand());
  CopyParts(fromParts_, currentParts);
  // Stays true after Update returns, since Update clears it only near its start.
  clipFinished_ = true;
}

void PlayerAnimator::LoadCurrentStep() {
  poseId_ = PoseIdAt(stepIndex_);
  if (!HasStep(stepIndex_)) {
    // Past the end: a terminal step that does not move.
    moveScale_ = 0.0f;
    stepMove_ = Vector3::Zero;
    return;
  }
  interruptible_ = interruptibleFlags_[stepIndex_];
  moveScale_ = moveScales_[stepIndex_];
  stepMove_ = stepMoves_[stepIndex_];
}

void PlayerAnimator::PlayStepSounds() {
  if (hitFrame_ && !guitarClip_) PlaySound(data_layout::kSwingSound.c_str(), 0.5f);
  if (guitarClip_ && !guitarFirstSoundPlayed_) {
    guitarFirstSoundPlayed_ = true;
    PlaySound(data_layout::kSoloStartSound.c_str(), 0.7f);
  }
  if (hitFrame_ && guitarClip_ && !guitarHitSoundPlayed_) {
    guitarHitSoundPlayed_ = true;
    // The finish clips keep guitarClip_ set, so clipId_ is what tells them from the solo itself.
    PlaySound(clipId_ == kSoloClip ? data_layout::kSoloHitSound.c_str() : data_layout::kSoloFinishHitSound.c_str(), 0.5f);
  }
}

void PlayerAnimator::BlendTowardKeyPose() {
  CopyParts(targetParts_, keyFrame_->GetBodyParts());
  const float rate = HasStep(stepIndex_) ? blendRates_[stepIndex_] : 0.0f;
  // With speed 2 and rate 0.1 each frame adds 0.2. Without a step the rate is 0 and the parameter
  // stands still.
  blend_ += speed_ * rate;
  for (int part = 0; part < kPartCount; ++part) {
    blendedParts_[part] = InterpolateMatrix(blend_, fromParts_[part], targetParts_[part]);
  }
  // Unlike the body parts, pick and guitar blend from their own last result, not from a posture
  // saved at the step's start.
  pickLocal_ = InterpolateMatrix(blend_, pickLocal_, *keyFrame_->GetPickPose());
  guitarLocal_ = InterpolateMatrix(blend_, guitarLocal_, *keyFrame_->GetGuitarPose());
}

int PlayerAnimator::PoseIdAt(int step) const { return HasStep(step) ? poseIds_[step] : kEndOfClip; }

// Damage alone decides: an entry with damage 0 raises no hit, yet GetAttackInfo still returns its
// other values.
bool PlayerAnimator::IsAttackStep(int step) const {
  return step >= 0 && step < int(damages_.size()) && damages_[step] != 0;
}

// The shortest of the five lists sets the limit, so one check covers indexing them all.
bool PlayerAnimator::HasStep(int step) const {
  return step >= 0 && step < int(poseIds_.size()) && step < int(blendRates_.size()) &&
         step < int(interruptibleFlags_.size()) && step < int(moveScales_.size()) &&
         step < int(stepMoves_.size());
}

bool PlayerAnimator::HasAttackEntry(int step) const {
  return step >= 0 && step < int(ringDelays_.size()) && step < int(reaches_.size()) &&
         step < int(halfAngles_.size()) && step < int(damages_.size()) && step < int(knockbacks_.size());
}
