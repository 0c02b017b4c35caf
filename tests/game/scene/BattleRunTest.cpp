// The whole battle on the real script: real enemies, waves, stage data and
// hit tests. The test plays the player: it stands the player in front of
// the next living enemy, facing it, and strikes; when the stopper is open
// and the gauge full it walks the player past the stopper point.
#include <gtest/gtest.h>

#include <cmath>

#include "game/battle/Quest.h"
#include "game/instrument/MSGuitar.h"
#include "game/scene/BattleTestRig.h"

namespace {

using battletest::BattleFixture;

class BattleRunTest : public BattleFixture {
 protected:
  // The first enemy still fighting, or null.
  const Enemy* NextTarget() const {
    for (const std::unique_ptr<Enemy>& e : *battle->GetEnemyList())
      if (e->GetHp() > 0 && !e->IsRemoved()) return e.get();
    return nullptr;
  }
  // One frame of play: strike the next enemy from just outside its body on
  // its -z side, or walk past the open stopper.
  void PlayFrame() {
    const Enemy* target = NextTarget();
    if (battle->IsStopperOpen() && player().IsStageGaugeFull()) {
      const Vector3& p = battle->GetQuest()->GetStopperPoint();
      player().SetPosition({p.x + 10.0f, 0.0f, p.z + 10.0f});
    } else if (target != nullptr) {
      const Vector3& at = target->GetPosition();
      player().SetPosition({at.x, 0.0f, at.z - target->GetRadius() - 2.5f});
    }
    const bool press = Strike();
    platform::InjectKeyState(platform::kVkLButton, press && !pressed);
    pressed = press && !pressed;
    Frames(1);
  }
  // A click starts the combo; then each ring is clicked as it reaches the
  // judge point, which carries the combo through its steps.
  bool Strike() {
    const auto* guitar = dynamic_cast<const MSGuitar*>(player().GetScore());
    if (guitar == nullptr) return false;
    const std::vector<float>& rings = guitar->GetRingPositions();
    if (rings.empty()) return !player().IsRhythmActive();
    return std::fabs(rings.front() - 1.0f) < 0.15f;
  }

  bool pressed = false;
};

TEST_F(BattleRunTest, ThePlayerClearsEveryWaveBeatsTheBossAndTheBattleIsWon) {
  int passedAt[2] = {-1, -1};
  int bossBeatenAt = -1;
  int stopperPassedFrames = 0;
  for (int i = 0; i < 30000 && !battle->IsReadyToLeave(); ++i) {
    const int wave = battle->GetWaveCounter();
    PlayFrame();
    if (battle->GetWaveCounter() != wave && wave < 2) passedAt[wave] = frame;
    if (battle->IsStopperPassed()) ++stopperPassedFrames;
    if (battle->IsBossBeaten() && bossBeatenAt < 0) bossBeatenAt = frame;
  }
  EXPECT_GT(passedAt[0], 0) << "the first stopper";
  EXPECT_GT(passedAt[1], passedAt[0]) << "the second stopper";
  EXPECT_GT(stopperPassedFrames, 0);
  EXPECT_GT(bossBeatenAt, passedAt[1]);
  EXPECT_TRUE(battle->IsReadyToLeave());
  EXPECT_TRUE(battle->IsCleared()) << "the scene manager goes on to the clear scene";
  EXPECT_GT(player().GetHp(), 0);
}

TEST_F(BattleRunTest, APlayerWhoStandsInTheEnemiesDiesAndTheBattleIsLost) {
  for (int i = 0; i < 30000 && !battle->IsReadyToLeave(); ++i) {
    const Enemy* target = NextTarget();
    if (target != nullptr && player().GetHp() > 0) {
      const Vector3& at = target->GetPosition();
      player().SetPosition({at.x, 0.0f, at.z - 5.0f});
    }
    Frames(1);
  }
  EXPECT_LE(player().GetHp(), 0);
  EXPECT_TRUE(battle->IsGameOver());
  EXPECT_TRUE(battle->IsReadyToLeave());
  EXPECT_FALSE(battle->IsCleared()) << "the scene manager goes on to the failure scene";
}

}  // namespace
