// A player for the whole game that plays it as a person at the keyboard and
// mouse would: it reads the game only through const getters and acts only
// through the platform's input seam (key and button states, the cursor).
//
// Promises:
// - Decide, once after each presented frame, reads the scene manager and
//   sets every input for the next frame; nothing of the game is written and
//   no game operation is called.
// - Menus: the cursor on the button and the left button held while the
//   scene reports the cursor on it.
// - The battle, to win: walks (W with the camera turned by the cursor toward
//   where it goes) to the nearest living enemy, starts a combo with a left
//   press and presses for each ring inside its excellent window (a press is
//   an edge, so the button is let go in between), plays the solo with the
//   right button at full MP (each ring's own button), dodges with Space into
//   an attack about to land once it has taken a hit, dashes with Shift on
//   long walks, and walks past each opened stopper once the stage gauge is
//   full. It seeks what play may not bring: it takes a hit before it
//   starts dodging, and spares the slashing enemies until one has slashed.
// - The battle, to lose: walks in among the first wave and stands there.
// - A random stretch (StartRandomStretch) replaces all of that for the given
//   number of frames by seeded random inputs: clicks, dodges, dashes, walks
//   and cursor moves at any moment, also during transitions.
// - The same seed and the same game give the same inputs.
//
// Lifecycle: a plain value; make one per run (or keep one across games and
// change its goal between them). Main thread, from the frame hook.
#pragma once
#include <cstdint>
#include <random>

#include "platform/math/MathTypes.h"

class BattleScene;
class Enemy;
class MSGuitar;
class Player;
class SceneManager;

class ScriptedPlayer {
 public:
  enum class Goal { Clear, Fail };

  explicit ScriptedPlayer(uint32_t seed, Goal goal = Goal::Clear);

  void Decide(const SceneManager& game);
  void SetGoal(Goal goal) { goal_ = goal; }
  Goal GetGoal() const { return goal_; }
  void StartRandomStretch(int frames) { randomFrames_ = frames; }
  // Every key and button let go, the cursor left where it is.
  static void ReleaseAll();

 private:
  struct Inputs {
    bool left = false, right = false, w = false, a = false, s = false, d = false, space = false, shift = false;
    bool moveCursor = false;
    int cursorX = 0, cursorY = 0;
  };

  void OnMenu(const SceneManager& game, Inputs& in);
  void OnBattle(const BattleScene& battle, Inputs& in);
  void Fight(const BattleScene& battle, const Player& player, const MSGuitar& score, Inputs& in);
  void Lose(const BattleScene& battle, const Player& player, Inputs& in);
  // Rings out: the button for the front ring pressed inside its window.
  void PlayRings(const MSGuitar& score, Inputs& in);
  bool ThreatNear(const BattleScene& battle, const Vector3& at) const;
  // W held toward `to` (through the openings between areas), the camera
  // turned that way; Shift too when `dash`.
  void WalkTo(const BattleScene& battle, const Vector3& from, const Vector3& to, bool dash, Inputs& in);
  void TurnCameraTo(const BattleScene& battle, float yawDegrees, Inputs& in) const;
  void RandomInputs(Inputs& in);
  void Apply(const Inputs& in);

  Goal goal_;
  std::minstd_rand random_;
  int randomFrames_ = 0;
  // Last frame's buttons, so each press is an edge.
  bool leftDown_ = false;
  bool rightDown_ = false;
  bool spaceDown_ = false;
  bool hitTaken_ = false;
  bool slashSeen_ = false;
  bool inBattle_ = false;
};
