// Descriptions and enumerations of the GPU layer.
//
// The numbering follows the graphics interface the game was first written
// for, so that tables of formats, usages and flags in the game read the same.
// Only what the game uses is listed; anything else is refused at creation.
#pragma once
#include <cstdint>

namespace gpu {

enum class Format : uint32_t {
  Unknown = 0,
  R32G32B32A32_Float = 2,
  R32G32B32_Float = 6,
  R16G16B16A16_Float = 10,
  R32G32_Float = 16,
  R8G8B8A8_UNorm = 28,
  R16G16_Float = 34,
  R32_Typeless = 39,
  D32_Float = 40,
  R32_Float = 41,
  R32_UInt = 42,
  R24G8_Typeless = 44,
  D24_UNorm_S8_UInt = 45,
  R24_UNorm_X8_Typeless = 46,
  R16_Typeless = 53,
  D16_UNorm = 55,
  R16_UNorm = 56,
  R16_UInt = 57,
  B8G8R8A8_UNorm = 87,
};

enum class Usage : uint32_t { Default = 0, Immutable = 1, Dynamic = 2, Staging = 3 };

namespace Bind {
constexpr uint32_t VertexBuffer = 0x1;
constexpr uint32_t IndexBuffer = 0x2;
constexpr uint32_t ConstantBuffer = 0x4;
constexpr uint32_t ShaderResource = 0x8;
constexpr uint32_t RenderTarget = 0x20;
constexpr uint32_t DepthStencil = 0x40;
}  // namespace Bind

namespace CpuAccess {
constexpr uint32_t Write = 0x10000;
constexpr uint32_t Read = 0x20000;
}  // namespace CpuAccess

namespace Misc {
constexpr uint32_t TextureCube = 0x4;
}  // namespace Misc

enum class Topology : uint32_t {
  Undefined = 0, PointList = 1, LineList = 2, LineStrip = 3, TriangleList = 4, TriangleStrip = 5,
};

enum class Blend : uint32_t {
  Zero = 1, One = 2, SrcColor = 3, InvSrcColor = 4, SrcAlpha = 5, InvSrcAlpha = 6,
  DestAlpha = 7, InvDestAlpha = 8, DestColor = 9, InvDestColor = 10, SrcAlphaSat = 11,
  BlendFactor = 14, InvBlendFactor = 15,
};
enum class BlendOp : uint32_t { Add = 1, Subtract = 2, RevSubtract = 3, Min = 4, Max = 5 };
namespace ColorWrite {
constexpr uint8_t Red = 1, Green = 2, Blue = 4, Alpha = 8, All = 15;
}

enum class Comparison : uint32_t {
  Never = 1, Less = 2, Equal = 3, LessEqual = 4, Greater = 5, NotEqual = 6, GreaterEqual = 7,
  Always = 8,
};
enum class DepthWriteMask : uint32_t { Zero = 0, All = 1 };
enum class CullMode : uint32_t { None = 1, Front = 2, Back = 3 };
enum class FillMode : uint32_t { Wireframe = 2, Solid = 3 };

// Filters by their numeric codes: 0x00 point, 0x15 linear, 0x55 anisotropic,
// 0x95 comparison linear.
enum class Filter : uint32_t {
  MinMagMipPoint = 0x00, MinMagMipLinear = 0x15, Anisotropic = 0x55,
  ComparisonMinMagMipLinear = 0x95,
};
enum class AddressMode : uint32_t { Wrap = 1, Mirror = 2, Clamp = 3, Border = 4 };

namespace Clear {
constexpr uint32_t Depth = 0x1;
constexpr uint32_t Stencil = 0x2;
}  // namespace Clear

enum class MapMode : uint32_t { Read = 1, Write = 2, ReadWrite = 3, WriteDiscard = 4, WriteNoOverwrite = 5 };

enum class ViewDimension : uint32_t { Texture2D = 4, Texture2DArray = 5, TextureCube = 9 };

struct SubresourceData {
  const void* sysMem = nullptr;
  uint32_t sysMemPitch = 0;       // bytes per row of a texture
  uint32_t sysMemSlicePitch = 0;  // unused for 2D textures
};

struct BufferDesc {
  uint32_t byteWidth = 0;
  Usage usage = Usage::Default;
  uint32_t bindFlags = 0;
  uint32_t cpuAccessFlags = 0;
  uint32_t miscFlags = 0;
  uint32_t structureByteStride = 0;
};

struct SampleDesc {
  uint32_t count = 1;
  uint32_t quality = 0;
};

struct Texture2DDesc {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t mipLevels = 1;  // 0: a full chain down to 1 x 1
  uint32_t arraySize = 1;
  Format format = Format::Unknown;
  SampleDesc sampleDesc;
  Usage usage = Usage::Default;
  uint32_t bindFlags = 0;
  uint32_t cpuAccessFlags = 0;
  uint32_t miscFlags = 0;
};

struct ShaderResourceViewDesc {
  Format format = Format::Unknown;
  ViewDimension dimension = ViewDimension::Texture2D;
  uint32_t mostDetailedMip = 0;
  uint32_t mipLevels = 0;  // 0 or ~0u: all levels from mostDetailedMip
  uint32_t firstArraySlice = 0;
  uint32_t arraySize = 1;
};

struct RenderTargetViewDesc {
  Format format = Format::Unknown;
  ViewDimension dimension = ViewDimension::Texture2D;
  uint32_t mipSlice = 0;
  uint32_t firstArraySlice = 0;
  uint32_t arraySize = 1;
};

struct DepthStencilViewDesc {
  Format format = Format::Unknown;
  ViewDimension dimension = ViewDimension::Texture2D;
  uint32_t flags = 0;
  uint32_t mipSlice = 0;
  uint32_t firstArraySlice = 0;
  uint32_t arraySize = 1;
};

struct RenderTargetBlendDesc {
  bool blendEnable = false;
  Blend srcBlend = Blend::One;
  Blend destBlend = Blend::Zero;
  BlendOp blendOp = BlendOp::Add;
  Blend srcBlendAlpha = Blend::One;
  Blend destBlendAlpha = Blend::Zero;
  BlendOp blendOpAlpha = BlendOp::Add;
  uint8_t renderTargetWriteMask = ColorWrite::All;
};

struct BlendDesc {
  bool alphaToCoverageEnable = false;
  bool independentBlendEnable = false;
  RenderTargetBlendDesc renderTarget[8];
};

struct DepthStencilDesc {
  bool depthEnable = true;
  DepthWriteMask depthWriteMask = DepthWriteMask::All;
  Comparison depthFunc = Comparison::Less;
  bool stencilEnable = false;
};

struct RasterizerDesc {
  FillMode fillMode = FillMode::Solid;
  CullMode cullMode = CullMode::Back;
  bool frontCounterClockwise = false;
  int32_t depthBias = 0;
  float depthBiasClamp = 0.0f;
  float slopeScaledDepthBias = 0.0f;
  bool depthClipEnable = true;
  bool scissorEnable = false;
  bool multisampleEnable = false;
  bool antialiasedLineEnable = false;
};

struct SamplerDesc {
  Filter filter = Filter::MinMagMipLinear;
  AddressMode addressU = AddressMode::Clamp;
  AddressMode addressV = AddressMode::Clamp;
  AddressMode addressW = AddressMode::Clamp;
  float mipLODBias = 0.0f;
  uint32_t maxAnisotropy = 1;
  Comparison comparisonFunc = Comparison::Never;
  float borderColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float minLOD = -3.402823466e+38f;
  float maxLOD = 3.402823466e+38f;
};

enum class InputClassification : uint32_t { PerVertex = 0, PerInstance = 1 };

// An input element feeds the vertex shader input at location = its index in
// the layout: our shaders declare their inputs in the layout's order.
struct InputElementDesc {
  const char* semanticName = "";
  uint32_t semanticIndex = 0;
  Format format = Format::Unknown;
  uint32_t inputSlot = 0;
  uint32_t alignedByteOffset = 0;
  InputClassification inputSlotClass = InputClassification::PerVertex;
  uint32_t instanceDataStepRate = 0;
};

// Top-left origin, y down, as the game's viewports are written.
struct Viewport {
  float topLeftX = 0, topLeftY = 0, width = 0, height = 0, minDepth = 0, maxDepth = 1;
};

struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct MappedSubresource {
  void* data = nullptr;
  uint32_t rowPitch = 0;
  uint32_t depthPitch = 0;
};

constexpr uint32_t kConstantBufferSlots = 14;
constexpr uint32_t kShaderResourceSlots = 16;
constexpr uint32_t kSamplerSlots = 16;
constexpr uint32_t kVertexBufferSlots = 4;

}  // namespace gpu
