// A real, headless GPU device for rendering tests: an offscreen window of the
// game's size with FwDirect3D started on it, released afterwards.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/graphics/FwDirect3D.h"
#include "platform/Window.h"
#include "support/OffscreenDevice.h"

// Each test gets its own device, started in SetUp and stopped in TearDown. The accessors go
// through the FwDirect3D singleton, so they are usable only between those two calls. A test
// typically clears, draws, copies the picture out with ReadBackBuffer and looks up single pixels
// with Pixel.
class GpuFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = OffscreenDevice::kWidth;
  static constexpr int kHeight = OffscreenDevice::kHeight;

  void SetUp() override {
    std::string error;
    // A fatal failure only leaves this function, so a derived SetUp must check HasFatalFailure
    // before using the device.
    ASSERT_TRUE(device_.Start(false, error)) << error;
    window_ = device_.Window();
  }

  void TearDown() override {
    device_.Stop();
    window_ = nullptr;
  }

  gpu::Device* Device() const { return FwDirect3D::GetInstance().GetDevice(); }
  gpu::Context* Context() const { return FwDirect3D::GetInstance().GetContext(); }

  // The back buffer as RGBA rows, top row first.
  std::vector<uint8_t> ReadBackBuffer() const {
    std::vector<uint8_t> pixels;
    gpu::Texture2D* texture =
        FwDirect3D::GetInstance().GetBackBuffer()->GetRenderTargetView()->GetResource();
    Context()->ReadRenderTarget(texture, pixels);
    return pixels;
  }

  static const uint8_t* Pixel(const std::vector<uint8_t>& pixels, int x, int y) {
    // Four bytes a pixel: (2, 1) starts at (1280 + 2) * 4 = 5128. The pointer is valid only while
    // `pixels` lives, and x and y are not range-checked.
    return &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
  }

  void ClearBackBuffer(float r, float g, float b, float a) const {
    const float color[4] = {r, g, b, a};
    Context()->ClearRenderTargetView(FwDirect3D::GetInstance().GetBackBuffer()->GetRenderTargetView(), color);
  }

  void ClearDepth(float depth) const {
    Context()->ClearDepthStencilView(FwDirect3D::GetInstance().GetDepthBuffer()->GetDepthStencilView(),
                                     gpu::Clear::Depth, depth, 0);
  }

  OffscreenDevice device_;
  platform::WindowHandle window_ = nullptr;
};
