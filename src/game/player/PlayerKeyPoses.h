// The player's key poses: one class per posture, each reading its own pose
// record when constructed. They differ only in the record they read, so the
// family lives in this one unit, in a namespace of its own so that short
// names like Stop never collide with a caller's.
//
// CreatePlayerKeyFrame builds the pose that a clip step's key-pose id names
// (0 to 13, 100 to 109, and 1000 and 1001, which are the postures of 10 and
// 11 held with the guitar in hand); any other id gives null. The caller owns
// the result.
#pragma once
#include "game/player/PlayerKeyFrame.h"

namespace player_poses {

// clang-format off
class Stop final : public PlayerKeyFrame { public: Stop(); };
class WalkRight final : public PlayerKeyFrame { public: WalkRight(); };
class WalkLeft final : public PlayerKeyFrame { public: WalkLeft(); };
class WalkStop final : public PlayerKeyFrame { public: WalkStop(); };
class AvoidanceBack final : public PlayerKeyFrame { public: AvoidanceBack(); };
class Squeeze final : public PlayerKeyFrame { public: Squeeze(); };
class Prone final : public PlayerKeyFrame { public: Prone(); };
class DashRight final : public PlayerKeyFrame { public: DashRight(); };
class DashLeft final : public PlayerKeyFrame { public: DashLeft(); };
class DashStop final : public PlayerKeyFrame { public: DashStop(); };
class ReachOut90 final : public PlayerKeyFrame { public: ReachOut90(); };
class ReachOut final : public PlayerKeyFrame { public: ReachOut(); };
class Avoidance90 final : public PlayerKeyFrame { public: Avoidance90(); };
class Avoidance270 final : public PlayerKeyFrame { public: Avoidance270(); };
class SideSwing1 final : public PlayerKeyFrame { public: SideSwing1(); };
class SideSwing2 final : public PlayerKeyFrame { public: SideSwing2(); };
class SideSwing3 final : public PlayerKeyFrame { public: SideSwing3(); };
class VerticalSwing1 final : public PlayerKeyFrame { public: VerticalSwing1(); };
class VerticalSwing2 final : public PlayerKeyFrame { public: VerticalSwing2(); };
class VerticalSwing3 final : public PlayerKeyFrame { public: VerticalSwing3(); };
class KickUp1 final : public PlayerKeyFrame { public: KickUp1(); };
class KickUp2 final : public PlayerKeyFrame { public: KickUp2(); };
class PlayTheGuitar1 final : public PlayerKeyFrame { public: PlayTheGuitar1(); };
class PlayTheGuitar2 final : public PlayerKeyFrame { public: PlayTheGuitar2(); };
// clang-format on

}  // namespace player_poses

PlayerKeyFrame* CreatePlayerKeyFrame(int poseId);
