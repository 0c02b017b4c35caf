// Rendering through the GPU layer for real, offscreen: what the game's
// drawing code relies on of clears, winding and depth.
#include <gtest/gtest.h>

#include "framework/graphics/FwDirect3D.h"
#include "support/GpuFixture.h"

namespace {

// Positions pass straight through with w = 1, so the tests give their vertices in clip space and
// need no camera.
const char* kVertexShader = R"(
layout(location = 0) in vec3 inPosition;
void main() { gl_Position = vec4(inPosition, 1.0); }
)";

// CB_SLOT is not part of GLSL, so the GPU layer has to supply it when it compiles the source. Slot
// 0 here must match the slot given to PSSetConstantBuffers in SetUp, and the single vec4 is the 16
// bytes the buffer is created with.
const char* kPixelShader = R"(
layout(std140, binding = CB_SLOT(0)) uniform cbColor { vec4 g_color; };
layout(location = 0) out vec4 outColor;
void main() { outColor = g_color; }
)";

// Binds one minimal pipeline before each test: position in, one flat colour out.
class GpuRenderTest : public GpuFixture {
 protected:
  void SetUp() override {
    // The base fixture goes first, since the calls below need its device and context.
    GpuFixture::SetUp();
    vs = Device()->CreateVertexShader(kVertexShader, "test vs");
    ps = Device()->CreatePixelShader(kPixelShader, gpu::AllTexturesUseSampler(0), "test ps");
    ASSERT_TRUE(vs && ps) << gpu::LastShaderLog();
    // One element of three floats at offset 0, which makes the stride of 12 that DrawTriangle
    // passes. The layout is created against the vertex shader, so the shader must exist first.
    const gpu::InputElementDesc position{"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    layout = Device()->CreateInputLayout(&position, 1, vs.Get());
    ASSERT_TRUE(layout);
    color.Create(gpu::Bind::ConstantBuffer, 16, gpu::Usage::Dynamic, nullptr);
    // No test changes this red, so a drawn triangle shows as 255 in channel 0 of the read-back.
    SetColor(1, 0, 0, 1);
    Context()->VSSetShader(vs.Get());
    Context()->PSSetShader(ps.Get());
    Context()->IASetInputLayout(layout.Get());
    gpu::Buffer* cb = color.GetBuffer();
    Context()->PSSetConstantBuffers(0, 1, &cb);
  }

  // The test's own resources go before the base fixture is taken down, so none of them outlives
  // it.
  void TearDown() override {
    vs.Reset();
    ps.Reset();
    layout.Reset();
    color.Release();
    GpuFixture::TearDown();
  }

  void SetColor(float r, float g, float b, float a) {
    const float c[4] = {r, g, b, a};
    color.WriteData(c, sizeof c);
  }

  // Both arrays hold the same three corners with the last two swapped, so only the winding
  // differs. On the 1280 x 720 target the triangle spans columns 320 to 960, with its apex at row
  // 180 and its base at row 540.
  void DrawTriangle(bool clockwise, float z) {
    const float cw[9] = {-0.5f, -0.5f, z, 0.0f, 0.5f, z, 0.5f, -0.5f, z};
    const float ccw[9] = {-0.5f, -0.5f, z, 0.5f, -0.5f, z, 0.0f, 0.5f, z};
    FwDirect3D::GetInstance().DrawVertices(gpu::Topology::TriangleList, 3, clockwise ? cw : ccw, 12);
  }

  gpu::Ref<gpu::VertexShader> vs;
  gpu::Ref<gpu::PixelShader> ps;
  gpu::Ref<gpu::InputLayout> layout;
  FwBuffer color;
};

// 0.3 * 255 is 76.5, which may round either way, hence the tolerance of 1. Two opposite corners
// and the centre show that the clear reaches the whole target.
TEST_F(GpuRenderTest, TheClearColourReadsBack) {
  ClearBackBuffer(0.3f, 0.3f, 0.3f, 1.0f);
  const auto pixels = ReadBackBuffer();
  for (auto [x, y] : {std::pair{0, 0}, {640, 360}, {1279, 719}}) {
    const uint8_t* p = Pixel(pixels, x, y);
    EXPECT_NEAR(p[0], 77, 1);
    EXPECT_NEAR(p[1], 77, 1);
    EXPECT_NEAR(p[2], 77, 1);
    EXPECT_EQ(p[3], 255);
  }
}

TEST_F(GpuRenderTest, ClockwiseFacesAreDrawnAndCounterClockwiseOnesCulled) {
  ClearDepth(1.0f);
  ClearBackBuffer(0, 0, 0, 1);
  DrawTriangle(true, 0.5f);
  auto pixels = ReadBackBuffer();
  EXPECT_EQ(Pixel(pixels, 640, 360)[0], 255);
  // The triangle's apex is up: the screen's upper half holds its tip.
  EXPECT_EQ(Pixel(pixels, 640, 200)[0], 255);
  // The base lies on y = -0.5, which is row 540; that row's pixel centres are at 540.5, just
  // outside the triangle.
  EXPECT_EQ(Pixel(pixels, 640, 540)[0], 0);

  ClearBackBuffer(0, 0, 0, 1);
  DrawTriangle(false, 0.5f);
  pixels = ReadBackBuffer();
  EXPECT_EQ(Pixel(pixels, 640, 360)[0], 0);
}

// OpenGL applies the current write masks to clears as well as draws, so the layer must lift them
// for a clear to work as the game expects.
TEST_F(GpuRenderTest, ClearsIgnoreTheBoundWriteMasks) {
  FwDirect3D& d3d = FwDirect3D::GetInstance();
  gpu::DepthStencilView* depth = d3d.GetDepthBuffer()->GetDepthStencilView();
  // Depth 0.25 everywhere, then a clear to 1 under a state without depth
  // writes: a triangle at depth 0.5 shows only if that clear happened.
  Context()->ClearDepthStencilView(depth, gpu::Clear::Depth, 0.25f, 0);
  // Depth test on, depth writes off.
  auto noWrites = d3d.CreateDepthStencilState(true, false);
  Context()->OMSetDepthStencilState(noWrites.Get(), 0);
  gpu::BlendDesc maskedDesc;
  maskedDesc.renderTarget[0].renderTargetWriteMask = 0;
  auto masked = Device()->CreateBlendState(maskedDesc);
  Context()->OMSetBlendState(masked.Get(), nullptr, 0xffffffffu);
  // At depth 0.9 it is behind the 0.25 already stored, and both masks block its writes, so it
  // leaves no trace.
  DrawTriangle(true, 0.9f);  // applies both states to the pipeline

  Context()->ClearDepthStencilView(depth, gpu::Clear::Depth, 1.0f, 0);
  ClearBackBuffer(0, 0, 1, 1);
  auto pixels = ReadBackBuffer();
  EXPECT_EQ(Pixel(pixels, 10, 10)[2], 255) << "colour clear under a zero write mask";

  // The colour mask has to go for the triangle to be visible, but the no-write depth state stays
  // bound. Depth 0.5 passes against a cleared 1 and would fail against the old 0.25.
  auto alpha = d3d.CreateBlendState(1);
  Context()->OMSetBlendState(alpha.Get(), nullptr, 0xffffffffu);
  DrawTriangle(true, 0.5f);
  pixels = ReadBackBuffer();
  EXPECT_EQ(Pixel(pixels, 640, 360)[0], 255) << "depth clear under a no-write state";
}

// Code that changes the blend state for a while must be able to read back the state, its factor
// and its sample mask, then put them back. The getters must return the very object that was bound,
// not an equal copy.
TEST_F(GpuRenderTest, TheGettersReturnWhatASaveAndRestoreNeeds) {
  float factor[4] = {};
  uint32_t mask = 0;
  gpu::Ref<gpu::BlendState> saved = Context()->OMGetBlendState(factor, &mask);
  auto additive = FwDirect3D::GetInstance().CreateBlendState(2);
  const float half[4] = {0.5f, 0.5f, 0.5f, 0.5f};
  Context()->OMSetBlendState(additive.Get(), half, 0x1u);
  additive.Reset();  // the context keeps what it has bound alive
  gpu::Ref<gpu::BlendState> bound = Context()->OMGetBlendState(factor, &mask);
  ASSERT_NE(bound, nullptr);
  // The local handle is gone by now, so the state is recognised by its destination factor of One,
  // which makes it additive.
  EXPECT_EQ(bound->GetDesc().renderTarget[0].destBlend, gpu::Blend::One);
  EXPECT_EQ(factor[0], 0.5f);
  EXPECT_EQ(mask, 0x1u);
  Context()->OMSetBlendState(saved.Get(), nullptr, 0xffffffffu);
  // Both out pointers may be null when only the state is wanted.
  EXPECT_EQ(Context()->OMGetBlendState(nullptr, nullptr), saved);
  EXPECT_EQ(Context()->VSGetShader(), vs);
  EXPECT_EQ(Context()->IAGetInputLayout(), layout);
}

TEST_F(GpuRenderTest, CountersCountDrawsAndStateChanges) {
  Context()->ResetCounters();
  DrawTriangle(true, 0.5f);
  DrawTriangle(true, 0.5f);
  EXPECT_EQ(Context()->GetCounters().draws, 2u);
  // Taken after the draws, so whatever state they had to apply is already in this baseline and
  // only the two binds below can move it.
  const uint64_t changes = Context()->GetCounters().stateChanges;
  Context()->VSSetShader(vs.Get());  // the same shader again: no change
  EXPECT_EQ(Context()->GetCounters().stateChanges, changes);
  Context()->VSSetShader(nullptr);
  EXPECT_EQ(Context()->GetCounters().stateChanges, changes + 1);
}

// Strict errors are off only around the one call that is meant to fail, and on again for the tests
// that follow. Failure shows as a null result, with the compiler's message kept in the log.
TEST_F(GpuRenderTest, ABrokenShaderIsNotCreated) {
  gpu::SetStrictErrors(false);
  auto broken = Device()->CreatePixelShader("this is not GLSL", gpu::AllTexturesUseSampler(0), "broken");
  gpu::SetStrictErrors(true);
  EXPECT_EQ(broken, nullptr);
  EXPECT_FALSE(gpu::LastShaderLog().empty());
}

}  // namespace
