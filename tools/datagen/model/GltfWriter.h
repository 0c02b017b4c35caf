// glTF 2.0 output of code-built models: a text .gltf, one external .bin
// buffer and PNG textures, all in the model's folder with relative uris.
//
// Promises:
// - Input is in the game's space (see Mesh.h); the file is standard glTF
//   (right-handed): z of positions, normals and translations is mirrored,
//   rotations are mirrored to match, and each triangle's second and third
//   index are swapped, so the game's importer gives back exactly the meshes
//   built here, front faces outward.
// - The node hierarchy is flat: every node is a root of the one scene, in the
//   order added, and the game places each by its own transform. Each node
//   owns one mesh of one or more primitives (one per material).
// - Every material writes its metallic factor (glTF's default of 1 would
//   leave the model without diffuse colour); the default here is 0.
// - Attributes: POSITION (with bounds), NORMAL, TEXCOORD_0 and COLOR_0 as
//   floats, indices as unsigned 32-bit, each in its own tightly packed view.
//
// Lifecycle: a GltfModel collects nodes, materials and textures and writes
// them with Write; it holds plain values only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Mesh.h"

class DataTree;

namespace model {

// Rotation quaternion in the game's space, the game's convention: q from
// RotationAbout turns like Affine's rotation about the same axis.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  static Quat RotationX(float radians);
  static Quat RotationY(float radians);
  static Quat RotationZ(float radians);
};
// a * b: rotate by a, then by b (as Affine's product).
Quat operator*(const Quat& a, const Quat& b);

struct GltfMaterial {
  std::string name;
  float baseColor[4] = {1, 1, 1, 1};
  float metallic = 0.0f;
  float roughness = 1.0f;
  float emissive[3] = {0, 0, 0};
  // Texture indices from GltfModel::AddTexture; -1 for none.
  int baseColorTexture = -1;
  int metallicRoughnessTexture = -1;
  int emissiveTexture = -1;
};

struct GltfPrimitive {
  Mesh mesh;
  int material = -1;  // -1: no material
};

struct GltfNode {
  std::string name;
  std::vector<GltfPrimitive> primitives;  // none: a node without mesh
  Vec3 translation;
  Quat rotation;
  Vec3 scale{1, 1, 1};
};

class GltfModel {
 public:
  int AddMaterial(const GltfMaterial& material);
  // A PNG written beside the model as fileName (no folder); rgba holds
  // width × height pixels, top row first. Returns the texture index.
  int AddTexture(const std::string& fileName, int width, int height, std::vector<uint8_t> rgba);
  void AddNode(GltfNode node);

  // Writes relativePath (a path ending in ".gltf" below the run folder), its
  // .bin of the same base name and its PNGs. False, with a message, when a
  // file cannot be written.
  bool Write(DataTree& tree, const std::string& relativePath) const;

 private:
  struct Texture {
    std::string fileName;
    int width;
    int height;
    std::vector<uint8_t> rgba;
  };
  std::vector<GltfMaterial> materials_;
  std::vector<Texture> textures_;
  std::vector<GltfNode> nodes_;
};

}  // namespace model
