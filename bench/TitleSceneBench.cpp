// The cost of one title-scene frame: the scene manager's update and draw
// (cursor, logo, button, the start scene's three images and the cursor
// sprite), offscreen, without the frame cap. Reports the time per frame and,
// per frame, the draws and state changes the GPU context counted. The
// presented frame also reports the CPU time of every thread of the process
// per frame (the software renderer draws on threads of its own) beside its
// wall time.
//
// Run from anywhere: it changes to the run folder, where the data tree is.
// SDL_VIDEODRIVER and ALSOFT_DRIVERS default to offscreen and null; with
// SDL_VIDEODRIVER=x11 and a DISPLAY the frames are presented into a real
// window, as the game presents them.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "framework/audio/FwAudioManager.h"
#include "framework/graphics/FwDirect3D.h"
#include "framework/resource/TextureCache.h"
#include "framework/shader/FwShaderManager.h"
#include "game/scene/SceneManager.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "support/OffscreenDevice.h"

namespace {

// The game's start-up on an offscreen window, and its shut-down.
class OffscreenGame {
 public:
  bool Start() {
    std::string error;
    if (!device_.Start(true, error)) return false;
    FwAudioManager::GetInstance().Init();
    // A fixed cursor away from the button: the title's resting frame.
    platform::InjectCursorPos(200, 200);
    platform::InjectKeyState(platform::kVkLButton, false);
    manager_.Init(platform::ClientCursor());
    return true;
  }

  void Stop() {
    manager_.Release();
    TextureCache::GetInstance().ReleaseAll();
    device_.Stop();
    FwAudioManager::GetInstance().Release();
    platform::ResetInputInjection();
  }

  SceneManager& Manager() { return manager_; }

 private:
  OffscreenDevice device_;
  SceneManager manager_;
};

OffscreenGame& Game() {
  static OffscreenGame game;
  return game;
}

using bench::ReportPerFrame;

// Update and draw, handed to the GPU with a flush: the driver's queue
// limits how far the CPU runs ahead, so the average is the frame's cost.
void BM_TitleFrame(benchmark::State& state) {
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  for (int warm = 0; warm < 10; ++warm) Game().Manager().Update();
  context->Flush();
  context->ResetCounters();
  for (auto _ : state) {
    Game().Manager().Update();
    context->Flush();
  }
  ReportPerFrame(state, context->GetCounters());
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond);

// The same frame waited for to the last pixel: each iteration also reads the
// back buffer, whose own cost is measured separately below.
void BM_TitleFrameCompleted(benchmark::State& state) {
  FwDirect3D& d3d = FwDirect3D::GetInstance();
  gpu::Context* context = d3d.GetContext();
  gpu::Texture2D* backBuffer = d3d.GetBackBuffer()->GetRenderTargetView()->GetResource();
  std::vector<uint8_t> pixels;
  context->ResetCounters();
  for (auto _ : state) {
    Game().Manager().Update();
    context->ReadRenderTarget(backBuffer, pixels);
  }
  ReportPerFrame(state, context->GetCounters());
}
BENCHMARK(BM_TitleFrameCompleted)->Unit(benchmark::kMillisecond);

// CPU seconds of every thread of the process so far.
double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The game's frame as the main loop runs it: update and draw, then present.
// The per-frame figures run from before the first frame to the last frame's
// last pixel (one read-back waits for it), over all threads.
void BM_TitleFramePresented(benchmark::State& state) {
  FwDirect3D& d3d = FwDirect3D::GetInstance();
  gpu::Context* context = d3d.GetContext();
  gpu::Texture2D* backBuffer = d3d.GetBackBuffer()->GetRenderTargetView()->GetResource();
  std::vector<uint8_t> pixels;
  for (int warm = 0; warm < 10; ++warm) {
    Game().Manager().Update();
    d3d.GetSwapChain()->Present(0, 0);
  }
  context->ReadRenderTarget(backBuffer, pixels);
  context->ResetCounters();
  const double cpuStart = ProcessCpuSeconds();
  const auto wallStart = std::chrono::steady_clock::now();
  for (auto _ : state) {
    Game().Manager().Update();
    d3d.GetSwapChain()->Present(0, 0);
  }
  Game().Manager().Update();  // a frame drawn but not presented, to read back
  context->ReadRenderTarget(backBuffer, pixels);
  const double frames = static_cast<double>(state.iterations());
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  state.counters["cpuAllThreadsMsPerFrame"] = (ProcessCpuSeconds() - cpuStart) * 1e3 / frames;
  state.counters["wallMsPerFrame"] = wall * 1e3 / frames;
  ReportPerFrame(state, context->GetCounters());
}
BENCHMARK(BM_TitleFramePresented)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_BackBufferReadback(benchmark::State& state) {
  FwDirect3D& d3d = FwDirect3D::GetInstance();
  gpu::Texture2D* backBuffer = d3d.GetBackBuffer()->GetRenderTargetView()->GetResource();
  std::vector<uint8_t> pixels;
  for (auto _ : state) d3d.GetContext()->ReadRenderTarget(backBuffer, pixels);
}
BENCHMARK(BM_BackBufferReadback)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!bench::StartInRunFolder(argc, argv)) return 1;
  if (!Game().Start()) {
    std::fprintf(stderr, "no offscreen GPU device\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  Game().Stop();
  benchmark::Shutdown();
  return 0;
}
