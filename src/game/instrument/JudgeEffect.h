// The short burst that answers a judgement: for excellent a ring that grows
// out of the target circle with five notes flying apart, for good the ring
// alone, for a miss the target circle's two halves breaking away from each
// other. One run lasts 20 updates.
//
// Promises:
// - Start only arms the effect (pending). The next Update whose judgement is
//   not 0 starts a run, or restarts the frame count of a running one; the
//   ring, the notes and the halves go on from where they are.
// - While running, each Update follows that frame's judgement: 1 grows the
//   ring by 0.1 and fades it by 0.05, 2 by 0.075 and 0.075, 3 marks the miss
//   (which keeps the kind of an earlier hit) and moves the halves 7 pixels
//   and 5 degrees apart while they fade by 0.03; the notes fade in to 0.5 and
//   move 3 pixels per frame out from (0, -130).
// - The update after the 20th frame of a run resets the effect and does
//   nothing else. Reset draws fifteen numbers from the game generator, three
//   per note in the order x, y, image.
// - Draw draws through the score's output, inside its open sprite pass.
//
// Lifecycle: created by the score (which resets it once here) and deleted
// with it; the output it draws through belongs to the score. Main thread.
#pragma once
#include <cstdint>

#include "platform/math/MathTypes.h"

class FwTexture;
class ScoreOutput;

class JudgeEffect {
 public:
  static constexpr int kNoteCount = 5;

  explicit JudgeEffect(ScoreOutput& output);
  JudgeEffect(const JudgeEffect&) = delete;
  JudgeEffect& operator=(const JudgeEffect&) = delete;

  void Start() { pending_ = true; }
  void Update(int shownJudgement);
  void Reset();
  void Draw();

  // State for the display tests and diagnostics.
  int GetKind() const { return kind_; }
  int GetFrame() const { return frame_; }
  bool IsRunning() const { return running_; }
  bool IsPending() const { return pending_; }
  float GetRingScale() const { return ringScale_; }
  float GetRingAlpha() const { return ringAlpha_; }
  bool IsMissShown() const { return missFlag_; }
  const Vector3& GetNoteDirection(int note) const { return noteDirections_[note]; }
  const FwTexture* GetNoteImage(int note) const { return noteImage_[note]; }

 private:
  void Advance(int judgement);
  void DrawRing();
  void DrawNotes();
  void DrawMissHalves();

  ScoreOutput& output_;
  const FwTexture* ringImage_;
  const FwTexture* targetImage_;
  int kind_ = 0;
  int frame_ = 0;
  bool running_ = false;
  bool pending_ = false;
  float ringScale_ = 1.0f;
  float ringAlpha_ = 1.0f;
  float missOffset_ = 32.0f;
  float missAngle_ = 0.0f;
  float missAlpha_ = 1.0f;
  int32_t sourceRect_[4] = {0, 0, 128, 128};
  float colour_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  float pivot_[2] = {0.5f, 0.5f};
  bool missFlag_ = false;
  const FwTexture* noteImages_[3];
  const FwTexture* noteImage_[kNoteCount] = {};
  float noteAlpha_ = 0.0f;
  float noteDistance_ = 0.0f;
  Vector3 noteDirections_[kNoteCount];
};
