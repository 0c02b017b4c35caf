// The battle as the tests drive it: a real battle scene on the offscreen
// device and the shipped data tree, input injected, every 2D sound recorded
// (with the frame it was fired on) instead of played, and fake enemies that
// record what the battle hands them.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/resource/SoundCache.h"
#include "game/enemy/Enemy.h"
#include "game/player/Player.h"
#include "game/scene/BattleScene.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "support/ShaderDeviceFixture.h"

namespace battletest {

// An enemy that stands where it is put and records its updates: the target
// and the time scale it had when it was updated.
class FakeEnemy : public Enemy {
 public:
  explicit FakeEnemy(int hp = 100, const Vector3& at = {0.0f, 0.0f, 40.0f}) {
    SetHp(hp);
    SetRadius(4.0f);
    SetPosition(at);
  }
  void Update(const Matrix& target) override {
    ++updates;
    lastTarget = target;
    lastTimeScale = GetTimeScale();
  }

  int updates = 0;
  Matrix lastTarget;
  float lastTimeScale = -1.0f;
};

struct FiredSound {
  std::string path;
  float volume;
  int frame;
};

inline constexpr int kKeys[] = {platform::kVkLButton, platform::kVkRButton, platform::kVkW, platform::kVkA,
                                platform::kVkS,       platform::kVkD,       platform::kVkSpace, platform::kVkShift};

inline void ReleaseAllKeys() {
  for (int key : kKeys) platform::InjectKeyState(key, false);
}

// Sounds recorded, keys up, the cursor at the client centre and the game's
// generator seeded, around any test that runs battles.
class BattleInputFixture : public ShaderDeviceFixture {
 protected:
  void SetUp() override {
    ShaderDeviceFixture::SetUp();
    if (HasFatalFailure()) return;
    platform::GameSrand(7u);
    platform::InjectCursorPos(640, 360);
    ReleaseAllKeys();
    SoundCache::GetInstance().SetSoundRecorderForTest(
        [this](const std::string& path, float volume, bool) { sounds.push_back({path, volume, frame}); });
  }
  void TearDown() override {
    SoundCache::GetInstance().SetSoundRecorderForTest(nullptr);
    ShaderDeviceFixture::TearDown();
  }

  // The sounds of one path, in order.
  std::vector<FiredSound> SoundsOf(const std::string& path) const {
    std::vector<FiredSound> found;
    for (const FiredSound& s : sounds)
      if (s.path == path) found.push_back(s);
    return found;
  }

  std::vector<FiredSound> sounds;
  int frame = 0;
};

// One battle, made as the scene manager makes it.
class BattleFixture : public BattleInputFixture {
 protected:
  void SetUp() override {
    BattleInputFixture::SetUp();
    if (HasFatalFailure()) return;
    battle = std::make_unique<BattleScene>();
    battle->Init();
  }
  void TearDown() override {
    if (battle) battle->Release();
    battle.reset();
    BattleInputFixture::TearDown();
  }

  Player& player() { return *battle->GetPlayer(); }

  // Battle updates only, as the logic needs no picture.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      ++frame;
      battle->Update();
    }
  }
  // One frame as the scene manager runs it.
  void DrawnFrame() {
    ++frame;
    battle->Update();
    battle->BeginDraw();
    battle->Draw();
  }

  FakeEnemy* AddEnemy(int hp = 100, const Vector3& at = {0.0f, 0.0f, 40.0f}) {
    auto enemy = std::make_unique<FakeEnemy>(hp, at);
    FakeEnemy* raw = enemy.get();
    battle->AddEnemyForTest(std::move(enemy));
    return raw;
  }

  std::unique_ptr<BattleScene> battle;
};

}  // namespace battletest
