#include "game/player/PlayerKeyPoses.h"

#include <string>

namespace {
std::string KeyPoseRecord(const char* name) { return std::string(kKeyPoseFolder) + name + ".txt"; }
}  // namespace

namespace player_poses {

Stop::Stop() { LoadPose(KeyPoseRecord("Stop/Stop")); }
WalkRight::WalkRight() { LoadPose(KeyPoseRecord("Walk/WalkRight")); }
WalkLeft::WalkLeft() { LoadPose(KeyPoseRecord("Walk/WalkLeft")); }
WalkStop::WalkStop() { LoadPose(KeyPoseRecord("Walk/WalkStop")); }
AvoidanceBack::AvoidanceBack() { LoadPose(KeyPoseRecord("Avoidance/AvoidanceBack")); }
Squeeze::Squeeze() { LoadPose(KeyPoseRecord("Squeeze/Squeeze")); }
Prone::Prone() { LoadPose(KeyPoseRecord("Dead/Prone")); }
DashRight::DashRight() { LoadPose(KeyPoseRecord("Dash/DashRight")); }
DashLeft::DashLeft() { LoadPose(KeyPoseRecord("Dash/DashLeft")); }
DashStop::DashStop() { LoadPose(KeyPoseRecord("Dash/DashStop")); }
ReachOut90::ReachOut90() { LoadPose(KeyPoseRecord("ReachOut/ReachOut90")); }
ReachOut::ReachOut() { LoadPose(KeyPoseRecord("ReachOut/ReachOut")); }
Avoidance90::Avoidance90() { LoadPose(KeyPoseRecord("Avoidance/Avoidance90")); }
Avoidance270::Avoidance270() { LoadPose(KeyPoseRecord("Avoidance/Avoidance270")); }
SideSwing1::SideSwing1() { LoadPose(KeyPoseRecord("SideSwing/SideSwing1")); }
SideSwing2::SideSwing2() { LoadPose(KeyPoseRecord("SideSwing/SideSwing2")); }
SideSwing3::SideSwing3() { LoadPose(KeyPoseRecord("SideSwing/SideSwing3")); }
VerticalSwing1::VerticalSwing1() { LoadPose(KeyPoseRecord("VerticalSwing/VerticalSwing1")); }
VerticalSwing2::VerticalSwing2() { LoadPose(KeyPoseRecord("VerticalSwing/VerticalSwing2")); }
VerticalSwing3::VerticalSwing3() { LoadPose(KeyPoseRecord("VerticalSwing/VerticalSwing3")); }
KickUp1::KickUp1() { LoadPose(KeyPoseRecord("KickUp/KickUp1")); }
KickUp2::KickUp2() { LoadPose(KeyPoseRecord("KickUp/KickUp2")); }
PlayTheGuitar1::PlayTheGuitar1() { LoadPose(KeyPoseRecord("PlayTheGuitar/PlayTheGuitar1")); }
PlayTheGuitar2::PlayTheGuitar2() { LoadPose(KeyPoseRecord("PlayTheGuitar/PlayTheGuitar2")); }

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
    default: return nullptr;
  }
}
