/*
 * Turns vertex and face lists into GPU buffers and draws them one material range at a time. Create
 * fills the buffers, the bounds and the CPU copies. SetToDevice must then bind the buffers before
 * DrawSubset, which draws from whatever is bound. Faces doubles as the limit that DrawSubset
 * checks its ranges against.
 */
#include "framework/model/FwMesh.h"

#include <algorithm>

#include "framework/graphics/FwDirect3D.h"

namespace {

// Needs at least one point, since front() seeds both corners. Points whose x runs from 2 to 6 give
// centre 4 and half extent 2.
FwMeshBox BoxOf(const std::vector<Vector3>& points) {
  Vector3 low = points.front();
  Vector3 high = points.front();
  for (const Vector3& p : points) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  return {(high + low) / 2.0f, (high - low) / 2.0f};
}

}  // namespace

bool FwMesh::Create(const std::vector<FwMeshVertex>& vertices, const std::vector<FwMeshFace>& faces,
                    const std::vector<FwMeshSubset>& subsets) {
  // Positions is appended to and OpaqueVertexColours is only lowered below, so a second Create
  // relies on this reset.
  Release();
  Subsets = subsets;
  if (!vertices.empty()) {
    const gpu::SubresourceData data{vertices.data(), 0, 0};
    VertexBuffer.Create(gpu::Bind::VertexBuffer, static_cast<uint32_t>(sizeof(FwMeshVertex) * vertices.size()),
                        gpu::Usage::Default, &data);
    Positions.reserve(vertices.size());
    for (const FwMeshVertex& v : vertices) {
      Positions.push_back(v.Pos);
      // Alpha is the top byte: 0x80FFFFFF gives 0x80, and one such vertex settles the flag for the
      // mesh.
      if ((v.Color >> 24) != 0xFFu) OpaqueVertexColours = false;
    }
    Box = BoxOf(Positions);
    BoundingSphere::CreateFromPoints(Sphere, Positions.size(), Positions.data());
  }
  if (!faces.empty()) {
    const gpu::SubresourceData data{faces.data(), 0, 0};
    IndexBuffer.Create(gpu::Bind::IndexBuffer, static_cast<uint32_t>(sizeof(FwMeshFace) * faces.size()),
                       gpu::Usage::Default, &data);
    Faces = faces;
  }
  return true;
}

void FwMesh::SetToDevice() const {
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  if (!context) return;
  gpu::Buffer* buffer = VertexBuffer.GetBuffer();
  const uint32_t stride = sizeof(FwMeshVertex);
  const uint32_t offset = 0;
  context->IASetVertexBuffers(0, 1, &buffer, &stride, &offset);
  context->IASetIndexBuffer(IndexBuffer.GetBuffer(), gpu::Format::R32_UInt, 0);
  context->IASetPrimitiveTopology(gpu::Topology::TriangleList);
}

void FwMesh::DrawSubset(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= Subsets.size()) return;
  const FwMeshSubset& subset = Subsets[static_cast<size_t>(index)];
  // A range outside the index buffer would make the GPU read past it.
  if (subset.FaceCount <= 0 || subset.FaceStart < 0 ||
      static_cast<size_t>(subset.FaceStart) + static_cast<size_t>(subset.FaceCount) > Faces.size())
    return;
  gpu::Context* context = FwDirect3D::GetInstance().GetContext();
  if (!context) return;
  // Faces become indices, three each: FaceStart 10 and FaceCount 4 draw 12 indices from index 30.
  // The base vertex is 0 because ReadMesh has already added each primitive's vertex offset to its
  // indices.
  context->DrawIndexed(static_cast<uint32_t>(subset.FaceCount) * 3, static_cast<uint32_t>(subset.FaceStart) * 3, 0);
}

void FwMesh::Release() {
  VertexBuffer.Release();
  IndexBuffer.Release();
  Subsets.clear();
  Positions.clear();
  Faces.clear();
  OpaqueVertexColours = true;
}
