/*
 * Presents a Direct3D 11 style pipeline on top of OpenGL. The setters only record what is bound in
 * State and mark the affected group dirty; Draw, DrawIndexed and DrawInstanced call ApplyForDraw,
 * which sends the dirty groups to GL just before the draw. Clears, uploads and readbacks reach GL
 * at once, and a clear marks the groups whose GL settings it overwrote. Framebuffers are built on
 * demand for each pair of colour and depth textures and cached until a texture is forgotten or the
 * context ends. The GL context must be current for construction and for all calls that reach GL.
 */
#include "platform/gpu/GpuContext.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

#include "platform/gpu/GlFormats.h"

namespace gpu {

namespace {

// Lets ForgetTexture reach the framebuffer cache without being handed a context. The newest
// context takes the place, and a destructor clears it only if it still points at that object.
Context* g_liveContext = nullptr;

// Each bit stands for a group of GL state that ApplyForDraw sends as a unit. kDirtyAll covers bits
// 0 to 8, so adding a tenth flag means widening it to 0x3ff, or the first draw would miss the new
// group.
enum Dirty : uint32_t {
  kDirtyInput = 1u << 0,
  kDirtyShaders = 1u << 1,
  kDirtyConstants = 1u << 2,
  kDirtyTextures = 1u << 3,
  kDirtyRasterizer = 1u << 4,
  kDirtyViewport = 1u << 5,
  kDirtyBlend = 1u << 6,
  kDirtyDepth = 1u << 7,
  kDirtyTargets = 1u << 8,
  kDirtyAll = 0x1ff,
};

constexpr int kStages = 2;  // 0 vertex, 1 pixel

// Compares by pointer, not by contents, and reports whether the slot changed, so that binding the
// same object again costs no GL work. Callers pass null to empty a slot.
template <class T>
bool Assign(Ref<T>& slot, T* value) {
  if (slot.Get() == value) return false;
  slot = Ref<T>::Share(value);
  return true;
}

}  // namespace

// The recorded pipeline, followed by the GL objects the context itself owns. The Ref members hold
// on to what is bound, so a caller may let go of an object that is still in use here.
struct Context::State {
  Ref<InputLayout> layout;
  // Has no dirty bit: each draw reads it afresh and passes it to GL as the mode argument.
  Topology topology = Topology::Undefined;
  Ref<Buffer> vertexBuffers[kVertexBufferSlots];
  uint32_t strides[kVertexBufferSlots] = {};
  uint32_t offsets[kVertexBufferSlots] = {};
  Ref<Buffer> indexBuffer;
  Format indexFormat = Format::Unknown;
  // In bytes, not indices; DrawIndexed adds it to the position of the first index.
  uint32_t indexOffset = 0;

  Ref<VertexShader> vertexShader;
  Ref<PixelShader> pixelShader;
  Ref<Buffer> constants[kStages][kConstantBufferSlots];
  Ref<ShaderResourceView> views[kStages][kShaderResourceSlots];
  Ref<SamplerState> samplers[kStages][kSamplerSlots];

  Ref<RasterizerState> rasterizer;
  Viewport viewport;
  // 0 or 1, since a single viewport is kept however many are passed in.
  uint32_t viewportCount = 0;
  Rect scissor;
  Ref<BlendState> blend;
  float blendFactor[4] = {1, 1, 1, 1};
  uint32_t sampleMask = 0xffffffffu;
  Ref<DepthStencilState> depth;
  uint32_t stencilRef = 0;
  Ref<RenderTargetView> target;
  Ref<DepthStencilView> depthTarget;

  // Starting with every bit set makes the first draw send all groups, whatever GL held before.
  uint32_t dirty = kDirtyAll;
  GLuint pipeline = 0;
  GLuint emptyVertexArray = 0;
  GLuint emptyTexture = 0;  // transparent black: what an empty slot samples
  GLuint emptySampler = 0;  // point sampling without mipmaps, for emptyTexture
  // Keyed by the GL names of the colour and depth textures, with 0 for an absent one. A clear uses
  // a framebuffer with one attachment, so a texture may appear in several entries.
  std::map<std::pair<GLuint, GLuint>, GLuint> framebuffers;
  // Height in pixels of the bound target, or 0 with none. ApplyForDraw needs it to turn top-left
  // coordinates into GL's bottom-left ones.
  uint32_t targetHeight = 0;
};

Context::Context() : state_(new State()) {
  g_liveContext = this;
  // Remembers which GL context the objects below belong to, so the destructor can tell whether
  // their names still mean the same things.
  generation_ = gl::LiveGeneration();
  glCreateProgramPipelines(1, &state_->pipeline);
  // The pipeline stays bound from here on; ApplyForDraw only swaps its stages. A program made
  // current with glUseProgram would take precedence over it, so nothing else may leave one active.
  glBindProgramPipeline(state_->pipeline);
  glCreateVertexArrays(1, &state_->emptyVertexArray);
  glCreateTextures(GL_TEXTURE_2D, 1, &state_->emptyTexture);
  glTextureStorage2D(state_->emptyTexture, 1, GL_RGBA8, 1, 1);
  const uint8_t transparent[4] = {0, 0, 0, 0};
  glTextureSubImage2D(state_->emptyTexture, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, transparent);
  glTextureParameteri(state_->emptyTexture, GL_TEXTURE_MAX_LEVEL, 0);
  glCreateSamplers(1, &state_->emptySampler);
  glSamplerParameteri(state_->emptySampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glSamplerParameteri(state_->emptySampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
    glSamplerParameteri(state_->emptySampler, wrap, GL_CLAMP_TO_EDGE);
}

// GL names are deleted only while the GL context that made them is still the live one. After a
// loss they are already gone, and in a newer context the same numbers could belong to other
// objects.
Context::~Context() {
  if (generation_ != 0 && generation_ == gl::LiveGeneration()) {
    for (auto& [key, fbo] : state_->framebuffers) glDeleteFramebuffers(1, &fbo);
    glDeleteProgramPipelines(1, &state_->pipeline);
    glDeleteVertexArrays(1, &state_->emptyVertexArray);
    glDeleteTextures(1, &state_->emptyTexture);
    glDeleteSamplers(1, &state_->emptySampler);
  }
  // The cache is emptied and the global pointer cleared before the bound objects are dropped. If a
  // dying texture then calls ForgetTexture, it finds no live context and returns, rather than
  // walking a State that is being destroyed.
  state_->framebuffers.clear();
  if (g_liveContext == this) g_liveContext = nullptr;
  delete state_;  // drops every bound object while the GL context still lives
}

// The scissor test is switched on and off by ApplyRasterizer, hence the rasterizer bit. The
// rectangle itself travels with kDirtyViewport and is not resent by this.
void Context::MarkScissorDirty() { state_->dirty |= kDirtyRasterizer; }

// Must run when a texture's GL name is deleted: GL hands names out again, and a new texture with
// the same number would otherwise match a framebuffer built for the old one. The name must be a
// real one, because 0 also matches every entry that lacks an attachment.
void Context::ForgetTexture(uint32_t glName) {
  if (!g_liveContext) return;
  auto& fbos = g_liveContext->state_->framebuffers;
  for (auto it = fbos.begin(); it != fbos.end();) {
    if (it->first.first == glName || it->first.second == glName) {
      glDeleteFramebuffers(1, &it->second);
      // erase returns the next entry, so the iterator advances only in the other branch.
      it = fbos.erase(it);
    } else {
      ++it;
    }
  }
}

// ---------------------------------------------------------------- Input assembly

void Context::IASetInputLayout(InputLayout* layout) {
  // The layout supplies the vertex array object, and the buffers are attached to that object. A
  // new layout therefore needs the whole input group sent again.
  if (Assign(state_->layout, layout)) { state_->dirty |= kDirtyInput; Changed(); }
}
Ref<InputLayout> Context::IAGetInputLayout() const { return state_->layout; }

void Context::IASetPrimitiveTopology(Topology topology) {
  if (state_->topology != topology) { state_->topology = topology; Changed(); }
}
Topology Context::IAGetPrimitiveTopology() const { return state_->topology; }

void Context::IASetVertexBuffers(uint32_t startSlot, uint32_t count, Buffer* const* buffers,
                                 const uint32_t* strides, const uint32_t* offsets) {
  // Slots past the last one are dropped silently. A null array counts as all nulls or zeros, so
  // passing null buffers unbinds the range.
  for (uint32_t i = 0; i < count && startSlot + i < kVertexBufferSlots; ++i) {
    const uint32_t slot = startSlot + i;
    bool changed = Assign(state_->vertexBuffers[slot], buffers ? buffers[i] : nullptr);
    const uint32_t stride = strides ? strides[i] : 0, offset = offsets ? offsets[i] : 0;
    // The stride and offset count as changes too: drawing from another part of the same buffer
    // must still reach GL.
    changed |= state_->strides[slot] != stride || state_->offsets[slot] != offset;
    state_->strides[slot] = stride;
    state_->offsets[slot] = offset;
    if (changed) { state_->dirty |= kDirtyInput; Changed(); }
  }
}

void Context::IAGetVertexBuffers(uint32_t startSlot, uint32_t count, Ref<Buffer>* buffers,
                                 uint32_t* strides, uint32_t* offsets) const {
  // Fills all count entries, giving null or 0 for slots that do not exist, so the caller never
  // reads stale values. Each output array may be null.
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t slot = startSlot + i;
    const bool valid = slot < kVertexBufferSlots;
    if (buffers) buffers[i] = valid ? state_->vertexBuffers[slot] : nullptr;
    if (strides) strides[i] = valid ? state_->strides[slot] : 0;
    if (offsets) offsets[i] = valid ? state_->offsets[slot] : 0;
  }
}

// The format is stored unchecked; DrawIndexed draws only with R16_UInt or R32_UInt.
void Context::IASetIndexBuffer(Buffer* buffer, Format format, uint32_t offset) {
  bool changed = Assign(state_->indexBuffer, buffer);
  changed |= state_->indexFormat != format || state_->indexOffset != offset;
  state_->indexFormat = format;
  state_->indexOffset = offset;
  if (changed) { state_->dirty |= kDirtyInput; Changed(); }
}

Ref<Buffer> Context::IAGetIndexBuffer(Format* format, uint32_t* offset) const {
  if (format) *format = state_->indexFormat;
  if (offset) *offset = state_->indexOffset;
  return state_->indexBuffer;
}

// ---------------------------------------------------------------- Shader stages

void Context::VSSetShader(VertexShader* shader) {
  // Textures are marked as well, because ApplyForDraw binds only the slots the current shader
  // uses. A new shader may read a slot that was skipped until now.
  if (Assign(state_->vertexShader, shader)) { state_->dirty |= kDirtyShaders | kDirtyTextures; Changed(); }
}
Ref<VertexShader> Context::VSGetShader() const { return state_->vertexShader; }

void Context::PSSetShader(PixelShader* shader) {
  if (Assign(state_->pixelShader, shader)) { state_->dirty |= kDirtyShaders | kDirtyTextures; Changed(); }
}
Ref<PixelShader> Context::PSGetShader() const { return state_->pixelShader; }

namespace {
// Assigns the part of the range that fits and reports whether anything changed. With N = 4, start
// 3 and count 2, only slot 3 is written.
template <class T, size_t N>
bool AssignRange(Ref<T> (&slots)[N], uint32_t start, uint32_t count, T* const* values) {
  bool changed = false;
  for (uint32_t i = 0; i < count && start + i < N; ++i)
    changed |= Assign(slots[start + i], values ? values[i] : nullptr);
  return changed;
}
// Unlike AssignRange, this runs over the full count, so entries past the last slot come back as
// null instead of being left alone.
template <class T, size_t N>
void ReadRange(const Ref<T> (&slots)[N], uint32_t start, uint32_t count, Ref<T>* out) {
  for (uint32_t i = 0; i < count; ++i) out[i] = start + i < N ? slots[start + i] : nullptr;
}
}  // namespace

void Context::VSSetConstantBuffers(uint32_t start, uint32_t count, Buffer* const* buffers) {
  // Index 0 is the vertex stage and 1 the pixel stage, here and in the views and samplers. Both
  // stages share one dirty bit, so a change in either resends both.
  if (AssignRange(state_->constants[0], start, count, buffers)) { state_->dirty |= kDirtyConstants; Changed(); }
}
void Context::PSSetConstantBuffers(uint32_t start, uint32_t count, Buffer* const* buffers) {
  if (AssignRange(state_->constants[1], start, count, buffers)) { state_->dirty |= kDirtyConstants; Changed(); }
}
void Context::VSGetConstantBuffers(uint32_t start, uint32_t count, Ref<Buffer>* out) const {
  ReadRange(state_->constants[0], start, count, out);
}
void Context::PSGetConstantBuffers(uint32_t start, uint32_t count, Ref<Buffer>* out) const {
  ReadRange(state_->constants[1], start, count, out);
}
void Context::VSSetShaderResources(uint32_t start, uint32_t count, ShaderResourceView* const* views) {
  if (AssignRange(state_->views[0], start, count, views)) { state_->dirty |= kDirtyTextures; Changed(); }
}
void Context::PSSetShaderResources(uint32_t start, uint32_t count, ShaderResourceView* const* views) {
  if (AssignRange(state_->views[1], start, count, views)) { state_->dirty |= kDirtyTextures; Changed(); }
}
void Context::PSGetShaderResources(uint32_t start, uint32_t count, Ref<ShaderResourceView>* out) const {
  ReadRange(state_->views[1], start, count, out);
}
void Context::VSSetSamplers(uint32_t start, uint32_t count, SamplerState* const* samplers) {
  if (AssignRange(state_->samplers[0], start, count, samplers)) { state_->dirty |= kDirtyTextures; Changed(); }
}
void Context::PSSetSamplers(uint32_t start, uint32_t count, SamplerState* const* samplers) {
  if (AssignRange(state_->samplers[1], start, count, samplers)) { state_->dirty |= kDirtyTextures; Changed(); }
}
void Context::PSGetSamplers(uint32_t start, uint32_t count, Ref<SamplerState>* out) const {
  ReadRange(state_->samplers[1], start, count, out);
}
void Context::VSGetSamplers(uint32_t start, uint32_t count, Ref<SamplerState>* out) const {
  ReadRange(state_->samplers[0], start, count, out);
}

// ---------------------------------------------------------------- Rasterizer

void Context::RSSetState(RasterizerState* state) {
  if (Assign(state_->rasterizer, state)) { state_->dirty |= kDirtyRasterizer; Changed(); }
}
Ref<RasterizerState> Context::RSGetState() const { return state_->rasterizer; }

void Context::RSSetViewports(uint32_t count, const Viewport* viewports) {
  // Only the first viewport is kept. There is no comparison with the old one, so each call marks
  // the group dirty.
  state_->viewportCount = count > 0 ? 1 : 0;
  if (count > 0) state_->viewport = viewports[0];
  state_->dirty |= kDirtyViewport;
  Changed();
}

void Context::RSGetViewports(uint32_t* count, Viewport* viewports) const {
  // count is the caller's capacity on entry and the number stored on return, so it has to be read
  // here before the next line overwrites it.
  if (viewports && count && *count > 0 && state_->viewportCount > 0) viewports[0] = state_->viewport;
  if (count) *count = state_->viewportCount;
}

void Context::RSSetScissorRects(uint32_t count, const Rect* rects) {
  // The rectangle shares the viewport's dirty bit because both are flipped using the target
  // height. With no rectangles it is reset to a default Rect.
  state_->scissor = count > 0 ? rects[0] : Rect{};
  state_->dirty |= kDirtyViewport;
  Changed();
}

// ---------------------------------------------------------------- Output merger

void Context::OMSetBlendState(BlendState* state, const float factor[4], uint32_t mask) {
  bool changed = Assign(state_->blend, state);
  const float ones[4] = {1, 1, 1, 1};
  // A null factor stands for all ones. The comparison is bytewise, so 0.0 and -0.0 count as
  // different, which costs at most a needless resend.
  const float* f = factor ? factor : ones;
  changed |= std::memcmp(state_->blendFactor, f, sizeof state_->blendFactor) != 0 || state_->sampleMask != mask;
  std::copy_n(f, 4, state_->blendFactor);
  state_->sampleMask = mask;
  if (changed) { state_->dirty |= kDirtyBlend; Changed(); }
}

Ref<BlendState> Context::OMGetBlendState(float factor[4], uint32_t* mask) const {
  if (factor) std::copy_n(state_->blendFactor, 4, factor);
  if (mask) *mask = state_->sampleMask;
  return state_->blend;
}

void Context::OMSetDepthStencilState(DepthStencilState* state, uint32_t stencilRef) {
  // Assign must stay on the left of the ||: on the right it would be skipped whenever the stencil
  // reference differs, and the new state would never be stored.
  bool changed = Assign(state_->depth, state) || state_->stencilRef != stencilRef;
  state_->stencilRef = stencilRef;
  if (changed) { state_->dirty |= kDirtyDepth; Changed(); }
}

Ref<DepthStencilState> Context::OMGetDepthStencilState(uint32_t* stencilRef) const {
  if (stencilRef) *stencilRef = state_->stencilRef;
  return state_->depth;
}

void Context::OMSetRenderTargets(uint32_t count, RenderTargetView* const* targets, DepthStencilView* depth) {
  // Only the first target is kept. The viewport is marked too, since its flipped position depends
  // on the height of the target.
  bool changed = Assign(state_->target, count > 0 && targets ? targets[0] : nullptr);
  changed |= Assign(state_->depthTarget, depth);
  if (changed) { state_->dirty |= kDirtyTargets | kDirtyViewport; Changed(); }
}

void Context::OMGetRenderTargets(uint32_t count, Ref<RenderTargetView>* targets,
                                 Ref<DepthStencilView>* depth) const {
  // Only entry 0 can hold a target; the others are set to null.
  for (uint32_t i = 0; targets && i < count; ++i) targets[i] = i == 0 ? state_->target : nullptr;
  if (depth) *depth = state_->depthTarget;
}

// Finds or builds the framebuffer for a pair of views, either of which may be null. The cache owns
// the result, so callers must not delete it. It is created without being bound, which leaves the
// current draw target alone.
uint32_t Context::FramebufferFor(RenderTargetView* target, DepthStencilView* depth) {
  // The window's own buffers are framebuffer 0, which takes no other
  // attachment: its colour goes only with its depth, or alone.
  const bool windowColour = target && target->GetResource()->IsWindowFramebuffer();
  const bool windowDepth = depth && depth->GetResource()->IsWindowFramebuffer();
  if (windowColour || windowDepth) {
    if ((target && !windowColour) || (depth && !windowDepth))
      gl::Fail("OMSetRenderTargets", "the window's buffers pair only with each other");
    return 0;
  }
  const GLuint colorName = target ? target->GetResource()->GlName() : 0;
  const GLuint depthName = depth ? depth->GetResource()->GlName() : 0;
  auto key = std::make_pair(colorName, depthName);
  auto it = state_->framebuffers.find(key);
  if (it != state_->framebuffers.end()) return it->second;
  GLuint fbo = 0;
  glCreateFramebuffers(1, &fbo);
  if (target) {
    glNamedFramebufferTexture(fbo, GL_COLOR_ATTACHMENT0, colorName, static_cast<GLint>(target->GetDesc().mipSlice));
    glNamedFramebufferDrawBuffer(fbo, GL_COLOR_ATTACHMENT0);
  } else {
    // Without a colour attachment the draw buffer is set to none, so colour output from the pixel
    // shader goes nowhere.
    glNamedFramebufferDrawBuffer(fbo, GL_NONE);
  }
  if (depth) {
    // Passing true asks for the depth reading of the format. R24G8_Typeless thus gives
    // GL_DEPTH24_STENCIL8 and attaches as depth and stencil together, while R32_Typeless attaches
    // as depth alone.
    const bool stencil = gl::TextureFormatOf(depth->GetResource()->GetDesc().format, true).internalFormat ==
                         GL_DEPTH24_STENCIL8;
    glNamedFramebufferTexture(fbo, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT, depthName,
                              static_cast<GLint>(depth->GetDesc().mipSlice));
  }
  state_->framebuffers.emplace(key, fbo);
  return fbo;
}

void Context::ClearRenderTargetView(RenderTargetView* target, const float color[4]) {
  if (!target) return;
  const GLuint fbo = FramebufferFor(target, nullptr);
  // The original clears ignore masks and scissor; GL's obey them.
  glDisable(GL_SCISSOR_TEST);
  // A colour channel masked off by the last blend state would otherwise keep its old contents.
  glColorMaski(0, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearNamedFramebufferfv(fbo, GL_COLOR, 0, color);
  // The scissor test and colour mask were changed behind the recorded state, so both groups must
  // be sent again before the next draw. The bound framebuffer was not touched, so the targets stay
  // clean.
  state_->dirty |= kDirtyRasterizer | kDirtyBlend;
  ++counters_.clears;
  gl::CheckErrors("ClearRenderTargetView");
}

void Context::ClearDepthStencilView(DepthStencilView* depth, uint32_t flags, float depthValue, uint8_t stencil) {
  if (!depth) return;
  const GLuint fbo = FramebufferFor(nullptr, depth);
  glDisable(GL_SCISSOR_TEST);
  // GL applies the depth and stencil write masks to clears as well, so both are opened fully
  // first.
  glDepthMask(GL_TRUE);
  glStencilMask(0xff);
  const bool hasStencil = gl::TextureFormatOf(depth->GetResource()->GetDesc().format, true).internalFormat ==
                          GL_DEPTH24_STENCIL8;
  const float d = std::clamp(depthValue, 0.0f, 1.0f);
  // When both are asked for and the format has both, one call clears them together. Without
  // stencil in the format, the stencil flag is ignored and a combined request falls through to the
  // depth-only clear.
  if ((flags & Clear::Depth) && (flags & Clear::Stencil) && hasStencil)
    glClearNamedFramebufferfi(fbo, GL_DEPTH_STENCIL, 0, d, stencil);
  else if (flags & Clear::Depth)
    glClearNamedFramebufferfv(fbo, GL_DEPTH, 0, &d);
  else if ((flags & Clear::Stencil) && hasStencil) {
    // The integer clear reads a GLint through a pointer, so the 8-bit value is widened into one
    // first.
    const GLint s = stencil;
    glClearNamedFramebufferiv(fbo, GL_STENCIL, 0, &s);
  }
  // Makes the next draw restore the scissor test and the depth write mask that this clear changed.
  state_->dirty |= kDirtyRasterizer | kDirtyDepth;
  ++counters_.clears;
  gl::CheckErrors("ClearDepthStencilView");
}

// ---------------------------------------------------------------- Applying state

namespace {

void ApplyBlend(const BlendState* state, const float factor[4]) {
  // Without a state object the default description applies. Only entry 0 is read, since only one
  // colour target is ever bound.
  const RenderTargetBlendDesc rt = state ? state->GetDesc().renderTarget[0] : RenderTargetBlendDesc{};
  if (rt.blendEnable) {
    glEnablei(GL_BLEND, 0);
    glBlendFuncSeparatei(0, gl::BlendFactorOf(rt.srcBlend), gl::BlendFactorOf(rt.destBlend),
                         gl::BlendFactorOf(rt.srcBlendAlpha), gl::BlendFactorOf(rt.destBlendAlpha));
    glBlendEquationSeparatei(0, gl::BlendOpOf(rt.blendOp), gl::BlendOpOf(rt.blendOpAlpha));
  } else {
    glDisablei(GL_BLEND, 0);
  }
  // Sent whether or not blending is on, because the write mask also limits plain writes. A mask of
  // Red and Alpha alone leaves green and blue untouched.
  const uint8_t m = rt.renderTargetWriteMask;
  glColorMaski(0, (m & ColorWrite::Red) != 0, (m & ColorWrite::Green) != 0, (m & ColorWrite::Blue) != 0,
               (m & ColorWrite::Alpha) != 0);
  glBlendColor(factor[0], factor[1], factor[2], factor[3]);
  if (state && state->GetDesc().alphaToCoverageEnable) glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
  else glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
}

// An empty slot samples a single transparent black texel. Every filter of a
// sampler that neither compares nor reads a border colour gives exactly that
// texel there, so the slot takes a point sampler instead: the same values,
// and the software renderer's cheapest fetch in place of a filtered one.
bool SamplesEmptyAsPoint(const SamplerState* sampler) {
  // With sampler 0 GL would fall back on the texture's own filter settings, so a missing sampler
  // also takes the point sampler.
  if (!sampler) return true;
  const SamplerDesc& desc = sampler->GetDesc();
  const bool border = desc.addressU == AddressMode::Border || desc.addressV == AddressMode::Border ||
                      desc.addressW == AddressMode::Border;
  return !border && (static_cast<uint32_t>(desc.filter) & 0x80) == 0;
}

void ApplyDepth(const DepthStencilState* state) {
  const DepthStencilDesc desc = state ? state->GetDesc() : DepthStencilDesc{};
  if (desc.depthEnable) glEnable(GL_DEPTH_TEST);
  else glDisable(GL_DEPTH_TEST);
  // The mask matters only while the depth test is on: with the test disabled GL writes no depth at
  // all.
  glDepthMask(desc.depthWriteMask == DepthWriteMask::All ? GL_TRUE : GL_FALSE);
  glDepthFunc(gl::ComparisonOf(desc.depthFunc));
  glDisable(GL_STENCIL_TEST);
}

void ApplyRasterizer(const RasterizerState* state) {
  const RasterizerDesc desc = state ? state->GetDesc() : RasterizerDesc{};
  if (desc.cullMode == CullMode::None) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(desc.cullMode == CullMode::Front ? GL_FRONT : GL_BACK);
  }
  glFrontFace(desc.frontCounterClockwise ? GL_CCW : GL_CW);
  glPolygonMode(GL_FRONT_AND_BACK, desc.fillMode == FillMode::Wireframe ? GL_LINE : GL_FILL);
  // The sense is inverted: GL's depth clamp replaces clipping at the near and far planes, so it is
  // on exactly when depth clipping is off.
  if (desc.depthClipEnable) glDisable(GL_DEPTH_CLAMP);
  else glEnable(GL_DEPTH_CLAMP);
  if (desc.scissorEnable) glEnable(GL_SCISSOR_TEST);
  else glDisable(GL_SCISSOR_TEST);
  if (desc.depthBias != 0 || desc.slopeScaledDepthBias != 0.0f) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    // GL takes the slope factor first and the constant bias second, the reverse of how the two are
    // usually listed; swapping them compiles without complaint.
    glPolygonOffsetClamp(desc.slopeScaledDepthBias, static_cast<float>(desc.depthBias), desc.depthBiasClamp);
  } else {
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
}

}  // namespace

// Sends the dirty groups and then clears all bits. Targets come first because they set
// targetHeight, which the viewport and scissor block uses; the remaining groups do not depend on
// each other's order.
void Context::ApplyForDraw() {
  State& s = *state_;
  if (s.dirty & kDirtyTargets) {
    const GLuint fbo = (s.target || s.depthTarget) ? FramebufferFor(s.target.Get(), s.depthTarget.Get()) : 0;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    Texture2D* sized = s.target ? s.target->GetResource() : s.depthTarget ? s.depthTarget->GetResource() : nullptr;
    // A mip level halves the height each step, never below 1: a 256 high target at mip 3 gives 32,
    // and a height of 1 at mip 1 stays 1 rather than becoming 0.
    s.targetHeight = sized ? std::max(1u, sized->GetDesc().height >> (s.target ? s.target->GetDesc().mipSlice : 0)) : 0;
  }
  if (s.dirty & kDirtyShaders) {
    glUseProgramStages(s.pipeline, GL_VERTEX_SHADER_BIT, s.vertexShader ? s.vertexShader->GlProgram() : 0);
    glUseProgramStages(s.pipeline, GL_FRAGMENT_SHADER_BIT, s.pixelShader ? s.pixelShader->GlProgram() : 0);
  }
  if (s.dirty & kDirtyInput) {
    // Core OpenGL refuses to draw with no vertex array bound, so draws without a layout use the
    // empty one.
    const GLuint vao = s.layout ? s.layout->GlVertexArray() : s.emptyVertexArray;
    glBindVertexArray(vao);
    // Every slot is sent, empty ones included. The attachments live in the vertex array, so a
    // layout used earlier may still carry buffers from that time.
    for (uint32_t slot = 0; slot < kVertexBufferSlots; ++slot) {
      const Buffer* b = s.vertexBuffers[slot].Get();
      glVertexArrayVertexBuffer(vao, slot, b ? b->GlName() : 0, s.offsets[slot],
                                static_cast<GLsizei>(s.strides[slot]));
    }
    // The index buffer is part of the vertex array as well, and so must be attached again after a
    // change of layout.
    glVertexArrayElementBuffer(vao, s.indexBuffer ? s.indexBuffer->GlName() : 0);
  }
  if (s.dirty & kDirtyConstants) {
    for (int stage = 0; stage < kStages; ++stage)
      for (uint32_t slot = 0; slot < kConstantBufferSlots; ++slot) {
        const Buffer* b = s.constants[stage][slot].Get();
        // Uniform binding points are numbered through both stages: slot 2 of the vertex stage is
        // point 2, and slot 2 of the pixel stage is kConstantBufferSlots + 2.
        glBindBufferBase(GL_UNIFORM_BUFFER, stage * kConstantBufferSlots + slot, b ? b->GlName() : 0);
      }
  }
  if (s.dirty & kDirtyTextures) {
    const Shader* shaders[kStages] = {s.vertexShader.Get(), s.pixelShader.Get()};
    for (int stage = 0; stage < kStages; ++stage) {
      const Shader* shader = shaders[stage];
      // The pixel stage has the units from 0 and the vertex stage those after them, so the same
      // slot in both stages never collides.
      const GLuint unitBase = stage == 0 ? gl::kVertexTextureUnitBase : 0;
      for (uint32_t slot = 0; slot < kShaderResourceSlots; ++slot) {
        // One bit per slot: a value of 5 means slots 0 and 2 are read. Other slots are left as
        // they are, which is why setting a shader marks the textures dirty.
        if (!shader || !(shader->TextureSlotsUsed() & (1u << slot))) continue;
        const ShaderResourceView* view = s.views[stage][slot].Get();
        glBindTextureUnit(unitBase + slot, view ? view->GetResource()->GlName() : s.emptyTexture);
        // Here a sampler belongs to a texture unit, so the shader's map says which sampler slot
        // goes with each texture slot. The modulo keeps the index inside the array.
        const SamplerState* sampler = s.samplers[stage][shader->SamplerMap()[slot] % kSamplerSlots].Get();
        if (!view && SamplesEmptyAsPoint(sampler)) glBindSampler(unitBase + slot, s.emptySampler);
        else glBindSampler(unitBase + slot, sampler ? sampler->GlName() : 0);
      }
    }
  }
  if (s.dirty & kDirtyRasterizer) ApplyRasterizer(s.rasterizer.Get());
  // A new target can have another height, which moves the flipped rectangles even when the
  // viewport itself did not change.
  if (s.dirty & (kDirtyViewport | kDirtyTargets)) {
    const Viewport& v = s.viewport;
    // With a target 600 high, a viewport at y 100 with height 200 ends at 300 from the top, so its
    // lower edge in GL lies at 600 - 300 = 300.
    const float h = static_cast<float>(s.targetHeight);
    // The game's viewports have a top-left origin; GL's a bottom-left one.
    glViewportIndexedf(0, v.topLeftX, h - (v.topLeftY + v.height), v.width, v.height);
    glDepthRangeIndexed(0, v.minDepth, v.maxDepth);
    const Rect& r = s.scissor;
    // The bottom edge is flipped in the same way: bottom 250 in a 600 high target starts at 350.
    // Sizes are held at 0 or more, because GL rejects a negative width or height and would keep
    // the old rectangle.
    glScissorIndexed(0, r.left, static_cast<GLint>(s.targetHeight) - r.bottom, std::max(0, r.right - r.left),
                     std::max(0, r.bottom - r.top));
  }
  if (s.dirty & kDirtyBlend) ApplyBlend(s.blend.Get(), s.blendFactor);
  if (s.dirty & kDirtyDepth) ApplyDepth(s.depth.Get());
  s.dirty = 0;
}

void Context::Draw(uint32_t vertexCount, uint32_t startVertex) {
  const GLenum mode = gl::TopologyOf(state_->topology);
  // Returning before ApplyForDraw leaves the dirty bits set, so the next real draw still sends the
  // changes. Skipped draws are not counted either.
  if (!mode || !state_->vertexShader || !state_->pixelShader || vertexCount == 0) return;
  ApplyForDraw();
  glDrawArrays(mode, static_cast<GLint>(startVertex), static_cast<GLsizei>(vertexCount));
  ++counters_.draws;
  gl::CheckErrors("Draw");
}

void Context::DrawIndexed(uint32_t indexCount, uint32_t startIndex, int32_t baseVertex) {
  const GLenum mode = gl::TopologyOf(state_->topology);
  if (!mode || !state_->vertexShader || !state_->pixelShader || !state_->indexBuffer || indexCount == 0) return;
  const bool wide = state_->indexFormat == Format::R32_UInt;
  if (!wide && state_->indexFormat != Format::R16_UInt) return;
  ApplyForDraw();
  // A byte offset into the index buffer: with indexOffset 12, startIndex 6 and 16-bit indices it
  // is 12 + 6 * 2 = 24. GL adds baseVertex to each index after fetching it.
  const uintptr_t offset = state_->indexOffset + static_cast<uintptr_t>(startIndex) * (wide ? 4 : 2);
  glDrawElementsBaseVertex(mode, static_cast<GLsizei>(indexCount), wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(offset), baseVertex);
  ++counters_.draws;
  gl::CheckErrors("DrawIndexed");
}

// ---------------------------------------------------------------- Resource contents

bool Context::Map(Resource* resource, uint32_t, MapMode mode, MappedSubresource* out) {
  auto* buffer = dynamic_cast<Buffer*>(resource);
  if (!buffer || !out || buffer->isMapped_) return false;
  const Usage usage = buffer->GetDesc().usage;
  // Covers both modes meant for Dynamic buffers, not just WriteDiscard. The remaining modes, Read,
  // Write and ReadWrite, need a Staging buffer.
  const bool discard = mode == MapMode::WriteDiscard || mode == MapMode::WriteNoOverwrite;
  if (discard && usage != Usage::Dynamic) return false;
  if (!discard && usage != Usage::Staging) return false;
  // Unmap uploads the whole buffer, so after a discard any bytes the caller leaves unwritten
  // arrive as zeros. WriteNoOverwrite must not be cleared here: the earlier contents are sent
  // again along with the new ones.
  if (mode == MapMode::WriteDiscard) std::fill(buffer->mapped_.begin(), buffer->mapped_.end(), 0);
  // Fetches the current contents from GL, which waits for queued commands that write to the
  // buffer.
  if (mode == MapMode::Read || mode == MapMode::ReadWrite)
    glGetNamedBufferSubData(buffer->GlName(), 0, buffer->GetDesc().byteWidth, buffer->mapped_.data());
  buffer->mapMode_ = mode;
  buffer->isMapped_ = true;
  out->data = buffer->mapped_.data();
  out->rowPitch = buffer->GetDesc().byteWidth;
  out->depthPitch = buffer->GetDesc().byteWidth;
  return true;
}

void Context::Unmap(Resource* resource, uint32_t) {
  auto* buffer = dynamic_cast<Buffer*>(resource);
  if (!buffer || !buffer->isMapped_) return;
  buffer->isMapped_ = false;
  const uint32_t size = buffer->GetDesc().byteWidth;
  switch (buffer->mapMode_) {
    case MapMode::WriteDiscard:
      // New storage for the new contents: draws still queued keep the old.
      glNamedBufferData(buffer->GlName(), size, buffer->mapped_.data(), GL_STREAM_DRAW);
      break;
    case MapMode::WriteNoOverwrite:
    case MapMode::Write:
    case MapMode::ReadWrite:
      // Updates the existing storage in place and in full, including the bytes the caller did not
      // change.
      glNamedBufferSubData(buffer->GlName(), 0, size, buffer->mapped_.data());
      break;
    case MapMode::Read:
      break;
  }
  gl::CheckErrors("Unmap");
}

void Context::UpdateSubresource(Resource* resource, uint32_t subresource, const void* data, uint32_t rowPitch,
                                uint32_t) {
  if (!resource || !data) return;
  if (auto* buffer = dynamic_cast<Buffer*>(resource)) {
    // Only Default buffers are updated this way; Dynamic and Staging ones go through Map. The
    // whole buffer is replaced, so data must hold byteWidth bytes.
    if (buffer->GetDesc().usage != Usage::Default) return;
    glNamedBufferSubData(buffer->GlName(), 0, buffer->GetDesc().byteWidth, data);
  } else if (auto* texture = dynamic_cast<Texture2D*>(resource)) {
    const Texture2DDesc& desc = texture->GetDesc();
    // For a texture, subresource is the mip level. The window's own buffers are not textures and
    // cannot be uploaded to.
    if (subresource >= desc.mipLevels || texture->GlTarget() != GL_TEXTURE_2D || texture->IsWindowFramebuffer())
      return;
    const gl::TextureFormat format = gl::TextureFormatOf(desc.format, desc.bindFlags & Bind::DepthStencil);
    // Each level halves both sides, with a minimum of 1: level 2 of an 8 by 2 texture is 2 by 1.
    const uint32_t w = std::max(1u, desc.width >> subresource), h = std::max(1u, desc.height >> subresource);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL counts row length in pixels: a pitch of 1024 bytes at 4 bytes per pixel gives 256. A
    // pitch of 0 means the rows are tightly packed.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPitch ? static_cast<GLint>(rowPitch / format.bytesPerPixel) : 0);
    glTextureSubImage2D(texture->GlName(), static_cast<GLint>(subresource), 0, 0, w, h, format.uploadFormat,
                        format.uploadType, data);
    // Row length is global GL state, so it is reset to keep later uploads from inheriting this
    // pitch.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  }
  gl::CheckErrors("UpdateSubresource");
}

void Context::GenerateMips(ShaderResourceView* view) {
  if (view && view->GetResource()->GetDesc().mipLevels > 1) glGenerateTextureMipmap(view->GetResource()->GlName());
}

// Copies level 0 into rgba as 8-bit RGBA with the top row first. The output is left alone when it
// returns false, because it is resized only after the read.
bool Context::ReadRenderTarget(Texture2D* texture, std::vector<uint8_t>& rgba) {
  if (!texture || texture->GlTarget() != GL_TEXTURE_2D) return false;
  const Texture2DDesc& desc = texture->GetDesc();
  // Four bytes per pixel whatever the texture's format, since GL converts to RGBA bytes while
  // reading.
  const size_t rowBytes = static_cast<size_t>(desc.width) * 4;
  std::vector<uint8_t> bottomUp(rowBytes * desc.height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if (texture->IsWindowFramebuffer()) {
    if (desc.bindFlags & Bind::DepthStencil) return false;
    // The picture not yet presented: the window's back buffer.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Only the read side is bound to framebuffer 0, so the draw target that ApplyForDraw set stays
    // in place.
    glNamedFramebufferReadBuffer(0, GL_BACK);
    glReadnPixels(0, 0, static_cast<GLsizei>(desc.width), static_cast<GLsizei>(desc.height), GL_RGBA,
                  GL_UNSIGNED_BYTE, static_cast<GLsizei>(bottomUp.size()), bottomUp.data());
  } else {
    glGetTextureImage(texture->GlName(), 0, GL_RGBA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(bottomUp.size()),
                      bottomUp.data());
  }
  rgba.resize(bottomUp.size());
  // GL returns the bottom row first, so the rows are copied in reverse: with height 3, output row
  // 0 comes from row 2.
  for (uint32_t y = 0; y < desc.height; ++y)
    std::copy_n(&bottomUp[(desc.height - 1 - y) * rowBytes], rowBytes, &rgba[y * rowBytes]);
  gl::CheckErrors("ReadRenderTarget");
  return true;
}

// Pushes queued commands to the driver without waiting, whereas Finish blocks until all of them
// have completed.
void Context::Flush() { glFlush(); }

void Context::Finish() { glFinish(); }

void Context::DrawInstanced(uint32_t vertexCountPerInstance, uint32_t instanceCount, uint32_t startVertex,
                            uint32_t startInstance) {
  const GLenum mode = gl::TopologyOf(state_->topology);
  if (!mode || !state_->vertexShader || !state_->pixelShader || vertexCountPerInstance == 0 || instanceCount == 0)
    return;
  ApplyForDraw();
  // startInstance shifts only the attributes that advance per instance; gl_InstanceID still counts
  // from 0. However many instances there are, this counts as one draw.
  glDrawArraysInstancedBaseInstance(mode, static_cast<GLint>(startVertex), static_cast<GLsizei>(vertexCountPerInstance),
                                    static_cast<GLsizei>(instanceCount), startInstance);
  ++counters_.draws;
  gl::CheckErrors("DrawInstanced");
}

}  // namespace gpu
