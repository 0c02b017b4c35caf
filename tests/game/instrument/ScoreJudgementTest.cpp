// When a click on a ring is a miss, good or excellent, and when an unclicked
// ring passes: for every place a ring can be sent from, through the score as
// the player drives it, with the earlier rings of a pattern hit first.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/instrument/ScoreTestRig.h"

namespace {

using scoretest::ScoreRig;

// Frames of a pattern, the sending frame counted as 1.
struct Window {
  int sentAt;
  int lastMiss, firstGood, firstExcellent, lastExcellent, lastGood;  // passes at the end of lastGood
};
const Window kWindows[] = {
    {4, 15, 16, 28, 33, 39}, {5, 25, 26, 38, 43, 49}, {6, 35, 36, 48, 53, 59},  {7, 45, 46, 58, 63, 69},
    {8, 55, 56, 68, 73, 79}, {9, 65, 66, 78, 83, 89}, {10, 74, 75, 87, 92, 98},
};

const Window& WindowOf(int sentAt) {
  for (const Window& w : kWindows)
    if (w.sentAt == sentAt) return w;
  ADD_FAILURE() << "no window for " << sentAt;
  return kWindows[0];
}

// Where a ring of each starting place can be reached: the combo step, its
// pattern, and the ring's place in it.
struct Placement {
  int sentAt;
  int step;
  std::vector<int> pattern;
  int index;
};
const Placement kPlacements[] = {
    {4, 3, {4, 7, 9}, 0}, {5, 1, {5}, 0},    {6, 2, {6, 8}, 0},      {7, 3, {4, 7, 9}, 1},
    {8, 2, {6, 8}, 1},    {9, 2, {5, 9}, 1}, {10, 3, {5, 7, 10}, 2},
};

enum Outcome { kMiss, kGood, kExcellent, kNothing };
const char* Name(Outcome o) {
  const char* names[] = {"miss", "good", "excellent", "nothing"};
  return names[o];
}

// Follows a pattern from its sending frame: the frame number within it.
class PatternPlayer {
 public:
  explicit PatternPlayer(ScoreRig& rig) : rig_(rig) {}

  // The places the pattern just sent started from (it has moved once).
  std::vector<int> Sent() const {
    std::vector<int> places;
    for (float p : rig_.score->GetRingPositions()) places.push_back(int(std::lround(p + 0.1f)));
    return places;
  }
  void RunTo(int frame) {
    while (frame_ < frame) Step(false);
  }
  void ClickOn(int frame) {
    RunTo(frame - 1);
    Step(true);
  }
  int frame() const { return frame_; }

 private:
  void Step(bool click) {
    rig_.Frame(click);
    ++frame_;
  }
  ScoreRig& rig_;
  int frame_ = 1;
};

// Starts a combo and plays it to the given step, hitting every earlier
// step's rings at their first excellent frames. True when that step sent
// the wanted pattern; the rig is then on the pattern's first frame.
bool PlayToPattern(ScoreRig& rig, int step, const std::vector<int>& wanted) {
  rig.Frame();
  rig.Frame(true);
  for (int s = 1;; ++s) {
    if (!rig.Until([&] { return !rig.score->GetRingPositions().empty(); })) return false;
    PatternPlayer pattern(rig);
    const std::vector<int> sent = pattern.Sent();
    if (s == step) return sent == wanted;
    for (int place : sent) pattern.ClickOn(WindowOf(place).firstExcellent);
    if (rig.score->GetComboStep() != s + 1) return false;
  }
}

// Plays the placement's pattern with the earlier rings hit at their
// excellent frames, then clicks the ring on the given frame.
Outcome ClickRing(const Placement& at, int clickFrame) {
  for (uint32_t seed = 1; seed < 200; ++seed) {
    ScoreRig rig(seed);
    if (!PlayToPattern(rig, at.step, at.pattern)) continue;
    PatternPlayer pattern(rig);
    for (int i = 0; i < at.index; ++i) pattern.ClickOn(WindowOf(at.pattern[i]).firstExcellent);
    EXPECT_LT(pattern.frame(), clickFrame) << "the earlier rings are in the way";
    const float powerBefore = rig.score->GetPower();
    pattern.ClickOn(clickFrame);
    if (rig.score->GetJudgement() == 3) return kMiss;
    const bool last = at.index + 1 == int(at.pattern.size());
    if (last) return rig.score->GetJudgement() == 1 ? kExcellent : rig.score->GetJudgement() == 2 ? kGood : kNothing;
    const float rise = rig.score->GetPower() - powerBefore;
    if (std::fabs(rise - 0.3f) < 1e-4f) return kExcellent;
    if (std::fabs(rise - 0.15f) < 1e-4f) return kGood;
    return kNothing;
  }
  ADD_FAILURE() << "no seed gives the pattern of step " << at.step;
  return kNothing;
}

TEST(ScoreJudgement, EachFrameOfARingIsJudgedByItsDistanceFromTheJudgePoint) {
  for (const Placement& at : kPlacements) {
    const Window& w = WindowOf(at.sentAt);
    // The earliest frame that can be clicked after the pattern is seen (the
    // sending frame is over by then) and after the earlier rings.
    const int earliest = at.index == 0 ? 2 : WindowOf(at.pattern[at.index - 1]).firstExcellent + 2;
    const struct {
      int frame;
      Outcome expected;
    } clicks[] = {
        {earliest, kMiss},
        {w.lastMiss, kMiss},
        {w.firstGood, kGood},
        {w.firstExcellent - 1, kGood},
        {w.firstExcellent, kExcellent},
        {w.lastExcellent, kExcellent},
        {w.lastExcellent + 1, kGood},
        {w.lastGood, kGood},
    };
    for (const auto& click : clicks) {
      SCOPED_TRACE("ring sent at " + std::to_string(at.sentAt) + ", click on frame " + std::to_string(click.frame));
      EXPECT_STREQ(Name(ClickRing(at, click.frame)), Name(click.expected));
    }
  }
}

TEST(ScoreJudgement, AnUnclickedRingPassesAtTheEndOfItsLastGoodFrame) {
  for (const Placement& at : kPlacements) {
    SCOPED_TRACE("ring sent at " + std::to_string(at.sentAt));
    const Window& w = WindowOf(at.sentAt);
    bool played = false;
    for (uint32_t seed = 1; seed < 200 && !played; ++seed) {
      ScoreRig rig(seed);
      if (!PlayToPattern(rig, at.step, at.pattern)) continue;
      played = true;
      PatternPlayer pattern(rig);
      for (int i = 0; i < at.index; ++i) pattern.ClickOn(WindowOf(at.pattern[i]).firstExcellent);
      const size_t left = rig.score->GetRingPositions().size();
      pattern.RunTo(w.lastGood - 1);
      EXPECT_EQ(rig.score->GetRingPositions().size(), left) << "still in play";
      pattern.RunTo(w.lastGood);
      EXPECT_TRUE(rig.score->GetRingPositions().empty()) << "passed, and the rest with it";
      EXPECT_TRUE(rig.score->IsLocked());
    }
    EXPECT_TRUE(played);
  }
}

// A solo with the even pattern (its last ring at 35) started on frame 1,
// the first frame its rings move, and its first nine rings hit with the
// right buttons once well inside their windows. Null when the seed gives
// the other pattern.
struct SoloAtLastRing {
  std::unique_ptr<ScoreRig> rig;
  std::vector<int32_t> colours;
  int frame = 1;

  void Idle(int until) {
    while (frame < until) Step(false, false);
  }
  void Step(bool left, bool right) {
    rig->Frame(left, right);
    ++frame;
  }
};

std::unique_ptr<SoloAtLastRing> PlaySoloToLastRing() {
  for (uint32_t seed = 1; seed < 200; ++seed) {
    auto solo = std::make_unique<SoloAtLastRing>();
    solo->rig = std::make_unique<ScoreRig>(seed);
    ScoreRig& rig = *solo->rig;
    rig.player.AddMp(391);
    rig.player.SetSoloRunning(true);
    rig.Frame();
    rig.Frame(false, true);
    if (rig.score->GetRingPositions().back() != 35.0f - 0.1f) continue;
    solo->colours = rig.score->GetRingColours();
    for (int ring = 0; ring < 9; ++ring) {
      while (std::fabs(rig.score->GetRingPositions().front() - 1.0f) >= 0.2f) solo->Step(false, false);
      solo->Step(solo->colours[ring] == 0, solo->colours[ring] == 1);
      EXPECT_NE(rig.score->GetJudgement(), 3) << "ring " << ring;
    }
    EXPECT_EQ(rig.score->GetRingPositions().size(), 1u);
    return solo;
  }
  ADD_FAILURE() << "no seed gives the even solo pattern";
  return nullptr;
}

TEST(ScoreJudgement, TheSolosLastRingKeepsTheWindowsFromTheFirstMovingFrame) {
  const struct {
    int frame;
    int judgement;
  } clicks[] = {{336, 2}, {337, 1}, {342, 1}, {343, 2}, {348, 2}};
  for (const auto& click : clicks) {
    SCOPED_TRACE("click on frame " + std::to_string(click.frame));
    auto solo = PlaySoloToLastRing();
    ASSERT_TRUE(solo);
    solo->Idle(click.frame - 1);
    solo->Step(solo->colours[9] == 0, solo->colours[9] == 1);
    EXPECT_EQ(solo->rig->score->GetJudgement(), click.judgement);
  }

  auto solo = PlaySoloToLastRing();
  ASSERT_TRUE(solo);
  solo->Idle(347);
  EXPECT_EQ(solo->rig->score->GetRingPositions().size(), 1u) << "still in play on frame 347";
  solo->Step(false, false);
  EXPECT_EQ(solo->rig->score->GetJudgement(), 3) << "a solo ring that passes is a miss";
}

}  // namespace
