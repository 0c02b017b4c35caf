// Enemies on the offscreen device with a real player to measure from and
// aim at: the player stands at the origin of a test stage without walls.
#pragma once
#include <memory>

#include "game/player/PlayerTestRig.h"
#include "support/ShaderDeviceFixture.h"

namespace enemytest {

class EnemyPlayerFixture : public ShaderDeviceFixture {
 protected:
  void SetUp() override {
    ShaderDeviceFixture::SetUp();
    if (HasFatalFailure()) return;
    rig = std::make_unique<playertest::PlayerRig>();
  }
  void TearDown() override {
    rig.reset();
    ShaderDeviceFixture::TearDown();
  }

  Matrix Target() const { return *rig->player->GetBodyWorld(); }

  std::unique_ptr<playertest::PlayerRig> rig;
};

}  // namespace enemytest
