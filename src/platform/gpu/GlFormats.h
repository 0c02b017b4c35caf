// Internal: how each format maps onto OpenGL. Included only by gpu/*.cpp.
#pragma once
#include <epoxy/gl.h>

#include <string>

#include "platform/gpu/GpuTypes.h"

namespace gpu::gl {

// Texture units: the pixel stage's slots take the first kShaderResourceSlots
// units, the vertex stage's slots the ones after them.
constexpr GLuint kVertexTextureUnitBase = kShaderResourceSlots;

// One row of the texture mapping: how GL stores a texel, and how the caller's memory describes it
// on upload. bytesPerPixel measures the caller's side and turns a row pitch in bytes into pixels.
// An all-zero value means the format has no mapping.
struct TextureFormat {
  GLenum internalFormat = 0;
  GLenum uploadFormat = 0;
  GLenum uploadType = 0;
  uint32_t bytesPerPixel = 0;
  bool depth = false;
};

// How one vertex attribute is read. With normalized set, integers are scaled into 0 to 1; integer
// marks an attribute whose values are whole numbers rather than floats. Zero components means the
// format cannot be used for vertices.
struct VertexFormat {
  GLint components = 0;
  GLenum type = 0;
  GLboolean normalized = GL_FALSE;
  bool integer = false;
};

// A typeless format means depth when the texture is bound as depth stencil.
inline TextureFormat TextureFormatOf(Format format, bool depthBinding) {
  switch (format) {
    case Format::R8G8B8A8_UNorm: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, false};
    // Stored exactly like R8G8B8A8; only the upload order differs, and GL swaps red and blue while
    // copying. A later readback as GL_RGBA therefore returns red first.
    case Format::B8G8R8A8_UNorm: return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4, false};
    case Format::R32G32B32A32_Float: return {GL_RGBA32F, GL_RGBA, GL_FLOAT, 16, false};
    case Format::R16G16B16A16_Float: return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8, false};
    case Format::R16G16_Float: return {GL_RG16F, GL_RG, GL_HALF_FLOAT, 4, false};
    case Format::R32G32_Float: return {GL_RG32F, GL_RG, GL_FLOAT, 8, false};
    // This format serves both uses: as colour it becomes GL_R16, while a depth binding falls
    // through to the 16-bit depth row below. R32_Float follows the same pattern.
    case Format::R16_UNorm:
      if (!depthBinding) return {GL_R16, GL_RED, GL_UNSIGNED_SHORT, 2, false};
      [[fallthrough]];
    case Format::R16_Typeless:
    case Format::D16_UNorm:
      return {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, 2, true};
    case Format::R32_Float:
      if (!depthBinding) return {GL_R32F, GL_RED, GL_FLOAT, 4, false};
      [[fallthrough]];
    case Format::R32_Typeless:
    case Format::D32_Float:
      return {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT, 4, true};
    // These three give the packed depth and stencil format whatever depthBinding says. Each 32-bit
    // texel holds depth in the upper 24 bits and stencil in the lower 8.
    case Format::R24G8_Typeless:
    case Format::D24_UNorm_S8_UInt:
    case Format::R24_UNorm_X8_Typeless:
      return {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, 4, true};
    default: return {};
  }
}

inline VertexFormat VertexFormatOf(Format format) {
  switch (format) {
    case Format::R32G32B32A32_Float: return {4, GL_FLOAT, GL_FALSE, false};
    case Format::R32G32B32_Float: return {3, GL_FLOAT, GL_FALSE, false};
    case Format::R32G32_Float: return {2, GL_FLOAT, GL_FALSE, false};
    case Format::R32_Float: return {1, GL_FLOAT, GL_FALSE, false};
    // Normalized, so a byte of 255 reaches the shader as 1.0 and 0 as 0.0.
    case Format::R8G8B8A8_UNorm: return {4, GL_UNSIGNED_BYTE, GL_TRUE, false};
    case Format::R32_UInt: return {1, GL_UNSIGNED_INT, GL_FALSE, true};
    default: return {};
  }
}

// There is no default label, so a compiler that checks enum switches can point out an enumerator
// added later. The return after the switch answers only for values outside the enum. The next
// three mappings work the same way.
inline GLenum BlendFactorOf(Blend blend) {
  switch (blend) {
    case Blend::Zero: return GL_ZERO;
    case Blend::One: return GL_ONE;
    case Blend::SrcColor: return GL_SRC_COLOR;
    case Blend::InvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case Blend::SrcAlpha: return GL_SRC_ALPHA;
    case Blend::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case Blend::DestAlpha: return GL_DST_ALPHA;
    case Blend::InvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case Blend::DestColor: return GL_DST_COLOR;
    case Blend::InvDestColor: return GL_ONE_MINUS_DST_COLOR;
    case Blend::SrcAlphaSat: return GL_SRC_ALPHA_SATURATE;
    // Reads the constant colour that ApplyBlend sets with glBlendColor, so the factor must be sent
    // along with the blend function.
    case Blend::BlendFactor: return GL_CONSTANT_COLOR;
    case Blend::InvBlendFactor: return GL_ONE_MINUS_CONSTANT_COLOR;
  }
  return GL_ONE;
}

inline GLenum BlendOpOf(BlendOp op) {
  switch (op) {
    case BlendOp::Add: return GL_FUNC_ADD;
    case BlendOp::Subtract: return GL_FUNC_SUBTRACT;
    // Destination minus source: with source 0.25 and destination 1.0, both factors one, the result
    // is 0.75, where Subtract would give -0.75 before any clamping.
    case BlendOp::RevSubtract: return GL_FUNC_REVERSE_SUBTRACT;
    case BlendOp::Min: return GL_MIN;
    case BlendOp::Max: return GL_MAX;
  }
  return GL_FUNC_ADD;
}

inline GLenum ComparisonOf(Comparison c) {
  switch (c) {
    case Comparison::Never: return GL_NEVER;
    case Comparison::Less: return GL_LESS;
    case Comparison::Equal: return GL_EQUAL;
    case Comparison::LessEqual: return GL_LEQUAL;
    case Comparison::Greater: return GL_GREATER;
    case Comparison::NotEqual: return GL_NOTEQUAL;
    case Comparison::GreaterEqual: return GL_GEQUAL;
    case Comparison::Always: return GL_ALWAYS;
  }
  return GL_ALWAYS;
}

inline GLenum AddressOf(AddressMode mode) {
  switch (mode) {
    case AddressMode::Wrap: return GL_REPEAT;
    case AddressMode::Mirror: return GL_MIRRORED_REPEAT;
    case AddressMode::Clamp: return GL_CLAMP_TO_EDGE;
    // Coordinates outside the texture read the border colour instead of a texel, unlike Clamp,
    // which repeats the edge texel.
    case AddressMode::Border: return GL_CLAMP_TO_BORDER;
  }
  return GL_REPEAT;
}

inline GLenum TopologyOf(Topology t) {
  switch (t) {
    case Topology::PointList: return GL_POINTS;
    case Topology::LineList: return GL_LINES;
    case Topology::LineStrip: return GL_LINE_STRIP;
    case Topology::TriangleList: return GL_TRIANGLES;
    case Topology::TriangleStrip: return GL_TRIANGLE_STRIP;
    default: return 0;
  }
}

// The generation of the live GL context, 0 when there is none.
uint64_t LiveGeneration();

// Reports GL errors; aborts in strict mode.
void CheckErrors(const char* where);
void Fail(const char* what, const std::string& detail);

}  // namespace gpu::gl
