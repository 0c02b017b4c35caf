// The immediate context: pipeline state, clears, draws and buffer access.
//
// Promises:
// - Every Set call records state and keeps the bound objects alive; the state
//   reaches OpenGL at the next draw, so binding is cheap and the order of Set
//   calls does not matter. Get calls return what was set (with a reference of
//   their own), which is how a pass saves and restores what it found.
// - Nothing bound (null) means the original interface's defaults: no
//   blending, depth test less with writes, solid fill with back faces culled
//   and clockwise front faces, depth clip on, scissor off.
// - Clears ignore the write masks and scissor of the bound states, as the
//   original does. An empty texture slot samples (0, 0, 0, 0).
// - Viewports and scissor rectangles have a top-left origin, y down.
// - Map with WriteDiscard gives zeroed memory of the buffer's size and orphans
//   the old storage on Unmap; Read and ReadWrite maps of staging buffers read
//   the contents back first.
// - Counters count draws and state changes (Set calls that changed a binding)
//   for benchmarks and frame tests.
//
// Lifecycle: owned by its device (Device::GetImmediateContext); main thread.
#pragma once
#include <vector>

#include "platform/gpu/GpuDevice.h"

namespace gpu {

struct Counters {
  uint64_t draws = 0;
  uint64_t stateChanges = 0;
  uint64_t clears = 0;
};

class Context final : public RefCounted {
 public:
  // Input assembly.
  void IASetInputLayout(InputLayout* layout);
  Ref<InputLayout> IAGetInputLayout() const;
  void IASetPrimitiveTopology(Topology topology);
  Topology IAGetPrimitiveTopology() const;
  void IASetVertexBuffers(uint32_t startSlot, uint32_t count, Buffer* const* buffers,
                          const uint32_t* strides, const uint32_t* offsets);
  void IAGetVertexBuffers(uint32_t startSlot, uint32_t count, Ref<Buffer>* buffers,
                          uint32_t* strides, uint32_t* offsets) const;
  void IASetIndexBuffer(Buffer* buffer, Format format, uint32_t offset);
  Ref<Buffer> IAGetIndexBuffer(Format* format, uint32_t* offset) const;

  // Shader stages.
  void VSSetShader(VertexShader* shader);
  Ref<VertexShader> VSGetShader() const;
  void PSSetShader(PixelShader* shader);
  Ref<PixelShader> PSGetShader() const;
  void VSSetConstantBuffers(uint32_t startSlot, uint32_t count, Buffer* const* buffers);
  void PSSetConstantBuffers(uint32_t startSlot, uint32_t count, Buffer* const* buffers);
  void VSGetConstantBuffers(uint32_t startSlot, uint32_t count, Ref<Buffer>* buffers) const;
  void PSGetConstantBuffers(uint32_t startSlot, uint32_t count, Ref<Buffer>* buffers) const;
  void VSSetShaderResources(uint32_t startSlot, uint32_t count, ShaderResourceView* const* views);
  void PSSetShaderResources(uint32_t startSlot, uint32_t count, ShaderResourceView* const* views);
  void PSGetShaderResources(uint32_t startSlot, uint32_t count, Ref<ShaderResourceView>* views) const;
  void VSSetSamplers(uint32_t startSlot, uint32_t count, SamplerState* const* samplers);
  void PSSetSamplers(uint32_t startSlot, uint32_t count, SamplerState* const* samplers);
  void PSGetSamplers(uint32_t startSlot, uint32_t count, Ref<SamplerState>* samplers) const;
  void VSGetSamplers(uint32_t startSlot, uint32_t count, Ref<SamplerState>* samplers) const;

  // Rasterizer.
  void RSSetState(RasterizerState* state);
  Ref<RasterizerState> RSGetState() const;
  void RSSetViewports(uint32_t count, const Viewport* viewports);
  void RSGetViewports(uint32_t* count, Viewport* viewports) const;
  void RSSetScissorRects(uint32_t count, const Rect* rects);

  // Output merger.
  void OMSetBlendState(BlendState* state, const float blendFactor[4], uint32_t sampleMask);
  Ref<BlendState> OMGetBlendState(float blendFactor[4], uint32_t* sampleMask) const;
  void OMSetDepthStencilState(DepthStencilState* state, uint32_t stencilRef);
  Ref<DepthStencilState> OMGetDepthStencilState(uint32_t* stencilRef) const;
  void OMSetRenderTargets(uint32_t count, RenderTargetView* const* targets, DepthStencilView* depth);
  void OMGetRenderTargets(uint32_t count, Ref<RenderTargetView>* targets,
                          Ref<DepthStencilView>* depth) const;

  void ClearRenderTargetView(RenderTargetView* target, const float color[4]);
  void ClearDepthStencilView(DepthStencilView* depth, uint32_t clearFlags, float depthValue,
                             uint8_t stencilValue);

  void Draw(uint32_t vertexCount, uint32_t startVertex);
  void DrawIndexed(uint32_t indexCount, uint32_t startIndex, int32_t baseVertex);

  // Resource contents.
  bool Map(Resource* resource, uint32_t subresource, MapMode mode, MappedSubresource* out);
  void Unmap(Resource* resource, uint32_t subresource);
  // Replaces a whole buffer, or mip level `subresource` of a texture's first
  // slice, from data (rowPitch bytes per texture row).
  void UpdateSubresource(Resource* resource, uint32_t subresource, const void* data,
                         uint32_t rowPitch, uint32_t depthPitch);
  void GenerateMips(ShaderResourceView* view);
  // Reads mip 0 of a colour render target as RGBA8 rows, top row first (the
  // row a full-screen draw's top edge lands on). For tests and screenshots.
  bool ReadRenderTarget(Texture2D* texture, std::vector<uint8_t>& rgba);
  void Flush();
  // Waits until every command given so far has been carried out (the
  // software renderer's rasterisation included). For benchmarks.
  void Finish();

  const Counters& GetCounters() const { return counters_; }
  // Drops cached framebuffers that use a texture about to be deleted.
  static void ForgetTexture(uint32_t glName);
  void ResetCounters() { counters_ = {}; }

  // Draws instanceCount instances of the same vertices, one after another
  // as so many Draw calls would (gl_InstanceID counts from startInstance).
  // Counts one draw.
  void DrawInstanced(uint32_t vertexCountPerInstance, uint32_t instanceCount, uint32_t startVertex,
                     uint32_t startInstance);

 private:
  friend class Device;
  friend class SwapChain;
  struct State;
  Context();
  ~Context() override;
  void ApplyForDraw();
  uint32_t FramebufferFor(RenderTargetView* target, DepthStencilView* depth);
  void Changed() { ++counters_.stateChanges; }
  void MarkScissorDirty();

  State* state_;
  Counters counters_;
  uint64_t generation_ = 0;
};

}  // namespace gpu
