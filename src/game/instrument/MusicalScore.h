// The rhythm score's interface and the part every score shares: what the
// player, the battle and the effect manager read (play state, judgement,
// combo step, solo, time scale, the animation to request), the judgement
// display with its fades, and the judge effect.
//
// Promises:
// - UpdateAll runs one frame: the concrete score's Update, then the judge
//   effect with the shown judgement, then the fades of the display.
// - The time scale is 1.0, or 0.05 while rings are out or a solo runs; the
//   animation request is a clip id of the player's animator, -1 before the
//   first.
// - ShowJudgement shows the judgement word at full alpha and arms the judge
//   effect. The word fades by 0.017 per update for a miss and 0.022 for a
//   hit, and is drawn while its alpha is above 0.
// - SetPower and SetRingColours do nothing when the value is unchanged. A
//   rise of the power flashes the target circle from 1.0 down to the power;
//   new front ring colours restart the click hint's fade-in.
// - Draw2D draws the whole score in one sprite pass, in a fixed order, and
//   binds the model shader again afterwards. Only the flash of the target
//   circle switches the blend state (additive, then alpha again).
//
// Lifecycle: created by the player with the output it draws and sounds
// through (the device's by default); it owns the output and the judge
// effect and frees both with itself. The animator is set once after
// construction and is not owned. Main thread only.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/instrument/JudgeEffect.h"
#include "game/instrument/ScoreOutput.h"

class FwTexture;
class Player;
class PlayerAnimator;

class MusicalScore {
 public:
  static constexpr float kFullSpeed = 1.0f;
  static constexpr float kRingTime = 0.05f;

  explicit MusicalScore(std::unique_ptr<ScoreOutput> output);
  virtual ~MusicalScore();
  MusicalScore(const MusicalScore&) = delete;
  MusicalScore& operator=(const MusicalScore&) = delete;

  virtual void Reset() {}
  virtual void ClearRings() {}
  virtual void SetAnimator(PlayerAnimator* animator) { animator_ = animator; }
  virtual void Update(bool inputAllowed) = 0;
  virtual void DrawRings() = 0;
  virtual int GetMpCost() const { return 0; }
  virtual void SetPlayer(Player*) {}
  virtual int GetComboStep() const { return 0; }
  virtual int GetJudgement() const { return judgement_; }
  virtual bool IsSoloPlaying() const { return false; }
  virtual bool IsNotBigMiss() const { return false; }
  virtual int GetJudgedCount() const { return 0; }
  virtual bool IsSoundAttack() const { return false; }
  virtual int GetAnimeRequest() const { return animeRequest_; }
  virtual bool IsActive() const { return active_; }
  virtual float GetTimeScale() const { return timeScale_; }

  void UpdateAll(bool inputAllowed);
  void Draw2D();

  // Display values, for the display tests and diagnostics.
  bool IsSoloMode() const { return soloMode_; }
  float GetJudgementAlpha() const { return judgementAlpha_; }
  float GetTargetAlpha() const { return targetAlpha_; }
  float GetHintAlpha() const { return hintAlpha_; }
  float GetPower() const { return power_; }
  float GetPowerFlash() const { return powerFlash_; }
  const std::vector<int32_t>& GetRingColourCopy() const { return ringColours_; }
  const JudgeEffect& GetJudgeEffect() const { return *judgeEffect_; }

 protected:
  void SetAnimeRequest(int clipId) { animeRequest_ = clipId; }
  void SetJudgement(int judgement) { judgement_ = judgement; }
  void SetActive(bool active) { active_ = active; }
  void SetSoloMode(bool on) { soloMode_ = on; }
  void SetTimeScale(float scale) { timeScale_ = scale; }
  void ShowJudgement();
  void SetPower(float power);
  void SetRingColours(const std::vector<int32_t>& colours);

  PlayerAnimator* GetAnimator() const { return animator_; }
  ScoreOutput& Output() { return *output_; }

 private:
  void Fade();
  void DrawTargetCircle();
  void DrawJudgementWord();
  void DrawClickHint();

  std::unique_ptr<ScoreOutput> output_;
  PlayerAnimator* animator_ = nullptr;
  std::unique_ptr<JudgeEffect> judgeEffect_;
  int32_t animeRequest_ = -1;
  int32_t judgement_ = 0;
  bool active_ = false;
  bool soloMode_ = false;
  std::vector<int32_t> ringColours_;
  float timeScale_ = kFullSpeed;

  float hintAlpha_ = 0.0f;
  const FwTexture* targetImage_;
  const FwTexture* targetGlowImage_;
  const FwTexture* excellentImage_;
  const FwTexture* goodImage_;
  const FwTexture* missImage_;
  const FwTexture* clickLeftImage_;
  const FwTexture* soloIconImage_;
  float judgementAlpha_ = 1.0f;
  float targetAlpha_ = 0.7f;
  float power_ = 0.0f;
  float powerFlash_ = 1.0f;
};
