#include "framework/shader/FwSpriteShader.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/graphics/FwDirect3D.h"

namespace {

// cbSprite, read by both stages.
const char* const kSpriteConstantsGlsl = R"(
layout(std140, row_major, binding = CB_SLOT(0)) uniform cbSprite {
  mat4 g_mTransform;
  vec4 g_color;
};
)";

const char* const kVertexMain = R"(
layout(std140, row_major, binding = CB_SLOT(1)) uniform cbProjection {
  mat4 g_mProj;
};
layout(location = 0) in vec4 inPosition;  // x, y, z from the vertex, w = 1
layout(location = 1) in vec2 inTexCoord;
layout(location = 0) out vec2 outTexCoord;
void main() {
  gl_Position = (inPosition * g_mTransform) * g_mProj;
  outTexCoord = inTexCoord;
}
)";

const char* const kPixelMain = R"(
layout(binding = TEX_SLOT(0)) uniform sampler2D g_inputTex;
layout(location = 0) in vec2 inTexCoord;
layout(location = 0) out vec4 outColor;
void main() {
  vec4 c = texture(g_inputTex, inTexCoord);
  if (c.a <= 0.0) discard;
  outColor = c * g_color;
}
)";

// For opaque draws: the texel's alpha is 1, so the discard above can never
// happen, and without it the renderer shades a little faster.
const char* const kOpaquePixelMain = R"(
layout(binding = TEX_SLOT(0)) uniform sampler2D g_inputTex;
layout(location = 0) in vec2 inTexCoord;
layout(location = 0) out vec4 outColor;
void main() {
  outColor = texture(g_inputTex, inTexCoord) * g_color;
}
)";

const std::string& OpaquePixelSource() {
  static const std::string source = std::string(kSpriteConstantsGlsl) + kOpaquePixelMain;
  return source;
}

// Whether a fragment of alpha 1 comes out of the blend state exactly as it
// went in: no blending, or one that weighs the source by 1 (one or its
// alpha) and the destination by 0 (zero or one minus the source alpha), on
// every channel written.
bool PassesOpaqueFragmentsThrough(const gpu::BlendState* state) {
  if (!state) return true;
  const gpu::BlendDesc& desc = state->GetDesc();
  const gpu::RenderTargetBlendDesc& rt = desc.renderTarget[0];
  if (desc.alphaToCoverageEnable || rt.renderTargetWriteMask != gpu::ColorWrite::All) return false;
  if (!rt.blendEnable) return true;
  auto sourceWeightOne = [](gpu::Blend b) { return b == gpu::Blend::One || b == gpu::Blend::SrcAlpha; };
  auto destWeightZero = [](gpu::Blend b) { return b == gpu::Blend::Zero || b == gpu::Blend::InvSrcAlpha; };
  return rt.blendOp == gpu::BlendOp::Add && rt.blendOpAlpha == gpu::BlendOp::Add &&
         sourceWeightOne(rt.srcBlend) && sourceWeightOne(rt.srcBlendAlpha) && destWeightZero(rt.destBlend) &&
         destWeightZero(rt.destBlendAlpha);
}

const std::string& VertexSource() {
  static const std::string source = std::string(kSpriteConstantsGlsl) + kVertexMain;
  return source;
}

const std::string& PixelSource() {
  static const std::string source = std::string(kSpriteConstantsGlsl) + kPixelMain;
  return source;
}

const gpu::InputElementDesc kSpriteVertexLayout[] = {
    {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0, gpu::InputClassification::PerVertex, 0},
    {"TEXCOORD", 0, gpu::Format::R32G32_Float, 0, 12, gpu::InputClassification::PerVertex, 0},
};

}  // namespace

const char* FwSpriteShader::VertexShaderSource() { return VertexSource().c_str(); }
const char* FwSpriteShader::PixelShaderSource() { return PixelSource().c_str(); }

bool FwSpriteShader::Init() {
  Release();
  if (!program_.Build({"sprite", VertexSource(), PixelSource(), kSpriteVertexLayout, 2, 0, {OpaquePixelSource()}})) {
    Release();
    return false;
  }
  FwDirect3D& d3d = FwDirect3D::GetInstance();
  spriteConstants_.Create(nullptr);
  projectionConstants_.Create(nullptr);

  pointSampler_ = d3d.CreateSamplerState(0, 0, 0, false);
  linearSampler_ = d3d.CreateSamplerState(1, 0, 0, false);
  depthOffState_ = d3d.CreateDepthStencilState(false, false);
  rasterizerState_ = d3d.CreateRasterizerState(1, 3, true, false);
  scissoredState_ = d3d.CreateRasterizerState(1, 3, true, true);
  gpu::BlendDesc noBlending;
  noBlending.renderTarget[0].blendEnable = false;
  noBlending.renderTarget[0].renderTargetWriteMask = gpu::ColorWrite::All;
  noBlendState_ = d3d.GetDevice()->CreateBlendState(noBlending);
  return true;
}

void FwSpriteShader::Release() {
  program_.Release();
  spriteConstants_.Release();
  projectionConstants_.Release();
  depthOffState_.Reset();
  rasterizerState_.Reset();
  scissoredState_.Reset();
  pointSampler_.Reset();
  linearSampler_.Reset();
  noBlendState_.Reset();
  savedDepthState_.Reset();
  savedRasterizerState_.Reset();
  savedSampler_.Reset();
}

void FwSpriteShader::Begin(bool linearFilter, bool disableDepth) {
  if (begun_) return;
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  if (!context) return;
  begun_ = true;

  uint32_t viewportCount = 1;
  gpu::Viewport viewport;
  context->RSGetViewports(&viewportCount, &viewport);
  viewport_ = viewport;
  projection_ = Matrix::CreateOrthographicLH(viewport.width, viewport.height, 0.0f, 1.0f);
  projectionConstants_.Data().g_mProj = projection_;
  projectionConstants_.UploadIfDirty();

  savedDepthState_ = context->OMGetDepthStencilState(&savedStencilRef_);
  savedRasterizerState_ = context->RSGetState();
  context->PSGetSamplers(0, 1, &savedSampler_);

  if (disableDepth) context->OMSetDepthStencilState(depthOffState_.Get(), 0);
  gpu::SamplerState* sampler = linearFilter ? linearSampler_.Get() : pointSampler_.Get();
  context->PSSetSamplers(0, 1, &sampler);
  context->RSSetState(rasterizerState_.Get());

  program_.Bind(*context);
  gpu::Buffer* buffers[2] = {spriteConstants_.GetGpuBuffer(), projectionConstants_.GetGpuBuffer()};
  context->VSSetConstantBuffers(0, 2, buffers);
  context->PSSetConstantBuffers(0, 2, buffers);
}

void FwSpriteShader::DrawTex(const FwTexture* texture, int32_t x, int32_t y, int32_t width, int32_t height,
                             const int32_t* sourceRect, const float* colour, const float* pivot) {
  if (!texture) return;
  FwDirect3D& d3d = FwDirect3D::GetInstance();
  gpu::Context* context = d3d.GetContext();
  if (!context) return;
  const bool wasBegun = begun_;
  if (!wasBegun) Begin(false, true);

  gpu::ShaderResourceView* view = texture->GetShaderResourceView();
  context->PSSetShaderResources(0, 1, &view);
  if (colour) spriteConstants_.Data().g_color = {colour[0], colour[1], colour[2], colour[3]};
  spriteConstants_.UploadIfDirty();

  FwSpriteVertex strip[4];
  BuildQuad(x, y, width, height, sourceRect, texture->GetDescription().width, texture->GetDescription().height,
            pivot, strip);
  // An opaque texture under a colour of alpha 1 gives fragments of alpha 1,
  // which the bound blend state may pass through unchanged: then the draw
  // skips blending and the discard, and the picture is the same.
  float blendFactor[4];
  uint32_t sampleMask = 0;
  gpu::Ref<gpu::BlendState> blend = context->OMGetBlendState(blendFactor, &sampleMask);
  const bool opaque = texture->IsOpaque() && spriteConstants_.Read().g_color.w == 1.0f && noBlendState_ &&
                      program_.GetPixelVariant() && PassesOpaqueFragmentsThrough(blend.Get());
  if (opaque) {
    context->OMSetBlendState(noBlendState_.Get(), blendFactor, sampleMask);
    program_.BindPixelShader(*context, 1);
  }
  gpu::Rect crop;
  const bool cropped = !opaque && scissoredState_ && CropToVisibleTexels(*texture, strip, crop);
  if (cropped) {
    context->RSSetScissorRects(1, &crop);
    context->RSSetState(scissoredState_.Get());
  }
  d3d.DrawVertices(gpu::Topology::TriangleStrip, 4, strip, sizeof(FwSpriteVertex));
  if (cropped) context->RSSetState(rasterizerState_.Get());
  if (opaque) {
    context->OMSetBlendState(blend.Get(), blendFactor, sampleMask);
    program_.BindPixelShader(*context, 0);
  }

  gpu::ShaderResourceView* none = nullptr;
  context->PSSetShaderResources(0, 1, &none);
  if (!wasBegun) End();
}

void FwSpriteShader::BuildQuad(int32_t x, int32_t y, int32_t width, int32_t height, const int32_t* sourceRect,
                               uint32_t textureWidth, uint32_t textureHeight, const float* pivot,
                               FwSpriteVertex (&strip)[4]) {
  float uLeft = 0.0f, vTop = 0.0f, uRight = 1.0f, vBottom = 1.0f;
  if (sourceRect) {
    const float texelsWide = static_cast<float>(textureWidth);
    const float texelsHigh = static_cast<float>(textureHeight);
    uLeft = static_cast<float>(sourceRect[0]) / texelsWide;
    vTop = static_cast<float>(sourceRect[1]) / texelsHigh;
    uRight = static_cast<float>(sourceRect[0] + sourceRect[2]) / texelsWide;
    vBottom = static_cast<float>(sourceRect[1] + sourceRect[3]) / texelsHigh;
  }
  // The integer sums come first, then the pivot shift in float.
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float xLeft = static_cast<float>(x) - w * pivot[0];
  const float xRight = static_cast<float>(x + width) - w * pivot[0];
  const float yBottom = static_cast<float>(y) - h * pivot[1];
  const float yTop = static_cast<float>(y + height) - h * pivot[1];
  strip[0] = {{xLeft, yBottom, 0.0f}, {uLeft, vBottom}};
  strip[1] = {{xLeft, yTop, 0.0f}, {uLeft, vTop}};
  strip[2] = {{xRight, yBottom, 0.0f}, {uRight, vBottom}};
  strip[3] = {{xRight, yTop, 0.0f}, {uRight, vTop}};
}

// Fragments that sample only texels of alpha 0 are discarded, so a draw
// changes no pixel outside the screen box of its texture's visible texels.
// The box is widened by a texel on each side for the filter (a linear sample
// reads texels less than one away) and by a pixel for rounding, and an axis
// on which it reaches the texture's edge is not cropped (wrapping reads the
// far edge). Only quads within the texture, single-level textures, flat transforms (w stays 1) and
// crops that leave out at least half of the quad's box; else false.
bool FwSpriteShader::CropToVisibleTexels(const FwTexture& texture, const FwSpriteVertex (&strip)[4],
                                         gpu::Rect& crop) const {
  const gpu::Rect* visible = texture.VisibleTexels();
  const gpu::Texture2DDesc& desc = texture.GetDescription();
  if (!visible || visible->right <= visible->left || desc.mipLevels != 1 || desc.width == 0 || desc.height == 0)
    return false;
  const float texelsWide = static_cast<float>(desc.width), texelsHigh = static_cast<float>(desc.height);
  // The quad's texture range and the widened visible one, in texels.
  const float u0 = strip[0].texCoord[0] * texelsWide, u1 = strip[2].texCoord[0] * texelsWide;
  const float v0 = strip[1].texCoord[1] * texelsHigh, v1 = strip[0].texCoord[1] * texelsHigh;
  // A quad that repeats the texture is not cropped.
  const auto within = [](float a, float b, float size) { return a != b && std::min(a, b) >= 0.0f && std::max(a, b) <= size; };
  if (!within(u0, u1, texelsWide) || !within(v0, v1, texelsHigh)) return false;
  float left = static_cast<float>(visible->left - 1), right = static_cast<float>(visible->right + 1);
  float top = static_cast<float>(visible->top - 1), bottom = static_cast<float>(visible->bottom + 1);
  if (left <= 0.0f || right >= texelsWide) left = std::min(u0, u1), right = std::max(u0, u1);
  if (top <= 0.0f || bottom >= texelsHigh) top = std::min(v0, v1), bottom = std::max(v0, v1);
  left = std::max(left, std::min(u0, u1));
  right = std::min(right, std::max(u0, u1));
  top = std::max(top, std::min(v0, v1));
  bottom = std::min(bottom, std::max(v0, v1));
  if (left >= right || top >= bottom) return false;

  // Texel position to sprite position, along the quad's edges.
  const float x0 = strip[0].position[0], x1 = strip[2].position[0];
  const float yAtV0 = strip[1].position[1], yAtV1 = strip[0].position[1];
  auto spriteX = [&](float u) { return x0 + (u - u0) / (u1 - u0) * (x1 - x0); };
  auto spriteY = [&](float v) { return yAtV0 + (v - v0) / (v1 - v0) * (yAtV1 - yAtV0); };
  const Matrix toClip = spriteConstants_.Read().g_mTransform * projection_;
  float box[2][2] = {{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (const float u : {left, right})
    for (const float v : {top, bottom}) {
      const Vector4 clip = Vector4::Transform({spriteX(u), spriteY(v), 0.0f, 1.0f}, toClip);
      if (clip.w != 1.0f) return false;
      const float px = viewport_.topLeftX + (clip.x + 1.0f) * 0.5f * viewport_.width;
      const float py = viewport_.topLeftY + (1.0f - clip.y) * 0.5f * viewport_.height;
      box[0][0] = std::min(box[0][0], px), box[0][1] = std::min(box[0][1], py);
      box[1][0] = std::max(box[1][0], px), box[1][1] = std::max(box[1][1], py);
    }
  const float viewLeft = viewport_.topLeftX, viewTop = viewport_.topLeftY;
  const float viewRight = viewLeft + viewport_.width, viewBottom = viewTop + viewport_.height;
  const float cropLeft = std::max(viewLeft, std::floor(box[0][0]) - 1.0f);
  const float cropTop = std::max(viewTop, std::floor(box[0][1]) - 1.0f);
  const float cropRight = std::min(viewRight, std::ceil(box[1][0]) + 1.0f);
  const float cropBottom = std::min(viewBottom, std::ceil(box[1][1]) + 1.0f);
  if (cropLeft >= cropRight || cropTop >= cropBottom) return false;
  // Worth a state change only where it leaves out much of the quad.
  const float quadArea = std::abs((x1 - x0) * (yAtV1 - yAtV0));
  const float textureShare = std::abs((right - left) * (bottom - top) / ((u1 - u0) * (v1 - v0)));
  if (!(textureShare <= 0.5f) || !(quadArea > 0.0f)) return false;
  crop = {static_cast<int32_t>(cropLeft), static_cast<int32_t>(cropTop), static_cast<int32_t>(cropRight),
          static_cast<int32_t>(cropBottom)};
  return true;
}

void FwSpriteShader::End() {
  if (!begun_) return;
  begun_ = false;
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  if (context) {
    context->OMSetDepthStencilState(savedDepthState_.Get(), savedStencilRef_);
    context->RSSetState(savedRasterizerState_.Get());
    gpu::SamplerState* sampler = savedSampler_.Get();
    context->PSSetSamplers(0, 1, &sampler);
  }
  savedDepthState_.Reset();
  savedRasterizerState_.Reset();
  savedSampler_.Reset();
}
