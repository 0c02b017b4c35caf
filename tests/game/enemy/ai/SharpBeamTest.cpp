// The boss's beam attack: its phases, the turrets it raises, aims, fires and
// deletes, the beam lists, and deletion in any phase.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/enemy/ModelDrawRecorder.h"
#include "game/enemy/ai/SharpBeam.h"
#include "game/enemy/ai/StateDriver.h"
#include "support/MathTestUtil.h"

namespace {

using enemy_ai::SharpBeam;
using enemytest::Frame;
using enemytest::ModelDraw;
using enemytest::ModelDrawRecorder;
using enemytest::StateDriver;

struct BeamFrame {
  Frame frame;
  size_t turrets;  // drawn this frame
  size_t beams;    // beam models drawn
  std::vector<Matrix> matrices;
  std::vector<bool> landed;
  float radius;
};

class BeamAttack : public ::testing::Test {
 protected:
  BeamAttack() : driver(state, enemytest::kBoss) {
    driver.clampToGround = true;
    driver.target = Matrix::CreateTranslation(0, 0, 70);
  }

  BeamFrame Step(float timeScale = 1.0f) {
    BeamFrame f{driver.Step(timeScale), 0, 0, state.GetBeamMatrices(), state.GetBeamLanded(), state.GetBeamRadius()};
    state.Draw();
    for (const ModelDraw& d : recorder.Take()) {
      f.turrets += d.model == ModelDrawRecorder::Turret();
      f.beams += d.model == ModelDrawRecorder::Beam();
    }
    return f;
  }
  std::vector<BeamFrame> Run(int updates, float timeScale = 1.0f) {
    std::vector<BeamFrame> frames;
    for (int i = 0; i < updates; ++i) frames.push_back(Step(timeScale));
    return frames;
  }

  ModelDrawRecorder recorder;
  SharpBeam state;
  StateDriver driver;
};

// Update k runs with counter 1 + k; the phases begin at 60, 120, 260, 380
// and the attack ends at 560 with the boss's period of 60.
TEST_F(BeamAttack, PhaseLimitsTurretsAndLists) {
  const std::vector<BeamFrame> frames = Run(559 + 60);
  auto at = [&](int counter) -> const BeamFrame& { return frames[counter - 2]; };

  EXPECT_EQ(at(59).frame.phase, 0);
  EXPECT_EQ(at(60).frame.phase, 8);
  EXPECT_EQ(at(119).frame.phase, 8);
  EXPECT_FALSE(at(119).frame.armoured);
  EXPECT_EQ(at(120).frame.phase, 9);
  EXPECT_TRUE(at(120).frame.armoured);
  EXPECT_EQ(at(120).frame.power, 0);
  EXPECT_EQ(at(259).frame.power, 0);
  EXPECT_EQ(at(260).frame.power, 20);
  EXPECT_EQ(at(260).frame.knock, Vector3(0, 0, 20));
  EXPECT_EQ(at(379).frame.power, 20);
  EXPECT_EQ(at(380).frame.phase, 0);
  EXPECT_FALSE(at(380).frame.armoured);
  EXPECT_EQ(at(380).frame.power, 0);

  // Turrets appear at 65, 75 and 85 and stay until the end.
  for (int c = 2; c <= 559; ++c) {
    const size_t expected = c < 65 ? 0 : c < 75 ? 1 : c < 85 ? 2 : 3;
    ASSERT_EQ(at(c).turrets, expected) << "counter " << c;
  }
  EXPECT_EQ(at(560).turrets, 0u) << "deleted at the end";
  for (int c = 2; c <= 560; ++c) {
    const BeamFrame& f = at(c);
    ASSERT_EQ(f.radius, 3.0f);
    ASSERT_EQ(f.frame.move, Vector3(0, 0, 0)) << "the boss stands still";
    const bool firing = c >= 260 && c < 380;
    ASSERT_EQ(f.matrices.size(), firing ? 3u : 0u) << "counter " << c;
    ASSERT_EQ(f.landed.size(), f.matrices.size());
    ASSERT_EQ(f.frame.canChange, c == 560) << "counter " << c;
  }
  // The beams fly toward a player on the ground and land, each once; a
  // landed beam is no longer drawn but stays in the list.
  for (size_t i = 0; i < 3; ++i) {
    int rises = 0;
    for (int c = 261; c < 380; ++c) rises += !at(c - 1).landed[i] && at(c).landed[i];
    EXPECT_EQ(rises, 1) << "turret " << i;
    EXPECT_TRUE(at(379).landed[i]);
  }
  EXPECT_EQ(at(260).beams, 3u);
  EXPECT_EQ(at(379).beams, 0u);
  EXPECT_EQ(at(379).matrices.size(), 3u);

  // Kept, the state starts over from counter 0: phase 8 after 59 updates.
  EXPECT_EQ(frames[559 + 58].frame.phase, 0);
  EXPECT_EQ(frames[559 + 59 - 1].turrets, 0u);
  EXPECT_EQ(Step().frame.phase, 8);
}

TEST_F(BeamAttack, TurretsAtATenthOfSpeedAppearOnThreeFramesInARow) {
  std::vector<BeamFrame> frames = Run(1300, 0.1f);
  size_t first = 0;
  while (first < frames.size() && frames[first].turrets == 0) ++first;
  ASSERT_LT(first + 2, frames.size());
  EXPECT_EQ(frames[first].turrets, 1u);
  EXPECT_EQ(frames[first + 1].turrets, 2u);
  EXPECT_EQ(frames[first + 2].turrets, 3u);
  EXPECT_EQ(frames.back().turrets, 3u);
  EXPECT_EQ(frames[first].frame.phase, 8);
}

// A counter that skips whole numbers raises fewer turrets; the loops and the
// lists then hold only those that exist.
TEST_F(BeamAttack, MissingTurretsAreSkipped) {
  const std::vector<BeamFrame> frames = Run(70, 7.0f);  // counter 8, 15, 22, ...: only 85 ends in 5
  size_t most = 0, listed = 0;
  for (const BeamFrame& f : frames) {
    most = std::max(most, f.turrets);
    if (!f.matrices.empty()) listed = f.matrices.size();
  }
  EXPECT_EQ(most, 1u);
  EXPECT_EQ(listed, 1u);
}

TEST_F(BeamAttack, TurnsToFaceThePlayerBeforeRaisingTurrets) {
  driver.target = Matrix::CreateTranslation(70, 0, 0);  // 90 degrees to the right
  const std::vector<BeamFrame> frames = Run(10);
  EXPECT_FLOAT_EQ(frames[0].frame.yaw, 20);
  EXPECT_NEAR(frames[9].frame.yaw, 90, 1e-3f);
}

// Deleting the state in any phase deletes the turrets it holds; the leak
// checker sees the rest.
TEST(SharpBeam, DeletedInEveryPhase) {
  ModelDrawRecorder recorder;
  const struct {
    int updates;
    size_t turrets;
  } cases[] = {{0, 0}, {30, 0}, {70, 1}, {90, 3}, {200, 3}, {300, 3}, {450, 3}, {558, 3}, {559, 0}};
  for (const auto& c : cases) {
    auto state = std::make_unique<SharpBeam>();
    StateDriver driver(*state, enemytest::kBoss);
    driver.target = Matrix::CreateTranslation(0, 0, 70);
    driver.Run(c.updates);
    state->Draw();
    EXPECT_EQ(recorder.Take().size(), c.turrets + (c.updates == 300 ? 3 : 0)) << "after " << c.updates;
    state.reset();
  }
}

}  // namespace
