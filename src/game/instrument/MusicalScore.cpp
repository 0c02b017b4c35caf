/*
 * Keeps the display values of a rhythm score and turns them into sprites around the judge point. A
 * concrete score changes the judgement, power, ring colours and active flag through the protected
 * setters; Fade then moves the alphas one step per update, and Draw2D only reads them. Drawing
 * more than once between updates therefore does not speed up a fade.
 */
#include "game/instrument/MusicalScore.h"

#include <algorithm>

#include "framework/resource/DataLayout.h"
#include "framework/resource/TextureCache.h"
#include "game/instrument/GpuScoreOutput.h"

namespace {

// Judgement 3 is the miss; 1 is excellent, 2 is good, and 0 shows no word.
constexpr int kMissShown = 3;
constexpr float kJudgeY = -220.0f;
constexpr float kWordY = -120.0f;
constexpr float kActiveTargetAlpha = 0.7f;
constexpr float kTargetFade = 0.05f;
constexpr float kGlowScale = 1.1f;
constexpr float kMissWordFade = 0.017f;
constexpr float kHitWordFade = 0.022f;
constexpr float kFlashFade = 0.03f;
constexpr float kHintStep = 0.05f;
constexpr float kHintScale = 0.5f;
constexpr float kHintOffsetX = 4.0f;
constexpr float kCentre[2] = {0.5f, 0.5f};

struct WordImage {
  int width, height;
};
constexpr WordImage kExcellentWord = {data_layout::kScoreExcellentWidth, data_layout::kScoreHitWordHeight};
constexpr WordImage kGoodWord = {data_layout::kScoreGoodWidth, data_layout::kScoreHitWordHeight};
constexpr WordImage kMissWord = {data_layout::kScoreMissWidth, data_layout::kScoreMissHeight};

const FwTexture* Image(const char* path) { return TextureCache::GetInstance().GetTexture(path); }

// Draws the image's top-left width x height texels at that size, white.
void DrawWhole(ScoreOutput& output, const FwTexture* image, const Matrix& transform, int width, int height,
               float alpha) {
  const int32_t source[4] = {0, 0, width, height};
  const float colour[4] = {1.0f, 1.0f, 1.0f, alpha};
  output.DrawSprite(image, transform, width, height, source, colour, kCentre);
}

}  // namespace

// Members initialise in declaration order, so output_ has to stay declared before judgeEffect_,
// which is built on a reference to it. A null output falls back to GpuScoreOutput. The texture
// pointers are not owned and must stay valid as long as the score.
MusicalScore::MusicalScore(std::unique_ptr<ScoreOutput> output)
    : output_(output ? std::move(output) : std::make_unique<GpuScoreOutput>()),
      judgeEffect_(std::make_unique<JudgeEffect>(*output_)),
      targetImage_(Image(data_layout::kScoreTargetImage)),
      targetGlowImage_(Image(data_layout::kScoreTargetGlowImage)),
      excellentImage_(Image(data_layout::kScoreExcellentImage)),
      goodImage_(Image(data_layout::kScoreGoodImage)),
      missImage_(Image(data_layout::kScoreMissImage)),
      clickLeftImage_(Image(data_layout::kScoreClickLeftImage)),
      soloIconImage_(Image(data_layout::kScoreSoloIconImage)) {}

// The judge effect, declared after the output it draws through, goes first.
MusicalScore::~MusicalScore() = default;

void MusicalScore::UpdateAll(bool inputAllowed) {
  Update(inputAllowed);
  judgeEffect_->Update(judgement_);
  Fade();
}

void MusicalScore::Fade() {
  if (judgement_ == kMissShown) {
    judgementAlpha_ -= kMissWordFade;
  } else if (judgement_ == 1 || judgement_ == 2) {
    judgementAlpha_ -= kHitWordFade;
  }
  // The flash drops first and is then lifted to the power, so it ends exactly equal to power_;
  // DrawTargetCircle's exact comparison relies on this.
  powerFlash_ -= kFlashFade;
  if (power_ > powerFlash_) powerFlash_ = power_;
  // Held at 0.7 while active, so the circle always fades out from there, in about 14 updates.
  targetAlpha_ = IsActive() ? kActiveTargetAlpha : std::max(0.0f, targetAlpha_ - kTargetFade);
  if (!ringColours_.empty() && judgement_ != kMissShown) hintAlpha_ = std::min(1.0f, hintAlpha_ + kHintStep);
  // A miss fades the hint out even though ring colours may still be set.
  if (hintAlpha_ > 0.0f && judgement_ == kMissShown) hintAlpha_ = std::max(0.0f, hintAlpha_ - kHintStep);
}

void MusicalScore::ShowJudgement() {
  judgementAlpha_ = 1.0f;
  judgeEffect_->Start();
}

void MusicalScore::SetPower(float power) {
  if (power == power_) return;
  power_ = power;
  // The comparison is with the flash, which rests at the old power once settled. From a settled
  // 0.15, a power of 0.3 sets 1.0, which takes 24 fades to come down; a drop sets 0, and the next
  // Fade lifts it to the new power without a flash.
  powerFlash_ = power > powerFlash_ ? 1.0f : 0.0f;
}

void MusicalScore::SetRingColours(const std::vector<int32_t>& colours) {
  if (colours == ringColours_) return;
  ringColours_ = colours;
  // Emptied colours leave the alpha alone, since DrawClickHint draws nothing without a front ring.
  if (!ringColours_.empty()) hintAlpha_ = 0.0f;
}

void MusicalScore::Draw2D() {
  ScoreOutput& output = *output_;
  // Later sprites cover earlier ones, so the rings lie over the circle, word and hint.
  output.Begin();
  DrawTargetCircle();
  DrawJudgementWord();
  DrawClickHint();
  DrawRings();
  judgeEffect_->Draw();
  output.End();
  output.BindModelShader();
}

void MusicalScore::DrawTargetCircle() {
  if (judgement_ == kMissShown) return;  // the miss breaks the circle apart instead
  constexpr int kSize = data_layout::kScoreCircleSize;
  const Matrix atJudgePoint = Matrix::CreateTranslation(0.0f, kJudgeY, 0.0f);
  if (!IsActive()) {
    DrawWhole(*output_, targetImage_, atJudgePoint, kSize, kSize, targetAlpha_);
    return;
  }
  DrawWhole(*output_, targetImage_, atJudgePoint, kSize, kSize, kActiveTargetAlpha);
  output_->BindBlend(ScoreOutput::Blend::Additive);
  // While the flash is still falling, the glow image is added at 1.1 times the size; once settled,
  // the plain circle is added at the power's strength.
  if (powerFlash_ != power_) {
    DrawWhole(*output_, targetGlowImage_, ScoreOutput::Placed(kGlowScale, 0.0f, kJudgeY), kSize, kSize, powerFlash_);
  } else {
    DrawWhole(*output_, targetImage_, atJudgePoint, kSize, kSize, powerFlash_);
  }
  // The word, hint and rings that follow need alpha blending again.
  output_->BindBlend(ScoreOutput::Blend::Alpha);
}

void MusicalScore::DrawJudgementWord() {
  // Fade lets this alpha run below 0, so the test covers negative values too.
  if (!(judgementAlpha_ > 0.0f)) return;
  const FwTexture* image = nullptr;
  WordImage size{};
  switch (judgement_) {
    case 1: image = excellentImage_, size = kExcellentWord; break;
    case 2: image = goodImage_, size = kGoodWord; break;
    case kMissShown: image = missImage_, size = kMissWord; break;
    default: return;
  }
  DrawWhole(*output_, image, Matrix::CreateTranslation(0.0f, kWordY, 0.0f), size.width, size.height, judgementAlpha_);
}

void MusicalScore::DrawClickHint() {
  // After a miss the hint stays until its own fade reaches 0.
  if (ringColours_.empty() || (judgement_ == kMissShown && !(hintAlpha_ > 0.0f))) return;
  const int front = ringColours_.front();
  // Only colours 0 and 1 have a hint image.
  if (front != 0 && front != 1) return;
  const bool left = front == 0;
  DrawWhole(*output_, left ? clickLeftImage_ : soloIconImage_,
            ScoreOutput::Placed(kHintScale, left ? -kHintOffsetX : kHintOffsetX, kJudgeY), data_layout::kScoreHintWidth,
            data_layout::kScoreHintHeight, hintAlpha_);
}
