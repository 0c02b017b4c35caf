// The player's animation clips. Each class only lists its steps (and, for the
// attacks, the attack entry loaded after each step), so the family lives in
// this one unit, in a namespace of its own so that short names like Walk or
// Dead never collide with a caller's. The clip ids under which the animation controller creates
// them: 0 Stand, 1 Walk, 2 Avoidance, 3 Dash, 4 Knockback, 5 Dead,
// 100 SideSwing, 101 VerticalSwing, 102 KickUp, 103 PlayTheGuitar,
// 104 PlayTheGuitarFinish, 105 PlayTheGuitarFinish2, 106 SoundAttack.
// Every clip names "Finish" (back to standing) or "Loop" last.
#pragma once
#include "game/player/PlayerAnime.h"

namespace player_clips {

// clang-format off
class Stand final : public PlayerAnime { public: Stand(); };
class Walk final : public PlayerAnime { public: Walk(); };
class Avoidance final : public PlayerAnime { public: Avoidance(); };
class Dash final : public PlayerAnime { public: Dash(); };
class Knockback final : public PlayerAnime { public: Knockback(); };
class Dead final : public PlayerAnime { public: Dead(); };
class SideSwing final : public PlayerAnime { public: SideSwing(); };
class VerticalSwing final : public PlayerAnime { public: VerticalSwing(); };
class KickUp final : public PlayerAnime { public: KickUp(); };
class PlayTheGuitar final : public PlayerAnime { public: PlayTheGuitar(); };
class PlayTheGuitarFinish final : public PlayerAnime { public: PlayTheGuitarFinish(); };
class PlayTheGuitarFinish2 final : public PlayerAnime { public: PlayTheGuitarFinish2(); };
class SoundAttack final : public PlayerAnime { public: SoundAttack(); };
// clang-format on

}  // namespace player_clips
