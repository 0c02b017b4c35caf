// glTF documents (binary when they start with the .glb magic, text
// otherwise) built into a model, its CPU side only (no GPU device exists, so
// the meshes keep no buffers), then hit with rays from every side and from
// inside. A reported hit is never behind the ray's origin.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "GltfNoFiles.h"
#include "framework/math/RayToMesh.h"
#include "framework/model/FwModel.h"

namespace {

void CheckRay(const FwModel& model, const Matrix& world, const Vector3& origin, const Vector3& direction) {
  Vector3 normal(0, 0, 0);
  float distance = -1.0f;
  if (!RayToMesh(&model, world, normal, origin, direction, distance)) return;
  if (distance < 0.0f) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const bool binary = size >= 4 && std::memcmp(data, "glTF", 4) == 0;
  const auto source = FwParseGLTFModel(data, size, binary, "", fuzz::NoExternalFiles());
  if (!source) return 0;
  FwModel model;
  model.Build(*source, "");
  if (model.Nodes.size() != source->Nodes.size() || model.RootNodes.size() != source->RootNodes.size())
    std::abort();

  const Matrix worlds[2] = {Matrix::Identity,
                            Matrix::CreateScale(2.0f) * Matrix::CreateRotationY(0.5f) *
                                Matrix::CreateTranslation(1.0f, -2.0f, 3.0f)};
  const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Matrix& world : worlds) {
    for (const FwModelNode& node : model.Nodes) {
      if (!node.Mesh) continue;
      const Vector3 centre = Vector3::Transform(node.Mesh->Box.Center, node.Transform * world);
      for (const Vector3& axis : axes) CheckRay(model, world, centre - axis * 1000.0f, axis);
      CheckRay(model, world, centre, {0.3f, 0.9f, -0.2f});
    }
    CheckRay(model, world, {0, 0, 0}, {0, 0, 0});
  }
  return 0;
}
