// The swap chain: an offscreen colour target that Present shows in the window.
//
// Promises: GetBuffer(0) is a render-target and shader-resource texture of
// the swap chain's size and format, rendered to with the same orientation as
// any other target. Present copies it into the window and swaps without
// waiting for the vertical blank when syncInterval is 0.
// Lifecycle: alive while referenced; its buffer lives while referenced too.
#pragma once
#include "platform/gpu/GpuDevice.h"

namespace gpu {

class SwapChain final : public RefCounted {
 public:
  Ref<Texture2D> GetBuffer(uint32_t index) const { return index == 0 ? buffer_ : nullptr; }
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
  uint32_t readFramebuffer_ = 0;
  uint64_t presents_ = 0;
};

}  // namespace gpu
