#include "game/player/PlayerAnime.h"

#include <cmath>

#include "game/player/PlayerAnimator.h"
#include "game/player/PlayerDataFile.h"

namespace {

constexpr const char* kPoseIdFolder = "Data/ValueData/PlayerAnimeData/";
constexpr const char* kStepRecordFolder = "Data/ValueData.Dat/PlayerAnimeData/";
constexpr const char* kAttackRecordFolder = "Data/ValueData.dat/PlayerAttackData/";

// A step adds its rate to the blend parameter every frame until it passes
// 1.001; a rate that is not positive would hold the clip on that step for
// ever and read its pose record again every frame. A terminal step ends or
// restarts the clip on the update that reaches it and is never blended, so
// its rate is never used and cannot make it unusable.
bool IsTerminalStep(int32_t poseId) {
  return poseId == PlayerAnime::kFinishPoseId || poseId == PlayerAnime::kLoopPoseId;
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
  int32_t poseId = 0;
  float record[6];
  const bool poseIdRead = ReadDecimalInt(poseIdPath, poseId);
  const bool recordRead = ReadRecordFloats(stepRecordPath, record, 6);
  if (!poseIdRead || !recordRead || !IsUsableStep(poseId, record[0])) return;
  poseIds_.push_back(poseId);
  blendRates_.push_back(record[0]);
  interruptible_.push_back(record[1] != 0.0f);
  moveScales_.push_back(record[2]);
  stepMoves_.emplace_back(record[3], record[4], record[5]);
}

void PlayerAnime::LoadAttackStep(const std::string& attackRecordPath) {
  float record[7];
  if (!ReadRecordFloats(attackRecordPath, record, 7)) return;
  ringDelays_.push_back(RecordFloatToInt(record[0]));
  reaches_.push_back(record[1]);
  halfAngles_.push_back(RecordFloatToInt(record[2]));
  damages_.push_back(RecordFloatToInt(record[3]));
  knockbacks_.emplace_back(record[4], record[5], record[6]);
}

std::string PlayerAnime::PoseIdPath(const std::string& stepName) {
  return kPoseIdFolder + stepName + ".txt";
}
std::string PlayerAnime::StepRecordPath(const std::string& stepName) {
  return kStepRecordFolder + stepName + ".txt";
}
std::string PlayerAnime::AttackRecordPath(const std::string& attackName) {
  return kAttackRecordFolder + attackName + ".txt";
}

void PlayerAnime::AddStep(const std::string& stepName) {
  LoadStep(PoseIdPath(stepName), StepRecordPath(stepName));
}

void PlayerAnime::AddAttackStep(const std::string& stepName, const std::string& attackName) {
  AddStep(stepName);
  LoadAttackStep(AttackRecordPath(attackName));
}
