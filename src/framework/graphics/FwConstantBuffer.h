// A constant-buffer layout T kept as a CPU copy beside its GPU buffer.
// Every write access marks the copy dirty; the user uploads it, when dirty,
// right before the draw that needs the values. The GPU buffer holds the CPU
// copy whenever the copy is clean.
// Lifecycle: like FwBuffer; dirty from construction until the first upload.
#pragma once
#include <type_traits>

#include "framework/graphics/FwBuffer.h"

template <class T>
class FwConstantBuffer {
  static_assert(sizeof(T) % 16 == 0, "constant buffer layouts are whole 16-byte registers");
  static_assert(std::is_trivially_copyable_v<T>, "constant buffer layouts are plain data");

 public:
  bool Create(const T* initial) {
    if (initial) data_ = *initial;
    dirty_ = true;
    gpu::SubresourceData init{&data_, 0, 0};
    return buffer_.Create(gpu::Bind::ConstantBuffer, sizeof(T), gpu::Usage::Dynamic, &init);
  }

  // Write access: marks the copy dirty.
  T& Data() {
    dirty_ = true;
    return data_;
  }
  const T& Read() const { return data_; }

  void UploadIfDirty() {
    if (!dirty_) return;
    buffer_.WriteData(&data_, buffer_.GetByteSize());
    dirty_ = false;
  }

  bool IsDirty() const { return dirty_; }
  void ClearDirty() { dirty_ = false; }
  FwBuffer& GetBuffer() { return buffer_; }
  gpu::Buffer* GetGpuBuffer() const { return buffer_.GetBuffer(); }
  void Release() { buffer_.Release(); }

 private:
  FwBuffer buffer_;
  T data_{};
  bool dirty_ = true;
};
