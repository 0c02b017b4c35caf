/*
 * Animates the answer to a judgement with counters that Update advances and Draw only reads. Start
 * arms a run; Update begins it and hands each frame's judgement to Advance, which changes the ring
 * or the two halves. Draw chooses the parts by the kind and the miss flag, so a hit followed by a
 * miss in the same run shows both. Reset restores the starting values and draws new note
 * directions and images for the next run.
 */
#include "game/instrument/JudgeEffect.h"

#include "framework/resource/DataLayout.h"
#include "framework/resource/TextureCache.h"
#include "game/instrument/ScoreOutput.h"
#include "platform/Random.h"

namespace {

constexpr int kRunFrames = 20;
// A run ends after 20 frames, so this limit of the drawing never cuts one
// short.
constexpr int kDrawnFrames = 30;
constexpr float kJudgeY = -220.0f;
constexpr int kRingSize = data_layout::kScoreCircleSize;
constexpr int kNoteSize = data_layout::kNoteImageSize;
constexpr float kNoteOriginY = -130.0f;
constexpr float kNoteScale = 0.4f;
constexpr float kNoteSpread = 100.0f;
constexpr float kNoteAlphaStep = 0.03f;
constexpr float kNoteAlphaMax = 0.5f;
constexpr float kNoteDistanceStep = 0.03f;

struct RunStep {
  float grow, fade;
  float r, g, b;
};
// If the judgement stays 1 for all 20 updates, the ring grows from scale 1 to 3 while its alpha
// falls from 1 to 0.
constexpr RunStep kExcellentStep = {0.1f, 0.05f, 0.7f, 0.7f, 0.3f};
constexpr RunStep kGoodStep = {0.075f, 0.075f, 0.6f, 1.0f, 0.3f};
constexpr RunStep kMissStep = {0.05f, 0.075f, 1.0f, 0.3f, 0.7f};
constexpr float kMissMove = 7.0f;
constexpr float kMissTurn = 5.0f;
constexpr float kMissFade = 0.03f;

// -5 to 5 from one draw of the game generator.
float ScatterComponent() { return static_cast<float>(platform::GameRand() % 11 - 5); }

}  // namespace

JudgeEffect::JudgeEffect(ScoreOutput& output)
    : output_(output),
      ringImage_(TextureCache::GetInstance().GetTexture(data_layout::kScoreEffectRingImage)),
      targetImage_(TextureCache::GetInstance().GetTexture(data_layout::kScoreTargetImage)) {
  for (int i = 0; i < 3; ++i) noteImages_[i] = TextureCache::GetInstance().GetTexture(data_layout::kNoteImages[i]);
  Reset();
}

void JudgeEffect::Update(int shownJudgement) {
  if (frame_ >= kRunFrames) {
    // Reset leaves pending_ alone, so a Start that came during the old run still begins a new one
    // on a later update.
    Reset();
    return;
  }
  if (shownJudgement != 0 && pending_) {
    running_ = true;
    pending_ = false;
    frame_ = 0;
  }
  if (!running_) return;
  ++frame_;
  Advance(shownJudgement);
  noteAlpha_ += kNoteAlphaStep;
  // The cap is reached on the 17th update of a run, since 17 x 0.03 is 0.51.
  if (noteAlpha_ > kNoteAlphaMax) noteAlpha_ = kNoteAlphaMax;
  noteDistance_ += kNoteDistanceStep;
}

void JudgeEffect::Advance(int judgement) {
  const RunStep* step = nullptr;
  switch (judgement) {
    case 1:
      kind_ = 1;
      step = &kExcellentStep;
      break;
    case 2:
      kind_ = 2;
      step = &kGoodStep;
      break;
    case 3:
      // The kind stays as it was, and the shared step below still grows, fades and recolours the
      // ring of an earlier hit.
      missFlag_ = true;
      step = &kMissStep;
      missOffset_ += kMissMove;
      missAngle_ += kMissTurn;
      missAlpha_ -= kMissFade;
      break;
    // Returning here holds the ring and the halves, while the frame count and the notes go on in
    // Update.
    default: return;
  }
  ringScale_ += step->grow;
  ringAlpha_ -= step->fade;
  colour_[0] = step->r;
  colour_[1] = step->g;
  colour_[2] = step->b;
  colour_[3] = ringAlpha_;
}

void JudgeEffect::Reset() {
  kind_ = 0;
  frame_ = 0;
  running_ = false;
  ringScale_ = 1.0f;
  ringAlpha_ = 1.0f;
  // Half the width of a 64 pixel half: at this offset the two halves meet at x = 0.
  missOffset_ = 32.0f;
  missAngle_ = 0.0f;
  missAlpha_ = 1.0f;
  missFlag_ = false;
  noteAlpha_ = 0.0f;
  noteDistance_ = 0.0f;
  for (int note = 0; note < kNoteCount; ++note) {
    // Two statements fix the order of the draws; as arguments of one call, x and y could be drawn
    // in either order.
    const float x = ScatterComponent();
    const float y = ScatterComponent();
    // Only the direction counts, so (5, 0) and (1, 0) fly equally fast.
    noteDirections_[note] = Vector3(x, y, 0.0f).Normalized();
    noteImage_[note] = noteImages_[platform::GameRand() % 3];
  }
}

void JudgeEffect::Draw() {
  if ((kind_ == 1 || kind_ == 2) && frame_ <= kDrawnFrames) {
    DrawRing();
    if (kind_ == 1) DrawNotes();
  }
  if (missFlag_) DrawMissHalves();
}

void JudgeEffect::DrawRing() {
  output_.DrawSprite(ringImage_, ScoreOutput::Placed(ringScale_, 0.0f, kJudgeY), kRingSize, kRingSize, sourceRect_,
                     colour_, pivot_);
}

void JudgeEffect::DrawNotes() {
  // The notes share the ring's colour but not its alpha, because they fade in while the ring fades
  // out.
  const float tint[4] = {colour_[0], colour_[1], colour_[2], noteAlpha_};
  for (int note = 0; note < kNoteCount; ++note) {
    const Vector3& direction = noteDirections_[note];
    const float x = kNoteSpread * noteDistance_ * direction.x;
    const float y = kNoteSpread * noteDistance_ * direction.y + kNoteOriginY;
    output_.DrawSprite(noteImage_[note], ScoreOutput::Placed(kNoteScale, x, y), kNoteSize, kNoteSize, sourceRect_, tint,
                       pivot_);
  }
}

void JudgeEffect::DrawMissHalves() {
  static constexpr int32_t kLeftHalf[4] = {0, 0, 64, 128};
  const float tint[4] = {1.0f, 1.0f, 1.0f, missAlpha_};
  const Matrix left =
      Matrix::CreateRotationZ(missAngle_ * kDegreesToRadians) * Matrix::CreateTranslation(-missOffset_, kJudgeY, 0.0f);
  // The right half is the left half of the image turned by 180 degrees. Subtracting the angle
  // turns it against the other: after one miss update they stand at 5 and 175 degrees.
  const Matrix right = Matrix::CreateRotationZ((180.0f - missAngle_) * kDegreesToRadians) *
                       Matrix::CreateTranslation(missOffset_, kJudgeY, 0.0f);
  output_.DrawSprite(targetImage_, left, 64, 128, kLeftHalf, tint, pivot_);
  output_.DrawSprite(targetImage_, right, 64, 128, kLeftHalf, tint, pivot_);
}
