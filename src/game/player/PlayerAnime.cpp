#include "game/player/PlayerAnime.h"

#include <cmath>

#include "framework/resource/DataLayout.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/PlayerDataFile.h"

namespace {

// A step adds its rate to the blend parameter every frame until it passes
// 1.001; a rate that is not positive would hold the clip on that step for
// ever and read its pose record again every frame. A terminal step ends or
// restarts the clip on the update that reaches it and is never blended, so
// its rate is never used and cannot make it unusable.
bool IsTerminalStep(int32_t poseId) {
  return poseId == data_layout::kFinishPoseId || poseId == data_layout::kLoopPoseId;
}
bool IsUsableStep(int32_t poseId, float rate) {
  return IsTerminalStep(poseId) || (std::isfinite(rate) && rate > 0.0f);
}

}  // namespace

PlayerAnime::PlayerAnime() = default;
PlayerAnime::~PlayerAnime() = default;

void PlayerAnime::SetAnimator(PlayerAnimator* animator) { animator_ = animator; }

void PlayerAnime::PassSteps() const {
  if (animator_ == nullptr) return;
  animator_->SetSteps(poseIds_, blendRates_, interruptible_, moveScales_, stepMoves_);
}

void PlayerAnime::PassAttackSteps() const {
  if (animator_ == nullptr) return;
  animator_->SetAttackSteps(ringDelays_, reaches_, halfAngles_, damages_, knockbacks_);
}

void PlayerAnime::LoadStep(const std::string& poseIdPath, const std::string& stepRecordPath) {
  using namespace data_layout;
  int32_t poseId = 0;
  float record[kStepRecordFields];
  const bool poseIdRead = ReadDecimalInt(poseIdPath, poseId);
  const bool recordRead = ReadRecordFloats(stepRecordPath, record, kStepRecordFields);
  if (!poseIdRead || !recordRead || !IsUsableStep(poseId, record[kStepBlendRate])) return;
  poseIds_.push_back(poseId);
  blendRates_.push_back(record[kStepBlendRate]);
  interruptible_.push_back(record[kStepInterruptible] != 0.0f);
  moveScales_.push_back(record[kStepMoveScale]);
  stepMoves_.emplace_back(record[kStepMoveX], record[kStepMoveY], record[kStepMoveZ]);
}

void PlayerAnime::LoadAttackStep(const std::string& attackRecordPath) {
  using namespace data_layout;
  float record[kAttackRecordFields];
  if (!ReadRecordFloats(attackRecordPath, record, kAttackRecordFields)) return;
  ringDelays_.push_back(RecordFloatToInt(record[kAttackRingDelay]));
  reaches_.push_back(record[kAttackReach]);
  halfAngles_.push_back(RecordFloatToInt(record[kAttackHalfAngle]));
  damages_.push_back(RecordFloatToInt(record[kAttackDamage]));
  knockbacks_.emplace_back(record[kAttackKnockX], record[kAttackKnockY], record[kAttackKnockZ]);
}

std::string PlayerAnime::PoseIdPath(const std::string& stepName) {
  return data_layout::kPoseIdFolder + stepName + data_layout::kRecordExtension;
}
std::string PlayerAnime::StepRecordPath(const std::string& stepName) {
  return data_layout::kStepRecordFolder + stepName + data_layout::kRecordExtension;
}
std::string PlayerAnime::AttackRecordPath(const std::string& attackName) {
  return data_layout::kAttackRecordFolder + attackName + data_layout::kRecordExtension;
}

void PlayerAnime::AddStep(const std::string& stepName) {
  LoadStep(PoseIdPath(stepName), StepRecordPath(stepName));
}

void PlayerAnime::AddAttackStep(const std::string& stepName, const std::string& attackName) {
  AddStep(stepName);
  LoadAttackStep(AttackRecordPath(attackName));
}
