// Stage costs per frame, offscreen: the stage's update, the ground and walls,
// the sky they leave and the sand (the battle's order), eight blob shadows,
// the grass, stopper and shards, idle and while a stopper breaks; the
// grass's share alone; and one wall ray (RayToMesh) on each collision model.
// Draws and state changes are reported per frame; the frames' CPU time is
// the whole process's, the software renderer's threads included.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/graphics/FwDirect3D.h"
#include "framework/math/RayToMesh.h"
#include "framework/resource/DataLayout.h"
#include "framework/resource/ModelCache.h"
#include "framework/resource/TextureCache.h"
#include "framework/shader/FwShaderManager.h"
#include "game/stage/BlobShadow.h"
#include "game/stage/Sky.h"
#include "game/stage/Stage1.h"
#include "platform/Random.h"
#include "support/OffscreenDevice.h"

namespace {

// The data tree lives in the run folder; run from anywhere.
void EnterRunFolder() {
#ifdef TOLVAREN_RUN_DIR
  if (!std::filesystem::exists(data_layout::kStageModel)) std::filesystem::current_path(TOLVAREN_RUN_DIR);
#endif
}

class StageSession {
 public:
  StageSession() {
    EnterRunFolder();
    std::string error;
    ok_ = device_.Start(true, error);
    if (!ok_) return;
    FwShaderManager& shaders = FwShaderManager::GetInstance();
    shaders.LightData().g_AmbientLight = {0.7f, 0.7f, 0.7f};
    shaders.LightData().g_DL_Dir = Vector3(1, -1, 0).Normalized();
    shaders.LightData().g_DL_Color = {3, 3, 3};
    shaders.UploadLight();
    // Over the player's shoulder in the grass field, looking across it.
    const Vector3 eye{300, 15, 200}, focus{315, 10, 215};
    shaders.CameraData().g_mV = Matrix::CreateLookAtLH(eye, focus, {0, 1, 0});
    shaders.CameraData().g_CamPos = eye;
    shaders.UploadCamera();
    platform::GameSrand(1u);
    stage = std::make_unique<Stage1>();
    sky = std::make_unique<Sky>();
    shadow = std::make_unique<BlobShadow>();
    noDepthWrite = FwDirect3D::GetInstance().CreateDepthStencilState(true, false);
    depthWrite = FwDirect3D::GetInstance().CreateDepthStencilState(true, true);
  }
  ~StageSession() {
    shadow.reset();
    sky.reset();
    stage.reset();
    noDepthWrite = nullptr;
    depthWrite = nullptr;
    // The caches' objects belong to this session's device.
    ModelCache::GetInstance().ReleaseAll();
    TextureCache::GetInstance().ReleaseAll();
  }
  bool Ok() const { return ok_; }

  void Frame(bool& broken) {
    FwDirect3D& d3d = FwDirect3D::GetInstance();
    gpu::Context* context = d3d.GetContext();
    FwShaderManager& shaders = FwShaderManager::GetInstance();
    const float grey[4] = {0.3f, 0.3f, 0.3f, 1};
    context->ClearRenderTargetView(d3d.GetBackBuffer()->GetRenderTargetView(), grey);
    context->ClearDepthStencilView(d3d.GetDepthBuffer()->GetDepthStencilView(), gpu::Clear::Depth, 1.0f, 0);
    stage->Update(broken);
    sky->Update({310, 0, 210});
    // As the battle draws them: the land, the sky it leaves, the sand.
    shaders.GetStandardShader().SetToDevice();
    stage->DrawLand();
    shaders.GetStandardShader().ObjectConstants.Data().g_LightEnable = 0;
    sky->Draw();
    shaders.GetStandardShader().ObjectConstants.Data().g_LightEnable = 1;
    stage->DrawOverSky();
    context->OMSetDepthStencilState(noDepthWrite.Get(), 0);
    for (int i = 0; i < 8; ++i)
      shadow->Draw(Matrix::CreateTranslation(305.0f + 3.0f * i, 0.0f, 215.0f + 2.0f * (i % 3)), 2.0f);
    context->OMSetDepthStencilState(depthWrite.Get(), 0);
    stage->DrawEffects(nullptr);
    d3d.GetSwapChain()->Present(0, 0);
  }

  std::unique_ptr<Stage1> stage;
  std::unique_ptr<Sky> sky;
  std::unique_ptr<BlobShadow> shadow;
  gpu::Ref<gpu::DepthStencilState> noDepthWrite;
  gpu::Ref<gpu::DepthStencilState> depthWrite;

 private:
  OffscreenDevice device_;
  bool ok_ = false;
};

void ReportPerFrame(benchmark::State& state, const gpu::Counters& counters) {
  const double frames = static_cast<double>(state.iterations());
  state.counters["draws"] = static_cast<double>(counters.draws) / frames;
  state.counters["stateChanges"] = static_cast<double>(counters.stateChanges) / frames;
}

void StageFrame(benchmark::State& state, bool breaking) {
  StageSession session;
  if (!session.Ok()) {
    state.SkipWithError("no GPU device");
    return;
  }
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  // A few frames first: the software renderer compiles each pipeline on its
  // first draw, and textures build their mipmaps then.
  // The later collision models load on the break's frame; load them now so
  // the frames measured hold only the drawing.
  bool broken = false;
  for (int i = 0; i < 3; ++i) session.Frame(broken);
  for (const char* path : data_layout::kStageCollisionModels) ModelCache::GetInstance().GetModel(path);
  broken = breaking;
  context->ResetCounters();
  for (auto _ : state) {
    // Break again as soon as the last shards are gone, so every frame
    // measured throws shards (the third and later breaks show none, so the
    // stage is rebuilt rather than broken a third time).
    if (breaking && !session.stage->IsBreaking()) {
      state.PauseTiming();
      session.stage = std::make_unique<Stage1>();  // no draws: the counts stay per frame
      broken = true;
      state.ResumeTiming();
    }
    session.Frame(broken);
  }
  ReportPerFrame(state, context->GetCounters());
}

void BM_StageFrameIdle(benchmark::State& state) { StageFrame(state, false); }
void BM_StageFrameBreaking(benchmark::State& state) { StageFrame(state, true); }
BENCHMARK(BM_StageFrameIdle)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_StageFrameBreaking)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// One part of the frame alone, over a cleared frame: 0 the sky, 1 the
// ground, walls and sand, 2 the eight shadows, 3 grass and stopper.
void BM_StageFramePart(benchmark::State& state) {
  StageSession session;
  if (!session.Ok()) {
    state.SkipWithError("no GPU device");
    return;
  }
  FwDirect3D& d3d = FwDirect3D::GetInstance();
  gpu::Context* context = d3d.GetContext();
  FwShaderManager& shaders = FwShaderManager::GetInstance();
  bool broken = false;
  session.stage->Update(broken);
  session.sky->Update({310, 0, 210});
  const float grey[4] = {0.3f, 0.3f, 0.3f, 1};
  for (int i = 0; i < 3; ++i) session.Frame(broken);  // warm up, as above
  for (auto _ : state) {
    context->ClearRenderTargetView(d3d.GetBackBuffer()->GetRenderTargetView(), grey);
    context->ClearDepthStencilView(d3d.GetDepthBuffer()->GetDepthStencilView(), gpu::Clear::Depth, 1.0f, 0);
    switch (state.range(0)) {
      case 0:
        shaders.GetStandardShader().ObjectConstants.Data().g_LightEnable = 0;
        session.sky->Draw();
        break;
      case 1:
        session.stage->Draw();
        break;
      case 2:
        for (int i = 0; i < 8; ++i) session.shadow->Draw(Matrix::CreateTranslation(305.0f + 3.0f * i, 0, 215), 2.0f);
        break;
      default:
        session.stage->DrawEffects(nullptr);
        break;
    }
    d3d.GetSwapChain()->Present(0, 0);
  }
}
BENCHMARK(BM_StageFramePart)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The grass alone: both stoppers gone and their shards faded, so the
// effects pass draws only the blades.
void BM_GrassDraws(benchmark::State& state) {
  StageSession session;
  if (!session.Ok()) {
    state.SkipWithError("no GPU device");
    return;
  }
  for (int i = 0; i < 2; ++i) {
    bool broken = true;
    session.stage->Update(broken);
  }
  for (int i = 0; i < 120; ++i) {
    bool broken = false;
    session.stage->Update(broken);
  }
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  FwDirect3D& d3d = FwDirect3D::GetInstance();
  for (int i = 0; i < 3; ++i) session.stage->DrawEffects(nullptr);
  context->ResetCounters();
  for (auto _ : state) {
    session.stage->DrawEffects(nullptr);
    d3d.GetSwapChain()->Present(0, 0);  // waits for the drawing to finish
  }
  ReportPerFrame(state, context->GetCounters());
}
BENCHMARK(BM_GrassDraws)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// One horizontal ray across the first area, as a character casts at a wall.
void BM_WallRay(benchmark::State& state) {
  StageSession session;
  if (!session.Ok()) {
    state.SkipWithError("no GPU device");
    return;
  }
  const FwModel* walls =
      ModelCache::GetInstance().GetModel(data_layout::kStageCollisionModels[state.range(0)]);
  Vector3 normal;
  float distance = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RayToMesh(walls, Matrix::Identity, normal, {0, 1, 15}, {0.6f, 0, 0.8f}, distance));
  }
}
BENCHMARK(BM_WallRay)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
