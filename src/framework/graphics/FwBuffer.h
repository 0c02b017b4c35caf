// One GPU buffer with its byte size and usage.
// Lifecycle: empty when constructed; Create makes (or remakes) the buffer;
// Release and the destructor free it. A failed Create leaves it empty, and
// writing to an empty buffer does nothing.
#pragma once
#include <cstdint>

#include "platform/gpu/Gpu.h"

class FwBuffer {
 public:
  FwBuffer() = default;
  ~FwBuffer() { Release(); }
  FwBuffer(const FwBuffer&) = delete;
  FwBuffer& operator=(const FwBuffer&) = delete;

  bool Create(uint32_t bindFlags, uint32_t byteSize, gpu::Usage usage, const gpu::SubresourceData* initialData);
  void WriteData(const void* data, uint32_t size);
  void Release();

  gpu::Buffer* GetBuffer() const { return buffer_.Get(); }
  uint32_t GetByteSize() const { return byteSize_; }
  gpu::Usage GetUsage() const { return usage_; }

 private:
  gpu::Ref<gpu::Buffer> buffer_;
  uint32_t byteSize_ = 0;
  gpu::Usage usage_ = gpu::Usage::Default;
};
