// The player's per-frame update on the shipped stage's first collision model
// (every ray walks the whole mesh): walking with a knock-back pending every
// frame, and dodging with one (each step of the dodge moves the player, so
// its ray is cast too). And the one update in which a right click starts the
// guitar solo, whose clip files the animator reads on that frame; its
// counter clipFrame is the frame, counted from the click, on which the solo's
// clip is running.
//
// Run from anywhere: it changes to the run folder, where the data tree is. No
// device: the update is CPU work (the HUD only animates; drawing is apart).
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchSupport.h"
#include "framework/resource/DataLayout.h"
#include "framework/resource/ModelCache.h"
#include "framework/resource/SoundCache.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimator.h"
#include "game/stage/Stage.h"
#include "platform/Input.h"
#include "platform/Random.h"

namespace {

constexpr int kSoloClip = 103;

class ShippedStage : public Stage {
 public:
  ShippedStage() { SetCollisionModel(ModelCache::GetInstance().GetModel(data_layout::kStageCollisionModels[0])); }

  // What every ray walks.
  double Triangles() const {
    size_t faces = 0;
    for (const FwModelNode& node : GetCollisionModel()->Nodes)
      if (node.Mesh) faces += node.Mesh->Faces.size();
    return static_cast<double>(faces);
  }
};

void Hold(int key, bool held) { platform::InjectKeyState(key, held); }

void Release() {
  for (int key : {platform::kVkW, platform::kVkSpace, platform::kVkRButton, platform::kVkLButton}) Hold(key, false);
}

// Walks forward, the camera turning slowly so that the player wanders into
// the canyon's walls; back to the start every 600 frames.
void BM_PlayerUpdateWalking(benchmark::State& state) {
  ShippedStage stage;
  Player player(&stage);
  player.SetPosition(*stage.GetStartPosition());
  Release();
  Hold(platform::kVkW, true);
  float yaw = 0.0f;
  int frames = 0;
  for (auto _ : state) {
    player.SetKnockback({0.02f, 0.0f, 0.0f}, false);
    player.Update(yaw);
    yaw += 0.6f;
    if (++frames == 600) {
      state.PauseTiming();
      player.SetPosition(*stage.GetStartPosition());
      frames = 0;
      state.ResumeTiming();
    }
  }
  state.counters["triangles"] = stage.Triangles();
  state.counters["distance"] = Vector3::Distance(player.GetPosition(), *stage.GetStartPosition());
  Release();
}
BENCHMARK(BM_PlayerUpdateWalking)->Unit(benchmark::kMillisecond);

// Space held: dodge after dodge as stamina allows, a knock-back pending.
void BM_PlayerUpdateDodging(benchmark::State& state) {
  ShippedStage stage;
  Player player(&stage);
  player.SetPosition(*stage.GetStartPosition());
  Release();
  Hold(platform::kVkSpace, true);
  for (auto _ : state) {
    player.SetKnockback({0.0f, 0.0f, 0.02f}, false);
    player.Update(0.0f);
  }
  Release();
}
BENCHMARK(BM_PlayerUpdateDodging)->Unit(benchmark::kMillisecond);

// A fresh, settled player with full MP each time; only the click's update is
// timed.
void BM_PlayerSoloStartFrame(benchmark::State& state) {
  ShippedStage stage;
  int clipFrame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto player = std::make_unique<Player>(&stage);
    player->SetPosition(*stage.GetStartPosition());
    player->AddMp(Player::kMaxMp);
    player->SetSoloRunning(true);
    Release();
    for (int i = 0; i < 5; ++i) player->Update(0.0f);
    Hold(platform::kVkRButton, true);
    state.ResumeTiming();
    player->Update(0.0f);
    state.PauseTiming();
    Hold(platform::kVkRButton, false);
    clipFrame = 1;
    while (player->GetAnimator()->GetClipId() != kSoloClip && clipFrame < 100) {
      player->Update(0.0f);
      ++clipFrame;
    }
    player.reset();
    state.ResumeTiming();
  }
  state.counters["clipFrame"] = clipFrame;
}
BENCHMARK(BM_PlayerSoloStartFrame)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
  if (!bench::StartInRunFolder(argc, argv)) return 1;
  platform::GameSrand(1);
  // The footsteps, dodge and solo sounds are not what is measured.
  SoundCache::GetInstance().SetSoundRecorderForTest([](const std::string&, float, bool) {});
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
