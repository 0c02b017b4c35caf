// Textured rectangles in screen space: menus, the cursor, the scene
// transition, the HUD and the full-screen overlays.
//
// Promises:
// - Sprite coordinates are pixels of the current viewport with the origin at
//   its centre, +x right, +y up. DrawTex places a rectangle so that its pivot
//   (fractions of its size from the bottom-left corner) lands on (x, y); the
//   image shows upright. Every vertex goes through g_mTransform before the
//   projection; g_mTransform and g_color keep their last written values
//   across draws, passes and frames.
// - Begin opens a pass: it saves the bound depth-stencil state (with its
//   stencil reference), rasterizer state and pixel sampler 0, then binds the
//   sprite pipeline (cull none, the chosen filter, depth off when asked).
//   End puts the saved three back. Passes do not nest: a Begin inside a pass
//   and an End outside one do nothing. A DrawTex outside a pass opens and
//   closes one around itself (point filter, depth off). The blend state is
//   left as found: a draw of a fully opaque loaded texture under a colour of
//   alpha 1, whose fragments the bound blend state would pass through
//   unchanged, draws without blending and without the discard (the same
//   pixels, cheaper) and puts the blend state back after itself.
// - A texel whose alpha is 0 or less is discarded whatever g_color is; the
//   output is texel × g_color. A null texture draws nothing; an empty texture
//   (a failed load) samples transparent black and so draws nothing either.
// - Each rectangle is one 4-vertex strip through FwDirect3D::DrawVertices;
//   the sprite constants are uploaded only when they changed.
//
// Lifecycle: owned by the shader manager; empty until Init; Init on a used
// shader starts clean; a failed Init leaves it empty (draws then show
// nothing). Release frees everything and may be called any number of times.
// Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "framework/graphics/FwConstantBuffer.h"
#include "framework/shader/FwShaderProgram.h"
#include "framework/graphics/FwTexture.h"
#include "platform/gpu/Gpu.h"
#include "platform/math/MathTypes.h"

// Sprite constants, slot 0 of both stages.
struct cbSprite {
  Matrix g_mTransform;
  Vector4 g_color{1.0f, 1.0f, 1.0f, 1.0f};
};
static_assert(sizeof(cbSprite) == 80);
static_assert(offsetof(cbSprite, g_color) == 64);

// Projection constants, slot 1 of both stages (read by the vertex stage).
struct cbProjection {
  Matrix g_mProj;
};
static_assert(sizeof(cbProjection) == 64);

struct FwSpriteVertex {
  float position[3];
  float texCoord[2];
};
static_assert(sizeof(FwSpriteVertex) == 20);

class FwSpriteShader {
 public:
  FwSpriteShader() = default;
  ~FwSpriteShader() { Release(); }
  FwSpriteShader(const FwSpriteShader&) = delete;
  FwSpriteShader& operator=(const FwSpriteShader&) = delete;

  bool Init();
  void Release();
  void Begin(bool linearFilter, bool disableDepth);
  // sourceRect: left, top, width, height in texels (null: the whole image).
  // colour: r, g, b, a (null: the last colour set stays). pivot: never null.
  void DrawTex(const FwTexture* texture, int32_t x, int32_t y, int32_t width, int32_t height,
               const int32_t* sourceRect, const float* colour, const float* pivot);
  void End();

  // The strip DrawTex sends for a rectangle on a texture of the given size:
  // bottom-left, top-left, bottom-right, top-right.
  static void BuildQuad(int32_t x, int32_t y, int32_t width, int32_t height, const int32_t* sourceRect,
                        uint32_t textureWidth, uint32_t textureHeight, const float* pivot,
                        FwSpriteVertex (&strip)[4]);

  // Write access to g_mTransform and g_color: marks them for upload.
  cbSprite& SpriteData() { return spriteConstants_.Data(); }
  const cbSprite& ReadSpriteData() const { return spriteConstants_.Read(); }

  bool IsBegun() const { return begun_; }
  const Matrix& GetProjection() const { return projection_; }
  gpu::VertexShader* GetVertexShader() const { return program_.GetVertexShader(); }
  gpu::PixelShader* GetPixelShader() const { return program_.GetPixelShader(); }
  gpu::InputLayout* GetInputLayout() const { return program_.GetInputLayout(); }

  // The GLSL sources, for tests that compile or inspect them.
  static const char* VertexShaderSource();
  static const char* PixelShaderSource();

 private:
  bool CropToVisibleTexels(const FwTexture& texture, const FwSpriteVertex (&strip)[4], gpu::Rect& crop) const;

  FwShaderProgram program_;
  FwConstantBuffer<cbSprite> spriteConstants_;
  FwConstantBuffer<cbProjection> projectionConstants_;
  bool begun_ = false;
  Matrix projection_;
  gpu::Viewport viewport_;
  gpu::Ref<gpu::DepthStencilState> depthOffState_;
  gpu::Ref<gpu::RasterizerState> rasterizerState_;
  gpu::Ref<gpu::RasterizerState> scissoredState_;  // the same, cropped to a rectangle
  gpu::Ref<gpu::SamplerState> pointSampler_;
  gpu::Ref<gpu::SamplerState> linearSampler_;
  gpu::Ref<gpu::BlendState> noBlendState_;
  gpu::Ref<gpu::DepthStencilState> savedDepthState_;
  uint32_t savedStencilRef_ = 0;
  gpu::Ref<gpu::RasterizerState> savedRasterizerState_;
  gpu::Ref<gpu::SamplerState> savedSampler_;
};
