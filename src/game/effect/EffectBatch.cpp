/*
 * Gathers effect quads that share the same pass state and sends them in one draw. Add records the
 * device state in force for each quad and flushes first when that state differs or a table is
 * full; Flush puts the recorded state back, draws, then restores what the caller had bound. Open
 * publishes the batch through a file-wide pointer, which Current and FlushCurrent use, and Close
 * sends the rest. Anything else that draws must flush first, or the queued quads would land after
 * it.
 */
#include "game/effect/EffectBatch.h"

#include <algorithm>
#include <cassert>
#include <type_traits>
#include <utility>

#include "framework/graphics/FwDirect3D.h"
#include "framework/graphics/FwTexture.h"
#include "framework/shader/FwShaderManager.h"

namespace {

// The batch opened last, not owned. Close and the destructor clear it only if it still points to
// their own batch, so an older batch cannot unregister a newer one.
EffectBatch* g_open = nullptr;

// The bindings a flush changes besides the pass state.
struct Bindings {
  gpu::Ref<gpu::VertexShader> vertexShader;
  gpu::Ref<gpu::PixelShader> pixelShader;
  gpu::Ref<gpu::InputLayout> layout;
  gpu::Topology topology = gpu::Topology::Undefined;
  // Slots are counted from 0, so saving up to and including kTableSlot takes one element more than
  // its number.
  gpu::Ref<gpu::Buffer> vertexConstants[FwQuadBatchShader::kTableSlot + 1];
  gpu::Ref<gpu::Buffer> pixelConstants;
  gpu::Ref<gpu::ShaderResourceView> textures[FwQuadBatchShader::kTextures];

  static Bindings Read(const gpu::Context& context) {
    Bindings b;
    b.vertexShader = context.VSGetShader();
    b.pixelShader = context.PSGetShader();
    b.layout = context.IAGetInputLayout();
    b.topology = context.IAGetPrimitiveTopology();
    context.VSGetConstantBuffers(0, FwQuadBatchShader::kTableSlot + 1, b.vertexConstants);
    context.PSGetConstantBuffers(0, 1, &b.pixelConstants);
    context.PSGetShaderResources(0, FwQuadBatchShader::kTextures, b.textures);
    return b;
  }

  void Restore(gpu::Context& context) const {
    context.VSSetShader(vertexShader.Get());
    context.PSSetShader(pixelShader.Get());
    context.IASetInputLayout(layout.Get());
    context.IASetPrimitiveTopology(topology);
    gpu::Buffer* vs[FwQuadBatchShader::kTableSlot + 1];
    // The setter takes plain pointers, so the held references are unpacked first; a slot that was
    // empty is passed on as null.
    for (uint32_t i = 0; i <= FwQuadBatchShader::kTableSlot; ++i) vs[i] = vertexConstants[i].Get();
    context.VSSetConstantBuffers(0, FwQuadBatchShader::kTableSlot + 1, vs);
    gpu::Buffer* ps = pixelConstants.Get();
    context.PSSetConstantBuffers(0, 1, &ps);
    gpu::ShaderResourceView* views[FwQuadBatchShader::kTextures];
    for (uint32_t i = 0; i < FwQuadBatchShader::kTextures; ++i) views[i] = textures[i].Get();
    context.PSSetShaderResources(0, FwQuadBatchShader::kTextures, views);
  }
};

FwQuadBatchShader& Shader() { return FwShaderManager::GetInstance().GetQuadBatchShader(); }

// State objects made apart from the same description act alike, and an
// empty slot acts as the default description; the orbs make their own.
template <class State, class Desc = std::decay_t<decltype(std::declval<State>().GetDesc())>>
Desc DescOf(const State* state) {
  return state ? state->GetDesc() : Desc{};
}

bool Same(const gpu::RenderTargetBlendDesc& a, const gpu::RenderTargetBlendDesc& b) {
  return a.blendEnable == b.blendEnable && a.srcBlend == b.srcBlend && a.destBlend == b.destBlend &&
         a.blendOp == b.blendOp && a.srcBlendAlpha == b.srcBlendAlpha && a.destBlendAlpha == b.destBlendAlpha &&
         a.blendOpAlpha == b.blendOpAlpha && a.renderTargetWriteMask == b.renderTargetWriteMask;
}

bool Same(const gpu::BlendState* x, const gpu::BlendState* y) {
  if (x == y) return true;
  const gpu::BlendDesc a = DescOf(x), b = DescOf(y);
  if (a.alphaToCoverageEnable != b.alphaToCoverageEnable || a.independentBlendEnable != b.independentBlendEnable)
    return false;
  // All eight targets are compared, whatever independentBlendEnable says; a needless mismatch
  // costs only an extra flush.
  for (int i = 0; i < 8; ++i)
    if (!Same(a.renderTarget[i], b.renderTarget[i])) return false;
  return true;
}

bool Same(const gpu::RasterizerState* x, const gpu::RasterizerState* y) {
  if (x == y) return true;
  const gpu::RasterizerDesc a = DescOf(x), b = DescOf(y);
  return a.fillMode == b.fillMode && a.cullMode == b.cullMode && a.frontCounterClockwise == b.frontCounterClockwise &&
         a.depthBias == b.depthBias && a.depthBiasClamp == b.depthBiasClamp &&
         a.slopeScaledDepthBias == b.slopeScaledDepthBias && a.depthClipEnable == b.depthClipEnable &&
         a.scissorEnable == b.scissorEnable && a.multisampleEnable == b.multisampleEnable &&
         a.antialiasedLineEnable == b.antialiasedLineEnable;
}

bool Same(const gpu::DepthStencilState* x, const gpu::DepthStencilState* y) {
  if (x == y) return true;
  const gpu::DepthStencilDesc a = DescOf(x), b = DescOf(y);
  return a.depthEnable == b.depthEnable && a.depthWriteMask == b.depthWriteMask && a.depthFunc == b.depthFunc &&
         a.stencilEnable == b.stencilEnable;
}

// Every fragment of a quad whose colour has no positive alpha fails the
// alpha test (a texel's alpha is never negative, nor is the threshold), so
// such a quad changes no pixel and need not be sent.
bool ShowsNothing(const Vector4& colour) {
  return colour.w <= 0.0f &&
         FwShaderManager::GetInstance().GetEffectShader().ReadPerObjectData().g_AlphaTestThreshold >= 0.0f;
}

}  // namespace

EffectBatch::~EffectBatch() {
  // Quads still queued are dropped here, not drawn; Close is what sends them.
  if (g_open == this) g_open = nullptr;
}

EffectBatch* EffectBatch::Current() { return g_open; }

void EffectBatch::FlushCurrent() {
  if (g_open) g_open->Flush();
}

bool EffectBatch::Open() {
  // On failure g_open keeps its earlier value, so this call does not publish the batch.
  if (!Shader().IsReady() || !FwDirect3D::GetInstance().GetContext()) return false;
  g_open = this;
  return true;
}

void EffectBatch::Close() {
  Flush();
  if (g_open == this) g_open = nullptr;
}

bool EffectBatch::PassState::operator==(const PassState& other) const {
  // The sampler is compared by pointer, unlike the three state objects: two samplers with equal
  // settings still split the batch.
  return Same(blend.Get(), other.blend.Get()) && std::equal(blendFactor, blendFactor + 4, other.blendFactor) &&
         sampleMask == other.sampleMask && Same(rasterizer.Get(), other.rasterizer.Get()) &&
         Same(depth.Get(), other.depth.Get()) && stencilRef == other.stencilRef && sampler.Get() == other.sampler.Get();
}

EffectBatch::PassState EffectBatch::Capture(const gpu::Context& context) {
  PassState s;
  s.blend = context.OMGetBlendState(s.blendFactor, &s.sampleMask);
  s.rasterizer = context.RSGetState();
  s.depth = context.OMGetDepthStencilState(&s.stencilRef);
  context.PSGetSamplers(0, 1, &s.sampler);
  return s;
}

void EffectBatch::Apply(gpu::Context& context, const PassState& state) {
  context.OMSetBlendState(state.blend.Get(), state.blendFactor, state.sampleMask);
  context.RSSetState(state.rasterizer.Get());
  context.OMSetDepthStencilState(state.depth.Get(), state.stencilRef);
  gpu::SamplerState* sampler = state.sampler.Get();
  context.PSSetSamplers(0, 1, &sampler);
}

int EffectBatch::FindTexture(const FwTexture* texture) const {
  // Null is a key like any other, so quads without a texture share one slot, for which Flush
  // passes a null view.
  for (uint32_t i = 0; i < textureCount_; ++i)
    if (textures_[i] == texture) return static_cast<int>(i);
  return -1;
}

void EffectBatch::Add(const EffectQuad::Corners& corners, const Vector4& colour, const FwTexture* texture,
                      const Matrix& world) {
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  // Invisible quads leave before the state is captured, so they can neither force a flush nor take
  // up a texture slot.
  if (!context || ShowsNothing(colour)) return;
  // Queued quads are drawn later than they were added. A draw in between would end up beneath them
  // instead of above, and the counter reveals it.
  assert((count_ == 0 || context->GetCounters().draws == drawsAtLastAdd_) &&
         "something was drawn between queued effect quads");
  PassState now = Capture(*context);
  int slot = FindTexture(texture);
  // A full texture table matters only for a new texture; a quad whose texture already has a slot
  // still fits.
  const bool full =
      count_ == FwQuadBatchShader::kMaxQuads || (slot < 0 && textureCount_ == FwQuadBatchShader::kTextures);
  if (count_ > 0 && (full || !(now == state_))) {
    Flush();
    // Flush empties the texture table, so an index found before it is stale: a texture that was in
    // slot 3 goes into slot 0 of the new batch.
    slot = -1;
  }
  // Only the first quad sets the batch's state; later ones got here by matching it. The capture
  // taken before a flush still holds, because Flush restores the pass state.
  if (count_ == 0) state_ = std::move(now);
  if (slot < 0) {
    textures_[textureCount_] = texture;
    slot = static_cast<int>(textureCount_++);
  }
  // The index stays below kMaxQuads because a full batch was flushed above.
  FwQuadBatchShader::Quad& quad = Shader().Quads()[count_++];
  quad.world = world;
  quad.colour = colour;
  // With w at 1 the translation in the world matrix moves the corner; with 0 it would be lost.
  for (int i = 0; i < 4; ++i) quad.corners[i] = {corners.p[i].x, corners.p[i].y, corners.p[i].z, 1.0f};
  quad.texture = static_cast<uint32_t>(slot);
  // Read again after the possible flush, whose own draw may have moved the counter.
  drawsAtLastAdd_ = context->GetCounters().draws;
}

void EffectBatch::Flush() {
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  // Without a context the queued quads are discarded, so the next Add starts from empty tables.
  if (count_ == 0 || !context) {
    count_ = 0;
    textureCount_ = 0;
    return;
  }
  assert(context->GetCounters().draws == drawsAtLastAdd_ && "something was drawn between queued effect quads");
  // The caller may have changed state since the last Add, for example queued under additive
  // blending and then returned to alpha blending. The quads need the recorded state, the caller
  // needs the present one back.
  const PassState pass = Capture(*context);
  const Bindings bindings = Bindings::Read(*context);
  Apply(*context, state_);
  // Starts as all null, so slots beyond textureCount_ carry no texture over from an earlier draw.
  gpu::ShaderResourceView* views[FwQuadBatchShader::kTextures] = {};
  for (uint32_t i = 0; i < textureCount_; ++i)
    views[i] = textures_[i] ? textures_[i]->GetShaderResourceView() : nullptr;
  Shader().Draw(FwShaderManager::GetInstance().GetEffectShader(), count_, views);
  // Pass state and shader bindings are both put back, so a flush in the middle of a pass does not
  // alter what the caller draws next.
  Apply(*context, pass);
  bindings.Restore(*context);
  count_ = 0;
  textureCount_ = 0;
  // Lets go of the state objects, so an empty batch does not hold on to those of an effect that
  // has gone.
  state_ = PassState{};
}
