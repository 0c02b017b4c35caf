// The guitar's score as the player drives it: when patterns go out, what a
// hit, a miss and a pass lead to, the presses of both buttons, the order of
// the generator's draws, and the whole combo over the shipped animation data.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "game/instrument/ScoreTestRig.h"
#include "platform/Random.h"

namespace {

using scoretest::ScoreRig;

constexpr const char* kMissSound = "Data/SoundData/judgeMiss.wav";
constexpr const char* kGoodSound = "Data/SoundData/judgeSuccess.wav";
constexpr const char* kExcellentSound = "Data/SoundData/judgeSuccess2.wav";

// A press on a frame after one with the buttons up.
void StartCombo(ScoreRig& rig) {
  // The score acts on a button going down, not on one that is held. Without this frame a button
  // still down from before would make the next press count for nothing.
  rig.Frame();
  rig.Frame(true);
}

void StartSolo(ScoreRig& rig) {
  // 391 is exactly what the solo costs, so a rig that starts with none has 0 MP left after the
  // press.
  rig.player.AddMp(391);
  rig.player.SetSoloRunning(true);
  rig.Frame();
  rig.Frame(false, true);
}

// The list is empty both before a pattern goes out and after its last ring is hit or has passed,
// so a test that waits for the end has to wait for the start first.
bool RingsOut(const ScoreRig& rig) { return !rig.score->GetRingPositions().empty(); }

// Idles until the front ring is this close to the judge point, then clicks
// it (with the button its colour asks for in the solo).
void HitFront(ScoreRig& rig, float within = 0.2f) {
  // A ring must be out, since front() on an empty list is undefined. A failed ASSERT leaves only
  // this helper, and the calling test goes on.
  ASSERT_TRUE(rig.Until([&] { return std::fabs(rig.score->GetRingPositions().front() - 1.0f) < within; }));
  const std::vector<int32_t>& colours = rig.score->GetRingColours();
  // Combo rings have no colours, so an empty list means the left button. In the solo, 0 is red and
  // takes the left button, 1 is blue and takes the right.
  const bool right = !colours.empty() && colours.front() == 1;
  // Just one button goes down. The solo patterns used below keep their rings at least 1 apart, so
  // after a hit the next ring is still outside the window and frames with both buttons up come
  // between two clicks.
  rig.Frame(!right, right);
}

// Idles until the front ring is between 1.3 and 1.5 from the judge point:
// a good hit.
void HitFrontGood(ScoreRig& rig) {
  ASSERT_TRUE(rig.Until([&] {
    const float d = std::fabs(rig.score->GetRingPositions().front() - 1.0f);
    // A ring comes in from above, so the upper bound stops the wait on the first frame it is below
    // 2.4. The lower bound keeps the click out of the range near the judge point that counts as
    // excellent.
    return d >= 0.35f && d < 1.4f;
  }));
  // Always the left button, so this helper suits combo rings, which have no colour to match.
  rig.Frame(true);
}

TEST(MSGuitarSteps, APatternGoesOutInSlowTimeOnceTheFrameCounterPassesTheRingDelay) {
  ScoreRig rig;
  StartCombo(rig);
  EXPECT_TRUE(rig.score->IsActive());
  EXPECT_EQ(rig.score->GetComboStep(), 1);
  EXPECT_EQ(rig.score->GetAnimeRequest(), 100);
  EXPECT_EQ(rig.animator.GetClipId(), 100) << "the side swing is accepted from standing";
  // The counter check after the loop is worked out from this delay, so the test stops here if the
  // animation data gives another one.
  ASSERT_EQ(rig.animator.GetRingDelay(), 15);
  EXPECT_EQ(rig.score->GetFrameCounter(), 1) << "the press frame counts as 1";
  // The limit of 100 frames ends the loop when no ring ever comes out; the checks after it then
  // fail instead of the test hanging.
  while (!RingsOut(rig) && rig.frames < 100) {
    EXPECT_EQ(rig.score->GetTimeScale(), 1.0f);
    rig.Frame();
  }
  // The press frame is 1 and each idle frame adds 1, so the ring goes out on the sixteenth idle
  // frame, with the counter at 17.
  EXPECT_EQ(rig.score->GetFrameCounter(), 15 + 2);
  EXPECT_EQ(rig.score->GetTimeScale(), 0.05f);
  // The position is written as a subtraction so that it rounds as the score's own step does; the
  // vectors are compared exactly.
  EXPECT_EQ(rig.score->GetRingPositions(), std::vector<float>{5.0f - 0.1f}) << "moved on the sending frame";
  EXPECT_EQ(rig.score->GetPatternSize(), 1);
}

TEST(MSGuitarSteps, AnUnclickedComboRingPassesSilentlyAndLocks) {
  ScoreRig rig;
  StartCombo(rig);
  ASSERT_TRUE(rig.Until([&] { return RingsOut(rig); }));
  // The wait above is needed: before the pattern goes out the list is empty too, and this
  // condition would hold at once.
  ASSERT_TRUE(rig.Until([&] { return !RingsOut(rig); }));
  EXPECT_TRUE(rig.score->IsLocked());
  EXPECT_FALSE(rig.score->IsFailed());
  EXPECT_EQ(rig.score->GetJudgement(), 0) << "nothing shown";
  EXPECT_EQ(rig.score->GetTimeScale(), 1.0f);
  EXPECT_TRUE(rig.out->sounds.empty());
  rig.Frame();
  EXPECT_FALSE(rig.score->GetJudgeEffect().IsRunning()) << "armed, but judgement 0 starts no run";
}

TEST(MSGuitarSteps, EarlierRingsShowNothingAndRaiseThePowerTheLastOneMovesOn) {
  const struct {
    const char* name;
    bool goodFirst;
    float power;
    const char* sound;
  } cases[] = {{"excellent first ring", false, 0.3f, kExcellentSound}, {"good first ring", true, 0.15f, kGoodSound}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScoreRig rig;
    StartCombo(rig);
    ASSERT_TRUE(rig.Until([&] { return RingsOut(rig); }));
    // Step 1 sends a single ring, which is also its last. It has to be hit to reach step 2, the
    // first step with an earlier ring to test.
    HitFront(rig);
    ASSERT_EQ(rig.score->GetComboStep(), 2);
    ASSERT_TRUE(rig.Until([&] { return RingsOut(rig); }));
    ASSERT_EQ(rig.score->GetRingPositions().size(), 2u);
    // Step 1's hit has played its own sound, and the check below expects exactly one, that of this
    // pattern's first ring.
    rig.out->sounds.clear();

    if (c.goodFirst) {
      HitFrontGood(rig);
    } else {
      HitFront(rig);
    }
    EXPECT_EQ(rig.score->GetJudgement(), 0) << "an earlier ring shows nothing";
    // Both cases make the same hit in step 1, so the difference between 0.3 and 0.15 comes from
    // the grade of this ring alone.
    EXPECT_FLOAT_EQ(rig.score->GetPower(), c.power);
    EXPECT_EQ(rig.score->GetJudgedCount(), 1);
    ASSERT_EQ(rig.out->sounds.size(), 1u);
    EXPECT_EQ(rig.out->sounds[0].path, c.sound);
    EXPECT_EQ(rig.out->sounds[0].volume, 0.2f);
    // Slow time lasts as long as a ring of the pattern is left; the last ring's hit below brings
    // it back to 1.
    EXPECT_EQ(rig.score->GetTimeScale(), 0.05f);

    HitFront(rig);
    // The last ring is hit excellently in both cases, so the judgement shown is 1 even after a
    // good first ring.
    EXPECT_EQ(rig.score->GetJudgement(), 1);
    EXPECT_EQ(rig.score->GetComboStep(), 3);
    EXPECT_EQ(rig.score->GetTimeScale(), 1.0f);
    EXPECT_FALSE(rig.score->IsSpawned());
    // Counter and spawn flag start over with the step, so the next pattern waits for its own
    // clip's ring delay.
    EXPECT_EQ(rig.score->GetFrameCounter(), 0);
  }
}

TEST(MSGuitarSteps, AFailedSoloIsAMissThatPutsTheGuitarAwayByTheColoursLeft) {
  // The cases sit on both sides of the limit. Five hits leave 5 of the 10 colours and still give
  // clip 104 and a big miss; six leave 4 and give clip 105.
  const struct {
    int ringsHit;
    int clip;
    bool notBigMiss;
  } cases[] = {{0, 104, false}, {5, 104, false}, {6, 105, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.ringsHit) + " rings hit");
    ScoreRig rig;
    StartSolo(rig);
    EXPECT_EQ(rig.animator.GetClipId(), 103);
    for (int ring = 0; ring < c.ringsHit; ++ring) HitFront(rig);
    // Unlike an earlier combo ring, an earlier solo ring shows its judgement at once, so after a
    // hit this is already 1 with rings still to come.
    ASSERT_EQ(rig.score->GetJudgement(), c.ringsHit == 0 ? 0 : 1);
    rig.out->sounds.clear();
    ASSERT_TRUE(rig.Until([&] { return rig.score->IsFailed(); }));

    EXPECT_EQ(rig.score->GetJudgement(), 3) << "a solo ring that passes is a miss";
    ASSERT_EQ(rig.out->sounds.size(), 1u);
    EXPECT_EQ(rig.out->sounds[0].path, kMissSound);
    EXPECT_EQ(rig.out->sounds[0].volume, 0.3f);
    EXPECT_EQ(rig.score->GetAnimeRequest(), c.clip);
    EXPECT_EQ(rig.animator.GetClipId(), c.clip);
    // The ring that passed keeps its colour in the list: after 6 hits 4 colours are left, the
    // missed one among them. The choice of clip counts it too.
    EXPECT_EQ(int(rig.score->GetRingColours().size()), 10 - c.ringsHit);
    EXPECT_EQ(rig.score->IsNotBigMiss(), c.notBigMiss);
    EXPECT_TRUE(rig.score->IsSoloMode());

    rig.Frame();
    EXPECT_FALSE(rig.score->IsSoloMode()) << "the next frame ends the solo";
    EXPECT_EQ(rig.score->GetJudgement(), 3);
    EXPECT_EQ(rig.score->IsNotBigMiss(), c.notBigMiss) << "until the reset";
    // The reset comes only once the score goes inactive, and it puts the big-miss flag back to its
    // resting value of true.
    ASSERT_TRUE(rig.Until([&] { return !rig.score->IsActive(); }));
    EXPECT_TRUE(rig.score->IsNotBigMiss());
    EXPECT_FALSE(rig.score->IsSoloPlaying());
  }
}

TEST(MSGuitarSteps, ALockedScoreResetsOnTheUpdateAfterTheClipFinished) {
  ScoreRig rig;
  StartCombo(rig);
  ASSERT_TRUE(rig.Until([&] { return RingsOut(rig); }));
  ASSERT_TRUE(rig.Until([&] { return rig.score->IsLocked(); }));
  // The wait stops on the first frame whose clip is finished. The score has not acted on it yet,
  // so one more frame is needed before the reset shows.
  ASSERT_TRUE(rig.Until([&] { return rig.animator.IsClipFinished(); }));
  EXPECT_TRUE(rig.score->IsActive()) << "the flag is seen one frame late";
  EXPECT_TRUE(rig.score->IsLocked());
  rig.Frame();
  EXPECT_FALSE(rig.score->IsActive());
  EXPECT_FALSE(rig.score->IsLocked());
  EXPECT_EQ(rig.score->GetComboStep(), 0);
  EXPECT_EQ(rig.score->GetTimeScale(), 1.0f);
  StartCombo(rig);
  EXPECT_EQ(rig.score->GetComboStep(), 1) << "a new combo starts at step 1";
}

// Everything a click could change besides the held flags.
struct Snapshot {
  // Of() fills these fields by position, so their order must match its list; two swapped fields of
  // the same type would compile without a word. The frame counter is left out because it runs on
  // whatever is clicked.
  bool active, locked, failed, solo;
  int comboStep, judgement, working, judged, patternSize;
  std::vector<float> positions;
  std::vector<int32_t> colours;
  size_t sounds;
  float timeScale;

  static Snapshot Of(const ScoreRig& rig) {
    const MSGuitar& s = *rig.score;
    return {s.IsActive(),
            s.IsLocked(),
            s.IsFailed(),
            s.AreSoloRingsOut(),
            s.GetComboStep(),
            s.GetJudgement(),
            s.GetWorkingJudgement(),
            s.GetJudgedCount(),
            s.GetPatternSize(),
            s.GetRingPositions(),
            s.GetRingColours(),
            rig.out->sounds.size(),
            s.GetTimeScale()};
  }
  // Equality covers every field, and floats are compared exactly. A ring that moved between two
  // snapshots makes them differ unless the test allows for the move.
  bool operator==(const Snapshot&) const = default;
};

struct PressCase {
  const char* name;
  std::function<void(ScoreRig&)> run;
};

TEST(MSGuitarPresses, EachPressDoesWhatItsStateAllows) {
  const PressCase cases[] = {
      {"a button held at creation counts only after release",
       [](ScoreRig& rig) {
         rig.player.AddMp(391);
         // Both buttons are held and the MP is enough, so the combo and the solo alike could start
         // here if a held button counted as a press.
         for (int i = 0; i < 3; ++i) rig.Frame(true, true);
         EXPECT_FALSE(rig.score->IsActive());
         rig.Frame();
         rig.Frame(true);
         EXPECT_TRUE(rig.score->IsActive());
       }},
      {"a button held through a reset counts only after release",
       [](ScoreRig& rig) {
         StartCombo(rig);
         rig.Frame(true);
         rig.score->ClearRings();
         rig.score->Reset();
         // The reset keeps the held flag. If it cleared it, the next frame with the button still
         // down would look like a new press and start a combo.
         EXPECT_TRUE(rig.score->IsLeftHeld());
         rig.Frame(true);
         EXPECT_FALSE(rig.score->IsActive());
         rig.Frame();
         rig.Frame(true);
         EXPECT_TRUE(rig.score->IsActive());
       }},
      {"both buttons with a full gauge start the combo step and the solo",
       [](ScoreRig& rig) {
         rig.player.AddMp(391);
         rig.Frame();
         rig.Frame(true, true);
         EXPECT_EQ(rig.score->GetComboStep(), 1);
         EXPECT_TRUE(rig.score->IsSoloPlaying());
         EXPECT_TRUE(rig.score->IsSoloMode());
         // Both starts happen on one frame, and the solo's request is the one that remains: 103
         // instead of the combo's 100. Its ten rings are out at once, with no ring delay.
         EXPECT_EQ(rig.score->GetAnimeRequest(), 103);
         EXPECT_EQ(rig.score->GetRingPositions().size(), 10u);
       }},
      {"the solo costs 391 MP on its first update only",
       [](ScoreRig& rig) {
         rig.player.AddMp(391);
         rig.Frame();
         EXPECT_EQ(rig.score->GetMpCost(), 0);
         rig.Frame(false, true);
         EXPECT_EQ(rig.score->GetMpCost(), 391);
         EXPECT_EQ(rig.player.GetMp(), 0);
         EXPECT_EQ(rig.score->GetTimeScale(), 0.05f);
         // The right button stays down, so this is no second press. The cost is there to be read
         // for one frame only, which keeps the MP from being taken twice.
         rig.Frame(false, true);
         EXPECT_EQ(rig.score->GetMpCost(), 0);
       }},
      {"a right press short of 391 MP does nothing",
       [](ScoreRig& rig) {
         rig.player.AddMp(390);
         rig.Frame();
         rig.Frame(false, true);
         EXPECT_FALSE(rig.score->IsActive());
         EXPECT_EQ(rig.score->GetMpCost(), 0);
       }},
      {"a right press outside the solo changes only the held flag",
       [](ScoreRig& rig) {
         StartCombo(rig);
         ASSERT_TRUE(rig.Until([&] { return RingsOut(rig); }));
         Snapshot before = Snapshot::Of(rig);
         rig.Frame(false, true);
         // Rings keep moving while out, 0.1 per frame in slow time, so the old positions are moved
         // by the same step before the exact comparison.
         for (float& p : before.positions) p -= 0.1f;
         EXPECT_TRUE(Snapshot::Of(rig) == before);
         EXPECT_TRUE(rig.score->IsRightHeld());
       }},
      {"a left click with no ring out changes nothing",
       [](ScoreRig& rig) {
         StartCombo(rig);
         rig.Frame();
         const Snapshot before = Snapshot::Of(rig);
         rig.Frame(true);
         rig.Frame();
         EXPECT_TRUE(Snapshot::Of(rig) == before);
         // The press frame is 1, then one idle frame, the click and one more idle frame make 4.
         // The click neither stops nor restarts the count.
         EXPECT_EQ(rig.score->GetFrameCounter(), 4) << "the step runs on";
       }},
      {"a right click on a red solo ring is a miss",
       [](ScoreRig& rig) {
         StartSolo(rig);
         ASSERT_EQ(rig.score->GetRingColours().front(), 0);
         // The ring is brought close enough for an excellent hit, so that the miss can only come
         // from the button.
         ASSERT_TRUE(rig.Until([&] { return std::fabs(rig.score->GetRingPositions().front() - 1.0f) < 0.2f; }));
         rig.Frame(false, true);
         EXPECT_EQ(rig.score->GetJudgement(), 3);
         EXPECT_TRUE(rig.score->IsFailed());
         EXPECT_EQ(rig.score->GetAnimeRequest(), 104);
         EXPECT_FALSE(rig.score->IsNotBigMiss());
       }},
      {"a left click on a blue solo ring is a miss",
       [](ScoreRig& rig) {
         StartSolo(rig);
         // The colours start red, then blue, so one hit puts a blue ring in front.
         HitFront(rig);
         ASSERT_EQ(rig.score->GetRingColours().front(), 1);
         ASSERT_TRUE(rig.Until([&] { return std::fabs(rig.score->GetRingPositions().front() - 1.0f) < 0.2f; }));
         rig.out->sounds.clear();
         rig.Frame(true);
         EXPECT_EQ(rig.score->GetJudgement(), 3);
         ASSERT_EQ(rig.out->sounds.size(), 1u) << "one miss sound, from the colour test";
         EXPECT_EQ(rig.out->sounds[0].path, kMissSound);
         // The 1 is the red ring hit before.
         EXPECT_EQ(rig.score->GetJudgedCount(), 1) << "the wrong colour is not judged";
       }},
      {"both buttons on the last solo ring: the right click is a miss",
       [](ScoreRig& rig) {
         StartSolo(rig);
         for (int ring = 0; ring < 9; ++ring) HitFront(rig);
         ASSERT_EQ(rig.score->GetRingColours().size(), 1u);
         ASSERT_TRUE(rig.Until([&] { return std::fabs(rig.score->GetRingPositions().front() - 1.0f) < 0.2f; }));
         // This holds for seed 7, which the loop at the end gives each rig. With a blue last ring
         // the left click would be the wrong one and the case would test something else.
         ASSERT_EQ(rig.score->GetRingColours().front(), 0) << "the seed gives a red last ring";
         // Both clicks fall on one frame, left before right. The left one takes the red ring and
         // moves the step on; the right one then leaves the miss that is seen.
         rig.Frame(true, true);
         EXPECT_EQ(rig.score->GetJudgement(), 3);
         EXPECT_EQ(rig.score->GetComboStep(), 1) << "the left click took the last ring first";
         EXPECT_EQ(rig.animator.GetClipId(), 103) << "no finish asked for";
       }},
  };
  for (const PressCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rig for each case keeps MP, held flags and rings from one case out of the next.
    ScoreRig rig(7);
    c.run(rig);
  }
}

// The game generator's draws, in the order the score and its effect make
// them: fifteen for the judge effect at creation, then one for the solo's
// pattern and eight for its colours, then fifteen more when a judgement run
// ends.
TEST(MSGuitarRandom, TheDrawsComeInTheStatedOrder) {
  for (uint32_t seed : {1u, 2u, 3u, 99u}) {
    SCOPED_TRACE(seed);
    platform::GameSrand(seed);
    // The sequence is drawn ahead, and the rig given the same seed then meets the same numbers.
    // The highest index used is 24 + 14 = 38, so 60 is enough.
    std::vector<int> draws(60);
    for (int& d : draws) d = platform::GameRand();
    auto noteDirections = [&](int first) {
      std::vector<Vector3> directions;
      for (int note = 0; note < 5; ++note) {
        // Each note takes three draws in a row: x, y and the image. A draw of 27 gives 27 % 11 - 5
        // = 0, and the range is -5 to 5. The two must stay in this order, as swapping them would
        // mirror the direction.
        const float x = float(draws[first + 3 * note] % 11 - 5), y = float(draws[first + 3 * note + 1] % 11 - 5);
        directions.push_back(Vector3(x, y, 0).Normalized());
      }
      return directions;
    };
    auto expectNotes = [&](const ScoreRig& rig, int first) {
      const std::vector<Vector3> expected = noteDirections(first);
      for (int note = 0; note < 5; ++note) {
        EXPECT_EQ(rig.score->GetJudgeEffect().GetNoteDirection(note), expected[note]) << "note " << note;
        const char* images[] = {"Data/ModelTextureData/effect/note/note1.png",
                                "Data/ModelTextureData/effect/note/note2.png",
                                "Data/ModelTextureData/effect/note/note3.png"};
        EXPECT_EQ(rig.score->GetJudgeEffect().GetNoteImage(note),
                  scoretest::Image(images[draws[first + 3 * note + 2] % 3]));
      }
    };

    ScoreRig rig(seed);
    expectNotes(rig, 0);
    StartSolo(rig);
    const std::vector<float> even = {5, 10, 15, 17, 20, 23, 28, 30, 32, 35};
    const std::vector<float> odd = {5, 8, 13, 18, 21, 25, 28, 32, 33, 34};
    std::vector<float> expected = draws[15] % 2 == 0 ? even : odd;
    // The rings already move on the frame of the press, so each is one step of 0.1 nearer than its
    // starting place.
    for (float& p : expected) p -= 0.1f;
    EXPECT_EQ(rig.score->GetRingPositions(), expected);
    // The first two colours are fixed and use no draw; the eight drawn ones fill up the ten rings.
    std::vector<int32_t> colours = {0, 1};
    for (int i = 16; i < 24; ++i) colours.push_back(draws[i] % 2 == 0 ? 0 : 1);
    EXPECT_EQ(rig.score->GetRingColours(), colours);

    HitFront(rig);
    ASSERT_TRUE(rig.score->GetJudgeEffect().IsRunning());
    ASSERT_TRUE(rig.Until([&] { return !rig.score->GetJudgeEffect().IsRunning(); }, 40));
    // Index 24 follows the 15 + 1 + 8 draws made so far. Any other draw between the hit and the
    // end of the run would shift all fifteen values.
    expectNotes(rig, 24);
  }
}

// Step 2's pattern is drawn 17 frames after step 1's hit, before that hit's
// effect run ends and draws again.
TEST(MSGuitarRandom, StepTwoDrawsItsPatternBeforeTheEffectResets) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    platform::GameSrand(seed);
    // Sixteen draws are enough: 0 to 14 go to the effect at creation and 15 to step 2's pattern.
    // Step 1's single ring uses none, or the pattern would depend on a later number.
    std::vector<int> draws(16);
    for (int& d : draws) d = platform::GameRand();
    ScoreRig rig(seed);
    StartCombo(rig);
    ASSERT_TRUE(rig.Until([&] { return RingsOut(rig); }));
    HitFront(rig);
    ASSERT_TRUE(rig.Until([&] { return RingsOut(rig); }));
    const std::vector<float> expected = draws[15] % 2 == 0 ? std::vector<float>{5.0f - 0.1f, 9.0f - 0.1f}
                                                           : std::vector<float>{6.0f - 0.1f, 8.0f - 0.1f};
    EXPECT_EQ(rig.score->GetRingPositions(), expected);
  }
}

TEST(MSGuitarCombo, TheWholeComboRunsOverTheShippedAnimationData) {
  ScoreRig rig;
  StartCombo(rig);
  const int clips[] = {100, 101, 102};
  for (int step = 1; step <= 3; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    // The request changes on the hit, but the animator may take the clip some frames later, so the
    // test waits for the clip itself.
    ASSERT_TRUE(rig.Until([&] { return rig.animator.GetClipId() == clips[step - 1]; }))
        << "the animator takes clip " << clips[step - 1];
    EXPECT_EQ(rig.score->GetAnimeRequest(), clips[step - 1]);
    ASSERT_TRUE(rig.Until([&] { return RingsOut(rig); }));
    // The count is copied before the loop because each hit shortens the list.
    const size_t rings = rig.score->GetRingPositions().size();
    EXPECT_EQ(int(rings), step);
    for (size_t ring = 0; ring < rings; ++ring) HitFront(rig, 0.3f);
    EXPECT_EQ(rig.score->GetJudgement(), 1);
    EXPECT_EQ(rig.score->GetComboStep(), step + 1);
  }
  EXPECT_EQ(rig.score->GetAnimeRequest(), 106);
  EXPECT_TRUE(rig.score->IsSoundAttack());
  EXPECT_TRUE(rig.score->IsLocked());
  // The clip must be playing before its end is waited for; the finished flag read next has to
  // belong to 106.
  ASSERT_TRUE(rig.Until([&] { return rig.animator.GetClipId() == 106; })) << "the sound attack is accepted";
  ASSERT_TRUE(rig.Until([&] { return rig.animator.IsClipFinished(); }));
  EXPECT_TRUE(rig.score->IsSoundAttack()) << "for the whole sound attack";
  rig.Frame();
  EXPECT_FALSE(rig.score->IsActive());
  EXPECT_FALSE(rig.score->IsSoundAttack());
}

}  // namespace
