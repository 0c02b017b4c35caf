// How long each effect is drawn, and its first and last drawn values, with
// the battle's order every frame: the manager's update, the hit events,
// then the draw.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "game/effect/BeamEffects.h"
#include "game/effect/EnemyAttackEffects.h"
#include "game/effect/NoteBurstEffects.h"
#include "game/effect/PlayerHitEffects.h"
#include "game/effect/PlayerTrailEffects.h"
#include "game/effect/EffectTestRig.h"
#include "platform/Random.h"

namespace {

using Probe = std::function<std::optional<float>(EffectBase*)>;

template <typename T>
Probe ValueOf(float (T::*getter)() const) {
  return [getter](EffectBase* e) -> std::optional<float> {
    if (auto* t = dynamic_cast<T*>(e)) return (t->*getter)();
    return std::nullopt;
  };
}

template <typename T>
Probe ValueOf(int (T::*getter)() const) {
  return [getter](EffectBase* e) -> std::optional<float> {
    if (auto* t = dynamic_cast<T*>(e)) return static_cast<float>((t->*getter)());
    return std::nullopt;
  };
}

// A ribbon's oldest sample (x of its translation): Set fills every sample
// alike, and each update pushes one more off the end.
template <typename T>
Probe OldestSampleX() {
  return [](EffectBase* e) -> std::optional<float> {
    if (auto* t = dynamic_cast<T*>(e)) return t->GetSamples().back().Translation().x;
    return std::nullopt;
  };
}

class EffectLifetimeTest : public EffectRig {
 protected:
  // The frame's inputs before the update, and the hit events after it.
  using Script = std::function<void(EffectLifetimeTest&, int frame)>;
  struct Row {
    const char* name;
    Script before;
    Script events;
    Probe probe;
    int framesDrawn;
    float first;
    float last;
  };

  void Run(const Row& row) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    AddEnemy({6.0f, 3.0f, 6.0f});
    int drawn = 0;
    std::optional<float> first, last;
    for (int frame = 0; frame < 260; ++frame) {
      if (row.before) row.before(*this, frame);
      Update();
      if (row.events) row.events(*this, frame);
      manager->Draw();
      for (EffectBase* e : manager->DrawList())
        if (const std::optional<float> v = row.probe(e)) {
          ++drawn;
          if (!first) first = v;
          last = v;
          break;
        }
    }
    EXPECT_EQ(drawn, row.framesDrawn);
    ASSERT_TRUE(first && last);
    EXPECT_NEAR(*first, row.first, 1e-4f);
    EXPECT_NEAR(*last, row.last, 1e-4f);
  }

  static void Cue(EffectLifetimeTest& t, int cue) { t.EnemyAt(0).SetCue(cue); }
};

TEST_F(EffectLifetimeTest, EachClassIsDrawnForItsSpan) {
  const auto onFirst = [](std::function<void(EffectLifetimeTest&)> act) -> Script {
    return [act](EffectLifetimeTest& t, int frame) {
      if (frame == 0) act(t);
    };
  };
  const auto cueFor = [](int cue, int frames) -> Script {
    return [cue, frames](EffectLifetimeTest& t, int frame) { Cue(t, frame < frames ? cue : 0); };
  };
  const auto beamFor = [](bool landed) -> Script {
    return [landed](EffectLifetimeTest& t, int frame) {
      FakeEnemy& boss = t.EnemyAt(0);
      boss.beams.assign(frame == 0 ? 1 : 0, Matrix::CreateTranslation(0.0f, 5.0f, 0.0f));
      boss.landed.assign(boss.beams.size(), landed);
    };
  };
  // Feeds a cause (on) until the manager has started the effect it calls for
  // once, then stops it (off), so that exactly one effect is followed.
  const auto untilStarted = [](int EffectManager::Counts::*list,
                               std::function<void(EffectLifetimeTest&, bool on)> feed) -> Script {
    return [list, feed, started = false](EffectLifetimeTest& t, int) mutable {
      started = started || t.manager->GetCounts().*list > 0;
      feed(t, !started);
    };
  };
  // A flag of the player held for the first frames, while the guitar and
  // the body move along x by one unit a frame, from 1.
  const auto heldFor = [](bool EffectManager::PlayerWatch::*flag, int frames) -> Script {
    return [flag, frames](EffectLifetimeTest& t, int frame) {
      const Matrix at = Matrix::CreateTranslation(static_cast<float>(frame + 1), 0.0f, 0.0f);
      t.watch.guitarWorld = at;
      t.watch.bodyWorld = at;
      t.watch.*flag = frame < frames;
    };
  };
  // A puff's birth is delayed by the generator's first draw: seeded so, the
  // walk's one puff is delayed this much.
  constexpr uint32_t kWalkSeed = 3;
  const int walkDelay = [] {
    platform::GameSrand(kWalkSeed);
    return platform::GameRand() % 10;
  }();
  const Row rows[] = {
      {"DamageBlood", nullptr, onFirst([](EffectLifetimeTest& t) { t.manager->OnPlayerHit(); }),
       ValueOf(&effect::DamageBlood::GetAlpha), 43, 0.7f, -0.014f},
      {"SlowMotion", nullptr, onFirst([](EffectLifetimeTest& t) { t.manager->StartSlowMotion(); }),
       ValueOf(&effect::SlowMotion::GetAlpha), 202, 0.6f, 0.399f},
      {"EnemyAttackEffect", nullptr, onFirst([](EffectLifetimeTest& t) { t.manager->OnPlayerHit(); }),
       ValueOf(&effect::EnemyAttackEffect::GetGrowth), 20, 1.2f, 5.0f},
      {"EnemyShock", cueFor(2, 1), nullptr, ValueOf(&effect::EnemyShock::GetScale), 23, 1.4f, 5.8f},
      {"GuitarAttackEffect", nullptr,
       onFirst([](EffectLifetimeTest& t) { t.manager->OnGuitarHit({1.0f, 0.0f, 1.0f}, 1); }),
       ValueOf(&effect::GuitarAttackEffect::GetTime), 31, 1.2f, 7.2f},
      {"BossDamage", nullptr, onFirst([](EffectLifetimeTest& t) { t.manager->OnGuitarHit({1.0f, 0.0f, 1.0f}, 8); }),
       ValueOf(&effect::BossDamage::GetFade), 33, 0.03f, 0.99f},
      {"EnemyAppearance", onFirst([](EffectLifetimeTest& t) { t.scene.defeats = {{2.0f, 0.0f, 2.0f}}; }), nullptr,
       ValueOf(&effect::EnemyAppearance::GetFade), 33, 0.03f, 0.99f},
      {"Smoke", cueFor(1, 1), nullptr, ValueOf(&effect::Smoke::GetAge), 81, 1.0f, 81.0f},
      {"PlayTheGuitarEffect",
       [](EffectLifetimeTest& t, int frame) { t.watch.scoreSolo = t.watch.hitFrame = frame == 0; }, nullptr,
       ValueOf(&effect::PlayTheGuitarEffect::GetAlpha), 50, 0.98f, 0.0f},
      {"SoundAttackEffect", [](EffectLifetimeTest& t, int frame) { t.watch.soundAttack = frame < 60; }, nullptr,
       ValueOf(&effect::SoundAttackEffect::GetAlpha), 60, 1.0f, -0.2f},
      {"EnemySlashEffect", cueFor(3, 10), nullptr, ValueOf(&effect::EnemySlashEffect::GetAlpha), 10, 0.02f, 0.2f},
      {"EnemyRotate", cueFor(5, 40), nullptr, ValueOf(&effect::EnemyRotate::GetAlpha), 40, 0.02f, 0.7f},
      {"SharpShoot", beamFor(false), nullptr, ValueOf(&effect::SharpShoot::GetGrowth), 21, 1.2f, 5.2f},
      {"SharpLanding", beamFor(true), nullptr, ValueOf(&effect::SharpLanding::GetGrowth), 21, 1.2f, 5.2f},
      {"SharpOrb",
       untilStarted(&EffectManager::Counts::orbs,
                    [](EffectLifetimeTest& t, bool on) {
                      FakeEnemy& boss = t.EnemyAt(0);
                      boss.beams.assign(on ? 1 : 0, Matrix::CreateTranslation(0.0f, 5.0f, 0.0f));
                      boss.landed.assign(boss.beams.size(), false);
                    }),
       nullptr, ValueOf(&effect::SharpOrb::GetAlpha), 21, 0.95f, -0.05f},
      {"BossDeathEffect",
       untilStarted(&EffectManager::Counts::bossDeathNotes,
                    [](EffectLifetimeTest& t, bool on) {
                      t.EnemyAt(0).SetKind(8);
                      t.EnemyAt(0).SetHp(on ? 0 : 100);
                    }),
       nullptr, ValueOf(&effect::BossDeathEffect::GetFade), 33, 0.03f, 0.99f},
      // 10 frames of swing; the 30th idle frame after them deletes the trail.
      {"GuitarEffect", heldFor(&EffectManager::PlayerWatch::attackActive, 10), nullptr,
       OldestSampleX<effect::GuitarEffect>(), 39, 1.0f, 10.0f},
      {"DashEffect", heldFor(&EffectManager::PlayerWatch::dashing, 40), nullptr, OldestSampleX<effect::DashEffect>(),
       40, 1.0f, 11.0f},
      {"AvoidanceEffect", heldFor(&EffectManager::PlayerWatch::avoiding, 40), nullptr,
       OldestSampleX<effect::AvoidanceEffect>(), 40, 1.0f, 11.0f},
      // Five frames of walking lay one puff; the frame count runs on by one a
      // frame until the puff has expired and one more step finds none.
      {"FootSteps",
       [=](EffectLifetimeTest& t, int frame) {
         if (frame == 0) platform::GameSrand(kWalkSeed);
         t.watch.moveCode = frame < 5 ? 1 : 0;
       },
       nullptr, ValueOf(&effect::FootSteps::GetFrameCount), 92 + walkDelay, 1.0f,
       static_cast<float>(92 + walkDelay)},
  };
  for (const Row& row : rows) Run(row);
}

}  // namespace
