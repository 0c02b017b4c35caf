// The animation controller: step lengths, clip changes, the end of a clip,
// hit frames and their sounds, the solo's finish, and data that is missing
// its terminal step or its attack entries.
#include <gtest/gtest.h>

#include <vector>

#include "game/player/AnimTestData.h"
#include "support/AudioFixture.h"
#include "framework/audio/FwAudioManager.h"
#include "framework/resource/SoundCache.h"
#include "game/player/PlayerAnimator.h"
#include "platform/audio/AudioEngine.h"

namespace {

constexpr int kParts = PlayerAnimator::kPartCount;

struct Parts {
  Matrix m[kParts];
  static Parts Moved(Vector3 by) {
    Parts p;
    for (Matrix& part : p.m) part = Matrix::CreateTranslation(by);
    return p;
  }
};

// Steps of one clip, all interruptible unless said otherwise.
struct StepLists {
  // The five lists run in parallel, one entry per step. In these tests a last pose id of -2 sends
  // the clip back to its first step.
  std::vector<int32_t> poseIds;
  std::vector<float> rates;
  std::vector<bool> interruptible;
  std::vector<float> moveScales;
  std::vector<Vector3> moves;
};

StepLists Steps(std::vector<int32_t> poseIds, std::vector<float> rates) {
  StepLists s{poseIds, rates, std::vector<bool>(poseIds.size(), true), std::vector<float>(poseIds.size(), 1.0f),
              std::vector<Vector3>(poseIds.size())};
  return s;
}

// Replaces the steps of the clip that is running, so callers first start a clip with ChangeAnime
// and then give it the steps under test.
void Give(PlayerAnimator& animator, const StepLists& s) {
  animator.SetSteps(s.poseIds, s.rates, s.interruptible, s.moveScales, s.moves);
}

// Updates until the step index moves on; the number of updates it took.
int FramesUntilNextStep(PlayerAnimator& animator, const Parts& parts, int limit = 100000) {
  // The step index alone would miss a clip that ends on its first step, because standing then
  // takes over at index 0 as well; the finished flag covers that.
  const int step = animator.GetStepIndex();
  for (int frame = 1; frame <= limit; ++frame) {
    animator.Update(parts.m);
    if (animator.GetStepIndex() != step || animator.IsClipFinished()) return frame;
  }
  return -1;
}

// A step ends on the update whose blend passes 1.001, not 1. A rate of 0.1 gives about 1.0 after
// ten updates and 1.1 after eleven; at speed 0.05 an update adds 0.005, so it takes 201.
TEST(PlayerAnimatorSteps, AStepLastsUntilItsBlendPassesTheEnd) {
  struct Case {
    float rate;
    float speed;
    int frames;
  };
  // For the cases added below, k updates sum to 1.0015, just past the end, while one update fewer
  // falls short: with k = 240 it is 1.0015 * 239 / 240, about 0.997.
  std::vector<Case> cases = {{0.1f, 1.0f, 11}, {0.1f, 0.05f, 201}};
  // The rate the data uses for a step of k frames.
  for (int k = 1; k <= 240; ++k) cases.push_back({1.0015f / float(k), 1.0f, k});
  const Parts still;
  for (const Case& c : cases) {
    PlayerAnimator animator;
    animator.ChangeAnime(1, still.m);
    Give(animator, Steps({0, 0, -2}, {c.rate, c.rate, 1.0f}));
    animator.SetSpeed(c.speed);
    EXPECT_EQ(FramesUntilNextStep(animator, still), c.frames) << "rate " << c.rate << " speed " << c.speed;
  }
}

using PlayerAnimatorScratch = animtest::ScratchData;

TEST_F(PlayerAnimatorScratch, TheLastFrameOfAStepBlendsPastThePose) {
  CopyShippedAnimationData();
  std::vector<float> stop(42, 0.0f);
  stop[2] = 10.0f;  // the body 10 ahead
  std::vector<uint8_t> bytes;
  for (float v : stop) {
    std::vector<uint8_t> one = animtest::FloatBytes({v});
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  // Pose id 0 now stands for a pose with its body at z = 10. The record is in place before the
  // animator is made, and it lies in the scratch folder, so the shipped one is left alone.
  animtest::WriteFile(animtest::KeyPosePath("Stop/Stop"), bytes);

  const Parts still;
  PlayerAnimator animator;
  animator.ChangeAnime(1, still.m);
  Give(animator, Steps({0, -2}, {0.1f, 1.0f}));
  for (int frame = 0; frame < 10; ++frame) animator.Update(still.m);
  EXPECT_EQ(animator.GetBlendParameter(), 1.0000001f) << "ten rates of 0.1 do not pass 1.001";
  EXPECT_EQ(animator.GetStepIndex(), 0);
  animator.Update(still.m);
  // The blend is not clamped: from z = 0 toward 10 with t = 1.1 the body overshoots to 11 on the
  // step's last frame, and then the blend returns to 0.
  EXPECT_NEAR(animator.GetBlendedParts()[0]._43, 11.000001f, 1e-5f) << "the 11th frame blends with t = 1.1";
  EXPECT_EQ(animator.GetStepIndex(), 0) << "looped back to the first step";
  EXPECT_EQ(animator.GetBlendParameter(), 0.0f);
}

TEST_F(PlayerAnimatorScratch, ALoopRecordWithRateZeroKeepsTheClipLooping) {
  CopyShippedAnimationData();
  // A rate of 0 adds nothing to the blend, so a loop record played like an ordinary step would
  // never end. The pose id of -2 has to bring the clip round by itself.
  animtest::WriteStep("Loop", "-2", 0.0f, 1.0f);
  const Parts still;
  PlayerAnimator animator;
  animator.ChangeAnime(1, still.m);
  int loops = 0;
  for (int frame = 0; frame < 400; ++frame) {
    const int step = animator.GetStepIndex();
    animator.Update(still.m);
    ASSERT_FALSE(animator.IsClipFinished()) << "walking, frame " << frame;
    ASSERT_EQ(animator.GetClipId(), 1) << "walking, frame " << frame;
    if (animator.GetStepIndex() < step) ++loops;
  }
  EXPECT_GE(loops, 2) << "the walk cycle came round more than once";

  animator.ChangeAnime(0, still.m);
  ASSERT_EQ(animator.GetClipId(), 0);
  for (int frame = 0; frame < 40; ++frame) {
    animator.Update(still.m);
    EXPECT_FALSE(animator.IsClipFinished()) << "standing, frame " << frame;
  }
}

TEST(PlayerAnimatorClips, TheClipFinishedFlagLastsOneUpdateAndStandingFollows) {
  const Parts still, moved = Parts::Moved({0, 1, 0});
  PlayerAnimator animator;
  animator.ChangeAnime(4, still.m);
  int frames = 0;
  // The flag has to be clear before each update, the last one included. The cap of 1000 turns a
  // clip that fails to end into a failed assertion instead of an endless loop.
  do {
    EXPECT_FALSE(animator.IsClipFinished());
    animator.Update(moved.m);
    ++frames;
  } while (!animator.IsClipFinished() && frames < 1000);
  ASSERT_TRUE(animator.IsClipFinished());
  EXPECT_EQ(frames, 24) << "one 24-frame knock-back step";
  // The animator moves on to clip 0 in the same update that raises the flag, yet the pose id keeps
  // the old clip's value until the next update takes over the new step's fields.
  EXPECT_EQ(animator.GetClipId(), 0);
  EXPECT_EQ(animator.GetStepIndex(), 0);
  EXPECT_EQ(animator.GetPoseId(), 5) << "still the knock-back's pose until the next update";
  animator.Update(moved.m);
  EXPECT_FALSE(animator.IsClipFinished());
  EXPECT_EQ(animator.GetPoseId(), 0);
  EXPECT_TRUE(animator.IsInterruptible());
  // Standing starts from the parts given on the update that ended the clip.
  EXPECT_NEAR(animator.GetBlendedParts()[3]._42, 1.0f, 0.05f);
}

TEST(PlayerAnimatorClips, ChangeAnimeFollowsTheInterruptionRules) {
  const Parts still;
  PlayerAnimator animator;
  animator.ChangeAnime(1, still.m);
  for (int frame = 0; frame < 3; ++frame) animator.Update(still.m);
  const float blend = animator.GetBlendParameter();
  animator.ChangeAnime(1, still.m);
  EXPECT_EQ(animator.GetBlendParameter(), blend) << "asking for the running clip keeps it running";

  // 104 and 105 are real clips, but they are reached through FinishPlayTheGuitar and not by
  // request, so here they are refused like the unknown ids.
  for (int unknown : {-1, 6, 7, 99, 104, 105, 107, 1000}) {
    animator.ChangeAnime(unknown, still.m);
    EXPECT_EQ(animator.GetClipId(), 1) << unknown;
    EXPECT_EQ(animator.GetBlendParameter(), blend) << unknown;
  }

  animator.ChangeAnime(2, still.m);  // the dodge cannot be interrupted
  EXPECT_EQ(animator.GetClipId(), 2);
  EXPECT_FALSE(animator.IsInterruptible()) << "a new clip takes its first step's flag at once";
  animator.Update(still.m);
  for (int refused : {0, 1, 3, 5, 100, 103}) {
    animator.ChangeAnime(refused, still.m);
    EXPECT_EQ(animator.GetClipId(), 2) << refused;
  }
  animator.ChangeAnime(4, still.m);
  EXPECT_EQ(animator.GetClipId(), 4) << "the knock-back always gets through";
  for (int frame = 0; frame < 3; ++frame) animator.Update(still.m);
  EXPECT_GT(animator.GetBlendParameter(), 0.0f);
  animator.ChangeAnime(4, still.m);
  EXPECT_EQ(animator.GetBlendParameter(), 0.0f) << "and restarts itself";
  EXPECT_EQ(animator.GetStepIndex(), 0);
}

TEST(PlayerAnimatorClips, ANewStepTakesEffectOnTheFollowingUpdate) {
  const Parts still;
  PlayerAnimator animator;
  animator.ChangeAnime(100, still.m);
  while (animator.GetStepIndex() < 2) animator.Update(still.m);  // entered the wind-up
  // The index already says 2, but pose id, interruptible flag and move scale are still those of
  // the step before. They change together on the next update.
  EXPECT_EQ(animator.GetPoseId(), 1001);
  EXPECT_TRUE(animator.IsInterruptible());
  EXPECT_EQ(animator.GetMoveScale(), 0.3f);
  animator.Update(still.m);
  EXPECT_EQ(animator.GetPoseId(), 100);
  EXPECT_FALSE(animator.IsInterruptible());
  EXPECT_EQ(animator.GetMoveScale(), 0.1f);
}

TEST(PlayerAnimatorClips, MissingTerminalStepsAndAttackEntriesEndQuietly) {
  const Parts still;
  {  // a clip whose "Finish" step was lost ends after its last step
    PlayerAnimator animator;
    animator.ChangeAnime(1, still.m);
    // Without a closing entry the one step runs out and the clip ends: 0.5 and 1.0 do not pass
    // 1.001, the third update's 1.5 does.
    Give(animator, Steps({1}, {0.5f}));
    EXPECT_EQ(FramesUntilNextStep(animator, still), 3);
    EXPECT_TRUE(animator.IsClipFinished());
    EXPECT_EQ(animator.GetClipId(), 0);
  }
  {  // an empty clip ends on its first update
    PlayerAnimator animator;
    animator.ChangeAnime(3, still.m);
    Give(animator, Steps({}, {}));
    animator.Update(still.m);
    EXPECT_TRUE(animator.IsClipFinished());
    EXPECT_EQ(animator.GetClipId(), 0);
    animator.Update(still.m);
    EXPECT_EQ(animator.GetPoseId(), 0);
  }
  {  // attack lists shorter than the steps: the steps past them are no attack
    PlayerAnimator animator;
    animator.ChangeAnime(100, still.m);
    animator.SetAttackSteps({12}, {9.0f}, {80}, {70}, {{0, 0, 10}});
    // Start values no attack has, so an output left unwritten would show. The second call then has
    // to overwrite 9, 80 and 70 with zeros rather than leave them.
    float reach = -1;
    int halfAngle = -1, damage = -1;
    Vector3 knock{-1, -1, -1};
    animator.GetAttackInfo(reach, halfAngle, damage, knock);
    EXPECT_EQ(animator.GetRingDelay(), 12);
    EXPECT_EQ(damage, 70);
    FramesUntilNextStep(animator, still);
    ASSERT_EQ(animator.GetStepIndex(), 1);
    EXPECT_EQ(animator.GetRingDelay(), 0);
    animator.GetAttackInfo(reach, halfAngle, damage, knock);
    EXPECT_EQ(reach, 0.0f);
    EXPECT_EQ(halfAngle, 0);
    EXPECT_EQ(damage, 0);
    EXPECT_EQ(knock, Vector3::Zero);
  }
}

TEST(PlayerAnimatorClips, WithoutAnyKeyPoseTheFirstStepBlendsTowardTheIdentity) {
  const Parts moved = Parts::Moved({0, 0, 8});
  PlayerAnimator animator;
  animator.ChangeAnime(1, moved.m);
  // Pose id 55 has no key pose, so the target is the identity. At rate 0.25 the body goes from 8
  // to 6 on the first update and, counted from the step's start, to 8 * 0.5 = 4 on the second.
  Give(animator, Steps({55, -2}, {0.25f, 1.0f}));
  animator.SetInstrumentPose(Matrix::CreateTranslation(2, 0, 0), Matrix::CreateTranslation(0, 4, 0));
  animator.Update(moved.m);
  EXPECT_EQ(animator.GetBlendedParts()[0]._43, 6.0f);
  EXPECT_EQ(animator.GetPickLocal()->_41, 1.5f);
  EXPECT_EQ(animator.GetGuitarLocal()->_42, 3.0f);
  // The pick is scaled twice, because its blend starts from its present place: 2 * 0.75 = 1.5,
  // then 1.5 * 0.5 = 0.75. The guitar goes from 4 through 3 to 1.5 the same way.
  animator.Update(moved.m);
  // The body blends from the step's start, the props from where they are.
  EXPECT_EQ(animator.GetBlendedParts()[0]._43, 4.0f);
  EXPECT_EQ(animator.GetPickLocal()->_41, 0.75f);
  EXPECT_EQ(animator.GetGuitarLocal()->_42, 1.5f);
}

// The sound cache is process-wide and keeps every sound it was asked for,
// also the dead ones of an engine released by an earlier test; these tests
// need the process to themselves, as ctest gives every test.
class TestsStarted : public ::testing::EmptyTestEventListener {
 public:
  static int count;
  void OnTestStart(const ::testing::TestInfo&) override { ++count; }
};
int TestsStarted::count = 0;
// Runs while the program's static objects are set up, before the first test starts, so that test
// is counted too. The listener list takes ownership of the new object.
[[maybe_unused]] const bool kCountingTests = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new TestsStarted);
  return true;
}();

class PlayerAnimatorSound : public audiotest::AudioPlayback {
 protected:
  void SetUp() override {
    // The count goes up before SetUp runs, so the first test of the process sees 1 and goes ahead.
    // A skip returns before the audio is set up.
    if (TestsStarted::count > 1) GTEST_SKIP() << "needs a fresh process (ctest runs each test in its own)";
    audiotest::AudioPlayback::SetUp();
  }

  static std::size_t Playing() { return FwAudioManager::GetInstance().GetPlayingCount(); }
  // Whether a sound was already loaded, that is, played before.
  static bool WasPlayed(const char* path) {
    // An unchanged read count means the sound was in the cache already. The question itself loads
    // the sound, so it can be asked just once per path: a second call answers true whatever was
    // played.
    const std::size_t before = FwAudioManager::GetInstance().GetEngine()->WaveFilesRead();
    SoundCache::GetInstance().GetSound(path);
    return FwAudioManager::GetInstance().GetEngine()->WaveFilesRead() == before;
  }
};

TEST_F(PlayerAnimatorSound, TheHitFrameComesOnceAndItsSwingIsHeardOnTheNextUpdate) {
  ASSERT_FALSE(FwAudioManager::GetInstance().GetEngine()->IsSilent());
  const Parts still;
  PlayerAnimator animator;
  animator.ChangeAnime(100, still.m);
  int hits = 0;
  while (animator.GetClipId() == 100) {
    const std::size_t before = Playing();
    const bool wasHit = animator.IsHitFrame();
    animator.Update(still.m);
    EXPECT_EQ(Playing(), before + (wasHit ? 1 : 0)) << "step " << animator.GetStepIndex();
    if (!animator.IsHitFrame()) continue;
    ++hits;
    EXPECT_EQ(animator.GetStepIndex(), 3) << "the blow of the side swing";
    EXPECT_TRUE(animator.IsAttackActive());
    float reach;
    int halfAngle, damage;
    Vector3 knock;
    animator.GetAttackInfo(reach, halfAngle, damage, knock);
    EXPECT_GT(damage, 0);
    EXPECT_GT(reach, 0.0f);
    EXPECT_EQ(animator.GetRingDelay(), 15);
    // The update that sounds the swing is made here, inside the hit's own pass, so the count check
    // at the top of the loop does not see it; the swing is shown instead by its file having been
    // loaded.
    animator.Update(still.m);
    EXPECT_FALSE(animator.IsHitFrame());
    EXPECT_TRUE(animator.IsAttackActive()) << "for the whole attack step";
    EXPECT_TRUE(WasPlayed("Data/SoundData/swing.wav"));
  }
  EXPECT_EQ(hits, 1);
}

TEST_F(PlayerAnimatorSound, TheSoloPlaysItsOpeningAndOneStrikeSound) {
  const Parts still;
  PlayerAnimator animator;
  animator.ChangeAnime(103, still.m);
  std::size_t before = Playing();
  animator.Update(still.m);
  EXPECT_EQ(Playing(), before + 1);
  EXPECT_TRUE(WasPlayed("Data/SoundData/playTheGuitarFirst.wav"));
  int hits = 0;
  // The opening is already in this count, so the comparison after two strikes allows for one new
  // sound in all.
  before = Playing();
  while (animator.GetClipId() == 103 && hits < 2) {
    animator.Update(still.m);
    if (animator.IsHitFrame()) ++hits;
  }
  ASSERT_EQ(hits, 2);
  animator.Update(still.m);  // the second strike's first frame
  EXPECT_EQ(Playing(), before + 1) << "one strike sound, no swing";
  EXPECT_TRUE(WasPlayed("Data/SoundData/playTheGuitar2.wav"));

  animator.FinishPlayTheGuitar(4);
  EXPECT_EQ(animator.GetClipId(), 105);
  before = Playing();
  while (animator.GetClipId() == 105) animator.Update(still.m);
  EXPECT_EQ(Playing(), before) << "the marks stay set: nothing more from the finish";
}

TEST(PlayerAnimatorSolo, FinishPlayTheGuitarEndsOnlyTheSolo) {
  const Parts still;
  PlayerAnimator animator;
  animator.ChangeAnime(100, still.m);
  animator.FinishPlayTheGuitar(0);
  EXPECT_EQ(animator.GetClipId(), 100) << "not a guitar clip";

  struct Case {
    int ringsLeft;
    int clip;
    bool interruptible;
  };
  // Five rings left is the border: 5 and 10 lead to clip 104, which can be interrupted, and 4 and
  // 0 to clip 105, which cannot.
  for (const Case& c : {Case{10, 104, true}, Case{5, 104, true}, Case{4, 105, false}, Case{0, 105, false}}) {
    PlayerAnimator solo;
    solo.ChangeAnime(103, still.m);
    for (int frame = 0; frame < 30; ++frame) solo.Update(still.m);
    solo.FinishPlayTheGuitar(c.ringsLeft);
    EXPECT_EQ(solo.GetClipId(), c.clip) << c.ringsLeft;
    EXPECT_EQ(solo.GetStepIndex(), 0);
    EXPECT_EQ(solo.GetBlendParameter(), 0.0f);
    EXPECT_EQ(solo.IsInterruptible(), c.interruptible) << c.ringsLeft;
  }
}

}  // namespace
