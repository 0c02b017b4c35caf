/*
 * Creates a GPU buffer on the shared device and fills it in the way its usage allows. Create
 * records the size and usage, and WriteData chooses its path and its bounds check from them.
 */
#include "framework/graphics/FwBuffer.h"

#include <cstring>

#include "framework/graphics/FwDirect3D.h"

bool FwBuffer::Create(uint32_t bindFlags, uint32_t byteSize, gpu::Usage usage,
                      const gpu::SubresourceData* initialData) {
  Release();
  // Constant buffers come in 16-byte registers: 32 bytes pass, 20 are refused.
  if ((bindFlags & gpu::Bind::ConstantBuffer) && byteSize % 16 != 0) return false;
  gpu::Device* device = FwDirect3D::GetInstance().GetDevice();
  if (!device) return false;

  gpu::BufferDesc desc;
  desc.byteWidth = byteSize;
  desc.usage = usage;
  desc.bindFlags = bindFlags;
  if (usage == gpu::Usage::Dynamic) desc.cpuAccessFlags = gpu::CpuAccess::Write;
  if (usage == gpu::Usage::Staging) {
    desc.cpuAccessFlags = gpu::CpuAccess::Read | gpu::CpuAccess::Write;
    // A staging buffer only carries data between CPU and GPU and cannot be bound to the pipeline,
    // so the caller's bind flags are dropped.
    desc.bindFlags = 0;
  }
  buffer_ = device->CreateBuffer(desc, initialData);
  if (!buffer_) return false;
  byteSize_ = byteSize;
  usage_ = usage;
  return true;
}

void FwBuffer::WriteData(const void* data, uint32_t size) {
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  if (!buffer_ || !context || !data) return;
  switch (usage_) {
    case gpu::Usage::Default:
      // size plays no part on this path, so data must cover the whole buffer.
      context->UpdateSubresource(buffer_.Get(), 0, data, 0, 0);
      break;
    case gpu::Usage::Dynamic:
    case gpu::Usage::Staging: {
      // Discarding gives up the old contents, so a dynamic buffer has to be rewritten in full; a
      // staging buffer keeps the bytes that are not written.
      const gpu::MapMode mode = usage_ == gpu::Usage::Dynamic ? gpu::MapMode::WriteDiscard : gpu::MapMode::ReadWrite;
      gpu::MappedSubresource mapped;
      if (!context->Map(buffer_.Get(), 0, mode, &mapped)) return;
      // A bounded copy: more than the buffer holds copies nothing at all.
      if (size <= byteSize_) std::memcpy(mapped.data, data, size);
      context->Unmap(buffer_.Get(), 0);
      break;
    }
    case gpu::Usage::Immutable:
      break;
  }
}

void FwBuffer::Release() {
  buffer_.Reset();
  byteSize_ = 0;
  usage_ = gpu::Usage::Default;
}
