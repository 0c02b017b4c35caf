// A player on a test stage, driven frame by frame with injected keys and a
// fixed camera yaw, with every sound it (and its HUD, animator and score)
// fires recorded by path and frame. The stage holds a square wall built in
// code, or nothing.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "framework/model/FwModel.h"
#include "framework/resource/DataLayout.h"
#include "framework/resource/ModelCache.h"
#include "framework/resource/SoundCache.h"
#include "framework/resource/TextureCache.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimator.h"
#include "game/stage/Stage.h"
#include "platform/Input.h"
#include "platform/Random.h"

namespace playertest {

// A 20 x 20 square across z = 0, facing -z, placed by `place`.
inline std::unique_ptr<FwModel> Wall(const Matrix& place = Matrix::Identity) {
  const std::vector<Vector3> corners = {{-10, -10, 0}, {-10, 10, 0}, {10, 10, 0},
                                        {-10, -10, 0}, {10, 10, 0},  {10, -10, 0}};
  std::vector<FwMeshVertex> vertices(corners.size());
  for (size_t i = 0; i < corners.size(); ++i) vertices[i].Pos = corners[i];
  FwModelNode node;
  node.Transform = place;
  node.Mesh = std::make_shared<FwMesh>();
  node.Mesh->Create(vertices, {{{0, 1, 2}}, {{3, 4, 5}}}, {{0, 0, 2}});
  auto model = std::make_unique<FwModel>();
  model->Nodes.push_back(node);
  return model;
}

class TestStage : public Stage {
 public:
  explicit TestStage(std::unique_ptr<FwModel> model = nullptr) : model_(std::move(model)) {
    SetCollisionModel(model_.get());
  }

 private:
  std::unique_ptr<FwModel> model_;
};

struct Sound {
  std::string path;
  float volume;
  int frame;
};

constexpr int kAllKeys[] = {platform::kVkSpace, platform::kVkShift, platform::kVkW,        platform::kVkS,
                            platform::kVkA,     platform::kVkD,     platform::kVkLButton, platform::kVkRButton};

class PlayerRig {
 public:
  // The player stands at `start` facing +z and has settled into standing
  // (its step's movement scale has taken effect) before the first frame
  // counted.
  explicit PlayerRig(std::unique_ptr<FwModel> wall = nullptr, const Vector3& start = {0, 0, 0})
      : stage(std::move(wall)) {
    platform::GameSrand(1);
    SoundCache::GetInstance().SetSoundRecorderForTest([this](const std::string& path, float volume, bool) {
      sounds.push_back({path, volume, frames});
    });
    player = std::make_unique<Player>(&stage);
    player->SetPosition(start);
    Frame();
    Frame();
    frames = 0;
    sounds.clear();
  }
  ~PlayerRig() {
    player.reset();
    SoundCache::GetInstance().SetSoundRecorderForTest(nullptr);
    platform::ResetInputInjection();
    TextureCache::GetInstance().ReleaseAll();
  }
  PlayerRig(const PlayerRig&) = delete;
  PlayerRig& operator=(const PlayerRig&) = delete;

  // One update with exactly these keys held; the counter is the number of
  // the frame being run.
  void Frame(std::initializer_list<int> held = {}) {
    for (int key : kAllKeys) platform::InjectKeyState(key, std::find(held.begin(), held.end(), key) != held.end());
    ++frames;
    player->Update(cameraYaw);
    const int32_t stamina = player->GetStamina();
    EXPECT_TRUE(stamina <= 0 && stamina >= -360) << "stamina " << stamina << " on frame " << frames;
  }
  void Frames(int count, std::initializer_list<int> held = {}) {
    for (int i = 0; i < count; ++i) Frame(held);
  }
  template <class Condition>
  bool Until(Condition done, std::initializer_list<int> held = {}, int limit = 2000) {
    for (int i = 0; i < limit && !done(); ++i) Frame(held);
    return done();
  }

  Vector3 Where() const { return player->GetOrientation().Translation(); }
  Vector3 Body() const { return player->GetBodyWorld()->Translation(); }
  int CountSounds(const std::string& path) const {
    return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [&](const Sound& s) { return s.path == path; }));
  }
  std::vector<int> SoundFrames(const std::string& path) const {
    std::vector<int> at;
    for (const Sound& s : sounds)
      if (s.path == path) at.push_back(s.frame);
    return at;
  }

  TestStage stage;
  std::unique_ptr<Player> player;
  std::vector<Sound> sounds;
  float cameraYaw = 0.0f;
  int frames = 0;
};

}  // namespace playertest
