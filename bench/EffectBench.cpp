// The effect manager at full load (FullEffectLoad.h: every effect class the
// battle starts, held by fake enemies and the battle's events). The load is
// built by 21 scripted updates; then one update, one draw, or one whole
// frame (update and draw) is timed. Reports the draws and
// state changes per frame and the CPU time of all threads (the software
// renderer's included) per frame.
//
// Run from anywhere: it changes to the run folder, where the data tree is.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "FullEffectLoad.h"
#include "framework/graphics/FwDirect3D.h"
#include "framework/resource/ModelCache.h"
#include "framework/resource/SoundCache.h"
#include "framework/resource/TextureCache.h"
#include "framework/shader/FwShaderManager.h"
#include "game/effect/EffectManager.h"
#include "support/OffscreenDevice.h"

namespace {

using bench::FullEffectLoad;
using bench::ProcessCpuSeconds;

OffscreenDevice& Device() {
  static OffscreenDevice device;
  return device;
}

void LookAtTheLoad() {
  FwShaderManager& shaders = FwShaderManager::GetInstance();
  cbCamera& camera = shaders.CameraData();
  const Vector3 eye{0.0f, 30.0f, -45.0f};
  camera.g_mV = Matrix::CreateLookAtLH(eye, {0.0f, 3.0f, 10.0f}, {0.0f, 1.0f, 0.0f});
  camera.g_mP = Matrix::CreatePerspectiveFieldOfViewLH(0.7853982f, 1280.0f / 720.0f, 0.1f, 1000.0f);
  camera.g_CamPos = eye;
  shaders.UploadCamera();
}

void Finish() {
  FwDirect3D& d3d = FwDirect3D::GetInstance();
  std::vector<uint8_t> pixels;
  d3d.GetContext()->ReadRenderTarget(d3d.GetBackBuffer()->GetRenderTargetView()->GetResource(), pixels);
}

void ReportLoad(benchmark::State& state, const EffectManager& manager, double cpuSeconds, const gpu::Counters& c) {
  state.counters["liveEffects"] = manager.GetCounts().Total();
  state.counters["cpuAllThreadsMsPerFrame"] = cpuSeconds * 1e3 / static_cast<double>(state.iterations());
  bench::ReportPerFrame(state, c);
}

// What to time of the frame after the warm-up.
enum class Part { Update, Draw, Frame };

void Run(benchmark::State& state, Part part) {
  LookAtTheLoad();
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  const gpu::Ref<gpu::BlendState> alpha = FwDirect3D::GetInstance().CreateBlendState(FwDirect3D::kBlendAlpha);
  context->OMSetBlendState(alpha.Get(), nullptr, 0xffffffffu);
  std::unique_ptr<FullEffectLoad> load = std::make_unique<FullEffectLoad>();  // a drawn load stays as it is
  gpu::Counters total;
  double cpu = 0.0;
  int live = 0;
  for (auto _ : state) {
    if (part != Part::Draw) {
      state.PauseTiming();
      load = std::make_unique<FullEffectLoad>();
      Finish();
      state.ResumeTiming();
    }
    context->ResetCounters();
    const double start = ProcessCpuSeconds();
    if (part != Part::Draw) load->Update();
    if (part != Part::Update) {
      load->manager->Draw();
      Finish();  // the renderer's work belongs to the draw
    }
    cpu += ProcessCpuSeconds() - start;
    total.draws += context->GetCounters().draws;
    total.stateChanges += context->GetCounters().stateChanges;
    live = load->manager->GetCounts().Total();
  }
  ReportLoad(state, *load->manager, cpu, total);
  state.counters["liveEffects"] = live;
}

void BM_EffectUpdateFullLoad(benchmark::State& state) { Run(state, Part::Update); }
void BM_EffectDrawFullLoad(benchmark::State& state) { Run(state, Part::Draw); }
void BM_EffectFrameFullLoad(benchmark::State& state) { Run(state, Part::Frame); }
BENCHMARK(BM_EffectUpdateFullLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EffectDrawFullLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EffectFrameFullLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (!bench::StartInRunFolder(argc, argv)) return 1;
  std::string error;
  if (!Device().Start(true, error)) {
    std::fprintf(stderr, "no offscreen GPU device: %s\n", error.c_str());
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  ModelCache::GetInstance().ReleaseAll();
  TextureCache::GetInstance().ReleaseAll();
  Device().Stop();
  benchmark::Shutdown();
  return 0;
}
