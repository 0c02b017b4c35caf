#include "game/player/PlayerAnimeClips.h"

#include <initializer_list>

namespace {

constexpr const char* kSolo1 = "PlayTheGuitar/PlayTheGuitar1";
constexpr const char* kSolo2 = "PlayTheGuitar/PlayTheGuitar2";
constexpr const char* kNoHit = "SideSwing/SideSwing1";

}  // namespace

namespace player_clips {

Stand::Stand() {
  AddStep("Stand/Stand");
  AddStep("Loop");
}

Walk::Walk() {
  AddStep("Walk/Walk1");
  AddStep("Walk/Walk3");
  AddStep("Walk/Walk2");
  AddStep("Walk/Walk3");
  AddStep("Loop");
}

Avoidance::Avoidance() {
  AddStep("Avoidance/Avoidance3");
  AddStep("Avoidance/Avoidance4");
  AddStep("Avoidance/Avoidance1");
  AddStep("Avoidance/Avoidance5");
  AddStep("Avoidance/Avoidance2");
  AddStep("Finish");
}

Dash::Dash() {
  AddStep("Dash/Dash1");
  AddStep("Dash/Dash3");
  AddStep("Dash/Dash2");
  AddStep("Dash/Dash3");
  AddStep("Loop");
}

Knockback::Knockback() {
  AddStep("Knockback/Knockback");
  AddStep("Finish");
}

Dead::Dead() {
  AddStep("Dead/Dead1");
  AddStep("Loop");
}

SideSwing::SideSwing() {
  AddAttackStep("PutAway/ReachOut90", kNoHit);
  AddAttackStep("PutAway/ReachOut", kNoHit);
  AddAttackStep("SideSwing/SideSwing1", "SideSwing/SideSwing1");
  AddAttackStep("SideSwing/SideSwing2", "SideSwing/SideSwing2");
  AddAttackStep("SideSwing/SideSwing3", "SideSwing/SideSwing1");
  AddAttackStep("PutAway/PutAway", kNoHit);
  AddAttackStep("PutAway/ReachOut90", kNoHit);
  AddStep("Finish");
}

VerticalSwing::VerticalSwing() {
  AddAttackStep("VerticalSwing/VerticalSwing1", "VerticalSwing/VerticalSwing1");
  AddAttackStep("VerticalSwing/VerticalSwing2", "VerticalSwing/VerticalSwing2");
  AddAttackStep("VerticalSwing/VerticalSwing3", "VerticalSwing/VerticalSwing1");
  AddAttackStep("PutAway/PutAway", kNoHit);
  AddAttackStep("PutAway/ReachOut90", kNoHit);
  AddStep("Finish");
}

KickUp::KickUp() {
  AddAttackStep("KickUp/KickUp1", "KickUp/KickUp1");
  AddAttackStep("KickUp/KickUp2", "KickUp/KickUp2");
  AddAttackStep("KickUp/KickUp3", "KickUp/KickUp1");
  AddAttackStep("PutAway/PutAway90", kNoHit);
  AddAttackStep("PutAway/PutAway", kNoHit);
  AddAttackStep("PutAway/ReachOut90", kNoHit);
  AddStep("Finish");
}

// The solo strums, alternating the two strum steps; the entries say which
// strums strike (2) and which only keep time (1).
PlayTheGuitar::PlayTheGuitar() {
  AddAttackStep("PlayTheGuitar/PlayTheGuitar3", kSolo1);
  int strum = 0;
  for (int entry : {1, 1, 1, 2, 1, 2, 1, 2, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1}) {
    AddAttackStep(strum++ % 2 == 0 ? kSolo1 : kSolo2, entry == 1 ? kSolo1 : kSolo2);
  }
  AddAttackStep("PutAway/PutAway", kNoHit);
  AddAttackStep("PutAway/ReachOut90", kNoHit);
  AddStep("Finish");
}

PlayTheGuitarFinish::PlayTheGuitarFinish() {
  AddAttackStep("PutAway/PutAway", kNoHit);
  AddAttackStep("PutAway/ReachOut90", kNoHit);
  AddStep("Finish");
}

PlayTheGuitarFinish2::PlayTheGuitarFinish2() {
  int strum = 0;
  for (int entry : {1, 2, 1, 2, 1, 1, 1, 1, 1, 1}) {
    AddAttackStep(strum++ % 2 == 0 ? kSolo1 : kSolo2, entry == 1 ? kSolo1 : kSolo2);
  }
  AddAttackStep("PutAway/PutAway", kNoHit);
  AddAttackStep("PutAway/ReachOut90", kNoHit);
  AddStep("Finish");
}

SoundAttack::SoundAttack() {
  AddAttackStep("KickUp/KickUp3", "SoundAttack/SoundAttack1");
  AddAttackStep("KickUp/KickUp3", "SoundAttack/SoundAttack2");
  AddAttackStep("KickUp/KickUp3", "SoundAttack/SoundAttack1");
  AddAttackStep("PutAway/PutAway90", kNoHit);
  AddAttackStep("PutAway/PutAway", kNoHit);
  AddAttackStep("PutAway/ReachOut90", kNoHit);
  AddStep("Finish");
}

}  // namespace player_clips
