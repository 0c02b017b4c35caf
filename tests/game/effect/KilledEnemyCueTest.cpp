// The effect manager ends an enemy's attack effects only when the enemy's cue
// changes, and it reads the cues of dead and removed enemies too. So a real
// enemy struck dead in the middle of an attack must publish cue 0 from the
// killing update on: a cue left standing would keep a slash or a spin alive
// on a corpse for the rest of the wave, or start a fresh shock every time the
// last one ends.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/resource/DataLayout.h"
#include "game/effect/EffectTestRig.h"
#include "game/enemy/BossDoni.h"
#include "game/enemy/Doni.h"
#include "game/enemy/Reni.h"
#include "game/player/PlayerTestRig.h"

namespace {

using Counts = EffectManager::Counts;

class KilledEnemyCueTest : public EffectRig {
 protected:
  void SetUp() override {
    EffectRig::SetUp();
    if (HasFatalFailure()) return;
    rig = std::make_unique<playertest::PlayerRig>();
    // The player's rig records 2D sounds for itself; the spin sound is one.
    SoundCache::GetInstance().SetSoundRecorderForTest(
        [this](const std::string& path, float volume, bool) { sounds.push_back({path, {}, volume, false}); });
  }
  void TearDown() override {
    manager.reset();
    enemies.clear();
    rig.reset();
    EffectRig::TearDown();
  }

  // A frame's updates in the battle's order: the enemy's, then the
  // manager's. The player's attack comes after them.
  void Updates(Enemy& enemy) {
    enemy.Update(*rig->player->GetBodyWorld());
    enemy.SetSpawnPosition({0.0f, 0.0f, 0.0f});
    enemy.SetHitFrame(false);
    Update();
  }
  // A lethal hit, written as the battle's hit test writes one.
  static void Strike(Enemy& enemy) {
    enemy.SetHitFrame(true);
    enemy.SetKnockback({0.0f, 0.0f, 5.0f}, true);
    enemy.SetDamage(enemy.GetHp());
    enemy.SetInCombo(true);
    enemy.SetHitKind(1);
  }

  int ActionSounds() const {
    using namespace data_layout;
    int n = 0;
    for (const auto* path : {kHopSound.c_str(), kLandingShockSound.c_str(), kWindSound.c_str(), kSpinSound.c_str(),
                             kBeamShotSound.c_str(), kBeamLandingSound.c_str(), kBeamChargeSound.c_str()})
      n += SoundsOf(path);
    return n;
  }

  std::unique_ptr<playertest::PlayerRig> rig;
};

TEST_F(KilledEnemyCueTest, AnEnemyKilledMidAttackPublishesCue0AndStartsNoFurtherEffect) {
  struct Row {
    const char* name;
    std::function<std::unique_ptr<Enemy>()> make;
    Vector3 at;
    int cue;
    // The list that holds the cue's effect while it lasts (null: none).
    int Counts::*shown;
  };
  const Row rows[] = {
      {"Doni's leap from the ground", [] { return std::make_unique<Doni>(); }, {0, 0, 15}, 2, &Counts::shocks},
      {"Reni's slash spinning up", [] { return std::make_unique<Reni>(); }, {0, 0, 10}, 3, &Counts::slashes},
      {"Reni's slash", [] { return std::make_unique<Reni>(); }, {0, 0, 10}, 4, nullptr},
      {"the boss's spin winding up", [] { return std::make_unique<BossDoni>(); }, {0, 0, 30}, 5, &Counts::spins},
      {"the boss's spin", [] { return std::make_unique<BossDoni>(); }, {0, 0, 30}, 6, &Counts::spins},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    std::unique_ptr<Enemy> made = row.make();
    Enemy& enemy = *made;
    enemy.SetPlayer(rig->player.get());
    enemy.SetStage(&rig->stage);
    enemy.SetTimeScale(1.0f);
    enemy.SetSpawnPosition(row.at);
    enemies.push_back(std::move(made));

    for (int frame = 0; frame < 2000; ++frame) {
      Updates(enemy);
      if (enemy.GetCue() == row.cue) break;
    }
    ASSERT_EQ(enemy.GetCue(), row.cue) << "the attack never reached its cue";
    if (row.shown) {
      ASSERT_EQ(manager->GetCounts().*row.shown, 1) << "its effect is live before the blow";
    }
    Strike(enemy);

    Counts before = manager->GetCounts();
    for (int frame = 0; frame < 200; ++frame) {
      Updates(enemy);
      SCOPED_TRACE("update " + std::to_string(frame) + " from the killing one");
      const Counts now = manager->GetCounts();
      const bool quiet = enemy.GetHp() <= 0 && enemy.GetCue() == 0 && now.slashes + now.spins == 0 &&
                         now.shocks <= before.shocks && now.smokes <= before.smokes && ActionSounds() == 0;
      EXPECT_TRUE(quiet) << "hp " << enemy.GetHp() << ", cue " << enemy.GetCue() << ", slashes " << now.slashes
                         << ", spins " << now.spins << ", shocks " << before.shocks << " -> " << now.shocks
                         << ", smokes " << before.smokes << " -> " << now.smokes << ", action sounds "
                         << ActionSounds();
      if (!quiet) break;
      before = now;
    }
  }
}

}  // namespace
