/*
 * Drives the Direct3D singleton, the buffer wrappers and the state factories, then reads back
 * descriptions from what they created or left bound on the context. The tests expect an
 * initialised device when they start; only the last one calls Init, to see it fail. The singleton
 * is shared state: a draw changes which buffer GetLastDrawBuffer() names and can grow the overflow
 * buffer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/graphics/FwConstantBuffer.h"
#include "framework/graphics/FwDirect3D.h"
#include "support/GpuFixture.h"

namespace {

using FwDirect3DTest = GpuFixture;

// Pool sizes double from 80 bytes, and a draw must leave room to spare: 20 bytes go into 80, but
// 80 bytes move on to 160. 40960 equals the largest pool size, so no pool buffer is strictly
// larger and the overflow buffer takes it.
TEST_F(FwDirect3DTest, DrawVerticesPicksTheFirstPoolBufferStrictlyLarger) {
  struct Case { uint32_t bytes; uint32_t expectedSize; };
  // 0 means the overflow buffer.
  const Case cases[] = {{20, 80}, {79, 80}, {80, 160}, {81, 160}, {40959, 40960}, {40960, 0}, {50000, 0}};
  FwDirect3D& d3d = FwDirect3D::GetInstance();
  for (const Case& c : cases) {
    std::vector<uint8_t> vertices(c.bytes, 0);
    d3d.DrawVertices(gpu::Topology::TriangleList, c.bytes / 4, vertices.data(), 4);
    ASSERT_NE(d3d.GetLastDrawBuffer(), nullptr);
    // The overflow buffer's size depends on earlier draws, so it is recognised by address.
    if (c.expectedSize)
      EXPECT_EQ(d3d.GetLastDrawBuffer()->GetByteSize(), c.expectedSize) << c.bytes << " bytes";
    else
      EXPECT_EQ(d3d.GetLastDrawBuffer(), &d3d.GetOverflowBuffer()) << c.bytes << " bytes";
  }
}

// Growth is exact: 50000 bytes give a 50000-byte buffer. 45000 is still above the pool's 40960, so
// it goes there too, and the unchanged pointer shows that the buffer was reused.
TEST_F(FwDirect3DTest, TheOverflowBufferOnlyGrows) {
  FwDirect3D& d3d = FwDirect3D::GetInstance();
  std::vector<uint8_t> vertices(60000, 0);
  auto draw = [&](uint32_t bytes) { d3d.DrawVertices(gpu::Topology::TriangleList, bytes / 4, vertices.data(), 4); };
  draw(50000);
  EXPECT_EQ(d3d.GetOverflowBuffer().GetByteSize(), 50000u);
  gpu::Buffer* first = d3d.GetOverflowBuffer().GetBuffer();
  draw(45000);
  EXPECT_EQ(d3d.GetOverflowBuffer().GetByteSize(), 50000u);
  EXPECT_EQ(d3d.GetOverflowBuffer().GetBuffer(), first);
  draw(60000);
  EXPECT_EQ(d3d.GetOverflowBuffer().GetByteSize(), 60000u);
}

// Direct3D 11 wants constant buffer sizes in multiples of 16. 100 is not one, so Create fails and
// leaves the object empty; 112 is 7 * 16 and succeeds on that same object.
TEST_F(FwDirect3DTest, BuffersRefuseWhatTheyCannotHold) {
  FwBuffer constants;
  EXPECT_FALSE(constants.Create(gpu::Bind::ConstantBuffer, 100, gpu::Usage::Dynamic, nullptr));
  EXPECT_EQ(constants.GetBuffer(), nullptr);
  EXPECT_EQ(constants.GetByteSize(), 0u);
  constants.WriteData("x", 1);  // an empty buffer ignores writes

  ASSERT_TRUE(constants.Create(gpu::Bind::ConstantBuffer, 112, gpu::Usage::Dynamic, nullptr));
  EXPECT_EQ(constants.GetByteSize(), 112u);
  EXPECT_EQ(constants.GetUsage(), gpu::Usage::Dynamic);
}

// An oversized write is dropped whole, not cut to fit: a partial copy of the 32 zeros would have
// left 0 in byte 15 instead of 16.
TEST_F(FwDirect3DTest, StagingBuffersReadBackWhatWasWrittenAndOversizedWritesCopyNothing) {
  FwBuffer staging;
  ASSERT_TRUE(staging.Create(gpu::Bind::VertexBuffer, 16, gpu::Usage::Staging, nullptr));
  EXPECT_EQ(staging.GetBuffer()->GetDesc().bindFlags, 0u);  // staging buffers bind nothing
  const uint8_t bytes[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  staging.WriteData(bytes, 16);
  gpu::MappedSubresource mapped;
  ASSERT_TRUE(Context()->Map(staging.GetBuffer(), 0, gpu::MapMode::Read, &mapped));
  EXPECT_EQ(static_cast<uint8_t*>(mapped.data)[15], 16);
  Context()->Unmap(staging.GetBuffer(), 0);

  const uint8_t tooMany[32] = {};
  staging.WriteData(tooMany, 32);
  ASSERT_TRUE(Context()->Map(staging.GetBuffer(), 0, gpu::MapMode::Read, &mapped));
  EXPECT_EQ(static_cast<uint8_t*>(mapped.data)[15], 16);
  Context()->Unmap(staging.GetBuffer(), 0);
}

// The flag starts set after Create, even with initial values, and an upload clears it. Writing
// through Data() sets it again, so the next UploadIfDirty has something to send.
TEST_F(FwDirect3DTest, ConstantBuffersUploadOnlyWhenDirty) {
  struct Layout { float values[4]; };
  FwConstantBuffer<Layout> constants;
  const Layout initial{{1, 2, 3, 4}};
  ASSERT_TRUE(constants.Create(&initial));
  EXPECT_TRUE(constants.IsDirty());
  constants.UploadIfDirty();
  EXPECT_FALSE(constants.IsDirty());
  EXPECT_EQ(constants.Read().values[2], 3.0f);
  constants.Data().values[0] = 9;
  EXPECT_TRUE(constants.IsDirty());
}

TEST_F(FwDirect3DTest, StateFactoriesFollowTheirArguments) {
  FwDirect3D& d3d = FwDirect3D::GetInstance();
  EXPECT_EQ(d3d.CreateBlendState(3), nullptr);
  EXPECT_EQ(d3d.CreateBlendState(-1), nullptr);
  // Only colour is additive; the destination alpha is still weighted by InvSrcAlpha.
  auto additive = d3d.CreateBlendState(2);
  ASSERT_NE(additive, nullptr);
  EXPECT_EQ(additive->GetDesc().renderTarget[0].destBlend, gpu::Blend::One);
  EXPECT_EQ(additive->GetDesc().renderTarget[0].destBlendAlpha, gpu::Blend::InvSrcAlpha);

  auto noWrites = d3d.CreateDepthStencilState(true, false);
  EXPECT_EQ(noWrites->GetDesc().depthWriteMask, gpu::DepthWriteMask::Zero);
  EXPECT_EQ(noWrites->GetDesc().depthFunc, gpu::Comparison::LessEqual);

  auto wire = d3d.CreateRasterizerState(1, 2, false, true);
  EXPECT_EQ(wire->GetDesc().cullMode, gpu::CullMode::None);
  EXPECT_EQ(wire->GetDesc().fillMode, gpu::FillMode::Wireframe);
  EXPECT_FALSE(wire->GetDesc().frontCounterClockwise);

  struct SamplerCase { int filter; bool comparison; gpu::Filter expected; uint32_t anisotropy; };
  const SamplerCase samplers[] = {
      {0, false, gpu::Filter::MinMagMipPoint, 0},
      {1, false, gpu::Filter::MinMagMipLinear, 0},
      {2, false, gpu::Filter::Anisotropic, 8},
      {2, true, gpu::Filter::ComparisonMinMagMipLinear, 8},
  };
  // Anisotropy 8 is passed each time but reaches the description only for filter 2. Asking for
  // comparison turns that filter into the linear comparison one, which keeps the 8.
  for (const SamplerCase& c : samplers) {
    auto sampler = d3d.CreateSamplerState(c.filter, 8, 1, c.comparison);
    ASSERT_NE(sampler, nullptr);
    EXPECT_EQ(sampler->GetDesc().filter, c.expected);
    EXPECT_EQ(sampler->GetDesc().maxAnisotropy, c.anisotropy);
    EXPECT_EQ(sampler->GetDesc().addressU, gpu::AddressMode::Clamp);
    EXPECT_EQ(sampler->GetDesc().comparisonFunc,
              c.comparison ? gpu::Comparison::LessEqual : gpu::Comparison::Always);
  }
}

TEST_F(FwDirect3DTest, InitBindsTheDefaultsAndTheSharedTextures) {
  FwDirect3D& d3d = FwDirect3D::GetInstance();
  ASSERT_NE(d3d.GetWhiteTexture(), nullptr);
  EXPECT_EQ(d3d.GetWhiteTexture()->GetDescription().width, 1u);
  EXPECT_NE(d3d.GetWhiteTexture()->GetShaderResourceView(), nullptr);
  // The same depth buffer is sampled as R32_Float and written as D32_Float, so each view names its
  // own format.
  EXPECT_EQ(d3d.GetDepthBuffer()->GetShaderResourceView()->GetDesc().format, gpu::Format::R32_Float);
  EXPECT_EQ(d3d.GetDepthBuffer()->GetDepthStencilView()->GetDesc().format, gpu::Format::D32_Float);
  EXPECT_EQ(d3d.GetBackBuffer()->GetDescription().format, gpu::Format::R8G8B8A8_UNorm);
  for (int i = 0; i < FwDirect3D::kVertexPoolSize; ++i)
    EXPECT_EQ(d3d.GetVertexPoolBuffer(i).GetByteSize(), 80u << i);

  float factor[4];
  uint32_t mask = 0;
  auto blend = Context()->OMGetBlendState(factor, &mask);
  ASSERT_NE(blend, nullptr);
  EXPECT_EQ(blend->GetDesc().renderTarget[0].srcBlend, gpu::Blend::SrcAlpha);
  EXPECT_EQ(mask, 0xffffffffu);
  gpu::Ref<gpu::SamplerState> samplers[2];
  Context()->PSGetSamplers(0, 2, samplers);
  EXPECT_EQ(samplers[0]->GetDesc().addressU, gpu::AddressMode::Wrap);
  EXPECT_EQ(samplers[1]->GetDesc().addressU, gpu::AddressMode::Clamp);
  EXPECT_EQ(Context()->OMGetDepthStencilState(nullptr)->GetDesc().depthFunc, gpu::Comparison::LessEqual);
  EXPECT_EQ(Context()->RSGetState()->GetDesc().cullMode, gpu::CullMode::Back);
}

// Release must tolerate a second call, and one after an Init that failed to create the device.
// That failed Init leaves no device behind and explains itself through the error string.
TEST_F(FwDirect3DTest, ReleaseTwiceAndAgainAfterAFailedInit) {
  FwDirect3D& d3d = FwDirect3D::GetInstance();
  d3d.Release();
  d3d.Release();
  EXPECT_EQ(d3d.GetDevice(), nullptr);
  EXPECT_EQ(d3d.GetBackBuffer(), nullptr);

  std::string error;
  EXPECT_FALSE(d3d.Init(nullptr, 1280, 720, false, error));
  EXPECT_EQ(error, "Direct3D11デバイス作成失敗");
  EXPECT_EQ(d3d.GetDevice(), nullptr);
  d3d.Release();
}

}  // namespace
