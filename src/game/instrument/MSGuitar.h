// The guitar's rhythm score: the left-button combo (side swing, vertical
// swing, kick, sound attack) and the right-button solo.
//
// Promises:
// - A press is a button that is down while its held flag is clear; a press
//   sets the flag and a button found up clears it. Both flags start set, so a
//   button held when the score is created or reset counts only after it has
//   been let go.
// - Idle, a left press (input allowed) starts combo step 1; a right press
//   with the player's MP at 391 or more starts the solo, costs 391 MP on that
//   update only and asks for the solo clip (103).
// - A combo step sends its rings when its frame counter passes the
//   animator's ring delay + 1: step 1 one ring at 5, step 2 two (5 and 9, or 6
//   and 8), step 3 three (5, 7, 10, or 4, 7, 9), each choice by the parity of
//   one draw of the game generator. The solo sends ten rings in two colours
//   (eleven draws). Rings move 0.1 per update toward the judge point at 1.0;
//   in the solo only while the player's solo flag is set.
// - A click judges the front ring by its distance d from 1.0: a miss from
//   1.5, good from 0.3 (as double), else excellent. Only the last ring of a
//   pattern shows its judgement; earlier ones raise the power by 0.15 or 0.3.
//   A hit on the last ring moves on to the next step at full speed; step 4,
//   the sound attack, ends the combo. A miss, or in the solo a click with the
//   wrong button, locks and fails; a ring that reaches 0.2 passes: silently
//   in a combo, as a miss in the solo.
// - A failed solo asks the animator to put the guitar away, short (104) with
//   5 or more colours left, else long (105).
// - A locked score resets on the first update that finds the animator's
//   clip finished.
// - DrawRings draws each ring that is out, front first, p times the target
//   circle's size with an alpha of 0.7 that fades in from 5 down to 4 and
//   out below 1; rings still beyond 5 (alpha below 0) are skipped, as they
//   would show nothing. Each ring, drawn or not, brightens the rings by 0.025.
//
// Lifecycle: created by the player, which then hands it the player and the
// animator (neither owned) and keeps the calling order of its update; the
// player empties and resets it on a dodge, a dash or a hit. Main thread.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/instrument/MusicalScore.h"

class MSGuitar : public MusicalScore {
 public:
  static constexpr int kSoloMpCost = 391;
  // The two ring colours of the solo: the button each one asks for.
  static constexpr int kLeftRing = 0;
  static constexpr int kRightRing = 1;

  explicit MSGuitar(std::unique_ptr<ScoreOutput> output = nullptr);
  ~MSGuitar() override;

  void Reset() override;
  void ClearRings() override;
  void Update(bool inputAllowed) override;
  void DrawRings() override;
  int GetMpCost() const override { return mpCost_; }
  void SetPlayer(Player* player) override { player_ = player; }
  int GetComboStep() const override { return comboStep_; }
  bool IsSoloPlaying() const override { return soloPlaying_; }
  bool IsNotBigMiss() const override;
  int GetJudgedCount() const override { return judgedCount_; }
  bool IsSoundAttack() const override { return soundAttack_; }

  // Play state, for tests and diagnostics.
  const std::vector<float>& GetRingPositions() const { return ringPositions_; }
  const std::vector<int32_t>& GetRingColours() const { return ringColours_; }
  bool IsLocked() const { return locked_; }
  bool IsFailed() const { return failed_; }
  bool AreSoloRingsOut() const { return solo_; }
  bool IsSpawned() const { return spawned_; }
  bool IsLeftHeld() const { return leftHeld_; }
  bool IsRightHeld() const { return rightHeld_; }
  int GetFrameCounter() const { return frameCounter_; }
  int GetWorkingJudgement() const { return workingJudgement_; }
  int GetPatternSize() const { return patternSize_; }
  float GetRingBrightness() const { return ringBrightness_; }

 private:
  void StartOnPress();
  void StartSolo();
  void TimeStep();
  void SendPattern();
  void MoveRings();
  void EndSolo();
  void TakeLeftClick();
  void TakeRightClick();
  void ResolveClick();
  void PassAndFailSolo();
  void ChooseStepClip();
  void Judge();
  void PopFrontRing();
  void MakeSoloPattern();
  void MoveOn();
  void Miss();
  int FrontColour() const;
  bool LeftPress();
  bool RightPress();
  void PlayMissSound();
  void ResetRingLook();

  Player* player_ = nullptr;
  int32_t stepClip_ = 0;
  bool active_ = false;
  bool locked_ = false;
  bool leftHeld_ = true;
  bool rightHeld_ = true;
  int32_t frameCounter_ = 0;
  int32_t comboStep_ = 0;
  int32_t comboCounter_ = 0;
  int32_t workingJudgement_ = 0;
  bool spawned_ = false;
  std::vector<float> ringPositions_;
  std::vector<int32_t> ringColours_;
  int32_t patternSize_ = 0;
  int32_t judgedCount_ = 0;
  float power_ = 0.0f;
  bool solo_ = false;
  bool failed_ = false;
  bool soloPlaying_ = false;
  int32_t mpCost_ = 0;
  bool soundAttack_ = false;

  float ringBrightness_ = 0.0f;
  float ringColour_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  int32_t ringSource_[4] = {0, 0, 128, 128};
  float ringPivot_[2] = {0.5f, 0.5f};
  const FwTexture* comboRingImage_;
  const FwTexture* leftRingImage_;
  const FwTexture* rightRingImage_;
};
