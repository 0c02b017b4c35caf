// The glTF import: one glTF 2.0 file (text, or binary when the file name's
// extension is exactly "glb") read into flat node, mesh and material records
// in the game's left-handed space. No GPU work; FwModel turns the result into
// meshes and textures.
//
// Promises:
// - Node i of the result is glTF node i; RootNodes are the nodes of the
//   file's first scene. Positions and normals have z mirrored, faces have
//   their second and third index swapped, so front faces stay clockwise on
//   screen. Each node's triangle primitives are merged into one vertex and
//   face list, ordered by material number, one subset per primitive.
// - The file is outside input: every reference the import follows (buffers,
//   buffer views, accessors and their byte ranges, meshes, textures, images,
//   children, scene nodes, face indices against the vertex count) is checked,
//   and so is the node hierarchy (each node has at most one parent, no
//   cycles). A file that fails any check, or that tinygltf cannot read, gives
//   an empty pointer, exactly like a missing file.
// - Accessors are read with their buffer view's byte stride, so interleaved
//   vertex data imports correctly.
// - Image files are not opened for decoding here; only their uri is kept.
//
// Lifecycle: the records are plain data owned through shared pointers; nodes
// are shared between Nodes, RootNodes and their parents' Children.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/model/FwMeshVertex.h"
#include "platform/math/Matrix.h"

struct FwGLTFMaterial {
  std::string Name;
  std::string AlphaMode = "OPAQUE";
  float AlphaCutoff = 0.5f;
  bool DoubleSided = false;
  std::string BaseColorTexture;
  float BaseColor[4] = {1, 1, 1, 1};
  std::string MetallicRoughnessTexture;
  float Metallic = 1.0f;
  float Roughness = 1.0f;
  std::string EmissiveTexture;
  float Emissive[3] = {0, 0, 0};
  std::string NormalTexture;
  std::string OcclusionTexture;
};

struct FwGLTFNode {
  std::string Name;
  int32_t Index = 0;
  std::vector<std::shared_ptr<FwGLTFNode>> Children;
  Matrix LocalTransform;
  // LocalTransform × the parent's WorldTransform (roots: LocalTransform).
  Matrix WorldTransform;
  bool IsMesh = false;
  std::vector<FwMeshVertex> Vertices;
  std::vector<FwMeshFace> Faces;
  std::vector<FwMeshSubset> Subsets;
};

struct FwGLTFModel {
  std::vector<std::shared_ptr<FwGLTFNode>> Nodes;
  std::vector<std::shared_ptr<FwGLTFNode>> RootNodes;
  // One per glTF material; one default material when the file has none.
  std::vector<FwGLTFMaterial> Materials;
};

// Empty pointer when the file cannot be read or fails a check.
std::shared_ptr<FwGLTFModel> FwLoadGLTFModel(const std::string& path);

// Where the files that external uris (buffers and images outside the
// document) name are found: each path is the document's folder joined with
// the uri. Read fails for a file it cannot give.
struct FwGLTFFiles {
  std::function<bool(const std::string& path)> Exists;
  std::function<bool(const std::string& path, std::vector<uint8_t>& out)> Read;
};

// The same import over a document already in memory: text glTF, or binary
// when `binary`; external uris are looked up below baseDir in `files`.
// FwLoadGLTFModel is this over the file's bytes, with the disk as `files`.
std::shared_ptr<FwGLTFModel> FwParseGLTFModel(const uint8_t* bytes, size_t size, bool binary,
                                              const std::string& baseDir, const FwGLTFFiles& files);
