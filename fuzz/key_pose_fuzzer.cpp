// Key-pose records: the first byte picks the posture (by its key-pose id),
// the rest is that posture's record file. A record that is not read in full
// leaves the identity pose.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

#include "ScratchRunFolder.h"
#include "framework/resource/DataLayout.h"
#include "game/player/PlayerKeyPoses.h"

namespace {

const int kPoseIds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 100, 101, 102, 103, 104, 105, 106, 107, 108,
                        109, 1000, 1001};
// The record each id reads (1000 and 1001 read those of 10 and 11).
const char* RecordOf(int index) {
  namespace kp = data_layout::key_pose;
  const char* const records[] = {
      kp::kStop, kp::kWalkRight, kp::kWalkLeft, kp::kWalkStop, kp::kAvoidanceBack, kp::kSqueeze, kp::kProne,
      kp::kDashRight, kp::kDashLeft, kp::kDashStop, kp::kReachOut90, kp::kReachOut, kp::kAvoidance90,
      kp::kAvoidance270, kp::kSideSwing1, kp::kSideSwing2, kp::kSideSwing3, kp::kVerticalSwing1,
      kp::kVerticalSwing2, kp::kVerticalSwing3, kp::kKickUp1, kp::kKickUp2, kp::kPlayTheGuitar1,
      kp::kPlayTheGuitar2, kp::kReachOut90, kp::kReachOut};
  return records[index];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int index = data[0] % static_cast<int>(std::size(kPoseIds));
  const std::string record = data_layout::kKeyPoseFolder + std::string(RecordOf(index)) + data_layout::kRecordExtension;
  fuzz::ScratchRunFolder::Get().Hold({{record, std::vector<uint8_t>(data + 1, data + size)}});
  std::unique_ptr<PlayerKeyFrame> pose(CreatePlayerKeyFrame(kPoseIds[index]));
  if (!pose) std::abort();
  volatile float sink = pose->GetBodyParts()[0]._11 + pose->GetPickPose()->_41 + pose->GetGuitarPose()->_44;
  (void)sink;
  return 0;
}
