/*
 * Tests the first stage: the random numbers it draws when built, its grass field, the two stoppers
 * with their cracks, and what happens when they break. Construction consumes the shared random
 * sequence, so the fixture seeds it before it makes a stage and thereby gets the same one each
 * time. From there Update drives everything: it sways the blades, scrolls the stopper's texture,
 * moves the shards and, when given a raised break flag, goes on to the next collision model.
 * DrawEffects then draws whatever the last update left standing or flying.
 */
#include "game/stage/Stage1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framework/graphics/FwDirect3D.h"
#include "framework/resource/DataLayout.h"
#include "framework/resource/ModelCache.h"
#include "platform/Random.h"
#include "support/ShaderDeviceFixture.h"

namespace {

constexpr uint32_t kSeed = 1234u;

class Stage1Test : public ShaderDeviceFixture {
 protected:
  void SetUp() override {
    ShaderDeviceFixture::SetUp();
    // A fatal failure in the base SetUp merely returns from that function. Without this check the
    // stage would be built on a fixture that did not come up.
    if (HasFatalFailure()) return;
    platform::GameSrand(kSeed);
    stage_ = std::make_unique<Stage1>();
  }
  void TearDown() override {
    // The stage goes before the base fixture takes down what it was built on.
    stage_.reset();
    ShaderDeviceFixture::TearDown();
  }

  void Updates(int count, bool broken = false) {
    for (int i = 0; i < count; ++i) {
      // Update takes the flag by reference and clears it, so each pass gets a fresh variable. With
      // `broken` set, the first update breaks a stopper and the others are ordinary frames.
      bool flag = broken && i == 0;
      stage_->Update(flag);
    }
  }

  // The index counts from 0 but the stage's collision step from 1: at step 1 the stage uses
  // Collision(0).
  static FwModel* Collision(int step) { return ModelCache::GetInstance().GetModel(data_layout::kStageCollisionModels[step]); }

  std::unique_ptr<Stage1> stage_;
};

void ExpectVector(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(Stage1Test, ConstructionDrawsItsNumbersInOneFixedSequence) {
  const int next = platform::GameRand();
  platform::GameSrand(kSeed);
  int expected = 0;
  // One more than the stage draws: after 15,748 numbers the next one is the 15,749th. Any added,
  // dropped or conditional draw in the constructor shifts the sequence and fails here.
  for (int i = 0; i < 15749; ++i) expected = platform::GameRand();
  EXPECT_EQ(next, expected) << "the stage draws exactly 15,748 numbers";

  // A second stage from the same seed is the same stage.
  platform::GameSrand(kSeed);
  Stage1 again;
  for (int i = 0; i < Stage1::kBladeCount; i += 997) EXPECT_TRUE(again.GetBladeMatrix(i) == stage_->GetBladeMatrix(i));
  for (int i = 0; i < Stage1::kGridPoints; ++i) EXPECT_EQ(again.GetGridX(i), stage_->GetGridX(i));
}

TEST_F(Stage1Test, StartsAtTheFirstStopperWithItsCollision) {
  EXPECT_EQ(stage_->GetCollisionStep(), 1);
  EXPECT_EQ(stage_->GetCollisionModel(), Collision(0));
  ExpectVector(*stage_->GetStartPosition(), {0.0f, 0.0f, 15.0f});
  ExpectVector(stage_->GetStopperPosition(), {-3.0f, -7.0f, 150.0f});
  EXPECT_TRUE(*stage_->GetWorldMatrix() == Matrix::Identity);
}

// Each blade stands on the field, turned about y only, 4 × 5 scaled by one of
// 0.9 ... 1.3 across and up.
TEST_F(Stage1Test, BladesStandOnTheFieldWithinTheirScales) {
  bool sawSmallest = false, sawLargest = false;
  for (int i = 0; i < Stage1::kBladeCount; ++i) {
    const Matrix& m = stage_->GetBladeMatrix(i);
    const Vector3 root = m.Translation();
    ASSERT_GE(root.x, 271.0f);
    ASSERT_LE(root.x, 570.0f);
    ASSERT_GE(root.z, 150.0f);
    ASSERT_LE(root.z, 449.0f);
    ASSERT_EQ(root.y, 0.0f);
    // A turn about y spreads the x scale over _11 and _13, so their length gives the scale back
    // whatever the angle. The zero in _12 shows that the blade does not lean.
    const float across = std::hypot(m._11, m._13);
    ASSERT_GE(across, 0.9f - 1e-5f);
    ASSERT_LE(across, 1.3f + 1e-5f);
    ASSERT_EQ(m._12, 0.0f);
    ASSERT_GE(m._22, 0.9f - 1e-5f);
    ASSERT_LE(m._22, 1.3f + 1e-5f);
    // Both ends must turn up somewhere in the field; without this, blades of one fixed size would
    // pass the range checks.
    sawSmallest = sawSmallest || std::fabs(across - 0.9f) < 1e-5f;
    sawLargest = sawLargest || std::fabs(m._22 - 1.3f) < 1e-5f;
  }
  EXPECT_TRUE(sawSmallest && sawLargest);
}

TEST_F(Stage1Test, CrackGridKeepsItsOuterLinesOnTheStopperEdges) {
  // The points are stored row by row, 16 to a row, so 16 * r and 16 * r + 15 are the ends of row
  // r. The bottom row starts at 0 and the top one, at height 50, at index 160. If these lines
  // moved, the pieces would no longer fill the stopper's rectangle.
  for (int r = 0; r < Stage1::kGridRows; ++r) {
    EXPECT_EQ(stage_->GetGridX(16 * r), -70);
    EXPECT_EQ(stage_->GetGridX(16 * r + 15), 70);
  }
  for (int c = 0; c < Stage1::kGridColumns; ++c) {
    EXPECT_EQ(stage_->GetGridY(c), 0);
    EXPECT_EQ(stage_->GetGridY(160 + c), 50);
  }
  // Inner points move at most 3 across and 1 up or down from their line.
  for (int i = 0; i < Stage1::kGridPoints; ++i) {
    const int c = i % 16, r = i / 16;
    // The columns lie 140 / 15 apart and the cast cuts towards zero: column 1 is at -60.67, taken
    // as -60, so its points may lie from -63 to -57. Rows are 5 apart.
    EXPECT_LE(std::abs(stage_->GetGridX(i) - static_cast<int>(140.0f / 15.0f * c - 70.0f)), 3);
    EXPECT_LE(std::abs(stage_->GetGridY(i) - 5 * r), 1);
  }
}

TEST_F(Stage1Test, StopperWorldsPutTheQuadInTheOpenings) {
  // The first stopper is turned half round and moved by (-3, -7, 150): x = 70 becomes -70 - 3 =
  // -73, and y = 50 becomes 43. The second is turned a quarter, so its width runs along z: x = 70
  // lands at 290 + 70 = 360.
  ExpectVector(Vector3::Transform({70.0f, 50.0f, 0.0f}, stage_->GetStopperWorld(0)), {-73.0f, 43.0f, 150.0f});
  ExpectVector(Vector3::Transform({-70.0f, 0.0f, 0.0f}, stage_->GetStopperWorld(0)), {67.0f, -7.0f, 150.0f});
  ExpectVector(Vector3::Transform({70.0f, 50.0f, 0.0f}, stage_->GetStopperWorld(1)), {225.0f, 43.0f, 360.0f});
  ExpectVector(Vector3::Transform({-70.0f, 0.0f, 0.0f}, stage_->GetStopperWorld(1)), {225.0f, -7.0f, 220.0f});
}

// The sway: the first update writes upright blades, the offset climbs 0.01 a
// frame for 60 frames and comes back to rest after the 421-frame cycle.
TEST_F(Stage1Test, BladesSwayThroughOneCycle) {
  struct Case {
    int updates;
    float offset;
    float topLeftX;  // written before the update's step
  } cases[] = {{1, 0.01f, 0.0f}, {60, 0.6f, 0.59f}, {150, -0.3f, -0.29f}, {421, 0.0f, 0.0f}, {422, 0.01f, 0.0f}};
  int done = 0;
  for (const Case& c : cases) {
    // The counts are totals for one stage, so only the difference to the last case is run.
    Updates(c.updates - done);
    done = c.updates;
    SCOPED_TRACE(c.updates);
    EXPECT_NEAR(stage_->GetSwayOffset(), c.offset, 1e-4f);
    EXPECT_NEAR(stage_->GetBladeVertices()[0].position.x, c.topLeftX, 1e-4f);
    EXPECT_NEAR(stage_->GetBladeVertices()[1].position.x, c.topLeftX + 4.0f, 1e-4f);
    EXPECT_EQ(stage_->GetBladeVertices()[2].position.x, 0.0f) << "the foot never moves";
  }
}

// The stopper's texture scrolls by 0.001 a frame plus 0.002 × the kill ratio
// and wraps from past 1 back to 0.5.
TEST_F(Stage1Test, StopperScrollWrapsSoonerWithMoreKills) {
  struct Case {
    float ratio;
    int wrapUpdate;
  } cases[] = {{0.0f, 501}, {1.0f, 167}};
  for (const Case& c : cases) {
    platform::GameSrand(kSeed);
    stage_ = std::make_unique<Stage1>();
    stage_->SetKillRatio(c.ratio);
    int wrapped = 0;
    for (int update = 1; update <= 600 && wrapped == 0; ++update) {
      const float before = stage_->GetScrollU();
      Updates(1);
      // The scroll otherwise rises, so a drop marks the wrap.
      if (stage_->GetScrollU() < before) wrapped = update;
    }
    EXPECT_EQ(wrapped, c.wrapUpdate) << "kill ratio " << c.ratio;
    EXPECT_FLOAT_EQ(stage_->GetScrollU(), 0.5f);
  }
}

TEST_F(Stage1Test, FirstBreakOpensThePassageAndThrowsTheShards) {
  Updates(10);
  const float scroll = stage_->GetScrollU();
  bool broken = true;
  stage_->Update(broken);
  EXPECT_FALSE(broken) << "the stage consumes the flag";
  EXPECT_EQ(stage_->GetCollisionStep(), 2);
  EXPECT_EQ(stage_->GetCollisionModel(), Collision(1));
  ExpectVector(stage_->GetStopperPosition(), {225.0f, -7.0f, 290.0f});
  ASSERT_NE(stage_->GetShardStopperWorld(), nullptr);
  EXPECT_TRUE(*stage_->GetShardStopperWorld() == stage_->GetStopperWorld(0));
  EXPECT_EQ(stage_->GetBreakOffset(), 0.0f) << "the first shard frame shows them in the wall";
  EXPECT_EQ(stage_->GetShardVertices()[0].color.w, 1.0f);

  // The shards show after 101 updates, the scroll frozen all the while.
  int shown = 1;
  while (stage_->IsBreaking() && shown < 200) {
    Updates(1);
    if (stage_->IsBreaking()) ++shown;
    EXPECT_EQ(stage_->GetScrollU(), scroll);
  }
  EXPECT_EQ(shown, 101);
  EXPECT_EQ(stage_->GetShardStopperWorld(), nullptr);
  Updates(1);
  EXPECT_GT(stage_->GetScrollU(), scroll) << "scrolling again after the break";
}

// The second break leaves no stopper and throws stopper 2's shards; a third
// changes neither model nor stopper and shows no shards.
TEST_F(Stage1Test, LaterBreaksOpenTheLastPassageThenChangeNothing) {
  // The second break comes while the first one's shards are still flying and takes over: the
  // shards now belong to stopper 2. The stopper position keeps its last value although no stopper
  // is left.
  Updates(1, true);
  Updates(1, true);
  EXPECT_EQ(stage_->GetCollisionStep(), 3);
  EXPECT_EQ(stage_->GetCollisionModel(), Collision(2));
  ExpectVector(stage_->GetStopperPosition(), {225.0f, -7.0f, 290.0f});
  ASSERT_NE(stage_->GetShardStopperWorld(), nullptr);
  EXPECT_TRUE(*stage_->GetShardStopperWorld() == stage_->GetStopperWorld(1));

  Updates(1, true);
  EXPECT_EQ(stage_->GetCollisionStep(), 4);
  EXPECT_EQ(stage_->GetCollisionModel(), Collision(2));
  ExpectVector(stage_->GetStopperPosition(), {225.0f, -7.0f, 290.0f});
  // A third break still starts the break's run, so IsBreaking alone does not mean there are shards
  // to draw; the null world does.
  EXPECT_TRUE(stage_->IsBreaking());
  EXPECT_EQ(stage_->GetShardStopperWorld(), nullptr);
}

// Draws, per step: the field, the standing stopper, the flying shards (one draw each); the
// effects pass leaves back-face culling and alpha blending bound.
TEST_F(Stage1Test, EffectsDrawBladesStopperAndShardsThenRestoreStates) {
  gpu::Context* context = Context();
  struct Case {
    const char* name;
    int breaks;
    uint64_t draws;
  } cases[] = {{"first stopper", 0, 2}, {"breaking the first", 1, 3}, {"breaking the second", 2, 2},
               {"third break", 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::GameSrand(kSeed);
    stage_ = std::make_unique<Stage1>();
    for (int i = 0; i < c.breaks; ++i) Updates(1, true);
    Updates(1);
    // Cleared so that the back-face culling found afterwards must have been bound by DrawEffects.
    context->RSSetState(nullptr);
    context->ResetCounters();
    stage_->DrawEffects(nullptr);
    EXPECT_EQ(context->GetCounters().draws, c.draws);
    gpu::Ref<gpu::RasterizerState> raster = context->RSGetState();
    ASSERT_NE(raster.Get(), nullptr);
    EXPECT_EQ(raster->GetDesc().cullMode, gpu::CullMode::Back);
    float factor[4];
    uint32_t mask = 0;
    gpu::Ref<gpu::BlendState> blend = context->OMGetBlendState(factor, &mask);
    if (c.breaks > 0) {
      ASSERT_NE(blend.Get(), nullptr);
      EXPECT_TRUE(blend->GetDesc().renderTarget[0].blendEnable);
      EXPECT_EQ(blend->GetDesc().renderTarget[0].destBlend, gpu::Blend::InvSrcAlpha);
    }
  }
}

}  // namespace
