// A drawable model made from one glTF file: its nodes in file order (each
// with its own local transform and, for mesh nodes, a GPU mesh), value copies
// of the first scene's root nodes sharing those meshes, and its materials
// with their textures loaded.
//
// Promises:
// - A node's Transform is its own local transform only; parent transforms
//   are not folded in (models are authored flat).
// - Load reports whether the file imported; on failure the model is empty
//   (no nodes, no materials): it draws nothing and no ray hits it.
// - Textures are looked for next to the model file; a model path without a
//   folder looks in the working directory. A base-colour, metallic-roughness
//   or emissive texture that cannot be loaded is replaced by the white
//   texture; a normal texture that cannot be loaded stays an empty texture.
//
// Lifecycle: owned by ModelCache, which creates, loads and deletes models;
// everyone else keeps plain pointers.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/model/FwMaterial.h"
#include "framework/model/FwMesh.h"
#include "platform/math/Matrix.h"

struct FwGLTFModel;

struct FwModelNode {
  std::string Name;
  int32_t Index = -1;
  Matrix Transform;
  std::shared_ptr<FwMesh> Mesh;  // null for a node without mesh
};

class FwModel {
 public:
  bool Load(const std::string& path);
  // What Load does once the file has imported: the records into nodes,
  // meshes and materials, textures looked for in textureFolder (empty, or
  // ending in a separator). Replaces whatever the model held.
  void Build(const FwGLTFModel& source, const std::string& textureFolder);

  std::vector<FwModelNode> Nodes;
  std::vector<FwModelNode> RootNodes;
  std::vector<FwMaterial> Materials;
};

// The path up to and including its last "/" or "\"; empty without either.
std::string GetDirectory(const std::string& path);
