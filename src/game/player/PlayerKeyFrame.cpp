/*
 * Decodes one pose record into matrices for the body parts, the pick and the guitar. LoadPose
 * reads the whole record into a local buffer first and converts it only if that succeeded, so a
 * pose is never half replaced.
 */
#include "game/player/PlayerKeyFrame.h"

#include "framework/resource/DataLayout.h"
#include "game/player/PlayerDataFile.h"

namespace {

static_assert(PlayerKeyFrame::kPartCount == data_layout::kKeyPoseBodyParts);
// A record holds the body parts first, then the pick, then the guitar. ReadRecordFloats refuses
// more than 64 floats, so at six per part a record can grow to ten parts at most.
constexpr int kRecordParts = data_layout::kKeyPoseParts;
constexpr int kFloatsPerPart = data_layout::kKeyPosePartFields;

// values: position x, y, z, then the angles about x, y and z in degrees.
Matrix PartMatrix(const float* values) {
  const Vector3 pitchYawRoll(values[3] * kDegreesToRadians, values[4] * kDegreesToRadians,
                             values[5] * kDegreesToRadians);
  const Matrix rotation = Matrix::CreateFromQuaternion(Quaternion::CreateFromYawPitchRoll(pitchYawRoll));
  // The left factor acts first: the part turns about its own origin and is then moved. Swapping
  // the two would swing the position around as well.
  return Matrix::CreateScale(1.0f) * rotation * Matrix::CreateTranslation(values[0], values[1], values[2]);
}

}  // namespace

PlayerKeyFrame::PlayerKeyFrame() = default;
PlayerKeyFrame::~PlayerKeyFrame() = default;

const Matrix* PlayerKeyFrame::GetBodyParts() const { return bodyParts_; }
const Matrix* PlayerKeyFrame::GetPickPose() const { return &pickPose_; }
const Matrix* PlayerKeyFrame::GetGuitarPose() const { return &guitarPose_; }

void PlayerKeyFrame::LoadPose(const std::string& recordPath) {
  float values[kRecordParts * kFloatsPerPart];
  if (!ReadRecordFloats(recordPath, values, kRecordParts * kFloatsPerPart)) return;
  for (int part = 0; part < kPartCount; ++part) bodyParts_[part] = PartMatrix(values + part * kFloatsPerPart);
  // With five body parts of six floats, the pick starts at float 30 and the guitar at 36.
  pickPose_ = PartMatrix(values + kPartCount * kFloatsPerPart);
  guitarPose_ = PartMatrix(values + (kPartCount + 1) * kFloatsPerPart);
}

void ResetPartMatrices(Matrix* parts) {
  // The caller must pass room for kPartCount matrices; the pointer is not checked.
  for (int part = 0; part < PlayerKeyFrame::kPartCount; ++part) parts[part] = Matrix::Identity;
}
