// glTF files into the game's left-handed model records. A model file is
// outside input and tinygltf checks no references, so every index is checked
// here before it is followed; any failure gives the same empty result as a
// file that does not exist.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>

#include <tiny_gltf.h>

#include "framework/model/FwGLTFModel.h"
#include "framework/model/GLTFAccessorReader.h"
#include "platform/FileBytes.h"
#include "platform/math/Quaternion.h"

namespace {

// The importer's working record of one triangle primitive.
struct GLTFPrimitive {
  std::vector<FwMeshVertex> Vertices;
  std::vector<FwMeshFace> Faces;
  int32_t MaterialNo = 0;
  std::map<std::string, int> Attributes;
};

bool Fail(const char* what) {
  std::printf("Err: %s\n", what);
  std::printf("Failed to parse glTF\n");
  return false;
}

// Images are decoded later through the game's own texture loader, from the
// uri alone; tinygltf must not decode them a second time.
bool SkipImageDecoding(tinygltf::Image*, const int, std::string*, std::string*, int, int,
                       const unsigned char*, int, void*) {
  return true;
}

// tinygltf's own reader takes the size a stream reports, and a stream opened
// on a folder reports 2^63: a buffer or image uri naming a folder would ask
// for that much memory. The platform reader takes regular files only.
bool ReadFromDisk(const std::string& path, std::vector<uint8_t>& out) {
  return platform::ReadFileBytes(path, out, std::numeric_limits<size_t>::max());
}

bool ExistsOnDisk(const std::string& path) { return tinygltf::FileExists(path, nullptr); }

// tinygltf's file callbacks, routed through the caller's files.
bool UriExists(const std::string& path, void* files) { return static_cast<const FwGLTFFiles*>(files)->Exists(path); }

bool ReadUri(std::vector<unsigned char>* out, std::string* error, const std::string& path, void* files) {
  if (static_cast<const FwGLTFFiles*>(files)->Read(path, *out)) return true;
  if (error) *error = "not a readable file";
  return false;
}

bool InRange(int index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

bool ParseDocument(const uint8_t* bytes, size_t size, bool binary, const std::string& baseDir,
                   const FwGLTFFiles& files, tinygltf::Model& model) {
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(&SkipImageDecoding, nullptr);
  loader.SetFsCallbacks({&UriExists, &tinygltf::ExpandFilePath, &ReadUri, &tinygltf::WriteWholeFile,
                         const_cast<FwGLTFFiles*>(&files)});
  std::string error;
  std::string warning;
  bool loaded = false;
  if (size == 0) {
    error = "Empty file.";
  } else if (size > std::numeric_limits<unsigned int>::max()) {
    error = "File too large.";
  } else if (binary) {
    loaded = loader.LoadBinaryFromMemory(&model, &error, &warning, bytes, static_cast<unsigned int>(size), baseDir,
                                         tinygltf::REQUIRE_VERSION);
  } else {
    loaded = loader.LoadASCIIFromString(&model, &error, &warning, reinterpret_cast<const char*>(bytes),
                                        static_cast<unsigned int>(size), baseDir, tinygltf::REQUIRE_VERSION);
  }
  if (!warning.empty()) std::printf("Warn: %s\n", warning.c_str());
  if (!error.empty()) std::printf("Err: %s\n", error.c_str());
  if (!loaded) {
    std::printf("Failed to parse glTF\n");
    return false;
  }
  return true;
}

// The uri of the image behind texture t; empty for no texture or no source.
bool TextureName(const tinygltf::Model& model, int t, std::string& name) {
  name.clear();
  if (t < 0) return true;
  if (!InRange(t, model.textures.size())) return false;
  const int source = model.textures[t].source;
  if (source < 0) return true;
  if (!InRange(source, model.images.size())) return false;
  name = model.images[source].uri;
  return true;
}

bool ReadMaterial(const tinygltf::Model& model, const tinygltf::Material& in, FwGLTFMaterial& out) {
  out.Name = in.name;
  out.AlphaMode = in.alphaMode;
  out.AlphaCutoff = static_cast<float>(in.alphaCutoff);
  out.DoubleSided = in.doubleSided;
  const tinygltf::PbrMetallicRoughness& pbr = in.pbrMetallicRoughness;
  if (pbr.baseColorFactor.size() == 4)
    for (int c = 0; c < 4; ++c) out.BaseColor[c] = static_cast<float>(pbr.baseColorFactor[c]);
  out.Metallic = static_cast<float>(pbr.metallicFactor);
  out.Roughness = static_cast<float>(pbr.roughnessFactor);
  if (in.emissiveFactor.size() == 3)
    for (int c = 0; c < 3; ++c) out.Emissive[c] = static_cast<float>(in.emissiveFactor[c]);
  return TextureName(model, pbr.baseColorTexture.index, out.BaseColorTexture) &&
         TextureName(model, pbr.metallicRoughnessTexture.index, out.MetallicRoughnessTexture) &&
         TextureName(model, in.emissiveTexture.index, out.EmissiveTexture) &&
         TextureName(model, in.normalTexture.index, out.NormalTexture) &&
         TextureName(model, in.occlusionTexture.index, out.OcclusionTexture);
}

bool ReadMaterials(const tinygltf::Model& model, FwGLTFModel& result) {
  result.Materials.assign(std::max<size_t>(model.materials.size(), 1), FwGLTFMaterial());
  for (size_t i = 0; i < model.materials.size(); ++i)
    if (!ReadMaterial(model, model.materials[i], result.Materials[i])) return false;
  return true;
}

// (M, or else S) × R × T, then mirrored into left-handed space. A node array
// of the wrong length fails (glTF fixes the lengths).
bool LocalTransform(const tinygltf::Node& node, Matrix& local) {
  if ((!node.scale.empty() && node.scale.size() != 3) || (!node.rotation.empty() && node.rotation.size() != 4) ||
      (!node.translation.empty() && node.translation.size() != 3) ||
      (!node.matrix.empty() && node.matrix.size() != 16))
    return false;
  auto f = [](const std::vector<double>& v, size_t i) { return static_cast<float>(v[i]); };
  Matrix first;
  if (!node.matrix.empty()) {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) first.m[r][c] = f(node.matrix, static_cast<size_t>(r * 4 + c));
  } else if (!node.scale.empty()) {
    first = Matrix::CreateScale(f(node.scale, 0), f(node.scale, 1), f(node.scale, 2));
  }
  Matrix rotation;
  if (!node.rotation.empty())
    rotation = Matrix::CreateFromQuaternion(
        Quaternion(f(node.rotation, 0), f(node.rotation, 1), f(node.rotation, 2), f(node.rotation, 3)));
  Matrix translation;
  if (!node.translation.empty())
    translation = Matrix::CreateTranslation(f(node.translation, 0), f(node.translation, 1), f(node.translation, 2));
  local = first * rotation * translation;
  local._13 = -local._13;
  local._23 = -local._23;
  local._31 = -local._31;
  local._32 = -local._32;
  local._43 = -local._43;
  return true;
}

// glTF's hierarchy is a forest: every child index names a node, no node has
// two parents and no node is its own ancestor. Anything else is refused, so
// the walks below always end and the shared child links never form a cycle.
bool CheckHierarchy(const tinygltf::Model& model) {
  const size_t count = model.nodes.size();
  std::vector<int> parents(count, 0);
  for (const tinygltf::Node& node : model.nodes)
    for (int child : node.children) {
      if (!InRange(child, count)) return false;
      if (++parents[child] > 1) return false;
    }
  // With at most one parent each, the nodes reachable from the parentless
  // ones are exactly the nodes outside cycles.
  std::vector<int> pending;
  for (size_t i = 0; i < count; ++i)
    if (parents[i] == 0) pending.push_back(static_cast<int>(i));
  size_t reached = 0;
  while (!pending.empty()) {
    const int i = pending.back();
    pending.pop_back();
    ++reached;
    for (int child : model.nodes[i].children) pending.push_back(child);
  }
  return reached == count;
}

bool ReadNodes(const tinygltf::Model& model, FwGLTFModel& result) {
  if (!CheckHierarchy(model)) return Fail("invalid node hierarchy");
  result.Nodes.reserve(model.nodes.size());
  for (size_t i = 0; i < model.nodes.size(); ++i) {
    auto node = std::make_shared<FwGLTFNode>();
    node->Name = model.nodes[i].name;
    node->Index = static_cast<int32_t>(i);
    result.Nodes.push_back(std::move(node));
  }
  for (size_t i = 0; i < model.nodes.size(); ++i) {
    const tinygltf::Node& in = model.nodes[i];
    FwGLTFNode& node = *result.Nodes[i];
    for (int child : in.children) node.Children.push_back(result.Nodes[child]);
    if (!LocalTransform(in, node.LocalTransform)) return Fail("invalid node transform");
    node.IsMesh = in.mesh >= 0;
  }
  return true;
}

bool ReadRoots(const tinygltf::Model& model, FwGLTFModel& result) {
  if (model.scenes.empty()) return true;
  for (int index : model.scenes[0].nodes) {
    if (!InRange(index, result.Nodes.size())) return Fail("invalid scene node");
    result.RootNodes.push_back(result.Nodes[index]);
  }
  return true;
}

// Depth first from each root, children in order; the stack keeps a deep
// hierarchy from exhausting the call stack.
void ComputeWorldTransforms(FwGLTFModel& result) {
  struct Visit {
    FwGLTFNode* node;
    const FwGLTFNode* parent;
  };
  std::vector<Visit> stack;
  for (const auto& root : result.RootNodes) {
    stack.push_back({root.get(), nullptr});
    while (!stack.empty()) {
      const Visit visit = stack.back();
      stack.pop_back();
      visit.node->WorldTransform =
          visit.parent ? visit.node->LocalTransform * visit.parent->WorldTransform : visit.node->LocalTransform;
      for (auto child = visit.node->Children.rbegin(); child != visit.node->Children.rend(); ++child)
        stack.push_back({child->get(), visit.node});
    }
  }
}

// A channel of 0 ... 1 as a byte; NaN counts as 0.
uint32_t ColorByte(float value) {
  const float clamped = value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
  return static_cast<uint32_t>(clamped * 255.0f);
}

// Looks up an optional attribute; an attribute that is present must cover
// components × vertexCount values.
bool OptionalAttribute(const tinygltf::Model& model, const GLTFPrimitive& primitive, const char* name,
                       int components, size_t vertexCount, std::optional<GLTFAccessorReader>& reader) {
  const auto it = primitive.Attributes.find(name);
  if (it == primitive.Attributes.end()) return true;
  reader.emplace(model, it->second);
  return reader->IsValid() && reader->ComponentCount() / static_cast<size_t>(components) >= vertexCount;
}

bool ReadPositions(const tinygltf::Model& model, GLTFPrimitive& primitive) {
  const auto it = primitive.Attributes.find("POSITION");
  if (it == primitive.Attributes.end()) return false;
  const GLTFAccessorReader p(model, it->second);
  const size_t count = p.ElementCount();
  if (!p.IsValid() || p.ComponentCount() / 3 < count) return false;
  primitive.Vertices.assign(count, FwMeshVertex());
  for (size_t k = 0; k < count; ++k)
    primitive.Vertices[k].Pos = {p.GetFloat(3 * k), p.GetFloat(3 * k + 1), -p.GetFloat(3 * k + 2)};
  return true;
}

bool ReadVertexAttributes(const tinygltf::Model& model, GLTFPrimitive& primitive) {
  const size_t count = primitive.Vertices.size();
  std::optional<GLTFAccessorReader> normal, uv, color;
  if (!OptionalAttribute(model, primitive, "NORMAL", 3, count, normal) ||
      !OptionalAttribute(model, primitive, "TEXCOORD_0", 2, count, uv) ||
      !OptionalAttribute(model, primitive, "COLOR_0", 1, count, color))
    return false;
  // Colours count as RGB or RGBA only; any other shape leaves white.
  size_t channels = 0;
  if (color && color->Type() == TINYGLTF_TYPE_VEC3) channels = 3;
  if (color && color->Type() == TINYGLTF_TYPE_VEC4) channels = 4;
  if (channels && color->ComponentCount() / channels < count) return false;
  for (size_t k = 0; k < count; ++k) {
    FwMeshVertex& v = primitive.Vertices[k];
    if (normal) v.Normal = {normal->GetFloat(3 * k), normal->GetFloat(3 * k + 1), -normal->GetFloat(3 * k + 2)};
    if (uv) v.UV = {uv->GetFloat(2 * k), uv->GetFloat(2 * k + 1)};
    if (!color) continue;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < channels; ++i) c[i] = color->GetFloat(channels * k + i);
    v.Color = ColorByte(c[0]) | ColorByte(c[1]) << 8 | ColorByte(c[2]) << 16 | ColorByte(c[3]) << 24;
  }
  return true;
}

// Faces with the second and third index swapped: with the z mirror the
// front faces stay clockwise on screen. Every index must name a vertex.
bool ReadFaces(const tinygltf::Model& model, int indices, GLTFPrimitive& primitive) {
  const GLTFAccessorReader reader(model, indices);
  if (!reader.IsValid()) return false;
  const size_t faceCount = reader.ElementCount() / 3;
  const int64_t vertexCount = static_cast<int64_t>(primitive.Vertices.size());
  primitive.Faces.resize(faceCount);
  for (size_t f = 0; f < faceCount; ++f) {
    const int32_t index[3] = {reader.GetInt(3 * f), reader.GetInt(3 * f + 2), reader.GetInt(3 * f + 1)};
    for (int i = 0; i < 3; ++i) {
      if (index[i] < 0 || index[i] >= vertexCount) return false;
      primitive.Faces[f].Index[i] = static_cast<uint32_t>(index[i]);
    }
  }
  return true;
}

bool ReadPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& in, GLTFPrimitive& primitive) {
  // A material the file does not have is a broken reference like any other.
  const int materialCount = static_cast<int>(std::max<size_t>(model.materials.size(), 1));
  if (in.material >= materialCount) return false;
  primitive.MaterialNo = in.material < 0 ? 0 : in.material;
  primitive.Attributes = in.attributes;
  return ReadPositions(model, primitive) && ReadVertexAttributes(model, primitive) &&
         ReadFaces(model, in.indices, primitive);
}

// The node's triangle primitives in material order, merged into one vertex
// and face list with one subset per primitive.
bool ReadMesh(const tinygltf::Model& model, const tinygltf::Mesh& mesh, FwGLTFNode& node) {
  std::vector<GLTFPrimitive> primitives;
  for (const tinygltf::Primitive& in : mesh.primitives) {
    if (in.mode != TINYGLTF_MODE_TRIANGLES) continue;
    primitives.emplace_back();
    if (!ReadPrimitive(model, in, primitives.back())) return false;
  }
  std::stable_sort(primitives.begin(), primitives.end(),
                   [](const GLTFPrimitive& a, const GLTFPrimitive& b) { return a.MaterialNo < b.MaterialNo; });
  uint32_t offset = 0;
  int32_t faceStart = 0;
  for (const GLTFPrimitive& primitive : primitives) {
    node.Vertices.insert(node.Vertices.end(), primitive.Vertices.begin(), primitive.Vertices.end());
    for (FwMeshFace face : primitive.Faces) {
      for (uint32_t& index : face.Index) index += offset;
      node.Faces.push_back(face);
    }
    const int32_t faceCount = static_cast<int32_t>(primitive.Faces.size());
    node.Subsets.push_back({primitive.MaterialNo, faceStart, faceCount});
    faceStart += faceCount;
    offset += static_cast<uint32_t>(primitive.Vertices.size());
  }
  return true;
}

bool ReadMeshes(const tinygltf::Model& model, FwGLTFModel& result) {
  for (size_t i = 0; i < model.nodes.size(); ++i) {
    const int mesh = model.nodes[i].mesh;
    if (mesh < 0) continue;
    if (!InRange(mesh, model.meshes.size())) return Fail("invalid mesh index");
    if (!ReadMesh(model, model.meshes[mesh], *result.Nodes[i])) return Fail("invalid mesh data");
  }
  return true;
}

}  // namespace

std::shared_ptr<FwGLTFModel> FwParseGLTFModel(const uint8_t* bytes, size_t size, bool binary,
                                              const std::string& baseDir, const FwGLTFFiles& files) {
  tinygltf::Model model;
  if (!ParseDocument(bytes, size, binary, baseDir, files, model)) return nullptr;
  auto result = std::make_shared<FwGLTFModel>();
  if (!ReadMaterials(model, *result)) {
    Fail("invalid texture reference");
    return nullptr;
  }
  if (!ReadNodes(model, *result) || !ReadRoots(model, *result)) return nullptr;
  ComputeWorldTransforms(*result);
  if (!ReadMeshes(model, *result)) return nullptr;
  return result;
}

std::shared_ptr<FwGLTFModel> FwLoadGLTFModel(const std::string& path) {
  const size_t dot = path.rfind('.');
  const bool binary = dot != std::string::npos && path.compare(dot + 1, std::string::npos, "glb") == 0;
  std::printf(binary ? "Reading binary glTF\n" : "Reading ASCII glTF\n");
  std::vector<uint8_t> bytes;
  if (!ReadFromDisk(path, bytes)) {
    std::printf("Err: Failed to read file: %s: not a readable file\n", path.c_str());
    std::printf("Failed to parse glTF\n");
    return nullptr;
  }
  // External uris are relative to the file's folder (no trailing separator).
  const size_t slash = path.find_last_of("/\\");
  const std::string baseDir = slash == std::string::npos ? std::string() : path.substr(0, slash);
  const FwGLTFFiles disk{&ExistsOnDisk, &ReadFromDisk};
  return FwParseGLTFModel(bytes.data(), bytes.size(), binary, baseDir, disk);
}
