/*
 * Draws one textured quad by either of two routes. With the effect batch open, corners, colour,
 * texture and world go into its queue; otherwise the quad's own buffer is filled, bound and drawn
 * at once. Write also keeps a copy of its input, because the batch needs the values and not the
 * buffer.
 */
#include "game/effect/EffectQuad.h"

#include "framework/graphics/FwDirect3D.h"
#include "game/effect/EffectBatch.h"
#include "framework/graphics/FwTexture.h"
#include "framework/shader/FwShaderManager.h"

namespace {

constexpr uint32_t kQuadBytes = 4 * sizeof(FwEffectVertex);
constexpr Vector2 kCornerTexCoords[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};

}  // namespace

EffectQuad::EffectQuad() {
  // The buffer starts with defined contents, so drawing before any Write gives a quad of no size.
  static const FwEffectVertex zeros[4] = {};
  gpu::SubresourceData data;
  data.sysMem = zeros;
  buffer_.Create(gpu::Bind::VertexBuffer, kQuadBytes, gpu::Usage::Default, &data);
}

void EffectQuad::Write(const Corners& corners, const Vector4& colour) {
  written_ = corners;
  writtenColour_ = colour;
  FwEffectVertex vertices[4];
  for (int i = 0; i < 4; ++i) vertices[i] = {corners.p[i], kCornerTexCoords[i], colour};
  buffer_.WriteData(vertices, kQuadBytes);
}

void EffectQuad::DrawWritten(const FwTexture* texture, const Matrix& world) {
  if (EffectBatch* batch = EffectBatch::Current()) {
    // The batch does not draw from this buffer, but a quad without one is skipped so that both
    // routes show nothing.
    if (buffer_.GetBuffer()) batch->Add(written_, writtenColour_, texture, world);
    return;
  }
  EffectShaderWithWorld(world);
  BindEffectVertices(buffer_);
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  if (!context) return;
  context->IASetPrimitiveTopology(gpu::Topology::TriangleStrip);
  BindEffectTexture(texture);
  context->Draw(4, 0);
}

void EffectQuad::Draw(const Corners& corners, const Vector4& colour, const FwTexture* texture, const Matrix& world) {
  // Write is skipped on this route, so a later DrawWritten still uses the values of the last
  // Write.
  if (EffectBatch* batch = EffectBatch::Current()) {
    if (buffer_.GetBuffer()) batch->Add(corners, colour, texture, world);
    return;
  }
  // DrawWritten does not bind the shader itself, so code calling it directly must do so first.
  FwShaderManager::GetInstance().GetEffectShader().SetToDevice();
  Write(corners, colour);
  DrawWritten(texture, world);
}

EffectQuad::Corners EffectQuad::Upright(float width, float y0, float y1) {
  const float h = width / 2.0f;
  // Width 2 from 0 to 3 gives (-1, 3), (1, 3), (-1, 0), (1, 0), the zigzag order a triangle strip
  // needs.
  return {{{-h, y1, 0.0f}, {h, y1, 0.0f}, {-h, y0, 0.0f}, {h, y0, 0.0f}}};
}

Matrix EffectQuad::CameraFacing() {
  Matrix view = FwShaderManager::GetInstance().ReadCameraData().g_mV;
  // Without its translation the inverse turns the quad but does not move it to the camera.
  view._41 = 0.0f;
  view._42 = 0.0f;
  view._43 = 0.0f;
  return view.Invert();
}

Matrix GroundTranslation(const Vector3& point) { return Matrix::CreateTranslation(point.x, 0.0f, point.z); }

void BindEffectVertices(const FwBuffer& buffer) {
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  if (!context) return;
  gpu::Buffer* vb = buffer.GetBuffer();
  const uint32_t stride = sizeof(FwEffectVertex);
  const uint32_t offset = 0;
  context->IASetVertexBuffers(0, 1, &vb, &stride, &offset);
}

void BindEffectTexture(const FwTexture* texture) {
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  if (!context) return;
  gpu::ShaderResourceView* view = texture ? texture->GetShaderResourceView() : nullptr;
  context->PSSetShaderResources(0, 1, &view);
}

FwEffectShader& EffectShaderWithWorld(const Matrix& world) {
  FwEffectShader& shader = FwShaderManager::GetInstance().GetEffectShader();
  shader.PerObjectData().g_mW = world;
  shader.UploadPerObject();
  return shader;
}
