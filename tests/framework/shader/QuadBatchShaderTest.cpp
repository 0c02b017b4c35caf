// The quad batch shader against the effect shader: the same overlapping,
// blended quads drawn one effect-shader strip at a time and as one batched
// draw give the same bytes, whatever tiling, offset and alpha-test threshold
// the per-object constants hold.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/graphics/FwBuffer.h"
#include "framework/graphics/FwTexture.h"
#include "framework/shader/FwEffectShader.h"
#include "framework/shader/FwQuadBatchShader.h"
#include "framework/shader/FwShaderManager.h"
#include "support/SceneTestSupport.h"

namespace {

using scenetest::Rgba;
using scenetest::ShaderFixture;

// Three rounds through the four textures, since quad i uses texture i % 4.
constexpr int kQuads = 12;
// Triangle strip order: top left, top right, bottom left, bottom right. The corner positions built
// in SetUp follow the same order, and the two must stay in step.
constexpr Vector2 kCornerTexCoords[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};

// SetUp builds one fixed list of quads and the render state for them; DrawOneByOne and DrawBatched
// then render that list from the same clear colour and return the back buffer bytes. The state set
// here stays bound for both paths, so a difference in the bytes comes from the way the quads are
// drawn.
class QuadBatchShaderTest : public ShaderFixture {
 protected:
  void SetUp() override {
    ShaderFixture::SetUp();
    if (HasFatalFailure()) return;
    FwShaderManager& shaders = FwShaderManager::GetInstance();
    const Vector3 eye{3.0f, 6.0f, -20.0f};
    shaders.CameraData().g_mV = Matrix::CreateLookAtLH(eye, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    shaders.CameraData().g_mP = Matrix::CreatePerspectiveFieldOfViewLH(0.7853982f, 1280.0f / 720.0f, 0.1f, 100.0f);
    shaders.UploadCamera();
    FwDirect3D& d3d = FwDirect3D::GetInstance();
    alpha_ = d3d.CreateBlendState(FwDirect3D::kBlendAlpha);
    // With alpha blending the result depends on the order of overlapping quads, so the batch has
    // to keep the order of the list.
    Context()->OMSetBlendState(alpha_.Get(), nullptr, 0xffffffffu);
    depthOff_ = d3d.CreateDepthStencilState(false, false);
    Context()->OMSetDepthStencilState(depthOff_.Get(), 0);
    // Wrapping matters for the tiled case, where coordinates go up to 2.5 + 0.3 = 2.8 and down to
    // -0.45.
    sampler_ = d3d.CreateSamplerState(FwDirect3D::kFilterPoint, 1, FwDirect3D::kAddressWrap, false);
    gpu::SamplerState* sampler = sampler_.Get();
    Context()->PSSetSamplers(0, 1, &sampler);
    // Four small textures with soft alpha, each its own hue.
    for (int t = 0; t < 4; ++t) {
      std::vector<Rgba> texels;
      // Alpha climbs from 15 to 255, so the raised threshold cuts through the middle of a texture.
      // Red can pass 255 and keeps only its low byte (180 + 150 = 330 becomes 74), which does no
      // harm as only variety is needed.
      for (int i = 0; i < 16; ++i)
        texels.push_back({static_cast<uint8_t>(60 * t + 10 * i), static_cast<uint8_t>(255 - 15 * i),
                          static_cast<uint8_t>(40 * t), static_cast<uint8_t>(16 * i + 15)});
      textures_.push_back(MakeTexture(4, 4, texels));
    }
    for (int i = 0; i < kQuads; ++i) {
      const float f = static_cast<float>(i);
      FwQuadBatchShader::Quad q;
      // Row-vector order: the quad turns about its own origin first and is moved afterwards. Steps
      // of 1.3 in x against a width of at least 3 make neighbours overlap.
      q.world = Matrix::CreateRotationZ(0.37f * f) * Matrix::CreateRotationY(0.21f * f) *
                Matrix::CreateTranslation(1.3f * f - 7.0f, 0.4f * f - 1.0f, 0.5f * f);
      const float h = 1.5f + 0.25f * f;
      // The lower edge lies at half the height of the upper one, so a quad drawn upside down would
      // cover other pixels.
      const Vector3 corners[4] = {{-h, h, 0.0f}, {h, h, 0.0f}, {-h, -0.5f * h, 0.0f}, {h, -0.5f * h, 0.0f}};
      for (int c = 0; c < 4; ++c) q.corners[c] = {corners[c].x, corners[c].y, corners[c].z, 1.0f};
      q.colour = {1.0f - 0.05f * f, 0.6f + 0.03f * f, 0.8f, 0.35f + 0.05f * f};
      q.texture = static_cast<uint32_t>(i % 4);
      quads_.push_back(q);
    }
  }

  void TearDown() override {
    vertices_.Release();
    textures_.clear();
    alpha_ = nullptr;
    depthOff_ = nullptr;
    sampler_ = nullptr;
    ShaderFixture::TearDown();
  }

  std::vector<uint8_t> DrawOneByOne() {
    // Both paths must clear to the same colour. Its green, 0.2 * 255 = 51, is also what the test
    // uses to recognise untouched pixels.
    ClearBackBuffer(0.1f, 0.2f, 0.3f, 1.0f);
    FwEffectShader& effect = Effect();
    for (const FwQuadBatchShader::Quad& q : quads_) {
      FwEffectVertex strip[4];
      for (int c = 0; c < 4; ++c)
        strip[c] = {{q.corners[c].x, q.corners[c].y, q.corners[c].z}, kCornerTexCoords[c], q.colour};
      gpu::SubresourceData data{strip, 0, 0};
      vertices_.Create(gpu::Bind::VertexBuffer, sizeof strip, gpu::Usage::Default, &data);
      effect.SetToDevice();
      // Only the world matrix changes per quad; the tiling, offset and threshold chosen by the
      // test stay in the same constants.
      effect.PerObjectData().g_mW = q.world;
      effect.UploadPerObject();
      gpu::Buffer* buffer = vertices_.GetBuffer();
      const uint32_t stride = sizeof(FwEffectVertex), offset = 0;
      Context()->IASetVertexBuffers(0, 1, &buffer, &stride, &offset);
      Context()->IASetPrimitiveTopology(gpu::Topology::TriangleStrip);
      gpu::ShaderResourceView* view = textures_[q.texture]->GetShaderResourceView();
      Context()->PSSetShaderResources(0, 1, &view);
      Context()->Draw(4, 0);
    }
    return ReadBackBuffer();
  }

  std::vector<uint8_t> DrawBatched() {
    ClearBackBuffer(0.1f, 0.2f, 0.3f, 1.0f);
    FwQuadBatchShader& batch = FwShaderManager::GetInstance().GetQuadBatchShader();
    // The batch gets the world matrix with each quad, so the one left in the effect constants by
    // the last single draw must not affect the picture.
    for (int i = 0; i < kQuads; ++i) batch.Quads()[i] = quads_[static_cast<size_t>(i)];
    gpu::ShaderResourceView* views[FwQuadBatchShader::kTextures];
    // Indexes textures_ directly, so SetUp has to make at least kTextures textures.
    for (uint32_t t = 0; t < FwQuadBatchShader::kTextures; ++t) views[t] = textures_[t]->GetShaderResourceView();
    // Counting starts here so that the check below covers the batch alone.
    Context()->ResetCounters();
    // The effect shader is passed along because its per-object constants hold the tiling, offset
    // and threshold under test.
    batch.Draw(Effect(), kQuads, views);
    EXPECT_EQ(Context()->GetCounters().draws, 1u);
    return ReadBackBuffer();
  }

  gpu::Ref<gpu::BlendState> alpha_;
  gpu::Ref<gpu::DepthStencilState> depthOff_;
  gpu::Ref<gpu::SamplerState> sampler_;
  std::vector<std::unique_ptr<FwTexture>> textures_;
  std::vector<FwQuadBatchShader::Quad> quads_;
  FwBuffer vertices_;
};

TEST_F(QuadBatchShaderTest, OneBatchedDrawGivesTheBytesOfOneEffectDrawPerQuad) {
  ASSERT_TRUE(FwShaderManager::GetInstance().GetQuadBatchShader().IsReady());
  struct Case {
    const char* name;
    Vector2 tiling;
    Vector2 offset;
    float threshold;
  };
  const Case cases[] = {
      {"the defaults", {1.0f, 1.0f}, {0.0f, 0.0f}, 0.0f},
      {"tiled and shifted", {2.5f, 0.75f}, {0.3f, -0.45f}, 0.0f},
      {"a raised alpha test", {1.0f, 1.0f}, {0.0f, 0.0f}, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All three values are written in every pass, so nothing carries over from the previous case.
    cbPerObject& constants = Effect().PerObjectData();
    constants.g_UVTiling = c.tiling;
    constants.g_UVOffset = c.offset;
    constants.g_AlphaTestThreshold = c.threshold;
    // Single draws come first and give the reference picture for the batch.
    const std::vector<uint8_t> single = DrawOneByOne();
    const std::vector<uint8_t> batched = DrawBatched();
    int differing = 0, drawn = 0;
    for (size_t i = 0; i < single.size(); ++i) differing += single[i] != batched[i] ? 1 : 0;
    // Steps by pixel and looks at green, the second of four bytes. A blended pixel that happens to
    // land on 51 is not counted, which the loose limit below allows for.
    for (size_t i = 0; i < single.size(); i += 4) drawn += single[i + 1] != 51 ? 1 : 0;
    // Guards against two equal but empty pictures: 20000 is about 2 percent of the 1280 x 720
    // pixels.
    EXPECT_GT(drawn, 20000);
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
