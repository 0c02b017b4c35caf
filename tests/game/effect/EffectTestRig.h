// A manager driven by fakes: enemies whose cue, position, kind, hit points
// and beams a test sets, a scene that reports defeat positions, a scripted
// player watch and a log of the sounds the manager fires, per frame. The
// battle's order is kept: Update, the hit events, Draw.
#pragma once
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "framework/resource/SoundCache.h"
#include "game/effect/EffectManager.h"
#include "game/enemy/Enemy.h"
#include "game/scene/SceneBase.h"
#include "platform/Random.h"
#include "support/EffectFakes.h"
#include "support/ShaderDeviceFixture.h"

struct FiredSound {
  std::string path;
  Vector3 position;
  float volume;
  bool is3D;
};

class EffectRig : public ShaderDeviceFixture {
 public:
  void SetUp() override {
    ShaderDeviceFixture::SetUp();
    if (HasFatalFailure()) return;
    platform::GameSrand(7);
    SoundCache::GetInstance().SetSound3DRecorderForTest(
        [this](const std::string& path, const Vector3& at, float volume, bool, float) {
          sounds.push_back({path, at, volume, true});
        });
    SoundCache::GetInstance().SetSoundRecorderForTest(
        [this](const std::string& path, float volume, bool) { sounds.push_back({path, {}, volume, false}); });
    manager = std::make_unique<EffectManager>(&scene, nullptr, &enemies);
    manager->SetPlayerWatchForTest([this] { return watch; });
  }

  void TearDown() override {
    manager.reset();
    enemies.clear();
    scene.defeats.clear();
    SoundCache::GetInstance().SetSound3DRecorderForTest(nullptr);
    SoundCache::GetInstance().SetSoundRecorderForTest(nullptr);
    ShaderDeviceFixture::TearDown();
  }

  FakeEnemy& AddEnemy(const Vector3& at = {0.0f, 0.0f, 0.0f}) {
    auto enemy = std::make_unique<FakeEnemy>();
    enemy->SetPosition(at);
    enemy->SetHp(100);
    FakeEnemy& ref = *enemy;
    enemies.push_back(std::move(enemy));
    return ref;
  }

  FakeEnemy& EnemyAt(size_t index) {
    auto it = enemies.begin();
    std::advance(it, static_cast<std::ptrdiff_t>(index));
    return static_cast<FakeEnemy&>(**it);
  }

  // One frame's update; the scene's defeat list holds for that frame only.
  void Update() {
    sounds.clear();
    manager->Update(enemies);
    scene.defeats.clear();
  }

  int SoundsOf(const char* path) const {
    int n = 0;
    for (const FiredSound& s : sounds) n += s.path == path ? 1 : 0;
    return n;
  }

  FakeScene scene;
  EnemyList enemies;
  EffectManager::PlayerWatch watch;
  std::unique_ptr<EffectManager> manager;
  std::vector<FiredSound> sounds;
};

// Everything live at once, as far as the events can make it.
inline void FillEveryList(EffectRig& t) {
  FakeEnemy& boss = t.AddEnemy({0.0f, 0.0f, 10.0f});
  boss.SetKind(8);
  FakeEnemy& reni = t.AddEnemy({-12.0f, 0.0f, 0.0f});
  FakeEnemy& doni = t.AddEnemy({12.0f, 0.0f, 0.0f});
  t.watch.attackActive = t.watch.avoiding = false;
  t.watch.moveCode = 1;
  t.watch.scoreSolo = t.watch.hitFrame = true;
  t.watch.soundAttack = true;
  t.watch.dashing = true;
  boss.SetCue(5);
  reni.SetCue(3);
  doni.SetCue(1);
  t.scene.defeats = {{5.0f, 0.0f, -5.0f}};
  t.manager->OnGuitarHit({0.0f, 0.0f, 10.0f}, 8);
  t.manager->OnPlayerHit();
  t.manager->StartSlowMotion();
  t.Update();
  boss.SetHp(0);
  boss.beams = {Matrix::CreateTranslation(4.0f, 6.0f, 8.0f), Matrix::CreateTranslation(-4.0f, 6.0f, 8.0f)};
  boss.landed = {false, true};
  doni.SetCue(2);
  t.watch.attackActive = true;
  t.watch.dashing = false;
  t.watch.avoiding = true;
  t.Update();
  t.watch.avoiding = false;
  t.Update();
}
