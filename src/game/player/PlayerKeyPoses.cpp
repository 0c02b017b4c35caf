/*
 * Turns a key-pose id into a loaded pose object. CreatePlayerKeyFrame picks the class, its
 * constructor picks a record name, KeyPoseRecord makes a path of that name, and LoadPose reads the
 * pose from it. A new posture therefore needs a class, a record name and a case in the switch.
 * Asking twice for one id gives two separate objects, each loaded by its own constructor.
 */
#include "game/player/PlayerKeyPoses.h"

#include <string>

#include "framework/resource/DataLayout.h"

namespace {
// Two bare C strings cannot be added, so the name is wrapped in std::string first. The path is
// returned by value, and the temporary lives until the LoadPose call it is passed to has returned.
std::string KeyPoseRecord(const char* name) {
  return data_layout::kKeyPoseFolder + std::string(name) + data_layout::kRecordExtension;
}
namespace record = data_layout::key_pose;
}  // namespace

namespace player_poses {

Stop::Stop() { LoadPose(KeyPoseRecord(record::kStop)); }
WalkRight::WalkRight() { LoadPose(KeyPoseRecord(record::kWalkRight)); }
WalkLeft::WalkLeft() { LoadPose(KeyPoseRecord(record::kWalkLeft)); }
WalkStop::WalkStop() { LoadPose(KeyPoseRecord(record::kWalkStop)); }
AvoidanceBack::AvoidanceBack() { LoadPose(KeyPoseRecord(record::kAvoidanceBack)); }
Squeeze::Squeeze() { LoadPose(KeyPoseRecord(record::kSqueeze)); }
Prone::Prone() { LoadPose(KeyPoseRecord(record::kProne)); }
DashRight::DashRight() { LoadPose(KeyPoseRecord(record::kDashRight)); }
DashLeft::DashLeft() { LoadPose(KeyPoseRecord(record::kDashLeft)); }
DashStop::DashStop() { LoadPose(KeyPoseRecord(record::kDashStop)); }
ReachOut90::ReachOut90() { LoadPose(KeyPoseRecord(record::kReachOut90)); }
ReachOut::ReachOut() { LoadPose(KeyPoseRecord(record::kReachOut)); }
Avoidance90::Avoidance90() { LoadPose(KeyPoseRecord(record::kAvoidance90)); }
Avoidance270::Avoidance270() { LoadPose(KeyPoseRecord(record::kAvoidance270)); }
SideSwing1::SideSwing1() { LoadPose(KeyPoseRecord(record::kSideSwing1)); }
SideSwing2::SideSwing2() { LoadPose(KeyPoseRecord(record::kSideSwing2)); }
SideSwing3::SideSwing3() { LoadPose(KeyPoseRecord(record::kSideSwing3)); }
VerticalSwing1::VerticalSwing1() { LoadPose(KeyPoseRecord(record::kVerticalSwing1)); }
VerticalSwing2::VerticalSwing2() { LoadPose(KeyPoseRecord(record::kVerticalSwing2)); }
VerticalSwing3::VerticalSwing3() { LoadPose(KeyPoseRecord(record::kVerticalSwing3)); }
KickUp1::KickUp1() { LoadPose(KeyPoseRecord(record::kKickUp1)); }
KickUp2::KickUp2() { LoadPose(KeyPoseRecord(record::kKickUp2)); }
PlayTheGuitar1::PlayTheGuitar1() { LoadPose(KeyPoseRecord(record::kPlayTheGuitar1)); }
PlayTheGuitar2::PlayTheGuitar2() { LoadPose(KeyPoseRecord(record::kPlayTheGuitar2)); }

}  // namespace player_poses

PlayerKeyFrame* CreatePlayerKeyFrame(int poseId) {
  using namespace player_poses;
  switch (poseId) {
    case 0: return new Stop();
    case 1: return new WalkRight();
    case 2: return new WalkLeft();
    case 3: return new WalkStop();
    case 4: return new AvoidanceBack();
    case 5: return new Squeeze();
    case 6: return new Prone();
    case 7: return new DashRight();
    case 8: return new DashLeft();
    case 9: return new DashStop();
    // Both ids build the same class from the same record, and the object is not told which one was
    // asked for. A caller that has to tell 1000 from 10 must keep the id itself.
    case 10:
    case 1000: return new ReachOut90();
    case 11:
    case 1001: return new ReachOut();
    case 12: return new Avoidance90();
    case 13: return new Avoidance270();
    case 100: return new SideSwing1();
    case 101: return new SideSwing2();
    case 102: return new SideSwing3();
    case 103: return new VerticalSwing1();
    case 104: return new VerticalSwing2();
    case 105: return new VerticalSwing3();
    case 106: return new KickUp1();
    case 107: return new KickUp2();
    case 108: return new PlayTheGuitar1();
    case 109: return new PlayTheGuitar2();
    // Ids in the gaps, such as 14 or 99, and negative ones end here, so the result needs a null
    // test before use.
    default: return nullptr;
  }
}
