/*
 * Draws a shadow picture on a flat square whose corners go into a vertex buffer once, at
 * construction, and are placed anew by each Draw.
 */
#include "game/stage/BlobShadow.h"

#include "framework/graphics/FwDirect3D.h"
#include "framework/resource/DataLayout.h"
#include "framework/resource/TextureCache.h"
#include "framework/shader/FwShaderManager.h"

namespace {

constexpr float kHalfSide = 1.5f;
constexpr uint32_t kStride = sizeof(FwEffectVertex);
// In strip order the corners give triangles 0-1-2 and 1-2-3, together a level square 3 units a
// side.
const FwEffectVertex kSquare[4] = {
    {{-kHalfSide, 0.0f, kHalfSide}, {0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
    {{kHalfSide, 0.0f, kHalfSide}, {1.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
    {{-kHalfSide, 0.0f, -kHalfSide}, {0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
    {{kHalfSide, 0.0f, -kHalfSide}, {1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
};

}  // namespace

BlobShadow::BlobShadow() : texture(TextureCache::GetInstance().GetTexture(data_layout::kShadowImage)) {
  gpu::SubresourceData data;
  data.sysMem = kSquare;
  vertexBuffer.Create(gpu::Bind::VertexBuffer, sizeof kSquare, gpu::Usage::Default, &data);
}

void BlobShadow::Draw(const Matrix& at, float scale) {
  world = Matrix::Identity;
  // Only the position is taken over, so the shadow stays level however the given matrix is turned.
  world.Translation(at.Translation());
  FwEffectShader& shader = FwShaderManager::GetInstance().GetEffectShader();
  shader.SetToDevice();
  shader.PerObjectData().g_mW = Matrix::CreateScale(scale, scale, scale) * world;
  shader.UploadPerObject();

  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  gpu::Buffer* buffer = vertexBuffer.GetBuffer();
  const uint32_t offset = 0;
  context->IASetVertexBuffers(0, 1, &buffer, &kStride, &offset);
  context->IASetPrimitiveTopology(gpu::Topology::TriangleStrip);
  // Without a texture a null view is bound, which keeps a picture from an earlier draw out of slot
  // 0.
  gpu::ShaderResourceView* view = texture ? texture->GetShaderResourceView() : nullptr;
  context->PSSetShaderResources(0, 1, &view);
  context->Draw(4, 0);
}
