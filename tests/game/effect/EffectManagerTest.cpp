// The manager's rules, driven by fakes frame by frame: which effects live
// after each update and which sounds fire.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/resource/DataLayout.h"
#include "game/effect/EnemyAttackEffects.h"
#include "game/effect/NoteBurstEffects.h"
#include "game/effect/PlayerHitEffects.h"
#include "game/effect/EffectTestRig.h"

namespace {

using Counts = EffectManager::Counts;

// A script of enemy cues, one string per enemy and one digit per frame, and
// what must follow: the live effects of one list after each update, one
// digit per frame, and the frames on which a sound fires (as often as it
// appears).
struct CueScript {
  // Shown by SCOPED_TRACE, so a failure inside the loop names its script.
  const char* name;
  // Each string needs at least as many digits as live has, since the loop indexes every cue string
  // once per digit of live.
  std::vector<std::string> cues;
  // A pointer to a member of Counts: it lets one loop read smokes for one script and shocks for
  // the next.
  int Counts::*list;
  // Its length sets how many frames the script runs. One digit per frame limits a count to 9.
  std::string live;
  const char* sound;
  // Two enemies sounding on frame 0 give {0, 0}, and an empty list means the sound must not fire
  // at all.
  std::vector<int> soundFrames;
};

std::string Repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

class EffectManagerTest : public EffectRig {};

TEST_F(EffectManagerTest, EnemyCuesStartTheirEffectsAndSounds) {
  using namespace data_layout;
  // Where a script holds back an event, that is its point. "3330" with "0333" has no cue 4, so no
  // wind is expected. In "777000777" no beam flies between the two charges, so the second one
  // stays silent. In "34034" a new slash starts on frame 3, so the wind fires again on frame 4.
  const CueScript scripts[] = {
      {"two hops at once", {"1000", "1000"}, &Counts::smokes, "2222", kHopSound.c_str(), {0, 0}},
      {"a held landing cue gives one shock, a new one only after it ended",
       {Repeat('2', 30)}, &Counts::shocks, Repeat('1', 23) + "0" + Repeat('1', 6), kLandingShockSound.c_str(), {0, 24}},
      {"a slash lasts while cue 3 does; the wind once", {"33344400"}, &Counts::slashes, "11100000",
       kWindSound.c_str(), {3}},
      {"two slashes end on their own", {"3330", "0333"}, &Counts::slashes, "1221", kWindSound.c_str(), {}},
      {"a spin lasts through cues 5 and 6; its sound once, in 2D", {"55666000"}, &Counts::spins, "11111000",
       kSpinSound.c_str(), {2}},
      {"the charge sounds once per volley", {"777000777"}, &Counts::shots, "000000000", kBeamChargeSound.c_str(), {0}},
      {"a second slash re-arms the wind", {"34034"}, &Counts::slashes, "10010", kWindSound.c_str(), {1, 4}},
  };
  // All scripts share one test body, so the fixture is torn down and set up by hand for each.
  // Without that, effects and enemies of one script would count in the next. The framework's own
  // closing TearDown then matches the last SetUp here.
  for (const CueScript& script : scripts) {
    SCOPED_TRACE(script.name);
    TearDown();
    SetUp();
    for (size_t e = 0; e < script.cues.size(); ++e) AddEnemy({static_cast<float>(e) * 10.0f, 2.0f, 0.0f});
    std::string live;
    std::vector<int> soundFrames;
    for (size_t frame = 0; frame < script.live.size(); ++frame) {
      // Cues are set before the update, so the digit of a frame already acts on that frame's
      // count.
      for (size_t e = 0; e < script.cues.size(); ++e) EnemyAt(e).SetCue(script.cues[e][frame] - '0');
      Update();
      live += static_cast<char>('0' + manager->GetCounts().*script.list);
      // Update clears the sound log first, so this reads the sounds of the current frame alone and
      // must run once per frame.
      for (int i = SoundsOf(script.sound); i > 0; --i) soundFrames.push_back(static_cast<int>(frame));
    }
    EXPECT_EQ(live, script.live);
    EXPECT_EQ(soundFrames, script.soundFrames);
  }
}

TEST_F(EffectManagerTest, HopSoundsAndShocksPlayAtTheEnemyWithTheirVolumes) {
  // The two enemies differ in cue and place, so a sound played at the wrong enemy shows up in the
  // position check.
  AddEnemy({4.0f, 3.0f, 5.0f}).SetCue(1);
  AddEnemy({-4.0f, 0.0f, 1.0f}).SetCue(2);
  Update();
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0].path, data_layout::kHopSound.c_str());
  EXPECT_EQ(sounds[0].position, Vector3(4.0f, 3.0f, 5.0f));
  EXPECT_FLOAT_EQ(sounds[0].volume, 1.0f);
  EXPECT_EQ(sounds[1].path, data_layout::kLandingShockSound.c_str());
  EXPECT_FLOAT_EQ(sounds[1].volume, 0.6f);
}

TEST_F(EffectManagerTest, IdleUpdatesStartNothing) {
  for (int i = 0; i < 100; ++i) Update();
  EXPECT_EQ(manager->GetCounts().Total(), 0);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(EffectManagerTest, NoSwingTrailWhileDodgingOrInTheSolo) {
  watch.attackActive = true;
  Update();
  EXPECT_EQ(manager->GetCounts().swingTrail, 1);
  // attackActive stays true from here on, so it is the dodge alone that removes the trail, within
  // the same update.
  watch.avoiding = true;
  Update();
  EXPECT_EQ(manager->GetCounts().swingTrail, 0);
  // No update runs between ending the dodge and starting the solo. The trail is already gone, so
  // the last check asks whether the solo keeps a new one from starting.
  watch.avoiding = false;
  watch.playerSolo = true;
  Update();
  EXPECT_EQ(manager->GetCounts().swingTrail, 0);
}

TEST_F(EffectManagerTest, SwingIdleFramesAddUpAcrossAttackSteps) {
  watch.attackActive = true;
  Update();
  // 20 frames without an attack step, one with, then 9 more without: the
  // trail goes at the 30th idle frame, not 30 after the last step.
  for (int i = 0; i < 20; ++i) {
    watch.attackActive = false;
    Update();
  }
  watch.attackActive = true;
  Update();
  watch.attackActive = false;
  for (int i = 0; i < 9; ++i) Update();
  // 20 + 9 = 29 idle updates so far. Had the attack step in between reset the count, it would
  // stand at 9 here and the trail would survive the next update too.
  EXPECT_EQ(manager->GetCounts().swingTrail, 1);
  Update();
  EXPECT_EQ(manager->GetCounts().swingTrail, 0);
}

TEST_F(EffectManagerTest, GuitarHitsStayUntil31UpdatesAfterTheLast) {
  for (int i = 0; i < 10; ++i) {
    // Update comes before the hit, as in the battle. The first burst has therefore seen 9 more
    // updates when the last one starts.
    Update();
    manager->OnGuitarHit({static_cast<float>(i), 0.0f, 0.0f}, 1);
  }
  EXPECT_EQ(manager->GetCounts().guitarHits, 10);
  EXPECT_EQ(manager->GetCounts().bossHits, 0);
  // After these 30 updates the oldest burst has lived through 39 and is still there: the bursts
  // leave as a group, timed by the newest.
  for (int i = 0; i < 30; ++i) Update();
  EXPECT_EQ(manager->GetCounts().guitarHits, 10);
  Update();
  EXPECT_EQ(manager->GetCounts().guitarHits, 0);
}

TEST_F(EffectManagerTest, ABossHitBurstStartsAtTheHitPoint) {
  manager->OnGuitarHit({30.0f, 4.0f, -12.0f}, 8);
  ASSERT_EQ(manager->GetCounts().bossHits, 1);
  const effect::BossDamage* burst = nullptr;
  for (EffectBase* e : manager->DrawList())
    if (auto* b = dynamic_cast<effect::BossDamage*>(e)) burst = b;
  ASSERT_NE(burst, nullptr);
  // No update has run since the hit, so this is the fade a burst starts with.
  EXPECT_NEAR(burst->GetFade(), 0.03f, 1e-6f);
  for (const auto& note : burst->GetNotes()) {
    const Vector3 at = note.world.Translation();
    EXPECT_NEAR(at.x, 30.0f, 1.6f);
    // The hit was at height 4 but the notes scatter around 0: the burst takes x and z from the hit
    // point and not its height.
    EXPECT_NEAR(at.y, 0.0f, 1.6f);
    EXPECT_NEAR(at.z, -12.0f, 1.6f);
  }
}

TEST_F(EffectManagerTest, TheHitFlashShowsFromTheNextUpdateAndAHitDoesNotRestartTheOverlay) {
  manager->OnPlayerHit();
  EXPECT_FALSE(manager->IsEnemyAttackShown());
  EXPECT_EQ(manager->GetCounts().damageOverlay, 1);
  Update();
  EXPECT_TRUE(manager->IsEnemyAttackShown());
  const auto overlayAlpha = [this] {
    for (EffectBase* e : manager->DrawList())
      if (auto* o = dynamic_cast<effect::DamageBlood*>(e)) return o->GetAlpha();
    // A value for "no overlay in the draw list".
    return -1.0f;
  };
  const float before = overlayAlpha();
  // A second hit replaces the shown flash; the replacement waits for its
  // first update instead of showing its construction matrices.
  manager->OnPlayerHit();
  EXPECT_FALSE(manager->IsEnemyAttackShown());
  EXPECT_FLOAT_EQ(overlayAlpha(), before);
  Update();
  EXPECT_TRUE(manager->IsEnemyAttackShown());
}

TEST_F(EffectManagerTest, SlowMotionRunsItsOwnCourseWhateverTheCalls) {
  manager->StartSlowMotion();
  int updates = 0;
  do {
    Update();
    ++updates;
    // The check stands before the call. Calling first would start a new overlay on the very frame
    // the old one ended, and the count would not be seen at 0.
    if (manager->GetCounts().slowMotionOverlay == 0) break;
    manager->StartSlowMotion();  // the battle calls it on every slow frame
  } while (updates < 1000);
  // 201 updates drawn, the 202nd deletes it; only then does a call start a
  // new one.
  EXPECT_EQ(updates, 202);
  manager->StartSlowMotion();
  EXPECT_EQ(manager->GetCounts().slowMotionOverlay, 1);
}

TEST_F(EffectManagerTest, DefeatBurstsComeOnePerPositionAndGoTogether) {
  scene.defeats = {{1.0f, 0.0f, 1.0f}, {5.0f, 0.0f, 5.0f}};
  Update();
  EXPECT_EQ(manager->GetCounts().defeatBursts, 2);
  EXPECT_EQ(SoundsOf(data_layout::kDefeatSound.c_str()), 2);
  for (int i = 0; i < 10; ++i) Update();
  // This burst starts at update 12: one for the first pair, ten idle, then this one.
  scene.defeats = {{9.0f, 0.0f, 9.0f}};
  Update();
  EXPECT_EQ(manager->GetCounts().defeatBursts, 3);
  int frames = 0;
  while (manager->GetCounts().defeatBursts > 0) {
    EXPECT_EQ(manager->GetCounts().defeatBursts, 3);
    Update();
    ++frames;
  }
  // The group goes at update 34 counted from the first pair, so 22 updates remain after the 12
  // already run. The late burst leaves with the others instead of getting a full life of its own.
  EXPECT_EQ(frames, 34 - 12);
}

TEST_F(EffectManagerTest, ADeadBossAddsANoteOnAboutHalfTheFramesSilently) {
  FakeEnemy& boss = AddEnemy({3.0f, 6.0f, 3.0f});
  boss.SetKind(8);
  boss.SetHp(0);
  // Each note lives 33 updates; one every other frame keeps about 17 alive.
  for (int i = 0; i < 400; ++i) Update();
  // With an even chance per frame the spread is about sqrt(33) / 2 = 2.9 notes, so 9 to 25 leaves
  // more than two and a half spreads on either side. The rig seeds the random numbers, which keeps
  // the run repeatable.
  EXPECT_GE(manager->GetCounts().bossDeathNotes, 9);
  EXPECT_LE(manager->GetCounts().bossDeathNotes, 25);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(EffectManagerTest, ShortenedEnemyListsDropTheirSlashesAndSpins) {
  AddEnemy().SetCue(0);
  AddEnemy().SetCue(3);
  AddEnemy().SetCue(5);
  Update();
  EXPECT_EQ(manager->GetCounts().slashes, 1);
  EXPECT_EQ(manager->GetCounts().spins, 1);
  // The two enemies leave while still on cues 3 and 5, so no cue change ends their effects; the
  // shorter list has to.
  enemies.pop_back();
  enemies.pop_back();
  Update();
  EXPECT_EQ(manager->GetCounts().slashes, 0);
  EXPECT_EQ(manager->GetCounts().spins, 0);
}

// ---- Beams ----

class BeamVolleyTest : public EffectRig {
 protected:
  // The boss has to be the first enemy a test adds, and must exist before Fly is called.
  FakeEnemy& Boss() { return EnemyAt(0); }
  // Beams and landed flags are parallel lists and are replaced together, so a new volley starts
  // with no beam landed.
  void Fly(int beams) {
    Boss().beams.assign(static_cast<size_t>(beams), Matrix::CreateTranslation(2.0f, 8.0f, 2.0f));
    Boss().landed.assign(static_cast<size_t>(beams), false);
  }
};

TEST_F(BeamVolleyTest, AVolleyShootsOnceAndLandsEachBeamOnce) {
  AddEnemy({0.0f, 0.0f, 10.0f}).SetKind(8);
  Boss().SetCue(7);
  Update();
  EXPECT_EQ(SoundsOf(data_layout::kBeamChargeSound.c_str()), 1);
  Boss().SetCue(0);
  Fly(3);
  Update();
  EXPECT_EQ(manager->GetCounts().shots, 3);
  EXPECT_EQ(SoundsOf(data_layout::kBeamShotSound.c_str()), 1);
  int landingSounds = 0;
  // The landed flags stay true to the end of the loop. A total of 3 therefore shows that each beam
  // sounds on the update where its flag first appears, and not on the later ones.
  for (int frame = 0; frame < 10; ++frame) {
    if (frame == 2) Boss().landed[0] = true;
    if (frame == 5) Boss().landed[1] = Boss().landed[2] = true;
    Update();
    landingSounds += SoundsOf(data_layout::kBeamLandingSound.c_str());
    EXPECT_EQ(SoundsOf(data_layout::kBeamShotSound.c_str()), 0);
  }
  EXPECT_EQ(landingSounds, 3);
  EXPECT_EQ(manager->GetCounts().shots, 3);  // 11 updates old, not yet ended
  EXPECT_EQ(manager->GetCounts().landings, 3);
  EXPECT_GT(manager->GetCounts().orbs, 0);
  // The next volley is armed by the next charge.
  Boss().beams.clear();
  Boss().landed.clear();
  Boss().SetCue(7);
  Update();
  Boss().SetCue(0);
  Fly(3);
  Update();
  EXPECT_EQ(SoundsOf(data_layout::kBeamShotSound.c_str()), 1);
}

// The flag stays set for all 5 updates while the second enemy has no beams to report. If that
// enemy wiped the memory of what had landed, the same beam would sound again and the total would
// pass 1.
TEST_F(BeamVolleyTest, AnEnemyWithoutBeamsAfterTheBossDoesNotRepeatLandings) {
  AddEnemy().SetKind(8);
  AddEnemy();
  Fly(2);
  Boss().landed[0] = true;
  int landingSounds = 0;
  for (int frame = 0; frame < 5; ++frame) {
    Update();
    landingSounds += SoundsOf(data_layout::kBeamLandingSound.c_str());
  }
  EXPECT_EQ(landingSounds, 1);
}

}  // namespace
