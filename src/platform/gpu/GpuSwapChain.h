// The swap chain: the colour target that Present shows in the window.
//
// Promises:
// - GetBuffer(0) is a render-target texture of the swap chain's size and
//   format, rendered to with the same orientation as any other target.
// - Where the window's own framebuffer can hold the picture (8-bit RGBA
//   colour and a 32-bit depth buffer, on a video driver that shows windows),
//   the buffer is that framebuffer: the game draws straight into the window,
//   GetDepthBuffer gives the window's depth buffer to pair with it, and
//   Present only swaps. Neither can be sampled: the buffer then lacks the
//   shader-resource binding. Elsewhere (an offscreen window, other formats)
//   the buffer is an offscreen texture with every usage asked for,
//   GetDepthBuffer is null, and Present copies the texture into the window
//   before swapping.
// - Present swaps without waiting for the vertical blank when syncInterval
//   is 0.
// Lifecycle: alive while referenced; its buffers live while referenced too.
#pragma once
#include "platform/gpu/GpuDevice.h"

namespace gpu {

class SwapChain final : public RefCounted {
 public:
  Ref<Texture2D> GetBuffer(uint32_t index) const { return index == 0 ? buffer_ : nullptr; }
  // The window's depth buffer (32-bit fixed point, described as the
  // device's 32-bit depth format); null unless the picture is drawn into the
  // window itself.
  Ref<Texture2D> GetDepthBuffer() const { return depthBuffer_; }
  bool DrawsIntoWindow() const { return depthBuffer_ != nullptr; }
  void Present(uint32_t syncInterval, uint32_t flags);
  const SwapChainDesc& GetDesc() const { return desc_; }
  uint64_t PresentCount() const { return presents_; }

 private:
  friend class Factory;
  SwapChain() = default;
  ~SwapChain() override;
  Ref<Device> device_;
  SwapChainDesc desc_;
  Ref<Texture2D> buffer_;
  Ref<Texture2D> depthBuffer_;
  uint32_t readFramebuffer_ = 0;
  uint64_t presents_ = 0;
};

}  // namespace gpu
