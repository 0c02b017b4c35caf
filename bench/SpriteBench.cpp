// What a full-screen sprite costs the software renderer: the title's opaque
// background drawn as the game draws it (an opaque texture under a colour of
// alpha 1, which skips blending and the discard) beside the same draw with
// the colour's alpha just under 1, which blends. Eight draws per iteration;
// reports the CPU time of all threads per draw (the renderer's own threads
// included).
//
// Run from anywhere: it changes to the run folder, where the data tree is.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "framework/graphics/FwDirect3D.h"
#include "framework/resource/TextureCache.h"
#include "framework/shader/FwShaderManager.h"
#include "support/OffscreenDevice.h"

namespace {

constexpr int kDrawsPerIteration = 8;

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

OffscreenDevice& Device() {
  static OffscreenDevice device;
  return device;
}

void FullScreenSprite(benchmark::State& state, float alpha) {
  FwDirect3D& d3d = FwDirect3D::GetInstance();
  gpu::Context* context = d3d.GetContext();
  FwTexture* background = TextureCache::GetInstance().GetTexture("Data/ModelTextureData/StartScene/start.png");
  if (!background->IsOpaque()) {
    state.SkipWithError("the title background is not opaque");
    return;
  }
  FwSpriteShader& sprite = FwShaderManager::GetInstance().GetSpriteShader();
  const float colour[4] = {1.0f, 1.0f, 1.0f, alpha};
  const float centre[2] = {0.5f, 0.5f};
  gpu::Texture2D* backBuffer = d3d.GetBackBuffer()->GetRenderTargetView()->GetResource();
  std::vector<uint8_t> pixels;
  sprite.SpriteData().g_mTransform = Matrix::Identity;
  context->ReadRenderTarget(backBuffer, pixels);  // nothing left queued
  const double cpuStart = ProcessCpuSeconds();
  for (auto _ : state) {
    sprite.Begin(false, true);
    for (int draw = 0; draw < kDrawsPerIteration; ++draw)
      sprite.DrawTex(background, 0, 0, 1280, 720, nullptr, colour, centre);
    sprite.End();
    context->Flush();
  }
  context->ReadRenderTarget(backBuffer, pixels);  // the last pixel drawn
  state.counters["cpuAllThreadsMsPerDraw"] =
      (ProcessCpuSeconds() - cpuStart) * 1e3 / (kDrawsPerIteration * static_cast<double>(state.iterations()));
}

void BM_OpaqueFullScreenSprite(benchmark::State& state) { FullScreenSprite(state, 1.0f); }
void BM_BlendedFullScreenSprite(benchmark::State& state) { FullScreenSprite(state, 0.999f); }
BENCHMARK(BM_OpaqueFullScreenSprite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BlendedFullScreenSprite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (chdir(TOLVAREN_RUN_DIR) != 0) {
    std::fprintf(stderr, "cannot enter the run folder %s\n", TOLVAREN_RUN_DIR);
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::string error;
  if (!Device().Start(true, error)) {
    std::fprintf(stderr, "no offscreen GPU device: %s\n", error.c_str());
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  TextureCache::GetInstance().ReleaseAll();
  Device().Stop();
  benchmark::Shutdown();
  return 0;
}
