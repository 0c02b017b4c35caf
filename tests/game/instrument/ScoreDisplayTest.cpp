// What the score draws, call by call through a recording output: the fades
// of the judgement word, the target circle, its flash and the click hint,
// the judge effect's runs, the rings, and the order of a whole frame's draw.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/resource/DataLayout.h"
#include "game/instrument/JudgeEffect.h"
#include "game/instrument/MusicalScore.h"
#include "game/instrument/ScoreTestRig.h"

namespace {

using scoretest::Call;
using scoretest::Image;
using scoretest::RecordingOutput;
using scoretest::ScoreRig;

// A score whose update is a script: each frame calls the step with the
// frame number (1 first) and the score's protected setters at hand.
class ScriptedScore : public MusicalScore {
 public:
  using Step = std::function<void(ScriptedScore&, int frame)>;
  // The output is created here so that the private constructor can both hand it to the base, which
  // takes ownership, and keep a raw pointer for reading the calls back.
  explicit ScriptedScore(Step step) : ScriptedScore(std::move(step), new RecordingOutput) {}

  // The count is raised before the step runs, so a script sees 1 on its first update. The bool is
  // ignored: a script behaves the same whatever UpdateAll is given.
  void Update(bool) override { step_(*this, ++frame_); }
  // Left empty so that scripts may set ring colours for the click hint without ring sprites
  // turning up in the frames they compare.
  void DrawRings() override {}
  RecordingOutput& Recorded() { return *recorded_; }

  using MusicalScore::SetActive;
  using MusicalScore::SetJudgement;
  using MusicalScore::SetPower;
  using MusicalScore::SetRingColours;
  using MusicalScore::ShowJudgement;

  // Draws one frame and returns its sprite calls.
  std::vector<Call> DrawFrame() {
    // Earlier frames' calls would otherwise be returned again. Begin, end, shader and blend calls
    // are dropped below, so indexes into the result count sprites only.
    recorded_->calls.clear();
    Draw2D();
    std::vector<Call> sprites;
    for (const Call& call : recorded_->calls)
      if (call.kind == Call::Sprite) sprites.push_back(call);
    return sprites;
  }

 private:
  ScriptedScore(Step step, RecordingOutput* output)
      : MusicalScore(std::unique_ptr<ScoreOutput>(output)), recorded_(output), step_(std::move(step)) {}

  // Not owned: the base holds the output through its unique_ptr, so this pointer is good only as
  // long as the base keeps that output. Never delete it here.
  RecordingOutput* recorded_;
  Step step_;
  int frame_ = 0;
};

class ScoreDisplay : public ::testing::Test {
 protected:
  // Scores and effects are locals of the test bodies, so they are already destroyed when the cache
  // is emptied.
  void TearDown() override { TextureCache::GetInstance().ReleaseAll(); }
};

// The first sprite of the image, by value (frames are often temporaries).
std::optional<Call> Find(const std::vector<Call>& sprites, const char* path) {
  // Textures are compared by pointer and the first match wins. That matters when one image is
  // drawn twice in a frame, as the target circle is while it glows: the plain circle is the one
  // found.
  for (const Call& call : sprites)
    if (call.image == Image(path)) return call;
  return std::nullopt;
}

// The names of a frame's calls, for comparing draw orders.
std::vector<std::string> Names(const std::vector<Call>& calls) {
  // Built anew on each call because the keys are texture pointers, and TearDown releases the
  // cached textures between tests; a static map could outlive them. The three note images share
  // one name, so an order doesn't depend on which note was picked.
  const std::map<const FwTexture*, std::string> names = {
      {Image(data_layout::kScoreTargetImage), "coda"},
      {Image(data_layout::kScoreTargetGlowImage), "codaBig"},
      {Image(data_layout::kScoreExcellentImage), "excellent"},
      {Image(data_layout::kScoreGoodImage), "good"},
      {Image(data_layout::kScoreMissImage), "miss"},
      {Image(data_layout::kScoreClickLeftImage), "clickLeft"},
      {Image(data_layout::kScoreSoloIconImage), "PTGIcon"},
      {Image(data_layout::kScoreRingImage), "Ring"},
      {Image(data_layout::kScoreRedRingImage), "redRing"},
      {Image(data_layout::kScoreBlueRingImage), "blueRing"},
      {Image(data_layout::kScoreEffectRingImage), "effectRing"},
      {Image(data_layout::kNoteImages[0]), "note"},
      {Image(data_layout::kNoteImages[1]), "note"},
      {Image(data_layout::kNoteImages[2]), "note"},
  };
  std::vector<std::string> out;
  for (const Call& call : calls) {
    switch (call.kind) {
      case Call::Begin: out.push_back("begin"); break;
      case Call::End: out.push_back("end"); break;
      case Call::ModelShader: out.push_back("model shader"); break;
      case Call::Blend: out.push_back(call.blend == ScoreOutput::Blend::Additive ? "additive" : "alpha"); break;
      case Call::Sprite: {
        // An image missing from the table becomes "?" instead of being left out, so an unexpected
        // sprite still breaks the order comparison.
        auto found = names.find(call.image);
        out.push_back(found == names.end() ? "?" : found->second);
        break;
      }
    }
  }
  return out;
}

// One judgement's word: the image it must show, in how many of the 80 frames it is drawn, and its
// alpha after the update that showed it.
struct WordCase {
  int judgement;
  const char* image;
  int frames;
  float firstAlpha;
};

TEST_F(ScoreDisplay, TheJudgementWordFadesFromItsShowingUpdate) {
  // The counts follow from the fade per frame. A miss loses 0.017: after 58 frames 0.014 is left,
  // and the 59th would go below zero. The other two lose 0.022: 0.01 is left after 45 frames, and
  // the 46th would go below zero.
  const WordCase cases[] = {{3, data_layout::kScoreMissImage, 58, 0.983f},
                            {1, data_layout::kScoreExcellentImage, 45, 0.978f},
                            {2, data_layout::kScoreGoodImage, 45, 0.978f}};
  for (const WordCase& c : cases) {
    SCOPED_TRACE(c.image);
    ScriptedScore score([&](ScriptedScore& s, int frame) {
      if (frame == 1) {
        s.SetJudgement(c.judgement);
        s.ShowJudgement();
      }
    });
    int shown = 0;
    // 80 frames outlast the longest word, so the count also shows that a faded word stays away.
    for (int frame = 1; frame <= 80; ++frame) {
      score.UpdateAll(true);
      const std::optional<Call> word = Find(score.DrawFrame(), c.image);
      if (frame == 1) {
        ASSERT_TRUE(word);
        // Already one fade step below 1, because the update that shows the word also fades it.
        EXPECT_NEAR(word->colour[3], c.firstAlpha, 1e-5f);
        EXPECT_EQ(word->transform._42, -120.0f);
        EXPECT_EQ(word->width, c.judgement == 1 ? 195 : c.judgement == 2 ? 110 : 100);
        EXPECT_EQ(word->height, c.judgement == 3 ? 40 : 45);
      }
      if (word) ++shown;
    }
    EXPECT_EQ(shown, c.frames);
  }
}

TEST_F(ScoreDisplay, TheIdleTargetCircleFadesOutOnItsFourteenthFrame) {
  // An empty script: nothing activates the score or gives it power, so only the idle fade acts on
  // the circle.
  ScriptedScore score([](ScriptedScore&, int) {});
  for (int frame = 1; frame <= 14; ++frame) {
    score.UpdateAll(true);
    const std::optional<Call> circle = Find(score.DrawFrame(), data_layout::kScoreTargetImage);
    ASSERT_TRUE(circle) << "drawn at any alpha";
    if (frame < 14) {
      EXPECT_GT(circle->colour[3], 0.0f) << frame;
    }
    if (frame == 14) {
      // Compared exactly: the fade has to end on zero itself, not slightly above or below it.
      EXPECT_EQ(circle->colour[3], 0.0f);
    }
  }
}

TEST_F(ScoreDisplay, APowerRiseFlashesTheBigCircleThenThePlainOneGlowsAtThePower) {
  // The rise comes after two frames at zero power, so the flash left by frame 1 is seen to be gone
  // before the new one starts.
  const int kRise = 4;
  ScriptedScore score([](ScriptedScore& s, int frame) {
    s.SetActive(true);
    if (frame == 1) s.SetPower(0.3f);  // an earlier ring's hit
    if (frame == 2) s.SetPower(0.0f);  // a new pattern
    if (frame == kRise) s.SetPower(0.15f);
  });
  // Frame 1 only raises the power; the loop then draws frames 2 and 3, both before the rise.
  score.UpdateAll(true);
  for (int frame = 2; frame < kRise; ++frame) {
    score.UpdateAll(true);
    const std::vector<Call> sprites = score.DrawFrame();
    EXPECT_FALSE(Find(sprites, data_layout::kScoreTargetGlowImage)) << "a new pattern drops the flash at once";
    EXPECT_EQ(score.GetPowerFlash(), 0.0f);
  }
  // The flash lasts while it is above the power. It drops 0.03 a frame from 1, starting in the
  // rise's own update (k = 1 is frame 4): at k = 28 it is 0.16, still above 0.15, and at k = 29 it
  // would be 0.13.
  for (int k = 1; k <= 28; ++k) {
    score.UpdateAll(true);
    const std::optional<Call> glow = Find(score.DrawFrame(), data_layout::kScoreTargetGlowImage);
    ASSERT_TRUE(glow) << "flash frame " << k;
    EXPECT_NEAR(glow->colour[3], 1.0f - 0.03f * k, 1e-5f);
    EXPECT_FLOAT_EQ(glow->transform._11, 1.1f);
    EXPECT_EQ(glow->transform._42, -220.0f);
  }
  score.UpdateAll(true);
  const std::vector<Call> sprites = score.DrawFrame();
  EXPECT_FALSE(Find(sprites, data_layout::kScoreTargetGlowImage));
  ASSERT_EQ(sprites.size(), 2u) << "the circle, then the circle again, glowing";
  EXPECT_EQ(sprites[0].colour[3], 0.7f);
  // The second circle's alpha is the power itself, while the first keeps the active circle's 0.7.
  EXPECT_EQ(sprites[1].colour[3], 0.15f);
}

TEST_F(ScoreDisplay, TheClickHintFadesInForEachNewFrontRingAndOutAfterAMiss) {
  ScriptedScore score([](ScriptedScore& s, int frame) {
    // The front colour picks the hint: 0 gives the click image, 1 the solo icon. Frame 30 removes
    // the front ring, which changes the image and restarts the fade.
    if (frame == 1) s.SetRingColours({0, 1});
    if (frame == 30) s.SetRingColours({1});
    if (frame == 60) {
      s.SetJudgement(3);
      s.ShowJudgement();
    }
  });
  // Alpha moves 0.05 a frame and stops at 1: frame 1 gives 0.05 and frame 20 gives 1.0. The miss
  // on frame 60 takes off a step at once, so frame 78 is the 19th step down, 1 - 19 * 0.05 = 0.05,
  // and the hint is gone after the next. Rows must stay in ascending frame order, since they are
  // matched one after another.
  const struct {
    int frame;
    const char* image;
    float alpha;
  } expected[] = {{1, data_layout::kScoreClickLeftImage, 0.05f}, {19, data_layout::kScoreClickLeftImage, 0.95f},
                  {20, data_layout::kScoreClickLeftImage, 1.0f}, {29, data_layout::kScoreClickLeftImage, 1.0f},
                  {30, data_layout::kScoreSoloIconImage, 0.05f}, {59, data_layout::kScoreSoloIconImage, 1.0f},
                  {60, data_layout::kScoreSoloIconImage, 0.95f}, {78, data_layout::kScoreSoloIconImage, 0.05f}};
  int at = 0;
  for (int frame = 1; frame <= 80; ++frame) {
    score.UpdateAll(true);
    const std::vector<Call> sprites = score.DrawFrame();
    if (at < int(std::size(expected)) && expected[at].frame == frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      const std::optional<Call> hint = Find(sprites, expected[at].image);
      ASSERT_TRUE(hint);
      EXPECT_NEAR(hint->colour[3], expected[at].alpha, 1e-5f);
      EXPECT_EQ(hint->transform._11, 0.5f);
      // This compares pointers, not text, which works because the table holds the very same
      // constant.
      EXPECT_EQ(hint->transform._41, expected[at].image == data_layout::kScoreClickLeftImage ? -4.0f : 4.0f);
      EXPECT_EQ(hint->transform._42, -220.0f);
      EXPECT_EQ(hint->width, 100);
      EXPECT_EQ(hint->height, 140);
      ++at;
    }
    if (frame == 80) {
      EXPECT_FALSE(Find(sprites, data_layout::kScoreSoloIconImage)) << "faded out after the miss";
    }
  }
  // Without this a row out of order would never match, and the rows after it would go unchecked
  // without a failure.
  EXPECT_EQ(at, int(std::size(expected)));
}

// The effect's sprites after each update of a run started by one judgement.
struct RunCase {
  int judgement;
  float growth;  // ring scale per frame
  float fade;    // ring alpha per frame
};

TEST_F(ScoreDisplay, AnExcellentOrGoodRunGrowsTheRingAndSendsTheNotesOut) {
  // After 20 updates an excellent ring has scale 1 + 20 * 0.1 = 3 and alpha 0. A good ring reaches
  // 2.5, and its alpha isn't clamped: 0.025 on frame 13, -0.05 on frame 14 and -0.5 at the end.
  const RunCase cases[] = {{1, 0.1f, 0.05f}, {2, 0.075f, 0.075f}};
  for (const RunCase& c : cases) {
    SCOPED_TRACE("judgement " + std::to_string(c.judgement));
    RecordingOutput out;
    JudgeEffect effect(out);
    effect.Start();
    for (int k = 1; k <= 20; ++k) {
      effect.Update(c.judgement);
      out.calls.clear();
      effect.Draw();
      // An excellent run draws the ring and then five notes, a good run the ring alone. The ring
      // is drawn even once its alpha has dropped below zero.
      ASSERT_EQ(out.calls.size(), c.judgement == 1 ? 6u : 1u) << "frame " << k;
      const Call& ring = out.calls[0];
      EXPECT_EQ(ring.image, Image(data_layout::kScoreEffectRingImage));
      EXPECT_NEAR(ring.transform._11, 1.0f + c.growth * k, 1e-4f);
      EXPECT_NEAR(ring.colour[3], 1.0f - c.fade * k, 1e-4f);
      EXPECT_EQ(ring.transform._42, -220.0f);
      if (c.judgement == 2 && k == 13) {
        EXPECT_GT(ring.colour[3], 0.0f);
      }
      if (c.judgement == 2 && k == 14) {
        EXPECT_LE(ring.colour[3], 0.0f) << "gone on the 14th frame";
      }
      for (int note = 0; note < 5 && c.judgement == 1; ++note) {
        const Call& drawn = out.calls[1 + note];
        // Directions are read from the effect, so the check holds whichever way each note is sent.
        const Vector3& direction = effect.GetNoteDirection(note);
        EXPECT_NEAR(drawn.transform._41, 3.0f * k * direction.x, 1e-3f);
        // Notes start at y = -130, not at the ring's -220, and travel 3 units a frame, scaled by
        // their direction.
        EXPECT_NEAR(drawn.transform._42, 3.0f * k * direction.y - 130.0f, 1e-3f);
        EXPECT_FLOAT_EQ(drawn.transform._11, 0.4f);
        // The notes fade in while the ring fades out: 0.48 on frame 16, then held at 0.5 from
        // frame 17.
        EXPECT_NEAR(drawn.colour[3], std::min(0.5f, 0.03f * k), 1e-5f);
        EXPECT_EQ(drawn.colour[0], 0.7f);
        EXPECT_EQ(drawn.colour[2], 0.3f);
      }
    }
    // The calls still hold the 20th draw here, since the next update comes only afterwards.
    EXPECT_NEAR(out.calls[0].transform._11, c.judgement == 1 ? 3.0f : 2.5f, 1e-4f);
    effect.Update(c.judgement);
    EXPECT_FALSE(effect.IsRunning()) << "the update after the 20th resets";
    EXPECT_EQ(effect.GetKind(), 0);
  }
}

TEST_F(ScoreDisplay, AMissRunBreaksTheCircleInHalvesThatFlyApart) {
  RecordingOutput out;
  JudgeEffect effect(out);
  effect.Start();
  for (int k = 1; k <= 20; ++k) {
    effect.Update(3);
    out.calls.clear();
    effect.Draw();
    ASSERT_EQ(out.calls.size(), 2u) << "no ring, no notes";
    // Half of the 64 wide piece is 32, so the halves start edge to edge and move 7 units a frame:
    // the offset is 39 on frame 1 and 172 on frame 20. The factor turns degrees into radians.
    const float offset = 32.0f + 7.0f * k, angle = 5.0f * k * 0.017453292f;
    // Rotation comes first so that each half spins about its own centre; the other order would
    // swing it around the origin. The right half starts at 180 degrees and turns back, mirroring
    // the left: 5 and 175 degrees on frame 1, 100 and 80 on frame 20.
    const Matrix left = Matrix::CreateRotationZ(angle) * Matrix::CreateTranslation(-offset, -220, 0);
    const Matrix right =
        Matrix::CreateRotationZ((180.0f - 5.0f * k) * 0.017453292f) * Matrix::CreateTranslation(offset, -220, 0);
    for (int half = 0; half < 2; ++half) {
      const Call& drawn = out.calls[half];
      EXPECT_EQ(drawn.image, Image(data_layout::kScoreTargetImage));
      EXPECT_EQ(drawn.width, 64);
      EXPECT_EQ(drawn.height, 128);
      EXPECT_EQ(drawn.source[2], 64);
      EXPECT_EQ(drawn.source[3], 128);
      EXPECT_NEAR(drawn.colour[3], 1.0f - 0.03f * k, 1e-5f);
      const Matrix& expected = half == 0 ? left : right;
      EXPECT_NEAR(drawn.transform._11, expected._11, 1e-5f);
      EXPECT_NEAR(drawn.transform._12, expected._12, 1e-5f);
      EXPECT_NEAR(drawn.transform._41, expected._41, 1e-4f);
      EXPECT_NEAR(drawn.transform._42, expected._42, 1e-4f);
    }
  }
}

TEST_F(ScoreDisplay, AMissDuringARunKeepsTheKindAndARestartKeepsTheValues) {
  RecordingOutput out;
  JudgeEffect effect(out);
  effect.Start();
  for (int k = 0; k < 5; ++k) effect.Update(1);
  // Five excellent updates have brought the scale to 1.5. The restart leaves it there, and the
  // miss update then adds only 0.05, giving 1.55.
  const float scale = effect.GetRingScale();
  effect.Start();
  effect.Update(3);
  EXPECT_EQ(effect.GetFrame(), 1) << "restarted count";
  EXPECT_EQ(effect.GetKind(), 1) << "the miss keeps the excellent kind";
  EXPECT_NEAR(effect.GetRingScale(), scale + 0.05f, 1e-5f) << "goes on from where it was";
  out.calls.clear();
  effect.Draw();
  // The draw follows both the kept kind and the latest judgement, so the excellent sprites and the
  // broken circle appear together.
  EXPECT_EQ(out.calls.size(), 1u + 5u + 2u) << "ring, notes and the halves";
}

TEST_F(ScoreDisplay, ARingFadesInFromWhereItIsSentAndCoversTheCircleAtOne) {
  ScoreRig rig;
  rig.Frame();
  rig.Frame(true);
  // The click only starts the combo; its ring is sent some frames later. Until stops on the
  // sending frame, when the ring has already moved once, from 5 to 4.9.
  ASSERT_TRUE(rig.Until([&] { return !rig.score->GetRingPositions().empty(); }));
  for (int frame = 1; frame <= 10; ++frame) {
    rig.out->calls.clear();
    rig.score->Draw2D();
    // Points into the recorded calls, so it is valid only until they are cleared on the next pass.
    const Call* ring = nullptr;
    for (const Call& c : rig.out->calls)
      if (c.kind == Call::Sprite && c.image == Image(data_layout::kScoreRingImage)) ring = &c;
    ASSERT_TRUE(ring);
    const float p = rig.score->GetRingPositions().front();
    // A ring's position doubles as its scale, so at position 1 it has the circle's size.
    EXPECT_EQ(ring->transform._11, p);
    EXPECT_EQ(ring->transform._42, -220.0f);
    if (frame == 1) {
      EXPECT_FLOAT_EQ(p, 4.9f);
      EXPECT_NEAR(ring->colour[3], 0.07f, 1e-5f);
      EXPECT_NEAR(ring->colour[0], 0.325f, 1e-6f) << "brightness 0.025 above 0.3";
    }
    if (frame == 10) {
      // Ten frames at 0.07 each give 0.7, just as the ring has moved from 5 to 4.0.
      EXPECT_NEAR(ring->colour[3], 0.7f, 1e-5f) << "at 4.0";
    }
    rig.Frame();
  }
}

TEST_F(ScoreDisplay, RingsBeyondFiveAreSkippedButStillBrightenTheOthers) {
  ScoreRig rig;
  rig.player.AddMp(391);
  rig.player.SetSoloRunning(true);
  rig.Frame();
  // The second argument is the right button, which starts the solo here and sends all ten rings at
  // once.
  rig.Frame(false, true);
  ASSERT_EQ(rig.score->GetRingPositions().size(), 10u);
  rig.out->calls.clear();
  rig.score->Draw2D();
  int rings = 0;
  for (const Call& c : rig.out->calls) {
    // Either colour is accepted, since the front ring's colour is not what this test is about.
    if (c.kind == Call::Sprite &&
        (c.image == Image(data_layout::kScoreRedRingImage) || c.image == Image(data_layout::kScoreBlueRingImage))) {
      ++rings;
      EXPECT_FLOAT_EQ(c.transform._11, 4.9f) << "only the front ring shows";
      // Brightness builds up ring by ring, 0.025 each. The front ring is drawn after only its own
      // share, 0.3 + 0.025, while the skipped ones go on adding until the total is 10 * 0.025 =
      // 0.25.
      EXPECT_NEAR(c.colour[0], 0.325f, 1e-6f) << "the front ring's brightness";
    }
  }
  EXPECT_EQ(rings, 1);
  EXPECT_NEAR(rig.score->GetRingBrightness(), 0.25f, 1e-6f) << "all ten rings brightened";
}

TEST_F(ScoreDisplay, AFrameDrawsInItsFixedOrder) {
  const struct {
    // Each setup brings a new rig to the wanted state. An ASSERT inside a lambda leaves only that
    // lambda, so the order is still compared after a failed setup.
    const char* name;
    std::function<void(ScoreRig&)> setUp;
    std::vector<std::string> order;
  } cases[] = {
      {"idle", [](ScoreRig& rig) { rig.Frame(); }, {"begin", "coda", "end", "model shader"}},
      {"rings out with a flash",
       [](ScoreRig& rig) {
         rig.Frame();
         rig.Frame(true);
         ASSERT_TRUE(rig.Until([&] { return !rig.score->GetRingPositions().empty(); }));
         ASSERT_TRUE(rig.Until([&] { return std::fabs(rig.score->GetRingPositions().front() - 1.0f) < 0.2f; }));
         // Hits the first step's only ring, which leads to a pattern of two. Hitting the first of
         // those leaves one ring in play, hence the single "Ring" in the order, with a new flash
         // above the power.
         rig.Frame(true);
         ASSERT_TRUE(rig.Until([&] { return rig.score->GetRingPositions().size() == 2; }));
         ASSERT_TRUE(rig.Until([&] { return std::fabs(rig.score->GetRingPositions().front() - 1.0f) < 0.2f; }));
         rig.Frame(true);
         // The flash has to be above the power for the big circle to be drawn. Its additive blend
         // is switched back to alpha before the rings.
         ASSERT_GT(rig.score->GetPowerFlash(), rig.score->GetPower());
       },
       {"begin", "coda", "additive", "codaBig", "alpha", "Ring", "end", "model shader"}},
      {"miss shown",
       [](ScoreRig& rig) {
         rig.Frame();
         rig.Frame(true);
         ASSERT_TRUE(rig.Until([&] { return !rig.score->GetRingPositions().empty(); }));
         rig.Frame();
         // The ring has moved only a step or two from where it was sent, far from the judge point
         // at 1, so this click is a miss.
         rig.Frame(true);
         ASSERT_EQ(rig.score->GetJudgement(), 3);
       },
       {"begin", "miss", "coda", "coda", "end", "model shader"}},
      {"solo hint",
       [](ScoreRig& rig) {
         rig.player.AddMp(391);
         rig.player.SetSoloRunning(true);
         rig.Frame();
         rig.Frame(false, true);
       },
       {"begin", "coda", "additive", "codaBig", "alpha", "clickLeft", "redRing", "end", "model shader"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The seed is fixed because the solo order names the front ring's colour and its matching
    // hint; another seed could put the other colour in front.
    ScoreRig rig(7);
    c.setUp(rig);
    // Drops whatever the setup recorded, so the order covers exactly one draw.
    rig.out->calls.clear();
    rig.score->Draw2D();
    std::vector<std::string> order = Names(rig.out->calls);
    EXPECT_EQ(order, c.order);
  }
}

}  // namespace
