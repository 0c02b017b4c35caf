// The effect shader on screen: the alpha test against texel × vertex colour,
// and the texture coordinate tiling and offset.
#include <gtest/gtest.h>

#include "framework/graphics/FwBuffer.h"
#include "framework/shader/FwEffectShader.h"
#include "framework/shader/FwShaderManager.h"
#include "support/SceneTestSupport.h"

namespace {

using scenetest::Rgba;
using scenetest::ShaderFixture;

// Every test draws one quad over the whole back buffer and reads pixels back. SetUp puts the
// shared camera and per-object constants into a known state, a test then changes the constants it
// is about, and DrawFullScreen uploads them just before drawing, so changes must be made before
// that call.
class EffectShaderTest : public ShaderFixture {
 protected:
  void SetUp() override {
    ShaderFixture::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so without this check
    // the code below would run on a fixture that is not set up.
    if (HasFatalFailure()) return;
    // Identity camera: the quad's positions are clip coordinates.
    FwShaderManager& shaders = FwShaderManager::GetInstance();
    shaders.CameraData().g_mV = Matrix::Identity;
    shaders.CameraData().g_mP = Matrix::Identity;
    // The matrices above are written to the CPU copy; the upload is what brings them to the
    // shader.
    shaders.UploadCamera();
    // The tests write tiling, offset and threshold into this shared object, so each one starts
    // again from the defaults.
    Effect().PerObjectData() = cbPerObject{};
    // Blue is the colour that shows wherever the quad's pixels are discarded.
    ClearBackBuffer(0, 0, 1, 1);
    ClearDepth(1.0f);
  }

  void TearDown() override {
    // The buffer is a fixture member and would otherwise outlive the base teardown.
    vertices.Release();
    ShaderFixture::TearDown();
  }

  // A full-screen quad (clockwise, as the default culling keeps), one colour.
  void DrawFullScreen(const FwTexture& texture, Vector4 colour) {
    // Two triangles sharing a diagonal. Texture v runs downwards while clip y runs upwards, so y =
    // 1 is paired with v = 0.
    const FwEffectVertex quad[6] = {
        {{-1, -1, 0.5f}, {0, 1}, colour}, {{-1, 1, 0.5f}, {0, 0}, colour}, {{1, 1, 0.5f}, {1, 0}, colour},
        {{-1, -1, 0.5f}, {0, 1}, colour}, {{1, 1, 0.5f}, {1, 0}, colour}, {{1, -1, 0.5f}, {1, 1}, colour},
    };
    gpu::SubresourceData data{quad, 0, 0};
    // A failure here leaves only this helper; the calling test goes on and reads a back buffer
    // without the quad.
    ASSERT_TRUE(vertices.Create(gpu::Bind::VertexBuffer, sizeof quad, gpu::Usage::Default, &data));
    Effect().SetToDevice();
    // Sends whatever the test has put into PerObjectData() since the last draw.
    Effect().UploadPerObject();
    gpu::Buffer* buffer = vertices.GetBuffer();
    const uint32_t stride = sizeof(FwEffectVertex), offset = 0;
    Context()->IASetVertexBuffers(0, 1, &buffer, &stride, &offset);
    Context()->IASetPrimitiveTopology(gpu::Topology::TriangleList);
    gpu::ShaderResourceView* view = texture.GetShaderResourceView();
    Context()->PSSetShaderResources(0, 1, &view);
    Context()->Draw(6, 0);
  }

  FwBuffer vertices;
  static constexpr Rgba kBlue = {0, 0, 255, 255};
};

TEST_F(EffectShaderTest, PixelsAtOrBelowTheThresholdAreDiscarded) {
  // Without blending, a texel with alpha 0 that passes the test still writes its red. With alpha
  // blending it would leave the blue background and look just like a discarded one.
  UseOpaqueBlending();
  struct Case {
    const char* name;
    Rgba texel;
    float vertexAlpha;
    float threshold;
    bool drawn;
  };
  const Case cases[] = {
      {"transparent texel, default threshold", {255, 0, 0, 0}, 1.0f, 0.0f, false},
      {"transparent texel, threshold -1", {255, 0, 0, 0}, 1.0f, -1.0f, true},
      {"opaque texel, default threshold", {255, 0, 0, 255}, 1.0f, 0.0f, true},
      {"vertex alpha halves the texel: equal to the threshold", {255, 0, 0, 255}, 0.5f, 0.5f, false},
      {"vertex alpha halves the texel: just above the threshold", {255, 0, 0, 255}, 0.5f, 0.49f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the red of the case before, which would otherwise pass for a drawn pixel when this
    // case discards.
    ClearBackBuffer(0, 0, 1, 1);
    auto texture = MakeTexture(1, 1, {c.texel});
    Effect().PerObjectData().g_AlphaTestThreshold = c.threshold;
    DrawFullScreen(*texture, {1, 1, 1, c.vertexAlpha});
    const auto pixels = ReadBackBuffer();
    const uint8_t* pixel = Pixel(pixels, 640, 360);
    // Full red without blue means the quad was drawn over the background. For example 1.0 * 0.5 =
    // 0.5 is not above a threshold of 0.5, so blue stays, while 0.49 lets the red through.
    EXPECT_EQ(pixel[0] == 255 && pixel[2] == 0, c.drawn) << Describe(pixel);
  }
}

TEST_F(EffectShaderTest, TilingAndOffsetMoveTheTextureCoordinates) {
  // Four columns: red, green, blue, white. Point sampling with wrapping, so
  // each probe reads one texel (the default anisotropic sampler blurs
  // neighbours in on some drivers even when magnifying).
  auto point = FwDirect3D::GetInstance().CreateSamplerState(0, 0, 0, false);
  gpu::SamplerState* sampler = point.Get();
  Context()->PSSetSamplers(0, 1, &sampler);
  auto texture = MakeTexture(4, 1, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}});
  Effect().PerObjectData().g_UVTiling = {2, 1};
  Effect().PerObjectData().g_UVOffset = {0.5f, 0};
  DrawFullScreen(*texture, {1, 1, 1, 1});
  const auto pixels = ReadBackBuffer();
  // Screen fraction s samples u = 2 s + 0.5 (wrapped): s 0.3125 -> 1.125 (red),
  // 0.4375 -> 1.375 (green), 0.0625 -> 0.625 (blue), 0.1875 -> 0.875 (white).
  const struct {
    // Pixel column on the 1280-wide back buffer: s 0.3125 * 1280 = 400. Each probe falls near the
    // middle of a texel, as u 1.125 wraps to 0.125 within red's 0 to 0.25, so small rounding
    // cannot tip it into a neighbour.
    int x;
    Rgba colour;
  } probes[] = {{400, {255, 0, 0, 255}}, {560, {0, 255, 0, 255}}, {80, {0, 0, 255, 255}}, {240, {255, 255, 255, 255}}};
  for (const auto& p : probes)
    EXPECT_TRUE(Near(Pixel(pixels, p.x, 360), p.colour, 0)) << p.x << " " << Describe(Pixel(pixels, p.x, 360));
}

// White times (0, 1, 0, 1) leaves only green, so neither the texture nor the blue background may
// show through.
TEST_F(EffectShaderTest, TheVertexColourTintsTheTexture) {
  auto white = MakeTexture(1, 1, {{255, 255, 255, 255}});
  DrawFullScreen(*white, {0, 1, 0, 1});
  EXPECT_TRUE(Near(Pixel(ReadBackBuffer(), 640, 360), {0, 255, 0, 255}));
}

}  // namespace
