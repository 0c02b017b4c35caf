// Models that are not part of any scene: the dense benchmark model and a
// small set of shapes that tests use to check that written models import
// back unchanged.
#include <cmath>
#include <cstdint>
#include <vector>

#include "DataTree.h"
#include "GltfWriter.h"
#include "Mesh.h"
#include "platform/math/MathTypes.h"

namespace {

std::vector<uint8_t> Checker(int size, int cells, const uint8_t (&a)[4], const uint8_t (&b)[4]) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size * size) * 4);
  const int cell = size / cells;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const uint8_t* c = ((x / cell + y / cell) % 2 == 0) ? a : b;
      for (int k = 0; k < 4; ++k) rgba[(static_cast<size_t>(y) * size + x) * 4 + k] = c[k];
    }
  return rgba;
}

// 250 × 100 cells of two triangles: 50,000 triangles on a gently rolling
// ground, about the density of a stage model.
bool WriteDenseModel(DataTree& tree) {
  model::GltfModel gltf;
  const int texture =
      gltf.AddTexture("dense.png", 256, 256, Checker(256, 8, {200, 180, 140, 255}, {120, 150, 90, 255}));
  model::GltfMaterial ground;
  ground.name = "Ground";
  ground.roughness = 0.9f;
  ground.baseColorTexture = texture;
  const int material = gltf.AddMaterial(ground);
  auto height = [](float x, float z) { return 1.5f * std::sin(x * 0.15f) * std::cos(z * 0.11f); };
  model::GltfNode node;
  node.name = "Ground";
  node.primitives.push_back({model::MakeGrid(250.0f, 100.0f, 250, 100, height), material});
  gltf.AddNode(std::move(node));
  return gltf.Write(tree, "Data/ModelTextureData/bench/dense/dense.gltf");
}

// One of each builder, a rotated node, a node with two materials and a
// textured box; the import tests know these numbers.
bool WriteShapesModel(DataTree& tree) {
  model::GltfModel gltf;
  const int checker = gltf.AddTexture("checker.png", 64, 64, Checker(64, 4, {255, 255, 255, 255}, {40, 40, 40, 255}));
  model::GltfMaterial textured;
  textured.name = "Checker";
  textured.roughness = 0.8f;
  textured.baseColorTexture = checker;
  model::GltfMaterial red;
  red.name = "Red";
  red.baseColor[0] = 1.0f;
  red.baseColor[1] = 0.2f;
  red.baseColor[2] = 0.2f;
  red.metallic = 0.25f;
  red.roughness = 0.5f;
  red.emissive[0] = 0.5f;
  const int texturedNo = gltf.AddMaterial(textured);
  const int redNo = gltf.AddMaterial(red);

  model::GltfNode box{"Box", {{model::MakeBox(1.0f, 1.0f, 1.0f), texturedNo}}, {0, 0, 0}, {}, {1, 1, 1}};
  gltf.AddNode(box);

  model::Mesh sphere = model::MakeSphere(0.5f, 16, 8);
  sphere.SetColor({1.0f, 0.5f, 0.0f, 1.0f});
  gltf.AddNode({"Sphere", {{sphere, redNo}}, {2, 0, 0}, {}, {1, 1, 1}});

  gltf.AddNode({"Cylinder", {{model::MakeCylinder(0.5f, 1.0f, 16), redNo}}, {-2, 0, 0},
                model::Quat::RotationY(kPi / 2), {1, 1, 1}});

  gltf.AddNode({"Capsule", {{model::MakeCapsule(0.25f, 1.0f, 12, 4), redNo}}, {0, 0, 2}, {}, {1, 1, 1}});

  // The red primitive comes first in the file; the import orders by material.
  model::Mesh small = model::MakeBox(0.5f, 0.5f, 0.5f);
  small.Transform(model::Affine::Translation(0, 1, 0));
  gltf.AddNode({"Pair", {{small, redNo}, {model::MakeBox(1.0f, 1.0f, 1.0f), texturedNo}}, {0, 0, -2}, {}, {1, 1, 1}});
  return gltf.Write(tree, "Data/ModelTextureData/test/shapes/shapes.gltf");
}

bool WriteModels(DataTree& tree) { return WriteDenseModel(tree) && WriteShapesModel(tree); }

}  // namespace

TOLVAREN_DATA_WRITER("models", WriteModels);
