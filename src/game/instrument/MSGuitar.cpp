/*
 * Runs a rhythm attack in which rings shrink toward a target and clicks are judged by the front
 * ring's distance from it. Update is the frame's entry: it starts a combo or a solo, sends and
 * moves rings, takes clicks, handles rings that pass and publishes the results through the base
 * class. While active_ is set an attack is under way; once locked_ is set too, it waits for the
 * clip to finish, and Reset then allows the next. In a solo, positions and colours are parallel
 * lists, front ring first, and hits remove from both.
 */
#include "game/instrument/MSGuitar.h"

#include <cmath>

#include "framework/resource/DataLayout.h"
#include "framework/resource/TextureCache.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimator.h"
#include "platform/Input.h"
#include "platform/Random.h"

namespace {

constexpr int kNone = 0;
constexpr int kExcellent = 1;
constexpr int kGood = 2;
constexpr int kMiss = 3;

constexpr int kSideSwingClip = 100;
constexpr int kVerticalSwingClip = 101;
constexpr int kKickUpClip = 102;
constexpr int kSoloClip = 103;
constexpr int kSoloShortFinishClip = 104;
constexpr int kSoloLongFinishClip = 105;
constexpr int kSoundAttackClip = 106;
// From this many colours left a failed solo is a big miss and put away at once.
constexpr size_t kBigMissColours = 5;

// A ring sent at 5.0 reaches the judge point after 40 moves and counts as passed after about 48.
constexpr float kRingStep = 0.1f;
constexpr float kJudgePoint = 1.0f;
constexpr float kMissDistance = 1.5f;
constexpr double kExcellentDistance = 0.3;
constexpr double kPassPosition = 0.2;
constexpr float kGoodPower = 0.15f;
constexpr float kExcellentPower = 0.3f;

constexpr const char* kMissSound = data_layout::kJudgeMissSound.c_str();
constexpr const char* kGoodSound = data_layout::kJudgeGoodSound.c_str();
constexpr const char* kExcellentSound = data_layout::kJudgeExcellentSound.c_str();
constexpr float kMissVolume = 0.3f;
constexpr float kHitVolume = 0.2f;

// The ring patterns: step 2 and 3 choose by the parity of one draw.
const std::vector<float> kStep1 = {5.0f};
const std::vector<float> kStep2Even = {5.0f, 9.0f};
const std::vector<float> kStep2Odd = {6.0f, 8.0f};
const std::vector<float> kStep3Even = {5.0f, 7.0f, 10.0f};
const std::vector<float> kStep3Odd = {4.0f, 7.0f, 9.0f};
const std::vector<float> kSoloEven = {5.0f, 10.0f, 15.0f, 17.0f, 20.0f, 23.0f, 28.0f, 30.0f, 32.0f, 35.0f};
const std::vector<float> kSoloOdd = {5.0f, 8.0f, 13.0f, 18.0f, 21.0f, 25.0f, 28.0f, 32.0f, 33.0f, 34.0f};
// With the two fixed colours these make ten, one for each position in either solo pattern; the
// three must change together.
constexpr int kRandomSoloColours = 8;

constexpr float kRingFadeStart = 4.0f;
constexpr float kRingAlpha = 0.7f;
constexpr float kBrightnessStep = 0.025f;
constexpr float kBrightnessBase = 0.3f;
constexpr float kJudgeY = -220.0f;

bool IsDown(int button) { return platform::GetAsyncKeyState(button) & 0x8000; }

bool IsEven(int value) { return value % 2 == 0; }

void Append(std::vector<float>& rings, const std::vector<float>& pattern) {
  rings.insert(rings.end(), pattern.begin(), pattern.end());
}

}  // namespace

MSGuitar::MSGuitar(std::unique_ptr<ScoreOutput> output)
    : MusicalScore(std::move(output)),
      comboRingImage_(TextureCache::GetInstance().GetTexture(data_layout::kScoreRingImage)),
      leftRingImage_(TextureCache::GetInstance().GetTexture(data_layout::kScoreRedRingImage)),
      rightRingImage_(TextureCache::GetInstance().GetTexture(data_layout::kScoreBlueRingImage)) {}

MSGuitar::~MSGuitar() = default;

void MSGuitar::Reset() {
  stepClip_ = 0;
  active_ = false;
  locked_ = false;
  frameCounter_ = 0;
  SetTimeScale(kFullSpeed);
  comboStep_ = 0;
  comboCounter_ = 0;
  spawned_ = false;
  workingJudgement_ = kNone;
  ResetRingLook();
  ringPositions_.clear();
  ringColours_.clear();
  // Both buttons count as held, so one still down from the last attack starts nothing until Update
  // has seen it released.
  leftHeld_ = true;
  rightHeld_ = true;
  solo_ = false;
  failed_ = false;
  soloPlaying_ = false;
  mpCost_ = 0;
  soundAttack_ = false;
  patternSize_ = 0;
  judgedCount_ = 0;
  power_ = 0.0f;
}

void MSGuitar::ResetRingLook() {
  ringBrightness_ = 0.0f;
  for (float& c : ringColour_) c = 0.0f;
}

void MSGuitar::ClearRings() {
  ringPositions_.clear();
  ringColours_.clear();
}

// A solo starts with ten colours and each hit removes one, so a miss after at most five hits is a
// big one. A combo has no colours, so its misses are not.
bool MSGuitar::IsNotBigMiss() const { return !(workingJudgement_ == kMiss && ringColours_.size() >= kBigMissColours); }

void MSGuitar::Update(bool inputAllowed) {
  mpCost_ = 0;
  if (!active_ && inputAllowed) StartOnPress();
  if (!IsDown(platform::kVkLButton)) leftHeld_ = false;
  if (!IsDown(platform::kVkRButton)) rightHeld_ = false;
  if (active_ && !locked_ && !solo_) TimeStep();
  MoveRings();
  // The clicks come later in this method, so a solo whose last ring is hit ends here on the next
  // update.
  if (solo_ && ringPositions_.empty()) EndSolo();
  if (active_ && !ringPositions_.empty()) {
    TakeLeftClick();
    TakeRightClick();
  }
  // Tested once: a solo ring that passes empties the list and still fails the
  // solo below.
  if (active_ && !ringPositions_.empty()) PassAndFailSolo();
  SetPower(power_);
  PlayerAnimator* animator = GetAnimator();
  if (locked_ && animator != nullptr && animator->IsClipFinished()) {
    Reset();
    soloPlaying_ = false;
  }
  if (failed_) ringPositions_.clear();  // the colours stay until the reset
  SetActive(active_);
  // Asked on each update, so the clip follows as soon as MoveOn has raised the step. After a Reset
  // above, active_ is false and no clip is requested.
  if (active_ && !locked_ && !solo_) ChooseStepClip();
  SetRingColours(ringColours_);
}

// Turns a button that is down into a single press: the flag stays set until Update sees the button
// up. The click that starts a combo is therefore not judged as well.
bool MSGuitar::LeftPress() {
  if (!IsDown(platform::kVkLButton) || leftHeld_) return false;
  leftHeld_ = true;
  return true;
}

bool MSGuitar::RightPress() {
  if (!IsDown(platform::kVkRButton) || rightHeld_) return false;
  rightHeld_ = true;
  return true;
}

void MSGuitar::StartOnPress() {
  if (LeftPress()) {
    frameCounter_ = 0;
    SetJudgement(kNone);
    ++comboCounter_;
    comboStep_ = comboCounter_;
    active_ = true;
  }
  // The MP is asked first: without it a held right button is not taken, and
  // the solo starts as soon as the gauge is full.
  const bool mpFull = player_ != nullptr && player_->GetMp() >= kSoloMpCost;
  if (mpFull && RightPress()) StartSolo();
}

void MSGuitar::StartSolo() {
  frameCounter_ = 0;
  // Update zeroes the cost when it begins, so this value stands for one update.
  mpCost_ = kSoloMpCost;
  SetJudgement(kNone);
  active_ = true;
  solo_ = true;
  SetSoloMode(true);
  soloPlaying_ = true;
  SetAnimeRequest(kSoloClip);
  // With a pattern size of 1, Judge treats each solo hit as the last of its pattern and gives it a
  // judgement of its own.
  patternSize_ = 1;
  SetTimeScale(kRingTime);
  MakeSoloPattern();
}

void MSGuitar::TimeStep() {
  ++frameCounter_;
  PlayerAnimator* animator = GetAnimator();
  const int ringDelay = animator != nullptr ? animator->GetRingDelay() : 0;
  // With a delay of 0 the rings go out when the counter reaches 2, with 10 when it reaches 12. The
  // spawned_ flag stops a second sending until MoveOn clears it.
  if (ringDelay + 1 < frameCounter_ && !spawned_) SendPattern();
}

void MSGuitar::SendPattern() {
  ringBrightness_ = 0.0f;
  spawned_ = true;
  SetTimeScale(kRingTime);
  workingJudgement_ = kNone;
  SetJudgement(kNone);
  judgedCount_ = 0;
  power_ = 0.0f;
  switch (comboStep_) {
    case 1:
      patternSize_ = 1;
      Append(ringPositions_, kStep1);
      break;
    case 2:
      patternSize_ = 2;
      Append(ringPositions_, IsEven(platform::GameRand()) ? kStep2Even : kStep2Odd);
      break;
    case 3:
      patternSize_ = 3;
      Append(ringPositions_, IsEven(platform::GameRand()) ? kStep3Even : kStep3Odd);
      break;
    default: break;  // no rings, slow time all the same
  }
}

void MSGuitar::MoveRings() {
  if (ringPositions_.empty()) return;
  // The rings of a solo stand still until the player reports that the solo is running.
  if (solo_ && !(player_ != nullptr && player_->IsSoloRunning())) return;
  for (float& position : ringPositions_) position -= kRingStep;
}

void MSGuitar::EndSolo() {
  ShowJudgement();
  ringPositions_.clear();
  SetTimeScale(kFullSpeed);
  locked_ = true;
  solo_ = false;
  SetSoloMode(false);
}

void MSGuitar::TakeLeftClick() {
  if (!LeftPress()) return;
  if (solo_ && FrontColour() == kRightRing) {
    workingJudgement_ = kMiss;
    failed_ = true;
    PlayMissSound();
  }
  // A wrong colour has already played the miss sound; Judge would play it again.
  if (workingJudgement_ != kMiss) Judge();
  ResolveClick();
}

void MSGuitar::TakeRightClick() {
  // The press is tested first, so in a combo the right button is still marked as held although it
  // does nothing.
  if (!RightPress() || !solo_) return;
  // The left click of this frame may have taken the last ring: nothing left
  // to hit is a miss.
  if (ringPositions_.empty() || FrontColour() == kLeftRing) {
    workingJudgement_ = kMiss;
    PlayMissSound();
  }
  if (workingJudgement_ != kMiss) Judge();
  ResolveClick();
}

void MSGuitar::ResolveClick() {
  if (workingJudgement_ == kMiss) {
    Miss();
  } else {
    // Asked before the ring is removed, so a size of 1 means that this hit takes the last one.
    // After the pop the test would fire one ring too early.
    if (ringPositions_.size() == 1) MoveOn();
    SetJudgement(workingJudgement_);
    PopFrontRing();
  }
  ShowJudgement();
}

void MSGuitar::Miss() {
  locked_ = true;
  SetTimeScale(kFullSpeed);
  // The rings are left in place: PassAndFailSolo, later in the same update, runs only while some
  // remain and picks the finishing clip of a solo. Update then clears them because of this flag.
  failed_ = true;
  SetJudgement(kMiss);
}

void MSGuitar::MoveOn() {
  ++comboCounter_;
  comboStep_ = comboCounter_;
  frameCounter_ = 0;
  SetTimeScale(kFullSpeed);
  // Lets TimeStep send the next step's pattern, once the ring delay has run again from 0.
  spawned_ = false;
}

void MSGuitar::PassAndFailSolo() {
  // Testing the front is enough: the patterns are in ascending order and all rings move by the
  // same step, so the front ring is the lowest.
  if (static_cast<double>(ringPositions_.front()) <= kPassPosition) {
    ShowJudgement();
    ringPositions_.clear();
    SetTimeScale(kFullSpeed);
    locked_ = true;
    // In a combo a passed ring ends the attack with no judgement; only in a solo does the block
    // below make it a miss.
    workingJudgement_ = kNone;
    SetJudgement(kNone);
    if (solo_) {
      workingJudgement_ = kMiss;
      failed_ = true;
      SetJudgement(kMiss);
      PlayMissSound();
    }
  }
  // Reached by a missed click as well as by a passed ring. Failing on the third ring leaves 8
  // colours and asks for the short finish; failing on the eighth leaves 3 and asks for the long
  // one.
  if (workingJudgement_ == kMiss && solo_) {
    const int coloursLeft = static_cast<int>(ringColours_.size());
    PlayerAnimator* animator = GetAnimator();
    if (animator != nullptr) animator->FinishPlayTheGuitar(coloursLeft);
    SetAnimeRequest(ringColours_.size() >= kBigMissColours ? kSoloShortFinishClip : kSoloLongFinishClip);
  }
}

void MSGuitar::ChooseStepClip() {
  switch (comboStep_) {
    case 1: stepClip_ = kSideSwingClip; break;
    case 2: stepClip_ = kVerticalSwingClip; break;
    case 3: stepClip_ = kKickUpClip; break;
    // The last hit of step 3 leads here. This step has no rings to judge: it locks at once and
    // waits for its clip to finish.
    case 4:
      stepClip_ = kSoundAttackClip;
      soundAttack_ = true;
      locked_ = true;
      break;
    default: break;
  }
  SetAnimeRequest(stepClip_);
}

void MSGuitar::Judge() {
  ++judgedCount_;
  // A ring at 1.2 is 0.2 away and excellent, one at 2.0 is good, one at 2.5 or more is a miss.
  // Late clicks do not miss by distance, since rings are removed at 0.2, only 0.8 away.
  const float distance = std::fabs(ringPositions_.front() - kJudgePoint);
  if (distance >= kMissDistance || workingJudgement_ == kMiss) {
    workingJudgement_ = kMiss;
    PlayMissSound();
    return;
  }
  const bool good = static_cast<double>(distance) >= kExcellentDistance;
  workingJudgement_ = good ? kGood : kExcellent;
  Output().PlaySound(good ? kGoodSound : kExcellentSound, kHitVolume);
  // Hits before the last only gather power: in step 3 two excellent hits make 0.6 and leave no
  // judgement, and the third sets the judgement without adding power.
  if (patternSize_ > judgedCount_) {
    workingJudgement_ = kNone;
    power_ += good ? kGoodPower : kExcellentPower;
  }
}

void MSGuitar::PopFrontRing() {
  if (!ringPositions_.empty()) ringPositions_.erase(ringPositions_.begin());
  if (!ringColours_.empty()) ringColours_.erase(ringColours_.begin());
}

void MSGuitar::MakeSoloPattern() {
  Append(ringPositions_, IsEven(platform::GameRand()) ? kSoloEven : kSoloOdd);
  // A solo opens with left, then right. The pattern takes one draw from the game generator and the
  // other colours eight, nine in all.
  ringColours_.push_back(kLeftRing);
  ringColours_.push_back(kRightRing);
  for (int ring = 0; ring < kRandomSoloColours; ++ring) {
    ringColours_.push_back(IsEven(platform::GameRand()) ? kLeftRing : kRightRing);
  }
}

int MSGuitar::FrontColour() const { return ringColours_.empty() ? -1 : ringColours_.front(); }

void MSGuitar::PlayMissSound() { Output().PlaySound(kMissSound, kMissVolume); }

void MSGuitar::DrawRings() {
  if (!active_ || ringPositions_.empty()) return;
  constexpr int kSize = data_layout::kScoreCircleSize;
  for (size_t ring = 0; ring < ringPositions_.size(); ++ring) {
    const float p = ringPositions_[ring];
    // Fades in from 5 to 4 and out below 1: at 4.5 and at 0.5 alike the alpha is 0.5, or 0.35
    // after the scaling below.
    float alpha = p >= kRingFadeStart ? 5.0f - p : (p <= kJudgePoint ? p : 1.0f);
    alpha *= kRingAlpha;
    const FwTexture* image = comboRingImage_;
    if (solo_ && ring < ringColours_.size()) {
      image = ringColours_[ring] == kLeftRing ? leftRingImage_ : rightRingImage_;
    }
    // Raised once per ring, even for those skipped below, so three waiting rings brighten three
    // times as fast as one. The shade runs from just above 0.3 to 1.3.
    ringBrightness_ = std::fmin(1.0f, ringBrightness_ + kBrightnessStep);
    const float shade = ringBrightness_ + kBrightnessBase;
    ringColour_[0] = ringColour_[1] = ringColour_[2] = shade;
    ringColour_[3] = alpha;
    // A ring still beyond 5 has an alpha below 0 and leaves no trace, but
    // its quad, p times the circle's size, would cover the whole screen:
    // on a software renderer each such fill costs about a millisecond.
    if (!(alpha > 0.0f)) continue;
    Output().DrawSprite(image, ScoreOutput::Placed(p, 0.0f, kJudgeY), kSize, kSize, ringSource_, ringColour_,
                        ringPivot_);
  }
}
