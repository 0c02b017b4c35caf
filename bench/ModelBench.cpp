// Model costs: importing the 50,000-triangle benchmark model (CPU only, and
// with its GPU buffers and texture), and one offscreen frame that draws it
// with the standard shader, beside an empty frame for the difference.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/graphics/FwDirect3D.h"
#include "framework/model/FwGLTFModel.h"
#include "framework/model/FwModel.h"
#include "framework/shader/FwShaderManager.h"
#include "platform/Window.h"
#include "support/OffscreenDevice.h"

namespace {

constexpr const char* kDenseModel = "Data/ModelTextureData/bench/dense/dense.gltf";

// The data tree lives in the run folder; run from anywhere.
std::string DenseModelPath() {
#ifdef TOLVAREN_RUN_DIR
  if (!std::filesystem::exists(kDenseModel)) return std::string(TOLVAREN_RUN_DIR) + "/" + kDenseModel;
#endif
  return kDenseModel;
}

// An offscreen window of the game's size with the device and shaders up.
class GpuSession {
 public:
  GpuSession() {
    std::string error;
    ok_ = device_.Start(true, error);
  }
  bool Ok() const { return ok_; }

 private:
  OffscreenDevice device_;
  bool ok_ = false;
};

// The import touches no GPU, but it runs with the device up as in the game:
// without it this process measures noticeably slower (allocator and thread
// state differ once the GL driver is loaded).
void BM_ImportDenseModel(benchmark::State& state) {
  GpuSession gpu;
  const std::string path = DenseModelPath();
  size_t faces = 0;
  for (auto _ : state) {
    std::shared_ptr<FwGLTFModel> model = FwLoadGLTFModel(path);
    if (!model) {
      state.SkipWithError("the benchmark model did not import");
      return;
    }
    faces = model->Nodes[0]->Faces.size();
    benchmark::DoNotOptimize(model);
  }
  state.counters["triangles"] = static_cast<double>(faces);
}
BENCHMARK(BM_ImportDenseModel)->Unit(benchmark::kMillisecond);

void BM_LoadDenseModelToGpu(benchmark::State& state) {
  GpuSession gpu;
  if (!gpu.Ok()) {
    state.SkipWithError("no GPU device");
    return;
  }
  const std::string path = DenseModelPath();
  for (auto _ : state) {
    FwModel model;
    if (!model.Load(path)) {
      state.SkipWithError("the benchmark model did not load");
      return;
    }
    benchmark::DoNotOptimize(model);
  }
}
BENCHMARK(BM_LoadDenseModelToGpu)->Unit(benchmark::kMillisecond);

// One frame: clear, draw (when drawModel), present. The camera looks down
// onto the ground so that it fills the view.
void DenseFrame(benchmark::State& state, bool drawModel) {
  GpuSession gpu;
  FwModel model;
  if (!gpu.Ok() || !model.Load(DenseModelPath())) {
    state.SkipWithError("no GPU device or no benchmark model");
    return;
  }
  FwDirect3D& d3d = FwDirect3D::GetInstance();
  FwShaderManager& shaders = FwShaderManager::GetInstance();
  const Vector3 eye{0, 25, -60};
  shaders.CameraData().g_mV = Matrix::CreateLookAtLH(eye, {0, 0, 0}, {0, 1, 0});
  shaders.CameraData().g_CamPos = eye;
  shaders.UploadCamera();
  shaders.LightData().g_AmbientLight = {0.7f, 0.7f, 0.7f};
  shaders.LightData().g_DL_Dir = Vector3(1, -1, 0).Normalized();
  shaders.LightData().g_DL_Color = {3, 3, 3};
  shaders.UploadLight();
  FwStandardShader& shader = shaders.GetStandardShader();
  const float neutral[4] = {0, 0, 0, 1};
  const float grey[4] = {0.3f, 0.3f, 0.3f, 1};
  gpu::Context* context = d3d.GetContext();
  for (auto _ : state) {
    context->ClearRenderTargetView(d3d.GetBackBuffer()->GetRenderTargetView(), grey);
    context->ClearDepthStencilView(d3d.GetDepthBuffer()->GetDepthStencilView(), gpu::Clear::Depth, 1.0f, 0);
    if (drawModel) {
      shader.SetToDevice();
      shader.World = Matrix::Identity;
      shader.DrawModel(&model, neutral, nullptr);
    }
    d3d.GetSwapChain()->Present(0, 0);
  }
}

void BM_DrawDenseModelFrame(benchmark::State& state) { DenseFrame(state, true); }
void BM_EmptyFrame(benchmark::State& state) { DenseFrame(state, false); }
BENCHMARK(BM_DrawDenseModelFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
