// The battle's own rules, frame by frame: the start, the enemies' time
// scale, target and removal, slow motion with its sounds, the combo counter's
// pop, fade, digits and draws, the combo reset on a miss of the real score,
// the listener's front, and no GPU object made per frame.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/resource/DataLayout.h"
#include "game/battle/Quest.h"
#include "game/camera/Camera.h"
#include "game/effect/EffectManager.h"
#include "game/instrument/MSGuitar.h"
#include "game/scene/BattleTestRig.h"
#include "platform/gpu/Gpu.h"

namespace {

using battletest::BattleFixture;
using battletest::FakeEnemy;
namespace layout = data_layout;

TEST_F(BattleFixture, StartsWithThePlayerAtTheStartFacingPlusZAndTheCursorHidden) {
  Frames(1);
  const Vector3& p = player().GetPosition();
  EXPECT_NEAR(p.x, 0.0f, 0.01f);
  EXPECT_NEAR(p.z, 15.0f, 0.01f) << "the standing pose sways the body a little";
  EXPECT_FALSE(battle->IsCursorVisible());
  EXPECT_TRUE(battle->IsCleared()) << "a battle counts as won until the player dies";
  EXPECT_FALSE(battle->IsReadyToLeave());
  EXPECT_EQ(battle->GetQuest()->GetKillQuota(), 4);
  const Matrix& body = *player().GetBodyWorld();
  EXPECT_GT(body._33, 0.99f) << "facing +z";
  EXPECT_EQ(battle->GetEnemyList()->size(), 2u) << "the first wave spawns on the first frame";
}

TEST_F(BattleFixture, RemovedEnemiesAreNotUpdatedAndTheOthersSeeTheScoresTimeScale) {
  FakeEnemy* alive = AddEnemy();
  FakeEnemy* removed = AddEnemy();
  removed->SetRemoved(true);
  Frames(2);
  platform::InjectKeyState(platform::kVkLButton, true);  // a swing: rings go out after its delay
  bool sawRingTime = false;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    if (i == 0) platform::InjectKeyState(platform::kVkLButton, false);
    ASSERT_EQ(alive->lastTimeScale, player().GetTimeScale()) << "frame " << frame;
    sawRingTime = sawRingTime || alive->lastTimeScale == 0.05f;
    EXPECT_EQ(battle->GetEnemyTimeScale(), player().GetTimeScale());
  }
  EXPECT_TRUE(sawRingTime) << "the swing's rings slow the enemies to 0.05";
  EXPECT_EQ(alive->updates, 62);
  EXPECT_EQ(removed->updates, 0);
}

TEST_F(BattleFixture, EnemiesChaseTheBodyAtZeroHitPointsAndTheOriginBelow) {
  const struct {
    int damage;
    bool identity;
  } cases[] = {{0, false}, {554, false}, {555, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    battle->Release();
    battle = std::make_unique<BattleScene>();
    battle->Init();
    FakeEnemy* enemy = AddEnemy();
    player().Damage(c.damage);
    Frames(1);
    const Matrix body = *player().GetBodyWorld();
    if (c.identity) {
      EXPECT_TRUE(enemy->lastTarget == Matrix::Identity);
    } else {
      EXPECT_TRUE(enemy->lastTarget == body);
      EXPECT_NEAR(enemy->lastTarget._43, 15.0f, 1.0f);
    }
    EXPECT_EQ(battle->IsGameOver(), c.damage >= 554);
  }
}

TEST_F(BattleFixture, SlowMotionRunsTheEnemiesAtATenthFor200FramesWithItsTwoSounds) {
  FakeEnemy* enemy = AddEnemy();
  battle->SetSlowMotionForTest();
  for (int i = 1; i <= 200; ++i) {
    Frames(1);
    ASSERT_EQ(enemy->GetTimeScale(), 0.1f) << "frame " << i;
    ASSERT_EQ(battle->IsSlowMotion(), i < 200) << "frame " << i;
  }
  const auto slow = SoundsOf(layout::kSlowMotionSound.c_str());
  const auto finish = SoundsOf(layout::kSlowMotionFinishSound.c_str());
  ASSERT_EQ(slow.size(), 1u);
  EXPECT_EQ(slow[0].frame, 1);
  EXPECT_EQ(slow[0].volume, 2.0f);
  ASSERT_EQ(finish.size(), 1u);
  EXPECT_EQ(finish[0].frame, 90);
  EXPECT_EQ(finish[0].volume, 1.5f);
  EXPECT_EQ(enemy->lastTimeScale, 0.1f) << "the last slowed update";

  Frames(1);
  EXPECT_EQ(enemy->lastTimeScale, player().GetTimeScale()) << "the score's time scale is back";
  EXPECT_EQ(enemy->lastTimeScale, 1.0f);
  EXPECT_EQ(battle->GetSlowFrames(), 0);

  battle->SetSlowMotionForTest();  // a second slow motion plays both sounds again
  Frames(200);
  EXPECT_EQ(SoundsOf(layout::kSlowMotionSound.c_str()).size(), 2u);
  EXPECT_EQ(SoundsOf(layout::kSlowMotionFinishSound.c_str()).size(), 2u);
}

TEST_F(BattleFixture, AComboChangePopsFor20FramesAndFadesInFromTwo) {
  battle->SetComboForTest(12);
  for (int i = 1; i <= 20; ++i) {
    Frames(1);
    ASSERT_EQ(battle->IsComboPop(), i < 20) << "frame " << i;
    ASSERT_NEAR(battle->GetComboAlpha(), 0.05f * static_cast<float>(i), 1e-5f) << "frame " << i;
  }
  EXPECT_EQ(battle->GetShownCombo(), 12);
  EXPECT_LT(battle->GetComboPopTime(), 0.0f) << "the 20th step of 0.05 from 1.0 falls just below 0";
  Frames(5);
  EXPECT_NEAR(battle->GetComboAlpha(), 1.0f, 1e-5f) << "no pop, no fade";

  // A change during a pop runs on to the pop's end and shows the latest count.
  battle->SetComboForTest(13);
  Frames(5);
  const float popTime = battle->GetComboPopTime();
  battle->SetComboForTest(15);
  Frames(1);
  EXPECT_NEAR(battle->GetComboPopTime(), popTime - 0.05f, 1e-6f) << "not restarted";
  Frames(14);
  EXPECT_FALSE(battle->IsComboPop());
  EXPECT_EQ(battle->GetShownCombo(), 15);

  // A combo of 1 leaves the alpha; 0 fades it out over its pop.
  battle->SetComboForTest(1);
  Frames(20);
  EXPECT_NEAR(battle->GetComboAlpha(), 1.0f, 1e-5f);
  battle->SetComboForTest(0);
  Frames(20);
  EXPECT_EQ(battle->GetComboAlpha(), 0.0f);
  EXPECT_EQ(battle->GetShownCombo(), 0);
}

TEST_F(BattleFixture, ComboDigitsIgnoreValuesOutsideTheirPlaces) {
  const struct {
    int units, tens, unitsImage, tensImage;  // -1: no image
  } steps[] = {
      {3, 0, 3, -1},
      {3, 9, 3, 9},
      {4, 10, 4, 9},    // a combo of 104: the tens keep their last image
      {-1, -1, 4, 9},   // nothing read out of range
      {10, 0, 4, -1},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(std::to_string(s.units) + ", " + std::to_string(s.tens));
    battle->SetComboDigits(s.units, s.tens);
    EXPECT_EQ(battle->GetUnitsDigit(), battle->GetDigitTexture(s.unitsImage));
    EXPECT_EQ(battle->GetTensDigit(), s.tensImage < 0 ? nullptr : battle->GetDigitTexture(s.tensImage));
  }
}

struct SpriteCall {
  const FwTexture* texture;
  float scale, x, y, alpha;
};

// A quad as expected: its image, scale and place (its alpha is the
// counter's).
struct Quad {
  const FwTexture* texture;
  float scale, x, y;
};

class ComboDrawTest : public BattleFixture {
 protected:
  std::vector<SpriteCall> Draws() {
    std::vector<SpriteCall> calls;
    battle->SetSpriteRecorderForTest([&](const FwTexture* t, const Matrix& m, int32_t, int32_t, const Vector4& c) {
      calls.push_back({t, m._11, m._41, m._42, c.w});
    });
    battle->DrawCombo();
    battle->SetSpriteRecorderForTest(nullptr);
    return calls;
  }
  const FwTexture* Digit(int d) const { return battle->GetDigitTexture(d); }

  void ExpectCalls(const std::vector<Quad>& expected) {
    const std::vector<SpriteCall> actual = Draws();
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(actual[i].texture, expected[i].texture);
      EXPECT_NEAR(actual[i].scale, expected[i].scale, 1e-5f);
      EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4f);
      EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4f);
      EXPECT_NEAR(actual[i].alpha, battle->GetComboAlpha(), 1e-6f);
    }
  }
};

TEST_F(ComboDrawTest, TheFourCasesOfTheCounter) {
  const FwTexture* word = battle->GetComboTexture();
  EXPECT_TRUE(Draws().empty()) << "combo 0, nothing shown";

  battle->SetComboForTest(1);
  Frames(25);
  EXPECT_TRUE(Draws().empty()) << "combo 1 shows nothing";

  // A new count while the old one (1) still shows: both, the old shrinking
  // and rising, the new growing in from below.
  battle->SetComboForTest(12);
  Frames(1);
  float p = battle->GetComboPopTime();
  ExpectCalls({{Digit(1), p, -490.0f, (1.0f - p) * 50.0f},
               {Digit(2), 1.0f - p, -490.0f, -p * 50.0f},
               {Digit(1), 1.0f - p, -590.0f, -p * 50.0f},
               {word, 1.0f, -380.0f, -34.0f}});

  Frames(19);
  ASSERT_FALSE(battle->IsComboPop());
  ExpectCalls({{Digit(2), 1.0f, -490.0f, 0.0f},
               {Digit(1), 1.0f, -590.0f, 0.0f},
               {word, 1.0f, -380.0f, -34.0f}});

  // Back to 0: only the old count goes away.
  battle->SetComboForTest(0);
  Frames(3);
  p = battle->GetComboPopTime();
  ExpectCalls({{Digit(2), p, -490.0f, (1.0f - p) * 50.0f},
               {Digit(1), p, -590.0f, (1.0f - p) * 50.0f},
               {word, 1.0f, -380.0f, -34.0f}});
}

TEST_F(ComboDrawTest, ANewCountWithNothingShownDrawsOnlyTheNewOne) {
  battle->SetComboForTest(7);
  Frames(2);
  const float p = battle->GetComboPopTime();
  ExpectCalls({{Digit(7), 1.0f - p, -490.0f, -p * 50.0f}, {battle->GetComboTexture(), 1.0f, -380.0f, -34.0f}});
}

// The rhythm score's own judgement, from injected clicks.
class ComboMissTest : public BattleFixture {
 protected:
  MSGuitar& Score() { return static_cast<MSGuitar&>(*player().GetScore()); }
  void Click(int button) {
    platform::InjectKeyState(button, true);
    Frames(1);
    platform::InjectKeyState(button, false);
  }
};

TEST_F(ComboMissTest, AMissOutsideTheSoloResetsTheComboOnTheSameFrame) {
  Frames(2);
  battle->SetComboForTest(7);
  Click(platform::kVkLButton);
  int guard = 0;
  while (Score().GetRingPositions().empty() && ++guard < 120) Frames(1);
  ASSERT_FALSE(Score().GetRingPositions().empty()) << "the swing's ring went out";
  ASSERT_EQ(battle->GetCombo(), 7);
  Click(platform::kVkLButton);  // far from the judge point
  EXPECT_EQ(player().GetJudgement(), BattleScene::kMissJudgement);
  EXPECT_EQ(battle->GetCombo(), 0);
}

TEST_F(ComboMissTest, AMissInTheSoloKeepsTheCombo) {
  Frames(2);
  player().AddMp(Player::kMaxMp);
  Click(platform::kVkRButton);
  ASSERT_TRUE(player().IsSoloPlaying());
  battle->SetComboForTest(7);
  Frames(1);
  Click(platform::kVkRButton);  // the front solo ring asks for the left button
  ASSERT_EQ(player().GetJudgement(), BattleScene::kMissJudgement);
  ASSERT_TRUE(player().IsSoloPlaying());
  EXPECT_EQ(battle->GetCombo(), 7);
}

TEST(BattleListener, FacesAlongTheLineFromTheOriginAndStaysFinite) {
  const struct {
    Vector3 player, front;
  } cases[] = {
      {{0.0f, 0.0f, 15.0f}, {0.0f, 0.0f, 1.0f}},
      {{10.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
      {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},  // the origin: yaw +90
      {{-5.0f, 3.0f, -5.0f}, {-0.70710678f, 0.0f, -0.70710678f}},
  };
  for (const auto& c : cases) {
    const Vector3 front = BattleScene::ListenerFront(c.player);
    EXPECT_TRUE(std::isfinite(front.x) && std::isfinite(front.y) && std::isfinite(front.z));
    EXPECT_NEAR(front.x, c.front.x, 1e-5f);
    EXPECT_EQ(front.y, 0.0f);
    EXPECT_NEAR(front.z, c.front.z, 1e-5f);
  }
}

// A drawn frame is slow on the test build's checked software GPU, so every
// frame is updated and begun but only every 10th is drawn: a draw that made
// and kept objects would still add them each time. Enemies hop and effects
// come and go with their own buffers, so a drawn frame is compared with the
// first only when the same number of enemies and effects are alive.
TEST_F(BattleFixture, SixHundredFramesMakeNoGpuObjectThatTheyKeep) {
  AddEnemy(100, {6.0f, 0.0f, 30.0f});
  // Walking from the first frame on: the footstep puffs, which keep their
  // buffer and image while the player walks, are there from the second.
  platform::InjectKeyState(platform::kVkW, true);
  DrawnFrame();
  DrawnFrame();
  const uint64_t afterFirst = gpu::DeviceChild::LiveCount();
  const int effectsAtFirst = battle->GetEffectManager()->GetCounts().Total();
  const size_t enemiesAtFirst = battle->GetEnemyList()->size();
  int compared = 0;
  for (int i = 3; i <= 600; ++i) {
    if (i % 10 == 0) {
      DrawnFrame();
      if (battle->GetEffectManager()->GetCounts().Total() != effectsAtFirst ||
          battle->GetEnemyList()->size() != enemiesAtFirst) {
        continue;
      }
      ++compared;
      ASSERT_EQ(gpu::DeviceChild::LiveCount(), afterFirst) << "frame " << i;
    } else {
      Frames(1);
      battle->BeginDraw();
    }
  }
  EXPECT_GE(compared, 3) << "too few drawn frames matched the first one's enemies and effects";
}

}  // namespace
