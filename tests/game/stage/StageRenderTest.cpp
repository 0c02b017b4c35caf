// The stage as the battle shows it, rendered offscreen from the camera's
// views: sky (unlit), ground and sand, eight blob shadows, then grass,
// stoppers and shards. Each picture is written to TestOutput/stage/<view>.png
// in the run folder for a person to look at; the tests ask that nothing of
// the magenta clear shows through, and check the see-through cases.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/FwDirect3D.h"
#include "framework/resource/DataLayout.h"
#include "framework/resource/ModelCache.h"
#include "framework/resource/TextureCache.h"
#include "framework/shader/FwShaderManager.h"
#include "game/camera/Camera.h"
#include "game/stage/BlobShadow.h"
#include "game/stage/Sky.h"
#include "game/stage/Stage1.h"
#include "platform/ClientCursor.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "support/ShaderDeviceFixture.h"
#include "support/TestFiles.h"

namespace {

using platform::kClientCentre;

class StageRenderTest : public ShaderDeviceFixture {
 protected:
  void SetUp() override {
    ShaderDeviceFixture::SetUp();
    if (HasFatalFailure()) return;
    platform::InjectCursorPos(kClientCentre.x, kClientCentre.y);
    SetBattleLightAndLens();
    noDepthWrite_ = FwDirect3D::GetInstance().CreateDepthStencilState(true, false);
    depthWrite_ = FwDirect3D::GetInstance().CreateDepthStencilState(true, true);
  }

  void TearDown() override {
    shadow_.reset();
    sky_.reset();
    stage_.reset();
    noDepthWrite_ = nullptr;
    depthWrite_ = nullptr;
    ShaderDeviceFixture::TearDown();
  }

  void Build() {
    platform::GameSrand(99u);
    stage_ = std::make_unique<Stage1>();
    sky_ = std::make_unique<Sky>();
    shadow_ = std::make_unique<BlobShadow>();
  }

  static void SetBattleLightAndLens() {
    FwShaderManager& shaders = FwShaderManager::GetInstance();
    cbLight& light = shaders.LightData();
    light.g_AmbientLight = {0.7f, 0.7f, 0.7f};
    light.g_DL_Dir = Vector3(1.0f, -1.0f, 0.0f).Normalized();
    light.g_DL_Color = {3.0f, 3.0f, 3.0f};
    shaders.UploadLight();
    shaders.CameraData().g_mP =
        Matrix::CreatePerspectiveFieldOfViewLH(60.0f * 0.017453292f, 16.0f / 9.0f, 0.01f, 1000.0f);
  }

  // Turns the camera by whole degrees (10 pixels each) in one frame.
  static void Turn(Camera& camera, const Matrix& target, float yaw, float pitch) {
    platform::InjectCursorPos(kClientCentre.x + static_cast<int>(yaw * 10.0f),
                              kClientCentre.y + static_cast<int>(pitch * 10.0f));
    camera.Update(target);
  }

  void Frame(bool withStage = true) {
    FwShaderManager& shaders = FwShaderManager::GetInstance();
    shaders.UploadCamera();
    ClearBackBuffer(1.0f, 0.0f, 1.0f, 1.0f);
    ClearDepth(1.0f);
    if (!withStage) return;
    shaders.GetStandardShader().ObjectConstants.Data().g_LightEnable = 0;
    sky_->Draw();
    shaders.GetStandardShader().ObjectConstants.Data().g_LightEnable = 1;
    stage_->Draw();
    Context()->OMSetDepthStencilState(noDepthWrite_.Get(), 0);
    for (const Vector3& at : shadows_) shadow_->Draw(Matrix::CreateTranslation(at), 2.0f);
    Context()->OMSetDepthStencilState(depthWrite_.Get(), 0);
    stage_->DrawEffects(nullptr);
  }

  // `frames` updates of stage, sky and camera following `target`, then the
  // last frame's picture (only the last is drawn: frames are slow to draw
  // on the software renderer).
  void UpdateAndDraw(Camera& camera, const Matrix& target, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      bool flag = false;
      stage_->Update(flag);
      sky_->Update(target.Translation());
      platform::InjectCursorPos(kClientCentre.x, kClientCentre.y);
      camera.Update(target);
    }
    shadows_.clear();
    for (int i = 0; i < 8; ++i) {
      const float a = 0.785398f * static_cast<float>(i);
      shadows_.push_back(target.Translation() + Vector3(std::sin(a) * 8.0f, 0.0f, std::cos(a) * 8.0f + 10.0f));
    }
    Frame();
  }

  // How many bytes of two pictures differ (all of them when the sizes do).
  static size_t DifferingBytes(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) return std::max(a.size(), b.size());
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i] ? 1 : 0;
    return differing;
  }

  // The frame from behind the wave-0 spawns, looking over the first area.
  void DrawOverTheFirstArea(Camera& camera) {
    const Matrix target = Matrix::CreateTranslation(-20.0f, 0.0f, 100.0f);
    Turn(camera, target, 30.0f, 10.0f);
    UpdateAndDraw(camera, target);
  }

  static int MagentaPixels(const std::vector<uint8_t>& pixels) {
    int count = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
      if (pixels[i] > 245 && pixels[i + 1] < 10 && pixels[i + 2] > 245) ++count;
    return count;
  }

  static void Save(const std::string& name, const std::vector<uint8_t>& pixels) {
    std::filesystem::create_directories("TestOutput/stage");
    const std::string file = "TestOutput/stage/" + name + ".png";
    EXPECT_NE(stbi_write_png(file.c_str(), kWidth, kHeight, 4, pixels.data(), kWidth * 4), 0) << file;
  }

  std::unique_ptr<Stage1> stage_;
  std::unique_ptr<Sky> sky_;
  std::unique_ptr<BlobShadow> shadow_;
  std::vector<Vector3> shadows_;
  gpu::Ref<gpu::DepthStencilState> noDepthWrite_;
  gpu::Ref<gpu::DepthStencilState> depthWrite_;
};

// Ground, walls, sand and sky leave no gap anywhere the camera looks.
TEST_F(StageRenderTest, EveryViewIsCoveredBySkyAndLand) {
  struct View {
    const char* name;
    Vector3 at;
    float yaw, pitch;
    int breaks;
    int frames;
  } views[] = {
      {"start", {0.0f, 0.0f, 15.0f}, 0.0f, 0.0f, 0, 1},
      {"start-behind", {0.0f, 0.0f, 15.0f}, 180.0f, 0.0f, 0, 1},
      {"first-stopper", {-3.0f, 0.0f, 120.0f}, 0.0f, 0.0f, 0, 1},
      {"first-stopper-breaking", {-3.0f, 0.0f, 110.0f}, 0.0f, 0.0f, 1, 25},
      {"second-stopper", {170.0f, 0.0f, 290.0f}, 90.0f, 0.0f, 1, 1},
      {"second-stopper-open", {200.0f, 0.0f, 290.0f}, 90.0f, 0.0f, 2, 110},
      {"field-look-up", {330.0f, 0.0f, 250.0f}, 45.0f, -30.0f, 2, 1},
      {"field-look-down", {300.0f, 0.0f, 200.0f}, 20.0f, 20.0f, 2, 1},
      {"second-area-corner", {-60.0f, 0.0f, 360.0f}, 135.0f, 0.0f, 1, 1},
  };
  for (const View& v : views) {
    SCOPED_TRACE(v.name);
    Build();
    for (int i = 0; i < v.breaks; ++i) {
      bool flag = true;
      stage_->Update(flag);
    }
    Camera camera{platform::ClientCursor{}};
    const Matrix target = Matrix::CreateTranslation(v.at);
    Turn(camera, target, v.yaw, v.pitch);
    UpdateAndDraw(camera, target, v.frames);
    const std::vector<uint8_t> pixels = ReadBackBuffer();
    Save(v.name, pixels);
    EXPECT_EQ(MagentaPixels(pixels), 0);
  }
}

// The sky, ground and walls draw without blending; the picture is the one
// blended draws give, pixel for pixel, and the caller's blend state is back
// afterwards.
TEST_F(StageRenderTest, OpaqueLandAndSkyShowWhatBlendingShows) {
  Build();
  Camera camera{platform::ClientCursor{}};
  DrawOverTheFirstArea(camera);
  FwStandardShader& shader = FwShaderManager::GetInstance().GetStandardShader();
  float factor[4];
  uint32_t mask = 0;
  const gpu::Ref<gpu::BlendState> before = Context()->OMGetBlendState(factor, &mask);
  auto land = [&](bool throughTheirOwnDraws) {
    ClearBackBuffer(1.0f, 0.0f, 1.0f, 1.0f);
    ClearDepth(1.0f);
    shader.ObjectConstants.Data().g_LightEnable = 0;
    if (throughTheirOwnDraws) {
      sky_->Draw();
      EXPECT_EQ(Context()->OMGetBlendState(factor, &mask).Get(), before.Get());
      shader.ObjectConstants.Data().g_LightEnable = 1;
      stage_->Draw();
      EXPECT_EQ(Context()->OMGetBlendState(factor, &mask).Get(), before.Get());
      return ReadBackBuffer();
    }
    ModelCache& models = ModelCache::GetInstance();
    const float plain[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    shader.SetToDevice();
    shader.World = sky_->GetWorld();
    shader.DrawModel(models.GetModel(data_layout::kSkyModel), plain, nullptr);
    shader.World = Matrix::Identity;
    shader.DrawModel(models.GetModel(data_layout::kSandModel), plain, nullptr);
    shader.ObjectConstants.Data().g_LightEnable = 1;
    shader.DrawModel(models.GetModel(data_layout::kStageModel), plain, nullptr);
    return ReadBackBuffer();
  };
  const std::vector<uint8_t> opaque = land(true);
  const std::vector<uint8_t> blended = land(false);
  EXPECT_EQ(DifferingBytes(opaque, blended), 0u);
  EXPECT_EQ(MagentaPixels(opaque), 0);
}

// The sky, sand, ground and walls are opaque, so their alpha test can never
// fire and they draw with the pixel shaders that leave it out (letting the
// software renderer test depth before shading); with fog off, no point
// light and white emissive and metallic-roughness textures they also skip
// the fog block, the point lights and those two samples: the picture is
// the one the full shaders give, pixel for pixel.
TEST_F(StageRenderTest, LandAndSkyOnTheCheaperShadersShowWhatTheFullShadersShow) {
  Build();
  Camera camera{platform::ClientCursor{}};
  DrawOverTheFirstArea(camera);
  FwStandardShader& shader = FwShaderManager::GetInstance().GetStandardShader();
  auto land = [&](bool full) {
    shader.SetAlwaysFullShader(full);
    ClearBackBuffer(1.0f, 0.0f, 1.0f, 1.0f);
    ClearDepth(1.0f);
    shader.ObjectConstants.Data().g_LightEnable = 0;
    sky_->Draw();
    shader.ObjectConstants.Data().g_LightEnable = 1;
    stage_->Draw();
    // The walls, drawn last and lit, took the full shader only when told.
    EXPECT_EQ(Context()->PSGetShader().Get() == shader.GetPixelShader(), full);
    shader.SetAlwaysFullShader(false);
    return ReadBackBuffer();
  };
  const std::vector<uint8_t> tested = land(true);
  const std::vector<uint8_t> untested = land(false);
  EXPECT_EQ(DifferingBytes(tested, untested), 0u);
  EXPECT_EQ(MagentaPixels(untested), 0);
}

// The battle draws the land before the sky and the sand after it, so that
// the sky behind the land is never shaded: from inside the field, from high
// above it, from outside a wall (whose rock shows only inward), looking in
// and looking out over the sand fading into the haze, the picture is the one
// of the sky drawn first, byte for byte, and lighting is left on either way.
// The eye never gets farther out than these: it keeps within about 21 of the
// player (30 high when it rises), who keeps within the walls. (From hundreds
// out, sand fading in front of a wall's foot would blend over the rock
// rather than the sky.)
TEST_F(StageRenderTest, TheLandBeforeTheSkyShowsWhatTheSkyFirstShows) {
  struct View {
    const char* name;
    Vector3 eye, focus;
  } views[] = {
      {"first-area", {0.0f, 12.0f, 0.0f}, {0.0f, 5.0f, 60.0f}},
      {"field-to-far-walls", {330.0f, 8.0f, 250.0f}, {450.0f, 40.0f, 400.0f}},
      {"high-over-the-field", {250.0f, 150.0f, 200.0f}, {250.0f, 0.0f, 300.0f}},
      {"outside-a-wall", {0.0f, 12.0f, -40.0f}, {0.0f, 5.0f, 0.0f}},
      {"outside-looking-out", {0.0f, 30.0f, -41.0f}, {0.0f, 0.0f, -400.0f}},
      {"outside-the-field-looking-out", {601.0f, 30.0f, 300.0f}, {900.0f, 5.0f, 250.0f}},
  };
  Build();
  FwShaderManager& shaders = FwShaderManager::GetInstance();
  FwStandardShader& shader = shaders.GetStandardShader();
  auto draw = [&](bool skyFirst) {
    ClearBackBuffer(1.0f, 0.0f, 1.0f, 1.0f);
    ClearDepth(1.0f);
    shader.SetToDevice();
    if (skyFirst) {
      shader.ObjectConstants.Data().g_LightEnable = 0;
      sky_->Draw();
      shader.ObjectConstants.Data().g_LightEnable = 1;
      stage_->Draw();
    } else {
      stage_->DrawLand();
      shader.ObjectConstants.Data().g_LightEnable = 0;
      sky_->Draw();
      shader.ObjectConstants.Data().g_LightEnable = 1;
      stage_->DrawOverSky();
    }
    EXPECT_EQ(shader.ObjectConstants.Read().g_LightEnable, 1);
    return ReadBackBuffer();
  };
  for (const View& v : views) {
    SCOPED_TRACE(v.name);
    shaders.CameraData().g_mV = Matrix::CreateLookAtLH(v.eye, v.focus, {0.0f, 1.0f, 0.0f});
    shaders.CameraData().g_CamPos = v.eye;
    shaders.UploadCamera();
    sky_->Update({v.eye.x, 0.0f, v.eye.z});
    const std::vector<uint8_t> skyFirst = draw(true);
    const std::vector<uint8_t> landFirst = draw(false);
    Save(std::string("land-first-") + v.name, landFirst);
    EXPECT_EQ(DifferingBytes(skyFirst, landFirst), 0u);
    EXPECT_EQ(MagentaPixels(landFirst), 0);
  }
}

// On the software renderer the default sampler, anisotropic as created,
// filters trilinearly: the land it draws is the land a trilinear sampler
// draws (anisotropic filtering there costs many times the frame).
TEST_F(StageRenderTest, OnTheSoftwareRendererTheDefaultSamplerFiltersTrilinearly) {
  FwDirect3D& d3d = FwDirect3D::GetInstance();
  const std::string& renderer = d3d.GetDevice()->RendererName();
  if (renderer.find("llvmpipe") == std::string::npos) GTEST_SKIP() << "not llvmpipe: " << renderer;
  Build();
  Camera camera{platform::ClientCursor{}};
  const Matrix target = Matrix::CreateTranslation(300.0f, 0.0f, 200.0f);
  Turn(camera, target, 20.0f, 20.0f);  // the ground far off, at a glancing angle
  UpdateAndDraw(camera, target);
  const std::vector<uint8_t> asCreated = ReadBackBuffer();

  gpu::Ref<gpu::SamplerState> defaultSampler;
  Context()->PSGetSamplers(0, 1, &defaultSampler);
  ASSERT_TRUE(defaultSampler);
  EXPECT_EQ(defaultSampler->GetDesc().filter, gpu::Filter::Anisotropic);
  gpu::Ref<gpu::SamplerState> trilinear =
      d3d.CreateSamplerState(FwDirect3D::kFilterLinear, 0, FwDirect3D::kAddressWrap, false);
  gpu::SamplerState* slot = trilinear.Get();
  Context()->PSSetSamplers(0, 1, &slot);
  Frame();
  const std::vector<uint8_t> viaTrilinear = ReadBackBuffer();
  slot = defaultSampler.Get();
  Context()->PSSetSamplers(0, 1, &slot);

  EXPECT_EQ(DifferingBytes(asCreated, viaTrilinear), 0u);
}

TEST_F(StageRenderTest, RisingViewOverTheFieldStaysCovered) {
  Build();
  Camera camera{platform::ClientCursor{}};
  const Matrix target = Matrix::CreateTranslation(430.0f, 0.0f, 300.0f);
  Turn(camera, target, 200.0f, 20.0f);
  camera.SetRiseView(true);
  UpdateAndDraw(camera, target, 200);
  const std::vector<uint8_t> pixels = ReadBackBuffer();
  Save("rising", pixels);
  EXPECT_EQ(MagentaPixels(pixels), 0);
}

// Only the grass, stoppers and shards over the clear: where a blade's
// texture is clear the background stays, so the field shows magenta between
// the blades (a quad drawn whole would hide most of it) as well as green.
TEST_F(StageRenderTest, ClearGrassTexelsLeaveTheBackground) {
  Build();
  Camera camera{platform::ClientCursor{}};
  const Matrix target = Matrix::CreateTranslation(420.0f, 0.0f, 160.0f);
  Turn(camera, target, 0.0f, 20.0f);
  bool flag = false;
  stage_->Update(flag);
  Frame(false);
  stage_->DrawEffects(nullptr);
  const std::vector<uint8_t> pixels = ReadBackBuffer();
  Save("grass-only", pixels);
  int green = 0, magenta = 0;
  for (int y = kHeight / 2; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t* p = Pixel(pixels, x, y);
      if (p[0] > 245 && p[1] < 10 && p[2] > 245) ++magenta;
      else if (p[1] > p[0] && p[1] > p[2]) ++green;
    }
  const int half = kWidth * kHeight / 2;
  EXPECT_GT(green, half / 25);
  EXPECT_GT(magenta, half / 10);
}

// Without its files the stage draws nothing at all: no black blades, no
// black stopper, and no ground.
TEST_F(StageRenderTest, MissingFilesDrawNothing) {
  testfiles::TempFolder empty("tolvaren-stage");
  const std::filesystem::path runFolder = std::filesystem::current_path();
  std::filesystem::current_path(empty.Path());
  Build();
  Camera camera{platform::ClientCursor{}};
  const Matrix target = Matrix::CreateTranslation(420.0f, 0.0f, 160.0f);
  Turn(camera, target, 0.0f, 10.0f);
  UpdateAndDraw(camera, target);
  std::filesystem::current_path(runFolder);
  const std::vector<uint8_t> pixels = ReadBackBuffer();
  EXPECT_EQ(MagentaPixels(pixels), kWidth * kHeight) << "the shadows' image is missing too";
}

// The camera may stand outside a wall (it has no collision); the rock shows
// only toward the play area, so from 20 outside, what stands inside shows.
TEST_F(StageRenderTest, FromOutsideAWallTheInsideShows) {
  Build();
  const Vector3 inside{0.0f, 5.0f, 0.0f};
  FwShaderManager& shaders = FwShaderManager::GetInstance();
  // The eye 20 behind the wall at z = -20, looking in at the model.
  shaders.CameraData().g_mV = Matrix::CreateLookAtLH({0.0f, 12.0f, -40.0f}, inside, {0.0f, 1.0f, 0.0f});
  auto centre = [&]() {
    const std::vector<uint8_t> pixels = ReadBackBuffer();
    const uint8_t* p = Pixel(pixels, kWidth / 2, kHeight / 2);
    return std::vector<uint8_t>(p, p + 4);
  };
  Frame();
  const std::vector<uint8_t> without = centre();
  FwStandardShader& standard = shaders.GetStandardShader();
  standard.SetToDevice();
  standard.World = Matrix::CreateScale(4.0f) * Matrix::CreateTranslation(inside);
  const float red[4] = {1.0f, -1.0f, -1.0f, 1.0f};
  standard.DrawModel(ModelCache::GetInstance().GetModel("Data/ModelTextureData/test/shapes/shapes.gltf"), red, nullptr);
  const std::vector<uint8_t> with = centre();
  Save("outside-wall", ReadBackBuffer());
  EXPECT_NE(without, with);
  EXPECT_GT(with[0], 150);
  EXPECT_LT(with[1], 60);
}

}  // namespace

namespace {

// The field drawn as one mesh is the field drawn blade by blade: the same
// shared quad, swayed, placed by each blade's matrix in its own draw.
TEST_F(StageRenderTest, OneDrawOfTheFieldShowsWhatADrawPerBladeShows) {
  Build();
  for (int i = 0; i < 2; ++i) {
    bool flag = true;
    stage_->Update(flag);
  }
  for (int i = 0; i < 130; ++i) {  // past the shards, well into the sway
    bool flag = false;
    stage_->Update(flag);
  }
  ASSERT_FALSE(stage_->IsBreaking());
  Camera camera{platform::ClientCursor{}};
  const Matrix target = Matrix::CreateTranslation(420.0f, 0.0f, 160.0f);
  Turn(camera, target, 10.0f, 10.0f);
  Frame(false);
  stage_->DrawEffects(nullptr);
  const std::vector<uint8_t> batched = ReadBackBuffer();

  Frame(false);
  FwBuffer quad;
  gpu::SubresourceData data;
  data.sysMem = stage_->GetBladeVertices();
  ASSERT_TRUE(quad.Create(gpu::Bind::VertexBuffer, 144, gpu::Usage::Default, &data));
  gpu::Ref<gpu::RasterizerState> cullNone = FwDirect3D::GetInstance().CreateRasterizerState(1, 3, true, false);
  Context()->RSSetState(cullNone.Get());
  FwEffectShader& shader = FwShaderManager::GetInstance().GetEffectShader();
  shader.SetToDevice();
  gpu::Buffer* buffer = quad.GetBuffer();
  const uint32_t stride = 36, offset = 0;
  Context()->IASetVertexBuffers(0, 1, &buffer, &stride, &offset);
  Context()->IASetPrimitiveTopology(gpu::Topology::TriangleStrip);
  gpu::ShaderResourceView* view =
      TextureCache::GetInstance().GetTexture(data_layout::kGrassImage)->GetShaderResourceView();
  Context()->PSSetShaderResources(0, 1, &view);
  for (int i = 0; i < Stage1::kBladeCount; ++i) {
    shader.PerObjectData().g_mW = stage_->GetBladeMatrix(i);
    shader.UploadPerObject();
    Context()->Draw(4, 0);
  }
  const std::vector<uint8_t> perBlade = ReadBackBuffer();
  Save("field-batched", batched);

  // Rounding may differ where the placement moved from GPU to CPU: a few
  // edge pixels, nothing more.
  int differing = 0, covered = 0;
  for (size_t i = 0; i < batched.size(); i += 4) {
    int most = 0;
    for (int k = 0; k < 3; ++k) most = std::max(most, std::abs(batched[i + k] - perBlade[i + k]));
    if (most > 8) ++differing;
    if (!(perBlade[i] > 245 && perBlade[i + 1] < 10 && perBlade[i + 2] > 245)) ++covered;
  }
  EXPECT_GT(covered, kWidth * kHeight / 10);
  EXPECT_LT(differing, kWidth * kHeight / 1000);
}

}  // namespace
