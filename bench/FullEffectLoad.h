// The effect manager at full load, held by fake enemies and the battle's
// events (a combination play never reaches): 10 hit sparks and 10 boss
// bursts, about 32 orbs, 3 shots, 3 landings, about 20 boss-death notes, 6
// smokes, 6 shocks, 6 defeat bursts, 3 slashes, a spin, 2 solo rings, the
// swing and dash trails, footsteps, the hit flash, the sound attack and both
// overlays. The load is built by 21 scripted updates around an origin (the
// world's, or where a battle's player stands); afterwards Update and the
// manager's Draw run it as in play.
// Lifecycle: built whole by the constructor, which seeds the game generator
// (11) so every load is the same; the effects then age with each Update.
#pragma once
#include <memory>
#include <vector>

#include "game/effect/EffectManager.h"
#include "game/enemy/Enemy.h"
#include "game/scene/SceneBase.h"
#include "platform/Random.h"
#include "platform/math/MathTypes.h"
#include "support/EffectFakes.h"

namespace bench {

class FullEffectLoad {
 public:
  static constexpr int kWarmUpFrames = 21;

  explicit FullEffectLoad(const Vector3& origin = {0.0f, 0.0f, 0.0f}) : origin_(origin) {
    platform::GameSrand(11);
    shooter_ = Add({0.0f, 0.0f, 30.0f}, 8, 100);
    lander_ = Add({10.0f, 0.0f, 30.0f}, 8, 100);
    Add({-10.0f, 0.0f, 30.0f}, 8, 0);  // two dead bosses keep notes coming
    Add({-20.0f, 0.0f, 30.0f}, 8, 0);
    for (int i = 0; i < 16; ++i) crowd_.push_back(Add({-30.0f + 4.0f * static_cast<float>(i), 0.0f, 0.0f}, 1, 50));
    manager = std::make_unique<EffectManager>(&scene_, nullptr, &enemies_);
    manager->SetPlayerWatchForTest([this] { return watch_; });
    for (int frame = 0; frame < kWarmUpFrames; ++frame) WarmUp(frame);
  }

  void Update() {
    manager->Update(enemies_);
    scene_.defeats.clear();
  }

  std::unique_ptr<EffectManager> manager;

 private:
  FakeEnemy* Add(const Vector3& at, int kind, int hp) {
    auto enemy = std::make_unique<FakeEnemy>();
    enemy->SetPosition(at + origin_);
    enemy->SetKind(kind);
    enemy->SetHp(hp);
    FakeEnemy* raw = enemy.get();
    enemies_.push_back(std::move(enemy));
    return raw;
  }

  Matrix At(float x, float y, float z) const { return Matrix::CreateTranslation(Vector3(x, y, z) + origin_); }

  void WarmUp(int frame) {
    const float f = static_cast<float>(frame);
    watch_.attackActive = true;
    watch_.dashing = true;
    watch_.moveCode = 1;
    watch_.soundAttack = true;
    watch_.scoreSolo = true;
    watch_.hitFrame = frame == 18 || frame == 20;
    watch_.guitarWorld = Matrix::CreateRotationY(0.2f * f) * At(0.0f, 4.0f, 0.0f);
    watch_.bodyWorld = At(0.3f * f, 0.0f, 0.0f);
    if (frame >= 1) {
      shooter_->beams.assign(3, At(0.0f, 8.0f, 20.0f - f));
      shooter_->landed.assign(3, false);
      lander_->beams.assign(3, At(5.0f, -1.0f, 20.0f));
      lander_->landed.assign(3, true);
    }
    for (size_t i = 0; i < crowd_.size(); ++i) {
      int cue = 0;
      if (frame == 20) cue = i < 6 ? 1 : (i < 12 ? 2 : 0);
      if (frame >= 19 && i >= 12 && i < 15) cue = 3;
      if (frame >= 19 && i == 15) cue = 5;
      crowd_[i]->SetCue(cue);
    }
    if (frame == 20)
      for (int i = 0; i < 6; ++i) scene_.defeats.push_back(Vector3(static_cast<float>(i) * 5.0f, 0.0f, -10.0f) + origin_);
    Update();
    if (frame == 0) manager->StartSlowMotion();
    if (frame == 19) manager->OnPlayerHit();
    if (frame == 20)
      for (int i = 0; i < 10; ++i)
        manager->OnGuitarHit(Vector3(static_cast<float>(i) * 3.0f - 15.0f, 0.0f, 15.0f) + origin_, 8);
  }

  Vector3 origin_;
  FakeScene scene_;
  EnemyList enemies_;
  FakeEnemy* shooter_ = nullptr;
  FakeEnemy* lander_ = nullptr;
  std::vector<FakeEnemy*> crowd_;
  EffectManager::PlayerWatch watch_;
};

}  // namespace bench
