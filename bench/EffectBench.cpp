// The effect manager at full load (FullEffectLoad.h: every effect class the
// battle starts, held by fake enemies and the battle's events, a combination
// play never reaches). The load is built by 21 scripted updates; then one
// update, one draw, or one whole frame (update and draw) is timed, the draw
// up to the renderer's finish. Reports the draws and state changes per frame,
// the main thread's CPU time of the update and of the draw's submission (no
// wait for the renderer), and the CPU time of all threads (the software
// renderer's included) per frame.
//
// EffectPictures draws a few frames of the load over a cleared target and
// labels its run with a hash of their pixels, so a change meant to leave the
// picture alone can be checked byte for byte; with TOLVAREN_EFFECT_PICTURES
// naming a folder it also writes each frame's RGBA bytes there.
//
// Run from anywhere: it changes to the run folder, where the data tree is.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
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
using bench::ThreadCpuSeconds;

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

void Finish() { FwDirect3D::GetInstance().GetContext()->Finish(); }

// What to time of the frame after the warm-up.
enum class Part { Update, Draw, Frame };

void Run(benchmark::State& state, Part part) {
  LookAtTheLoad();
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  const gpu::Ref<gpu::BlendState> alpha = FwDirect3D::GetInstance().CreateBlendState(FwDirect3D::kBlendAlpha);
  context->OMSetBlendState(alpha.Get(), nullptr, 0xffffffffu);
  std::unique_ptr<FullEffectLoad> load = std::make_unique<FullEffectLoad>();  // a drawn load stays as it is
  gpu::Counters total;
  double allThreads = 0.0, update = 0.0, submit = 0.0;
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
    const double updateStart = ThreadCpuSeconds();
    if (part != Part::Draw) load->Update();
    const double drawStart = ThreadCpuSeconds();
    if (part != Part::Update) load->manager->Draw();
    const double drawEnd = ThreadCpuSeconds();
    if (part != Part::Update) Finish();  // the renderer's work belongs to the draw
    allThreads += ProcessCpuSeconds() - start;
    update += drawStart - updateStart;
    submit += drawEnd - drawStart;
    total.draws += context->GetCounters().draws;
    total.stateChanges += context->GetCounters().stateChanges;
    live = load->manager->GetCounts().Total();
  }
  const double perFrameMs = 1e3 / static_cast<double>(state.iterations());
  state.counters["liveEffects"] = live;
  state.counters["cpuAllThreadsMsPerFrame"] = allThreads * perFrameMs;
  state.counters["updateCpuMs"] = update * perFrameMs;
  state.counters["submitCpuMs"] = submit * perFrameMs;
  bench::ReportPerFrame(state, total);
}

constexpr int kPictureFrames = 6;

uint64_t Fnv1a(const std::vector<uint8_t>& bytes, uint64_t hash) {
  for (const uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
  return hash;
}

// The load's first frames, each over a cleared target; the hash of all their
// pixels.
uint64_t DrawPictures(const char* dumpFolder) {
  FwDirect3D& d3d = FwDirect3D::GetInstance();
  gpu::Context* context = d3d.GetContext();
  const float clearColour[4] = {0.15f, 0.17f, 0.2f, 1.0f};
  FullEffectLoad load;
  uint64_t hash = 14695981039346656037ull;
  std::vector<uint8_t> pixels;
  for (int frame = 0; frame < kPictureFrames; ++frame) {
    if (frame > 0) load.Update();
    context->ClearRenderTargetView(d3d.GetBackBuffer()->GetRenderTargetView(), clearColour);
    context->ClearDepthStencilView(d3d.GetDepthBuffer()->GetDepthStencilView(), gpu::Clear::Depth, 1.0f, 0);
    load.manager->Draw();
    context->ReadRenderTarget(d3d.GetBackBuffer()->GetRenderTargetView()->GetResource(), pixels);
    hash = Fnv1a(pixels, hash);
    if (dumpFolder) {
      std::ofstream out(std::string(dumpFolder) + "/effect-frame-" + std::to_string(frame) + ".rgba",
                        std::ios::binary);
      out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    }
  }
  return hash;
}

void BM_EffectPictures(benchmark::State& state) {
  LookAtTheLoad();
  const gpu::Ref<gpu::BlendState> alpha = FwDirect3D::GetInstance().CreateBlendState(FwDirect3D::kBlendAlpha);
  FwDirect3D::GetInstance().GetContext()->OMSetBlendState(alpha.Get(), nullptr, 0xffffffffu);
  uint64_t hash = 0;
  for (auto _ : state) hash = DrawPictures(std::getenv("TOLVAREN_EFFECT_PICTURES"));
  char label[40];
  std::snprintf(label, sizeof label, "pixels %016llx", static_cast<unsigned long long>(hash));
  state.SetLabel(label);
}

void BM_EffectUpdateFullLoad(benchmark::State& state) { Run(state, Part::Update); }
void BM_EffectDrawFullLoad(benchmark::State& state) { Run(state, Part::Draw); }
void BM_EffectFrameFullLoad(benchmark::State& state) { Run(state, Part::Frame); }
BENCHMARK(BM_EffectUpdateFullLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EffectDrawFullLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EffectFrameFullLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EffectPictures)->Unit(benchmark::kMillisecond)->Iterations(1);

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
