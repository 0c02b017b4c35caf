// Animation clips: every clip of the shipped data loads all its steps and
// attack entries, and damaged or missing files drop only their own entry.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/player/AnimTestData.h"
#include "game/player/PlayerAnimeClips.h"

namespace {

using namespace player_clips;

using animtest::FloatBytes;
using animtest::ScratchData;
using animtest::WriteAttack;
using animtest::WriteFile;
using animtest::WriteStep;
using animtest::WriteText;

// One row of expected results. The steps count includes the terminal step, and make returns a bare
// new object that the caller has to own.
struct ClipCase {
  const char* name;
  std::function<PlayerAnime*()> make;
  std::size_t steps;
  std::size_t attacks;
  int terminal;  // -1 finishes, -2 loops
};

// The lambdas put off construction, so a clip reads its files only when make is called. Rows with
// attacks expect one entry fewer than steps, as in SideSwing with 8 steps and 7 attacks.
std::vector<ClipCase> AllClips() {
  return {
      {"Stand", [] { return new Stand(); }, 2, 0, -2},
      {"Walk", [] { return new Walk(); }, 5, 0, -2},
      {"Avoidance", [] { return new Avoidance(); }, 6, 0, -1},
      {"Dash", [] { return new Dash(); }, 5, 0, -2},
      {"Knockback", [] { return new Knockback(); }, 2, 0, -1},
      {"Dead", [] { return new Dead(); }, 2, 0, -2},
      {"SideSwing", [] { return new SideSwing(); }, 8, 7, -1},
      {"VerticalSwing", [] { return new VerticalSwing(); }, 6, 5, -1},
      {"KickUp", [] { return new KickUp(); }, 7, 6, -1},
      {"PlayTheGuitar", [] { return new PlayTheGuitar(); }, 22, 21, -1},
      {"PlayTheGuitarFinish", [] { return new PlayTheGuitarFinish(); }, 3, 2, -1},
      {"PlayTheGuitarFinish2", [] { return new PlayTheGuitarFinish2(); }, 13, 12, -1},
      {"SoundAttack", [] { return new SoundAttack(); }, 7, 6, -1},
  };
}

// The step lists run in parallel, one index meaning one step in all five, and the attack lists do
// the same for entries. Comparing every size catches a load that fills some lists and skips
// others.
void ExpectComplete(const PlayerAnime& clip, const ClipCase& c) {
  EXPECT_EQ(clip.GetPoseIds().size(), c.steps) << c.name;
  EXPECT_EQ(clip.GetBlendRates().size(), c.steps) << c.name;
  EXPECT_EQ(clip.GetInterruptibleFlags().size(), c.steps) << c.name;
  EXPECT_EQ(clip.GetMoveScales().size(), c.steps) << c.name;
  EXPECT_EQ(clip.GetStepMoves().size(), c.steps) << c.name;
  EXPECT_EQ(clip.GetRingDelays().size(), c.attacks) << c.name;
  EXPECT_EQ(clip.GetReaches().size(), c.attacks) << c.name;
  EXPECT_EQ(clip.GetHalfAngles().size(), c.attacks) << c.name;
  EXPECT_EQ(clip.GetDamages().size(), c.attacks) << c.name;
  EXPECT_EQ(clip.GetKnockbacks().size(), c.attacks) << c.name;
  // back() on an empty vector is undefined, so this must come first. A failure returns only from
  // this helper, and the caller goes on to the next clip.
  ASSERT_FALSE(clip.GetPoseIds().empty()) << c.name;
  EXPECT_EQ(clip.GetPoseIds().back(), c.terminal) << c.name;
  // Negative ids mark terminal steps, so none may stand before the last place. Writing s + 1 <
  // size avoids the unsigned wrap of size - 1.
  for (std::size_t s = 0; s + 1 < clip.GetPoseIds().size(); ++s) EXPECT_GE(clip.GetPoseIds()[s], 0) << c.name;
}

TEST(PlayerAnimeShippedData, EveryClipLoadsAllItsStepsAndAttackEntries) {
  for (const ClipCase& c : AllClips()) {
    std::unique_ptr<PlayerAnime> clip(c.make());
    ExpectComplete(*clip, c);
  }
}

// One attack entry gathered from the five parallel lists. The member order matters, because the
// tests fill it by position: {1, 2, 3, 0, {4, 5, 6}} means ring delay 1, reach 2, half angle 3,
// damage 0.
struct AttackValues {
  int ringDelay;
  float reach;
  int halfAngle;
  int damage;
  Vector3 knock;
};

// The index is not checked here, so it must be below the size of all five lists.
AttackValues EntryOf(const PlayerAnime& clip, std::size_t i) {
  return {clip.GetRingDelays()[i], clip.GetReaches()[i], clip.GetHalfAngles()[i], clip.GetDamages()[i],
          clip.GetKnockbacks()[i]};
}

// Exact float comparison works because the values used, such as 8.5, have exact binary forms and
// are expected back unchanged.
void ExpectSameEntry(const AttackValues& a, const AttackValues& b, std::size_t i) {
  EXPECT_EQ(a.ringDelay, b.ringDelay) << i;
  EXPECT_EQ(a.reach, b.reach) << i;
  EXPECT_EQ(a.halfAngle, b.halfAngle) << i;
  EXPECT_EQ(a.damage, b.damage) << i;
  EXPECT_EQ(a.knock, b.knock) << i;
}

using PlayerAnimeFixture = ScratchData;

TEST_F(PlayerAnimeFixture, SideSwingTakesItsFourthEntryFromTheSecondSwingRecord) {
  WriteAttack("SideSwing/SideSwing1", 1, 2, 3, 0, {4, 5, 6});
  WriteAttack("SideSwing/SideSwing2", 7, 8.5f, 9, 10, {11, 12, 13});
  CopyShippedAnimationData();  // does not overwrite the two records above
  SideSwing clip;
  ASSERT_EQ(clip.GetPoseIds().size(), 8u);
  ASSERT_EQ(clip.GetDamages().size(), 7u);
  const AttackValues first{1, 2, 3, 0, {4, 5, 6}}, second{7, 8.5f, 9, 10, {11, 12, 13}};
  // The two records differ in every field, so each entry shows its source: index 3 must hold 7,
  // 8.5, 9, 10 and the other six must hold the first record.
  for (std::size_t i = 0; i < 7; ++i) ExpectSameEntry(EntryOf(clip, i), i == 3 ? second : first, i);
}

TEST_F(PlayerAnimeFixture, RecordValuesAreReadAsStored) {
  struct Case {
    float stored;
    int truncated;
  };
  // Whole numbers are truncated toward zero; damaged values cannot overflow.
  const Case cases[] = {{12.7f, 12}, {0.4f, 0}, {-2.9f, -2}, {2.9f, 2}, {1e20f, INT32_MAX}, {-1e20f, INT32_MIN},
                        {std::numeric_limits<float>::quiet_NaN(), 0}};
  // Each pass overwrites the same record and builds a new clip, since loading happens in the
  // constructor. A plain cast of 1e20 or NaN to int would be undefined, so the expected results
  // are the nearest int limit and 0.
  for (const Case& c : cases) {
    // The only record here; the finishing solo loads it twice.
    WriteAttack("SideSwing/SideSwing1", c.stored, 8.25f, c.stored, c.stored, {1, 2, 3});
    PlayTheGuitarFinish clip;
    // Index 1 below is the second load of the same record, so this size has to hold before it is
    // read.
    ASSERT_EQ(clip.GetDamages().size(), 2u);
    EXPECT_EQ(clip.GetRingDelays()[1], c.truncated) << c.stored;
    EXPECT_EQ(clip.GetHalfAngles()[1], c.truncated) << c.stored;
    EXPECT_EQ(clip.GetDamages()[1], c.truncated) << c.stored;
    EXPECT_EQ(clip.GetReaches()[1], 8.25f);
    EXPECT_EQ(clip.GetKnockbacks()[1], Vector3(1, 2, 3));
  }
  // The flag is true for any stored value other than zero, negative ones included: -0.5 gives
  // true, while -0.0 equals zero and gives false.
  for (auto [stored, interruptible] : {std::pair{-0.5f, true}, std::pair{0.0f, false}, std::pair{-0.0f, false},
                                        std::pair{2.0f, true}}) {
    // The id text has blanks and line breaks around the digit to show that they are skipped and 5
    // is read.
    WriteStep("Knockback/Knockback", " \n 5\n", 0.25f, stored, 0.75f, {1, -2, 3});
    Knockback clip;
    ASSERT_EQ(clip.GetPoseIds().size(), 1u) << "only the one step exists";
    EXPECT_EQ(clip.GetPoseIds()[0], 5);
    EXPECT_EQ(clip.GetBlendRates()[0], 0.25f);
    EXPECT_EQ(bool(clip.GetInterruptibleFlags()[0]), interruptible) << stored;
    EXPECT_EQ(clip.GetMoveScales()[0], 0.75f);
    EXPECT_EQ(clip.GetStepMoves()[0], Vector3(1, -2, 3));
  }
}

TEST_F(PlayerAnimeFixture, AMissingStepRecordDropsOnlyThatStep) {
  CopyShippedAnimationData();
  // Only the float record goes; the step's id file stays, which shows that an id alone does not
  // make a step.
  std::filesystem::remove("Data/ValueData.Dat/PlayerAnimeData/Dash/Dash2.txt");
  Dash clip;
  std::vector<int32_t> expected;
  // The expected ids come from the copied files, so new pose numbers in the data do not break the
  // test. Dash3 is listed twice because the clip plays it in two steps.
  for (const char* step : {"Dash/Dash1", "Dash/Dash3", "Dash/Dash3", "Loop"}) {
    int32_t id = 0;
    std::ifstream(PlayerAnime::PoseIdPath(step)) >> id;
    expected.push_back(id);
  }
  EXPECT_EQ(clip.GetPoseIds(), expected);
  EXPECT_EQ(clip.GetBlendRates().size(), 4u);
}

TEST_F(PlayerAnimeFixture, BytesAfterARecordAreIgnored) {
  // A step record is six floats: rate 0.5, interruptible 1, move scale 2 and move (3, 4, 5). The
  // last two floats are the surplus.
  std::vector<uint8_t> step = FloatBytes({0.5f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 99.0f, 98.0f});
  WriteFile("Data/ValueData.Dat/PlayerAnimeData/Stand/Stand.txt", step);
  WriteText("Data/ValueData/PlayerAnimeData/Stand/Stand.txt", "0 7 trailing text");
  // An attack record is seven floats, ending with the knockback (0, 0, 10), so 123 and 456 lie
  // beyond it.
  WriteFile("Data/ValueData.dat/PlayerAttackData/SideSwing/SideSwing1.txt",
            FloatBytes({15, 9, 80, 70, 0, 0, 10, 123, 456}));
  Stand stand;
  ASSERT_EQ(stand.GetPoseIds().size(), 1u);
  EXPECT_EQ(stand.GetPoseIds()[0], 0);
  EXPECT_EQ(stand.GetStepMoves()[0], Vector3(3, 4, 5));
  PlayTheGuitarFinish finish;  // two entries of "SideSwing/SideSwing1", no steps here
  ASSERT_EQ(finish.GetDamages().size(), 2u);
  EXPECT_EQ(finish.GetDamages()[1], 70);
  EXPECT_EQ(finish.GetKnockbacks()[1], Vector3(0, 0, 10));
}

TEST_F(PlayerAnimeFixture, UnreadableStepsAndEntriesAreLeftOut) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* why;
    std::function<void()> damage;
  };
  // Every row spoils only Walk1, in its record or its id. The short record has five floats of six,
  // and 4294967297 is 2^32 + 1, which would pass as id 1 if it were cut to 32 bits.
  const Case cases[] = {
      {"short step record", [] { WriteFile("Data/ValueData.Dat/PlayerAnimeData/Walk/Walk1.txt",
                                           FloatBytes({0.5f, 1, 1, 0, 0})); }},
      {"missing key-pose id file", [] { std::filesystem::remove("Data/ValueData/PlayerAnimeData/Walk/Walk1.txt"); }},
      {"key-pose id file without a number", [] { WriteText("Data/ValueData/PlayerAnimeData/Walk/Walk1.txt", "x1"); }},
      {"empty key-pose id file", [] { WriteText("Data/ValueData/PlayerAnimeData/Walk/Walk1.txt", ""); }},
      {"key-pose id beyond 32 bits",
       [] { WriteText("Data/ValueData/PlayerAnimeData/Walk/Walk1.txt", "4294967297"); }},
      // A rate that is not positive would never end the step.
      {"blend rate 0", [] { WriteStep("Walk/Walk1", "1", 0.0f, 1.0f); }},
      {"negative blend rate", [] { WriteStep("Walk/Walk1", "1", -0.1f, 1.0f); }},
      {"blend rate NaN", [nan] { WriteStep("Walk/Walk1", "1", nan, 1.0f); }},
  };
  for (const Case& c : cases) {
    CopyShippedAnimationData();
    c.damage();
    Walk walk;
    // Walk has five steps when whole, so four means that one was dropped and the others still
    // loaded.
    EXPECT_EQ(walk.GetPoseIds().size(), 4u) << c.why;
    EXPECT_EQ(walk.GetBlendRates().size(), 4u) << c.why;
    EXPECT_EQ(walk.GetStepMoves().size(), 4u) << c.why;
    // The copy keeps files that already exist, so without this the damaged file would carry over
    // into the next case.
    std::filesystem::remove_all("Data");
  }

  CopyShippedAnimationData();
  // Six floats are one short of an attack record. Steps load independently of attacks, so all
  // seven steps remain while the entries fall from six to five.
  WriteFile("Data/ValueData.dat/PlayerAttackData/KickUp/KickUp2.txt", FloatBytes({15, 8, 70, 100, 0, 0}));
  KickUp kick;
  EXPECT_EQ(kick.GetPoseIds().size(), 7u);
  EXPECT_EQ(kick.GetDamages().size(), 5u) << "the short attack record is left out, the rest move up";
  // After a drop, an entry's index no longer matches its step's index.
  EXPECT_EQ(kick.GetDamages()[1], 0) << "the entry of the third step now sits second";
}

TEST_F(PlayerAnimeFixture, TerminalStepsAreKeptWhateverTheirRate) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* step;
    const char* id;
    float rate;
  };
  // Rates a blended step is refused for; a terminal step never uses its rate.
  const Case cases[] = {{"Loop", "-2", 0.0f}, {"Loop", "-2", -1.0f}, {"Loop", "-2", nan},
                        {"Loop", "-2", inf},  {"Finish", "-1", 0.0f}, {"Finish", "-1", nan}};
  for (const Case& c : cases) {
    CopyShippedAnimationData();
    // This has to follow the copy, so that it replaces the shipped terminal record and leaves the
    // rest of the clip whole.
    WriteStep(c.step, c.id, c.rate, 1.0f);
    Walk walk;  // ends with "Loop"
    Avoidance avoidance;  // ends with "Finish"
    // Both clips are checked in every case: one ends with the altered step, the other with an
    // untouched one, and both must keep their full counts of 5 and 6.
    EXPECT_EQ(walk.GetPoseIds().size(), 5u) << c.step << " rate " << c.rate;
    EXPECT_EQ(walk.GetPoseIds().back(), -2) << c.step << " rate " << c.rate;
    EXPECT_EQ(avoidance.GetPoseIds().size(), 6u) << c.step << " rate " << c.rate;
    EXPECT_EQ(avoidance.GetPoseIds().back(), -1) << c.step << " rate " << c.rate;
    std::filesystem::remove_all("Data");
  }
}

}  // namespace
