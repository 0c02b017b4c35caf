/*
 * Sets up an OpenGL 4.5 context on an SDL window and builds a Direct3D-style device over it:
 * buffers, textures, views, states, input layouts, shaders and the swap chain. A Factory needs SDL
 * video running, creates the Device, and later asks it for the swap chain's buffer. The create
 * calls check their arguments and return null on refusal, and those that touch GL end by draining
 * its error queue into gl::Fail. One global generation number ties objects to the device: each
 * child records it at birth, and the destructors of GL objects compare it before deleting
 * anything, so children may outlive their device. These globals have no locking, so calls belong
 * on the thread where the GL context is current.
 */
#include "platform/gpu/GpuDevice.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <string>

#include "platform/DriverPins.h"
#include "platform/gpu/GlFormats.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuSwapChain.h"

namespace gpu {

namespace {

#ifdef TOLVAREN_STRICT_GPU
bool g_strict = true;
#else
bool g_strict = false;
#endif
// Generation of the running device, or 0 when there is none. CreateDevice refuses to start a
// second device while this is set.
uint64_t g_liveGeneration = 0;
// Starts at 1 because 0 means no device, and only counts up, so a later device never matches the
// children of an earlier one.
uint64_t g_nextGeneration = 1;
// Written only when a shader fails; a later successful compile leaves the old text in place.
std::string g_lastShaderLog;

// Passes on errors and high-severity messages and drops the rest, so performance hints do not
// abort a strict run.
void GLAPIENTRY OnDebugMessage(GLenum, GLenum type, GLuint, GLenum severity, GLsizei,
                               const GLchar* message, const void*) {
  if (type == GL_DEBUG_TYPE_ERROR || severity == GL_DEBUG_SEVERITY_HIGH)
    gl::Fail("GL debug message", message ? message : "");
}


// Mesa's software renderers filter anisotropically with many taps per pixel,
// pixel by pixel: over a frame of big minified surfaces that costs tens of
// times what trilinear filtering does. There an anisotropic sampler filters
// trilinearly; its description still reads back as asked.
bool SamplesInSoftware(const std::string& renderer) {
  return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos;
}

// Counts the halvings of the larger side down to 1, plus the top level. For 300x200 the side goes
// 300, 150, 75, 37, 18, 9, 4, 2, 1, which is 9 levels.
uint32_t FullMipCount(uint32_t width, uint32_t height) {
  uint32_t levels = 1;
  for (uint32_t size = std::max(width, height); size > 1; size >>= 1) ++levels;
  return levels;
}

GLenum BufferUsageHint(Usage usage) {
  switch (usage) {
    case Usage::Dynamic: return GL_STREAM_DRAW;
    case Usage::Staging: return GL_STREAM_READ;
    default: return GL_STATIC_DRAW;
  }
}

// The redeclared gl_PerVertex is there because the stages are linked as separate programs. Vertex
// textures start at their own unit base so that they do not collide with the pixel stage's units,
// and the closing line directive makes compile errors count from the caller's first line.
const std::string kVertexPrelude =
    "#version 450 core\n"
    "#define VERTEX_SHADER 1\n"
    "#define CB_SLOT(n) (n)\n"
    "#define TEX_SLOT(n) (" + std::to_string(gl::kVertexTextureUnitBase) + " + (n))\n"
    "out gl_PerVertex { vec4 gl_Position; float gl_PointSize; };\n"
    "#line 1\n";
// Both stages share one set of uniform buffer bindings, so pixel blocks are shifted by 14. That
// number must equal kConstantBufferSlots, which ReflectBlocks subtracts again.
const char* kPixelPrelude =
    "#version 450 core\n"
    "#define PIXEL_SHADER 1\n"
    "#define CB_SLOT(n) (14 + (n))\n"
    "#define TEX_SLOT(n) (n)\n"
    "#line 1\n";

// GL's name length includes the terminating zero, so the string is sized with it and the zero is
// then dropped. A reported length of 0 gives an empty name.
std::string ProgramName(GLuint program, GLenum interface, GLuint index) {
  GLint length = 0;
  const GLenum prop = GL_NAME_LENGTH;
  glGetProgramResourceiv(program, interface, index, 1, &prop, 1, nullptr, &length);
  std::string name(static_cast<size_t>(std::max(length, 1)), '\0');
  glGetProgramResourceName(program, interface, index, length, nullptr, name.data());
  if (!name.empty() && name.back() == '\0') name.pop_back();
  return name;
}

// Lists the active uniform blocks of a linked program with their slot, size and member offsets, so
// callers can work with slots as the shader wrote them through CB_SLOT.
std::vector<ConstantBlockInfo> ReflectBlocks(GLuint program, ShaderStage stage) {
  std::vector<ConstantBlockInfo> blocks;
  GLint count = 0;
  glGetProgramInterfaceiv(program, GL_UNIFORM_BLOCK, GL_ACTIVE_RESOURCES, &count);
  const uint32_t base = stage == ShaderStage::Pixel ? kConstantBufferSlots : 0;
  for (GLint b = 0; b < count; ++b) {
    const GLenum props[3] = {GL_BUFFER_BINDING, GL_BUFFER_DATA_SIZE, GL_NUM_ACTIVE_VARIABLES};
    GLint values[3] = {};
    glGetProgramResourceiv(program, GL_UNIFORM_BLOCK, b, 3, props, 3, nullptr, values);
    ConstantBlockInfo info;
    info.name = ProgramName(program, GL_UNIFORM_BLOCK, b);
    // Undoes CB_SLOT: a pixel block declared with CB_SLOT(2) has binding 16 and comes back as slot
    // 2. This relies on the shader having used the macro.
    info.slot = static_cast<uint32_t>(values[0]) - base;
    info.byteSize = static_cast<uint32_t>(values[1]);
    // The block reports how many members it has first, then their indices in the program's uniform
    // list; each index is looked up there for its name and byte offset.
    std::vector<GLint> variables(static_cast<size_t>(values[2]));
    const GLenum active = GL_ACTIVE_VARIABLES;
    if (!variables.empty())
      glGetProgramResourceiv(program, GL_UNIFORM_BLOCK, b, 1, &active, values[2], nullptr,
                             variables.data());
    for (GLint v : variables) {
      const GLenum offsetProp = GL_OFFSET;
      GLint offset = 0;
      glGetProgramResourceiv(program, GL_UNIFORM, v, 1, &offsetProp, 1, nullptr, &offset);
      info.memberOffsets.emplace_back(ProgramName(program, GL_UNIFORM, v),
                                      static_cast<uint32_t>(offset));
    }
    blocks.push_back(std::move(info));
  }
  return blocks;
}

// Decides which uniforms count as textures in ReflectTextureSlots. A sampler type missing from
// this list would leave its slot out of the mask.
bool IsSamplerType(GLint type) {
  switch (type) {
    case GL_SAMPLER_2D: case GL_SAMPLER_2D_ARRAY: case GL_SAMPLER_CUBE:
    case GL_SAMPLER_2D_SHADOW: case GL_SAMPLER_2D_ARRAY_SHADOW:
      return true;
    default:
      return false;
  }
}

// Returns a bit mask of the texture slots the program samples, counted from the stage's own unit
// base. A two-element pixel sampler array at TEX_SLOT(3) sets bits 3 and 4, giving 0x18.
uint32_t ReflectTextureSlots(GLuint program, ShaderStage stage) {
  uint32_t slots = 0;
  GLint count = 0;
  glGetProgramInterfaceiv(program, GL_UNIFORM, GL_ACTIVE_RESOURCES, &count);
  const GLint base = stage == ShaderStage::Vertex ? gl::kVertexTextureUnitBase : 0;
  for (GLint u = 0; u < count; ++u) {
    const GLenum props[3] = {GL_TYPE, GL_LOCATION, GL_ARRAY_SIZE};
    GLint values[3] = {};
    glGetProgramResourceiv(program, GL_UNIFORM, u, 3, props, 3, nullptr, values);
    // Uniforms inside blocks have location -1 and cannot be queried as samplers.
    if (!IsSamplerType(values[0]) || values[1] < 0) continue;
    for (GLint e = 0; e < values[2]; ++e) {
      GLint unit = 0;
      // Straight after linking, a sampler's value is the unit from its layout binding, so this has
      // to run before anything assigns samplers by hand. Array elements sit at consecutive
      // locations.
      glGetUniformiv(program, values[1] + e, &unit);
      // Signed on purpose: a vertex sampler below the stage's base gives a negative slot, which
      // the range check then drops.
      const GLint slot = unit - base;
      if (slot >= 0 && slot < static_cast<GLint>(kShaderResourceSlots)) slots |= 1u << slot;
    }
  }
  return slots;
}

}  // namespace

namespace gl {

uint64_t LiveGeneration() { return g_liveGeneration; }

// Common end of every error path here. It returns unless strict mode is on, so callers still have
// to clean up and report failure themselves.
void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "gpu: %s: %s\n", what, detail.c_str());
  if (g_strict) std::abort();
}

// Reads until the queue is empty, since each glGetError call returns one flag. Errors left by
// earlier unchecked calls show up here too, so the place named is where they were found, not
// always where they arose.
void CheckErrors(const char* where) {
  for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
    char code[32];
    std::snprintf(code, sizeof code, "0x%04x", error);
    Fail(where, std::string("GL error ") + code);
  }
}

}  // namespace gl

// Fail reads the flag on every call, but Device::Start reads it once to choose a debug context, so
// set it before creating the device to get driver messages as well.
void SetStrictErrors(bool strict) { g_strict = strict; }
bool StrictErrors() { return g_strict; }
const std::string& LastShaderLog() { return g_lastShaderLog; }

namespace {
// Includes children that have outlived their device, which makes it usable for finding leaked
// references.
uint64_t g_liveChildren = 0;
}  // namespace

// An object constructed while no device runs records 0, and DeviceAlive is then false for its
// whole life.
DeviceChild::DeviceChild() : deviceGeneration_(g_liveGeneration) { ++g_liveChildren; }
DeviceChild::~DeviceChild() { --g_liveChildren; }
uint64_t DeviceChild::LiveCount() { return g_liveChildren; }
bool DeviceChild::DeviceAlive() const {
  // Without the test for 0, a child made with no device would match the state of having no device.
  // A child of generation 1 that survives into generation 2 also fails here, so it cannot delete a
  // GL name that the new context has given to something else.
  return deviceGeneration_ != 0 && deviceGeneration_ == g_liveGeneration;
}

Buffer::~Buffer() {
  if (name_ && DeviceAlive()) glDeleteBuffers(1, &name_);
}

Texture2D::~Texture2D() {
  if (name_ && DeviceAlive()) {
    // Must come before the delete: GL may hand the same name to a new texture, and a cached
    // framebuffer found by that name would then be stale.
    Context::ForgetTexture(name_);
    glDeleteTextures(1, &name_);
  }
}

SamplerState::~SamplerState() {
  if (name_ && DeviceAlive()) glDeleteSamplers(1, &name_);
}

InputLayout::~InputLayout() {
  if (vao_ && DeviceAlive()) glDeleteVertexArrays(1, &vao_);
}

Shader::~Shader() {
  if (program_ && DeviceAlive()) glDeleteProgram(program_);
}

// ---------------------------------------------------------------- Factory

Ref<Factory> Factory::Create() {
  // SDL's video subsystem must already be initialised by the caller.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
  return Ref<Factory>::Adopt(new Factory());
}

Ref<Device> Factory::CreateDevice(platform::WindowHandle window, bool debug) {
  // Only one device can run at a time, because the live generation is a single global. A new one
  // can be made once the old one is destroyed.
  if (!window || g_liveGeneration != 0) return nullptr;
  auto device = Ref<Device>::Adopt(new Device());
  if (!device->Start(window, debug)) return nullptr;
  return device;
}

// Creates and checks the GL context, then publishes the new generation, then sets the fixed GL
// state. A failure before the context is stored in glContext_ is cleaned up here, so the
// destructor does not delete it a second time.
bool Device::Start(platform::WindowHandle window, bool debug) {
  auto* sdl = static_cast<SDL_Window*>(platform::NativeWindowObject(window));
  if (!sdl) return false;
  const bool wantDebug = debug || g_strict;
  // SDL applies context attributes at creation, so this has to precede SDL_GL_CreateContext.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, wantDebug ? SDL_GL_CONTEXT_DEBUG_FLAG : 0);
  SDL_GLContext context = SDL_GL_CreateContext(sdl);
  if (!context) return false;
  // The order matters: epoxy can report a version only once a context is current. Version 45 means
  // 4.5, which brings the direct state access calls used throughout and glClipControl.
  if (SDL_GL_MakeCurrent(sdl, context) != 0 || epoxy_gl_version() < 45 || epoxy_is_desktop_gl() == 0) {
    SDL_GL_DeleteContext(context);
    return false;
  }
  glContext_ = context;
  window_ = window;
  // Paired with ReleaseWindowSurface in the destructor, which runs it only when glContext_ was
  // set.
  platform::RetainWindowSurface(window);
  // From here on new children are stamped with this generation and their destructors may call GL,
  // so it waits until the context is known to be usable.
  generation_ = g_nextGeneration++;
  g_liveGeneration = generation_;
  renderer_ = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  platform::PinGlDriverModules();

  // Buffer swaps do not wait for the display's refresh.
  SDL_GL_SetSwapInterval(0);
  // Depth 0..1 and the window origin at the lower left: the game's
  // projection matrices and winding work unchanged.
  glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
  if (wantDebug && epoxy_has_gl_extension("GL_KHR_debug")) {
    glEnable(GL_DEBUG_OUTPUT);
    // Makes the callback run inside the GL call that caused the message, so a strict abort shows
    // that call on the stack.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(OnDebugMessage, nullptr);
  }
  // The device owns this reference and gives it back in its destructor.
  context_ = new Context();
  gl::CheckErrors("device start");
  return true;
}

Device::~Device() {
  // The order is the point here. The immediate context goes first, while GL still works and the
  // generation is live, so whatever it releases can delete its GL names. Then the generation is
  // cleared, so that surviving children skip GL, and the GL context goes last.
  if (context_) context_->Release();
  context_ = nullptr;
  if (glContext_) {
    if (g_liveGeneration == generation_) g_liveGeneration = 0;
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
    platform::ReleaseWindowSurface(window_);
  }
}

// ---------------------------------------------------------------- Buffers

Ref<Buffer> Device::CreateBuffer(const BufferDesc& desc, const SubresourceData* initialData) {
  if (desc.byteWidth == 0) return nullptr;
  // Constant buffers come in 16-byte registers: 32 bytes is accepted, 20 is refused.
  if ((desc.bindFlags & Bind::ConstantBuffer) && desc.byteWidth % 16 != 0) return nullptr;
  // An immutable buffer cannot be filled later, so it must arrive with its contents.
  if (desc.usage == Usage::Immutable && (!initialData || !initialData->sysMem)) return nullptr;
  auto buffer = Ref<Buffer>::Adopt(new Buffer());
  buffer->desc_ = desc;
  glCreateBuffers(1, &buffer->name_);
  const void* data = initialData ? initialData->sysMem : nullptr;
  // Reads byteWidth bytes from the caller's data and ignores the pitches. With null data the
  // storage is allocated with undefined contents.
  glNamedBufferData(buffer->name_, desc.byteWidth, data, BufferUsageHint(desc.usage));
  // Dynamic and staging buffers also keep a copy in main memory. It starts as the initial data or
  // as zeros, even though the GL storage is undefined without data.
  if (desc.usage == Usage::Dynamic || desc.usage == Usage::Staging) {
    buffer->mapped_.assign(desc.byteWidth, 0);
    if (data) std::copy_n(static_cast<const uint8_t*>(data), desc.byteWidth, buffer->mapped_.begin());
  }
  gl::CheckErrors("CreateBuffer");
  return buffer;
}

// ---------------------------------------------------------------- Textures

Ref<Texture2D> Device::CreateTexture2D(const Texture2DDesc& descIn, const SubresourceData* initialData) {
  Texture2DDesc desc = descIn;
  const bool depthBinding = desc.bindFlags & Bind::DepthStencil;
  const gl::TextureFormat format = gl::TextureFormatOf(desc.format, depthBinding);
  // Formats without a GL counterpart and multisampled textures are refused. 16384 is the texture
  // size every GL 4.5 driver must support.
  if (!format.internalFormat || desc.width == 0 || desc.height == 0 || desc.arraySize == 0 ||
      desc.width > 16384 || desc.height > 16384 || desc.sampleDesc.count != 1)
    return nullptr;
  // Zero asks for the full chain, and larger requests are cut to it because GL rejects surplus
  // levels: a 64x64 texture asked for 10 gets 7. The stored description holds the resolved count.
  if (desc.mipLevels == 0) desc.mipLevels = FullMipCount(desc.width, desc.height);
  desc.mipLevels = std::min(desc.mipLevels, FullMipCount(desc.width, desc.height));

  auto texture = Ref<Texture2D>::Adopt(new Texture2D());
  texture->desc_ = desc;
  // A cube needs both the flag and exactly six slices; other multi-slice textures become 2D
  // arrays.
  const bool cube = (desc.miscFlags & Misc::TextureCube) && desc.arraySize == 6;
  texture->target_ = cube ? GL_TEXTURE_CUBE_MAP : desc.arraySize > 1 ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
  glCreateTextures(texture->target_, 1, &texture->name_);
  const GLuint name = texture->name_;
  // Only arrays pass a slice count. For a cube the 2D call allocates all six faces by itself.
  if (texture->target_ == GL_TEXTURE_2D_ARRAY)
    glTextureStorage3D(name, desc.mipLevels, format.internalFormat, desc.width, desc.height, desc.arraySize);
  else
    glTextureStorage2D(name, desc.mipLevels, format.internalFormat, desc.width, desc.height);
  // A fixed level range: a single-level texture is complete under any filter.
  glTextureParameteri(name, GL_TEXTURE_BASE_LEVEL, 0);
  glTextureParameteri(name, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(desc.mipLevels) - 1);
  glTextureParameteri(name, GL_TEXTURE_MIN_FILTER, desc.mipLevels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTextureParameteri(name, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

  if (initialData) {
    for (uint32_t slice = 0; slice < desc.arraySize; ++slice) {
      for (uint32_t level = 0; level < desc.mipLevels; ++level) {
        // Entries run through the mips of one slice before the next slice: with 3 mips, slice 1
        // level 2 is entry 5. The caller must supply arraySize times the resolved mip count, which
        // means the full chain if it passed 0 levels.
        const SubresourceData& sub = initialData[slice * desc.mipLevels + level];
        // A null entry is allowed and leaves that level's contents undefined.
        if (!sub.sysMem) continue;
        // The shorter side reaches 1 first and stays there: level 7 of 256x64 is 2x1, not 2x0.
        const uint32_t w = std::max(1u, desc.width >> level), h = std::max(1u, desc.height >> level);
        // GL wants the row length in pixels, not bytes: a pitch of 1040 at 4 bytes per pixel is
        // 260, even if the image is 256 wide. The pitch must therefore be a whole number of
        // pixels; 0 means tightly packed rows.
        const uint32_t rowLength = sub.sysMemPitch ? sub.sysMemPitch / format.bytesPerPixel : w;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(rowLength));
        // The direct state access calls address cube faces as layers 0 to 5, so cubes and arrays
        // share the 3D upload.
        if (texture->target_ == GL_TEXTURE_2D)
          glTextureSubImage2D(name, level, 0, 0, w, h, format.uploadFormat, format.uploadType, sub.sysMem);
        else
          glTextureSubImage3D(name, level, 0, 0, slice, w, h, 1, format.uploadFormat, format.uploadType,
                              sub.sysMem);
        // Row length is context-wide state and would skew later uploads that assume packed rows.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
      }
    }
  }
  gl::CheckErrors("CreateTexture2D");
  return texture;
}

Ref<ShaderResourceView> Device::CreateShaderResourceView(Texture2D* texture,
                                                         const ShaderResourceViewDesc* desc) {
  // The texture must have been created with the matching bind flag; the render target and depth
  // views below keep the same rule. Each view holds a reference, so its texture lives at least as
  // long as it does.
  if (!texture || !(texture->GetDesc().bindFlags & Bind::ShaderResource)) return nullptr;
  auto view = Ref<ShaderResourceView>::Adopt(new ShaderResourceView());
  view->texture_ = Ref<Texture2D>::Share(texture);
  if (desc) {
    view->desc_ = *desc;
  } else {
    // By default the view covers the whole texture. Several slices give an array view, cubes
    // included, so a cube view has to be requested through desc.
    view->desc_.format = texture->GetDesc().format;
    view->desc_.mipLevels = texture->GetDesc().mipLevels;
    view->desc_.arraySize = texture->GetDesc().arraySize;
    view->desc_.dimension = texture->GetDesc().arraySize > 1 ? ViewDimension::Texture2DArray
                                                             : ViewDimension::Texture2D;
  }
  return view;
}

Ref<RenderTargetView> Device::CreateRenderTargetView(Texture2D* texture, const RenderTargetViewDesc* desc) {
  if (!texture || !(texture->GetDesc().bindFlags & Bind::RenderTarget)) return nullptr;
  auto view = Ref<RenderTargetView>::Adopt(new RenderTargetView());
  view->texture_ = Ref<Texture2D>::Share(texture);
  if (desc) view->desc_ = *desc;
  else view->desc_.format = texture->GetDesc().format;
  return view;
}

Ref<DepthStencilView> Device::CreateDepthStencilView(Texture2D* texture, const DepthStencilViewDesc* desc) {
  if (!texture || !(texture->GetDesc().bindFlags & Bind::DepthStencil)) return nullptr;
  auto view = Ref<DepthStencilView>::Adopt(new DepthStencilView());
  view->texture_ = Ref<Texture2D>::Share(texture);
  if (desc) view->desc_ = *desc;
  else view->desc_.format = texture->GetDesc().format;
  return view;
}

// ---------------------------------------------------------------- States

Ref<BlendState> Device::CreateBlendState(const BlendDesc& desc) {
  // Blend, depth-stencil and rasterizer states are plain copies of their descriptions, with no GL
  // object and no validation at this point.
  auto state = Ref<BlendState>::Adopt(new BlendState());
  state->desc_ = desc;
  return state;
}

Ref<DepthStencilState> Device::CreateDepthStencilState(const DepthStencilDesc& desc) {
  auto state = Ref<DepthStencilState>::Adopt(new DepthStencilState());
  state->desc_ = desc;
  return state;
}

Ref<RasterizerState> Device::CreateRasterizerState(const RasterizerDesc& desc) {
  auto state = Ref<RasterizerState>::Adopt(new RasterizerState());
  state->desc_ = desc;
  return state;
}

Ref<SamplerState> Device::CreateSamplerState(const SamplerDesc& desc) {
  auto state = Ref<SamplerState>::Adopt(new SamplerState());
  state->desc_ = desc;
  GLuint name = 0;
  glCreateSamplers(1, &name);
  state->name_ = name;
  const uint32_t filter = static_cast<uint32_t>(desc.filter);
  // The filter value is a set of bits, tested one by one. 0x14 is linear for min and mag but
  // nearest between mips, and 0x15 is trilinear. Anisotropic switches all three to linear, which
  // is also what remains when the anisotropy setting below is skipped.
  const bool anisotropic = (filter & 0x40) != 0;
  const bool linearMin = (filter & 0x10) || anisotropic;
  const bool linearMag = (filter & 0x04) || anisotropic;
  const bool linearMip = (filter & 0x01) || anisotropic;
  // A mipmapped filter is used in every case; it also works on single-level textures because
  // CreateTexture2D fixes their level range.
  glSamplerParameteri(name, GL_TEXTURE_MIN_FILTER,
                      linearMin ? (linearMip ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST)
                                : (linearMip ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST));
  glSamplerParameteri(name, GL_TEXTURE_MAG_FILTER, linearMag ? GL_LINEAR : GL_NEAREST);
  glSamplerParameteri(name, GL_TEXTURE_WRAP_S, gl::AddressOf(desc.addressU));
  glSamplerParameteri(name, GL_TEXTURE_WRAP_T, gl::AddressOf(desc.addressV));
  glSamplerParameteri(name, GL_TEXTURE_WRAP_R, gl::AddressOf(desc.addressW));
  glSamplerParameterf(name, GL_TEXTURE_LOD_BIAS, desc.mipLODBias);
  // Keeps the limits within GL's own default range of -1000 to 1000, so a huge maxLOD meaning no
  // limit becomes 1000.
  glSamplerParameterf(name, GL_TEXTURE_MIN_LOD, std::max(desc.minLOD, -1000.0f));
  glSamplerParameterf(name, GL_TEXTURE_MAX_LOD, std::min(desc.maxLOD, 1000.0f));
  glSamplerParameterfv(name, GL_TEXTURE_BORDER_COLOR, desc.borderColor);
  // The clamp turns a maxAnisotropy of 0 into 1, as GL rejects values below 1.
  if (anisotropic && !SamplesInSoftware(renderer_) && epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"))
    glSamplerParameterf(name, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                        static_cast<float>(std::clamp(desc.maxAnisotropy, 1u, 16u)));
  // The comparison bit combines with any of the filters above and makes the sampler fit for shadow
  // sampler types in GLSL.
  if (filter & 0x80) {
    glSamplerParameteri(name, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glSamplerParameteri(name, GL_TEXTURE_COMPARE_FUNC, gl::ComparisonOf(desc.comparisonFunc));
  }
  gl::CheckErrors("CreateSamplerState");
  return state;
}

// ---------------------------------------------------------------- Input layouts

Ref<InputLayout> Device::CreateInputLayout(const InputElementDesc* elements, uint32_t count,
                                           const VertexShader*) {
  // Element i feeds attribute location i, so shader inputs must be numbered in element order.
  // Semantic names are stored but not matched, and the shader argument is unused. A count of 0
  // gives a valid empty layout.
  if (count > 16 || (count > 0 && !elements)) return nullptr;
  auto layout = Ref<InputLayout>::Adopt(new InputLayout());
  glCreateVertexArrays(1, &layout->vao_);
  uint32_t nextOffset[kVertexBufferSlots] = {};
  layout->semanticNames_.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    InputElementDesc element = elements[i];
    const gl::VertexFormat format = gl::VertexFormatOf(element.format);
    // Leaving here drops the last reference to the half-built layout, and its destructor deletes
    // the vertex array.
    if (!format.components || element.inputSlot >= kVertexBufferSlots) return nullptr;
    // 0xffffffff means directly after the previous element of the same slot. Three floats at
    // offset 0 move the slot's next offset to 12, so two appended floats land at 12 and the next
    // element at 20. Unsigned bytes count 1 byte per component and other types 4, which new vertex
    // formats must fit.
    if (element.alignedByteOffset == 0xffffffffu) element.alignedByteOffset = nextOffset[element.inputSlot];
    nextOffset[element.inputSlot] = element.alignedByteOffset +
        static_cast<uint32_t>(format.components) * (format.type == GL_UNSIGNED_BYTE ? 1 : 4);
    glEnableVertexArrayAttrib(layout->vao_, i);
    // Integer formats reach the shader as integers; the other call converts the values to float.
    if (format.integer)
      glVertexArrayAttribIFormat(layout->vao_, i, format.components, format.type, element.alignedByteOffset);
    else
      glVertexArrayAttribFormat(layout->vao_, i, format.components, format.type, format.normalized,
                                element.alignedByteOffset);
    // The binding index is the input slot, so buffers, strides and offsets can be changed per slot
    // without touching the attribute formats.
    glVertexArrayAttribBinding(layout->vao_, i, element.inputSlot);
    if (element.inputSlotClass == InputClassification::PerInstance)
      glVertexArrayBindingDivisor(layout->vao_, element.inputSlot, element.instanceDataStepRate);
    layout->semanticNames_.emplace_back(element.semanticName ? element.semanticName : "");
    layout->elements_.push_back(element);
  }
  // The stored elements must point at the layout's own copies, as the caller's strings may be gone
  // later. The pointers are taken once the vector is complete, because moving a short string would
  // change its address.
  for (uint32_t i = 0; i < count; ++i) layout->elements_[i].semanticName = layout->semanticNames_[i].c_str();
  gl::CheckErrors("CreateInputLayout");
  return layout;
}

// ---------------------------------------------------------------- Shaders

Ref<Shader> Device::CompileShader(Shader* raw, ShaderStage stage, std::string_view glsl) {
  // Takes over the raw pointer at once, so the shader object is freed on every failure path. The
  // caller sets name_ beforehand because the error message uses it.
  Ref<Shader> shader = Ref<Shader>::Adopt(raw);
  shader->stage_ = stage;
  // The prelude carries the version directive, which GLSL requires first, so the caller's text
  // must not contain its own.
  const std::string source =
      std::string(stage == ShaderStage::Vertex ? kVertexPrelude : kPixelPrelude) + std::string(glsl);
  const char* text = source.c_str();
  // Compiles and links one stage as a separable program in a single call. It can return 0, hence
  // the repeated checks of program below; compile errors end up in the program's log.
  const GLuint program =
      glCreateShaderProgramv(stage == ShaderStage::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER, 1, &text);
  GLint linked = GL_FALSE;
  if (program) glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!program || !linked) {
    GLint length = 0;
    if (program) glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    g_lastShaderLog.assign(static_cast<size_t>(std::max(length, 1)), '\0');
    if (program) glGetProgramInfoLog(program, length, nullptr, g_lastShaderLog.data());
    if (program) glDeleteProgram(program);
    gl::Fail(("shader '" + shader->name_ + "' failed to compile").c_str(), g_lastShaderLog);
    return nullptr;
  }
  shader->program_ = program;
  shader->blocks_ = ReflectBlocks(program, stage);
  shader->textureSlots_ = ReflectTextureSlots(program, stage);
  gl::CheckErrors("CompileShader");
  return shader;
}

Ref<VertexShader> Device::CreateVertexShader(std::string_view glsl, std::string_view name) {
  auto* shader = new VertexShader();
  shader->name_ = name;
  Ref<Shader> compiled = CompileShader(shader, ShaderStage::Vertex, glsl);
  // The downcast is valid because the object was created as this type above. Share takes a
  // reference of its own before compiled gives up its one.
  return Ref<VertexShader>::Share(static_cast<VertexShader*>(compiled.Get()));
}

Ref<PixelShader> Device::CreatePixelShader(std::string_view glsl, const TextureSamplerMap& samplers,
                                           std::string_view name) {
  auto* shader = new PixelShader();
  shader->name_ = name;
  shader->samplerMap_ = samplers;
  Ref<Shader> compiled = CompileShader(shader, ShaderStage::Pixel, glsl);
  return Ref<PixelShader>::Share(static_cast<PixelShader*>(compiled.Get()));
}

// ---------------------------------------------------------------- Swap chain

namespace {

// Bits of one attachment of the window's framebuffer, 0 when it has none or
// when its values are not normalised fixed point.
GLint WindowAttachmentBits(GLenum attachment, GLenum sizeQuery) {
  GLint type = GL_NONE, componentType = GL_NONE, bits = 0;
  glGetNamedFramebufferAttachmentParameteriv(0, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  // GL reports an error for the other queries when the attachment does not exist, so this check
  // must come first.
  if (type == GL_NONE) return 0;
  glGetNamedFramebufferAttachmentParameteriv(0, attachment, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE,
                                             &componentType);
  glGetNamedFramebufferAttachmentParameteriv(0, attachment, sizeQuery, &bits);
  return componentType == GL_UNSIGNED_NORMALIZED ? bits : 0;
}

// Whether the picture can be drawn straight into the window: colour exactly
// 8-bit RGBA and a 32-bit depth buffer. That depth is fixed point, where the
// device's own is float; the renderer turns each float depth into it in
// order, and every depth from 1/256 up into a value of its own, so the depth
// tests decide as they would on the float buffer everywhere but within a
// hair of the near plane. An offscreen window never shows its picture, which
// is read back instead: it keeps the offscreen target, whose buffers can also
// be sampled.
bool WindowFramebufferHoldsPicture(const SwapChainDesc& desc) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) return false;
  if (desc.format != Format::R8G8B8A8_UNorm) return false;
  const platform::ClientSize size = platform::GetClientSize(desc.outputWindow);
  // The window's framebuffer has the size of its client area, so a picture of another size needs
  // the offscreen target.
  if (size.width != static_cast<int>(desc.width) || size.height != static_cast<int>(desc.height)) return false;
  const GLenum colour[4] = {GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
                            GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE};
  for (GLenum channel : colour)
    if (WindowAttachmentBits(GL_BACK_LEFT, channel) != 8) return false;
  const bool fits = WindowAttachmentBits(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE) == 32;
  gl::CheckErrors("window framebuffer query");
  return fits;
}

}  // namespace

// Wraps the window's own framebuffer as a texture object without creating a GL texture. The
// windowFramebuffer_ mark is what tells it apart.
Ref<Texture2D> Factory::WindowBuffer(const Texture2DDesc& desc) {
  auto texture = Ref<Texture2D>::Adopt(new Texture2D());
  texture->desc_ = desc;
  texture->target_ = GL_TEXTURE_2D;
  texture->windowFramebuffer_ = true;
  return texture;
}

Ref<SwapChain> Factory::CreateSwapChain(Device* device, const SwapChainDesc& desc) {
  if (!device || !desc.outputWindow || desc.width == 0 || desc.height == 0) return nullptr;
  // Asks GL about the window's framebuffer, so the device's context must be current.
  if (WindowFramebufferHoldsPicture(desc)) {
    Texture2DDesc colourDesc;
    colourDesc.width = desc.width;
    colourDesc.height = desc.height;
    colourDesc.format = desc.format;
    // bufferUsage is not carried over: the window cannot be sampled, so CreateShaderResourceView
    // returns null for this buffer.
    colourDesc.bindFlags = Bind::RenderTarget;
    // The window path supplies depth too, because GL's default framebuffer cannot be combined with
    // a depth texture.
    Texture2DDesc depthDesc = colourDesc;
    depthDesc.format = Format::R32_Typeless;
    depthDesc.bindFlags = Bind::DepthStencil;
    auto chain = Ref<SwapChain>::Adopt(new SwapChain());
    chain->device_ = Ref<Device>::Share(device);
    chain->desc_ = desc;
    chain->buffer_ = WindowBuffer(colourDesc);
    chain->depthBuffer_ = WindowBuffer(depthDesc);
    return chain;
  }
  Texture2DDesc bufferDesc;
  bufferDesc.width = desc.width;
  bufferDesc.height = desc.height;
  bufferDesc.format = desc.format;
  bufferDesc.bindFlags = desc.bufferUsage | Bind::RenderTarget;
  Ref<Texture2D> buffer = device->CreateTexture2D(bufferDesc, nullptr);
  if (!buffer) return nullptr;
  auto chain = Ref<SwapChain>::Adopt(new SwapChain());
  // Sharing the device keeps the GL context alive for as long as the swap chain exists.
  chain->device_ = Ref<Device>::Share(device);
  chain->desc_ = desc;
  chain->buffer_ = buffer;
  // A framebuffer around mip 0 of the offscreen buffer, through which the finished picture can be
  // read.
  glCreateFramebuffers(1, &chain->readFramebuffer_);
  glNamedFramebufferTexture(chain->readFramebuffer_, GL_COLOR_ATTACHMENT0, buffer->GlName(), 0);
  gl::CheckErrors("CreateSwapChain");
  return chain;
}

}  // namespace gpu
