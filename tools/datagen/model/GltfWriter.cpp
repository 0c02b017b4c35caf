/*
 * Turns a model gathered in memory into a glTF text, one binary buffer and PNG images. Write walks
 * the nodes and passes their primitives to Primitive, which converts them to glTF's space and
 * appends them to a Document shared by the whole model. Materials, textures, accessors and views
 * refer to one another by position, so they are written in the order they were added and nothing
 * is removed or reordered. The .gltf text goes out last, after the buffer and images it names.
 */
#include "GltfWriter.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

#include "DataTree.h"
#include "PngEncoder.h"

namespace model {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kFloat = 5126;
constexpr int kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;

// The binary buffer with one tightly packed view per attribute.
class BufferBuilder {
 public:
  // Appends the bytes as a new buffer view; returns the view index.
  int AddView(const void* data, size_t size, int target, Json& views) {
    while (bytes_.size() % 4 != 0) bytes_.push_back(0);
    // Read after the padding, so the offset is a multiple of 4, as glTF requires for 4-byte
    // components: 10 bytes already stored would give offset 12. The padding belongs to no view.
    const size_t offset = bytes_.size();
    const auto* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
    views.push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}, {"target", target}});
    return static_cast<int>(views.size() - 1);
  }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  // Only appended to, so the offsets already recorded in views stay valid.
  std::vector<uint8_t> bytes_;
};

struct Document {
  Json accessors = Json::array();
  Json views = Json::array();
  BufferBuilder buffer;

  // Stores the values as one view and returns the index of the accessor describing it. The size of
  // values must be a multiple of components: 12 floats with 3 components give a count of 4.
  int AddAccessor(const std::vector<float>& values, int components, const char* type, int target,
                  bool bounds) {
    const int view = buffer.AddView(values.data(), values.size() * sizeof(float), target, views);
    Json accessor = {{"bufferView", view}, {"componentType", kFloat},
                     {"count", values.size() / static_cast<size_t>(components)}, {"type", type}};
    // glTF demands min and max for positions. The first element seeds both, so an empty list has
    // to skip this block or the copy would read past its end.
    if (bounds && !values.empty()) {
      std::vector<float> low(values.begin(), values.begin() + components), high = low;
      for (size_t i = 0; i < values.size(); ++i) {
        // Components are interleaved, so the remainder picks the axis: (1, 5, 2) and (4, 0, 3)
        // give low (1, 0, 2) and high (4, 5, 3).
        const size_t c = i % static_cast<size_t>(components);
        low[c] = std::fmin(low[c], values[i]);
        high[c] = std::fmax(high[c], values[i]);
      }
      accessor["min"] = low;
      accessor["max"] = high;
    }
    accessors.push_back(accessor);
    return static_cast<int>(accessors.size() - 1);
  }

  int AddIndices(const std::vector<uint32_t>& indices) {
    const int view = buffer.AddView(indices.data(), indices.size() * sizeof(uint32_t), kElementArrayBuffer, views);
    accessors.push_back({{"bufferView", view}, {"componentType", kUnsignedInt}, {"count", indices.size()},
                         {"type", "SCALAR"}});
    return static_cast<int>(accessors.size() - 1);
  }
};

// The mirror of one coordinate, without writing a negative zero.
float Mirror(float v) { return v == 0.0f ? 0.0f : -v; }

// The game's space to glTF's: z mirrored, and the index order adjusted so
// that the importer's swap restores the game's triangles.
Json Primitive(Document& doc, const GltfPrimitive& primitive) {
  const Mesh& mesh = primitive.mesh;
  std::vector<float> positions, normals, uvs, colors;
  for (const Vertex& v : mesh.vertices) {
    positions.insert(positions.end(), {v.position.x, v.position.y, Mirror(v.position.z)});
    normals.insert(normals.end(), {v.normal.x, v.normal.y, Mirror(v.normal.z)});
    uvs.insert(uvs.end(), {v.uv.x, v.uv.y});
    colors.insert(colors.end(), {v.color.r, v.color.g, v.color.b, v.color.a});
  }
  // Indices count from this primitive's own first vertex, because each primitive gets its own
  // accessors; no offset is added.
  std::vector<uint32_t> indices;
  // Mirroring z alone would turn the faces inward, so (0, 1, 2) becomes (0, 2, 1). One or two
  // leftover indices at the end are dropped.
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
    indices.insert(indices.end(), {mesh.indices[t], mesh.indices[t + 2], mesh.indices[t + 1]});
  // Braced lists are evaluated left to right, so the first primitive takes accessors 0 to 3 here
  // and 4 for its indices below.
  Json attributes = {{"POSITION", doc.AddAccessor(positions, 3, "VEC3", kArrayBuffer, true)},
                     {"NORMAL", doc.AddAccessor(normals, 3, "VEC3", kArrayBuffer, false)},
                     {"TEXCOORD_0", doc.AddAccessor(uvs, 2, "VEC2", kArrayBuffer, false)},
                     {"COLOR_0", doc.AddAccessor(colors, 4, "VEC4", kArrayBuffer, false)}};
  Json out = {{"attributes", attributes}, {"indices", doc.AddIndices(indices)}, {"mode", 4}};
  if (primitive.material >= 0) out["material"] = primitive.material;
  return out;
}

Json MaterialJson(const GltfMaterial& m) {
  Json pbr = {{"baseColorFactor", {m.baseColor[0], m.baseColor[1], m.baseColor[2], m.baseColor[3]}},
              {"metallicFactor", m.metallic},
              {"roughnessFactor", m.roughness}};
  if (m.baseColorTexture >= 0) pbr["baseColorTexture"] = {{"index", m.baseColorTexture}};
  if (m.metallicRoughnessTexture >= 0) pbr["metallicRoughnessTexture"] = {{"index", m.metallicRoughnessTexture}};
  Json out = {{"name", m.name}, {"pbrMetallicRoughness", pbr}};
  // Black is glTF's default and can be left out. The factor multiplies the emissive texture, so a
  // texture shows only if some channel here is non-zero.
  if (m.emissive[0] != 0 || m.emissive[1] != 0 || m.emissive[2] != 0)
    out["emissiveFactor"] = {m.emissive[0], m.emissive[1], m.emissive[2]};
  if (m.emissiveTexture >= 0) out["emissiveTexture"] = {{"index", m.emissiveTexture}};
  return out;
}

// Keeps the trailing slash so a file name can be appended directly: "a/b.gltf" gives "a/", and a
// bare name gives an empty string.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The folder is cut off first, so a dot in a folder name does no harm; only the last extension
// goes, "a/b.c.gltf" giving "b.c".
std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

// Quaternions carry half the angle: a quarter turn about x is about (0.707, 0, 0, 0.707), and
// angle 0 gives the identity.
Quat Quat::RotationX(float radians) { return {std::sin(radians / 2), 0, 0, std::cos(radians / 2)}; }
Quat Quat::RotationY(float radians) { return {0, std::sin(radians / 2), 0, std::cos(radians / 2)}; }
Quat Quat::RotationZ(float radians) { return {0, 0, std::sin(radians / 2), std::cos(radians / 2)}; }

// Rotating by a, then by b, is the Hamilton product b·a.
Quat operator*(const Quat& a, const Quat& b) {
  // The order matters: a quarter turn about x, then one about y, gives (0.5, 0.5, -0.5, 0.5),
  // while the reverse order gives z = +0.5.
  return {b.w * a.x + b.x * a.w + b.y * a.z - b.z * a.y, b.w * a.y - b.x * a.z + b.y * a.w + b.z * a.x,
          b.w * a.z + b.x * a.y - b.y * a.x + b.z * a.w, b.w * a.w - b.x * a.x - b.y * a.y - b.z * a.z};
}

int GltfModel::AddMaterial(const GltfMaterial& material) {
  materials_.push_back(material);
  return static_cast<int>(materials_.size() - 1);
}

// rgba must hold width × height × 4 bytes, since Write hands the encoder only a pointer and the
// two sizes.
int GltfModel::AddTexture(const std::string& fileName, int width, int height, std::vector<uint8_t> rgba) {
  textures_.push_back({fileName, width, height, std::move(rgba)});
  return static_cast<int>(textures_.size() - 1);
}

void GltfModel::AddNode(GltfNode node) { nodes_.push_back(std::move(node)); }

// Stops at the first failure and does not remove files already written.
bool GltfModel::Write(DataTree& tree, const std::string& relativePath) const {
  const std::string folder = FolderOf(relativePath);
  const std::string binName = BaseName(relativePath) + ".bin";
  Document doc;
  Json nodes = Json::array(), meshes = Json::array(), sceneNodes = Json::array();
  for (const GltfNode& node : nodes_) {
    // The mirror turns a rotation about (x, y, z) into one about (x, y, -z)
    // in the opposite sense: (x, y, z, w) becomes (-x, -y, z, w).
    const Vec3 t = node.translation, s = node.scale;
    const Quat r = node.rotation;
    Json out = {{"name", node.name}};
    // Translation, rotation and scale are written only when they differ from glTF's defaults.
    // Scale needs no mirroring, as flipping z twice leaves a scale along the axes unchanged.
    if (t.x != 0 || t.y != 0 || t.z != 0) out["translation"] = {t.x, t.y, Mirror(t.z)};
    if (r.x != 0 || r.y != 0 || r.z != 0 || r.w != 1) out["rotation"] = {Mirror(r.x), Mirror(r.y), r.z, r.w};
    if (s.x != 1 || s.y != 1 || s.z != 1) out["scale"] = {s.x, s.y, s.z};
    if (!node.primitives.empty()) {
      Json primitives = Json::array();
      for (const GltfPrimitive& primitive : node.primitives) primitives.push_back(Primitive(doc, primitive));
      meshes.push_back({{"name", node.name}, {"primitives", primitives}});
      // Nodes without primitives add no mesh, so mesh and node indices can differ: if only the
      // second node has geometry, it is node 1 with mesh 0.
      out["mesh"] = meshes.size() - 1;
    }
    sceneNodes.push_back(nodes.size());
    nodes.push_back(out);
  }
  Json materials = Json::array(), textures = Json::array(), images = Json::array();
  for (const GltfMaterial& material : materials_) materials.push_back(MaterialJson(material));
  for (const Texture& texture : textures_) {
    // Each texture gets its own image at the same position, so the index from AddTexture is valid
    // in both arrays.
    textures.push_back({{"source", images.size()}});
    images.push_back({{"uri", texture.fileName}});
  }

  Json gltf = {{"asset", {{"version", "2.0"}, {"generator", "tolvaren datagen"}}},
               {"scene", 0},
               {"scenes", {{{"nodes", sceneNodes}}}},
               {"nodes", nodes}};
  // glTF does not allow empty top-level arrays, so these keys appear only when they have content.
  if (!meshes.empty()) gltf["meshes"] = meshes;
  if (!materials.empty()) gltf["materials"] = materials;
  if (!textures.empty()) {
    gltf["textures"] = textures;
    gltf["images"] = images;
  }
  const std::vector<uint8_t>& bytes = doc.buffer.Bytes();
  // A model without geometry gets no .bin file and no buffer keys.
  if (!bytes.empty()) {
    gltf["buffers"] = {{{"uri", binName}, {"byteLength", bytes.size()}}};
    gltf["bufferViews"] = doc.views;
    gltf["accessors"] = doc.accessors;
    if (!tree.WriteBytes(folder + binName, bytes.data(), bytes.size())) return false;
  }
  for (const Texture& texture : textures_) {
    const std::vector<uint8_t> png = EncodePngRgba(texture.width, texture.height, texture.rgba.data());
    if (png.empty()) {
      std::fprintf(stderr, "datagen: cannot encode %s\n", texture.fileName.c_str());
      return false;
    }
    if (!tree.WriteBytes(folder + texture.fileName, png.data(), png.size())) return false;
  }
  // Names must be valid UTF-8, or dump throws.
  const std::string text = gltf.dump(1) + "\n";
  return tree.WriteBytes(relativePath, text.data(), text.size());
}

}  // namespace model
