// The sky: a full sphere seen from inside, wrapped in one seamless
// panorama. The game scales it by 1.5 round the player, so its faces stand
// about 925 away, past every point of the stage and sand, and its far side
// (1.5 × radius plus the camera's 36) inside the far plane at 1000.
#include <cmath>

#include "DataTree.h"
#include "framework/resource/DataLayout.h"
#include "image/Noise.h"
#include "model/GltfWriter.h"
#include "model/Mesh.h"
#include "stage/DesertArt.h"

namespace stage {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSlices = 64;
constexpr int kStacks = 32;

// A latitude-longitude sphere whose front faces look inward; u runs once
// round (the seam column repeated), v from the zenith (0) to the nadir (1).
model::Mesh MakeInsideSphere(float radius) {
  model::Mesh mesh;
  for (int j = 0; j <= kStacks; ++j) {
    const float theta = kPi * static_cast<float>(j) / kStacks;
    for (int i = 0; i <= kSlices; ++i) {
      const float phi = 2.0f * kPi * static_cast<float>(i) / kSlices;
      const model::Vec3 out{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
      mesh.vertices.push_back({out * radius, out * -1.0f,
                               {static_cast<float>(i) / kSlices, static_cast<float>(j) / kStacks}, {}});
    }
  }
  const uint32_t stride = kSlices + 1;
  for (uint32_t j = 0; j < kStacks; ++j)
    for (uint32_t i = 0; i < kSlices; ++i) {
      const uint32_t a = j * stride + i, b = a + 1, c = a + stride + 1, d = a + stride;
      // Each triangle's front, (b - a) × (c - a), must point at the centre.
      auto add = [&](uint32_t p, uint32_t q, uint32_t r) {
        const model::Vec3 n = model::Cross(mesh.vertices[q].position - mesh.vertices[p].position,
                                           mesh.vertices[r].position - mesh.vertices[p].position);
        if (model::Dot(n, mesh.vertices[p].position) > 0.0f) std::swap(q, r);
        mesh.indices.insert(mesh.indices.end(), {p, q, r});
      };
      if (j > 0) add(a, b, c);             // the top ring meets at the pole
      if (j + 1 < kStacks) add(a, c, d);   // as does the bottom one
    }
  return mesh;
}

bool WriteSky(DataTree& tree) {
  const Image grain = GroundGrain(256);
  // The sand far off: its colour and grain averaged, as the haze shows it.
  const float grainMean = GroundGrainMean(grain);
  const float k = kUpwardLight * grainMean * 0.96f;
  const model::Rgba haze{kDesertTan.r * k, kDesertTan.g * k, kDesertTan.b * k, 1.0f};
  const Image panorama = SkyPanorama(1024, 512, haze);

  model::GltfModel gltf;
  model::GltfMaterial material;
  material.name = "Sky";
  material.baseColorTexture = gltf.AddTexture("sky.png", panorama.width, panorama.height, panorama.rgba);
  const int materialNo = gltf.AddMaterial(material);
  gltf.AddNode({"Sky", {{MakeInsideSphere(data_layout::kSkyRadius), materialNo}}, {}, {}, {1, 1, 1}});
  return gltf.Write(tree, data_layout::kSkyModel);
}

}  // namespace
}  // namespace stage

TOLVAREN_DATA_WRITER("sky", stage::WriteSky);
