// The start and end that the battle benchmarks share: the run folder, an
// offscreen device, silent audio, the generator seeded with 1 and the cursor
// resting at the client centre (so the camera stays still), then the caches,
// the device and the audio released in that order.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BenchSupport.h"
#include "framework/audio/FwAudioManager.h"
#include "framework/resource/ModelCache.h"
#include "framework/resource/TextureCache.h"
#include "platform/ClientCursor.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "support/OffscreenDevice.h"

namespace bench {

inline int RunBattleBenchmarks(int argc, char** argv) {
  if (!StartInRunFolder(argc, argv)) return 1;
  OffscreenDevice device;
  std::string error;
  if (!device.Start(true, error)) {
    std::fprintf(stderr, "no offscreen GPU device: %s\n", error.c_str());
    return 1;
  }
  FwAudioManager::GetInstance().Init();
  platform::GameSrand(1);
  platform::InjectCursorPos(platform::kClientCentre.x, platform::kClientCentre.y);
  benchmark::RunSpecifiedBenchmarks();
  ModelCache::GetInstance().ReleaseAll();
  TextureCache::GetInstance().ReleaseAll();
  device.Stop();
  FwAudioManager::GetInstance().Release();
  platform::ResetInputInjection();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
