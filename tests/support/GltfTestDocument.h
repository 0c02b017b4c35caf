// Small glTF documents built in memory for import tests: a JSON document, a
// binary buffer that accessors point into, and the ways to put both on disk
// (inline base64 buffer, external .bin, or one binary .glb file).
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gltftest {

// The component type codes of glTF accessors. The code passed to an accessor must match the type
// of the values in the buffer, as nothing here compares the two.
constexpr int kByte = 5120, kUnsignedByte = 5121, kShort = 5122, kUnsignedShort = 5123, kUnsignedInt = 5125,
              kFloat = 5126;

// Turns each three bytes into four characters of six bits. A missing byte counts as zero and its
// character becomes '=': the single byte 77 gives 19 and 16, so "TQ==". Empty input gives an empty
// string.
inline std::string Base64(const std::vector<uint8_t>& bytes) {
  static const char* const kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const uint32_t b0 = bytes[i], b1 = i + 1 < bytes.size() ? bytes[i + 1] : 0,
                   b2 = i + 2 < bytes.size() ? bytes[i + 2] : 0;
    const uint32_t triple = b0 << 16 | b1 << 8 | b2;
    out += kAlphabet[triple >> 18 & 63];
    out += kAlphabet[triple >> 12 & 63];
    out += i + 1 < bytes.size() ? kAlphabet[triple >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[triple & 63] : '=';
  }
  return out;
}

inline void WriteFile(const std::filesystem::path& path, const void* data, size_t size) {
  // A bare file name has no parent path, so the current folder stands in for it.
  std::filesystem::create_directories(path.parent_path().empty() ? "." : path.parent_path());
  // Binary mode keeps newline bytes as they are, and an existing file is replaced.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  WriteFile(path, text.data(), text.size());
}

// A fresh folder below the working directory (the run folder), removed
// afterwards. Relative paths into it are what the game passes around.
class ScratchFolder {
 public:
  // The process id keeps test processes running side by side apart, and clearing first drops
  // leftovers of an earlier process with the same id. Within one process each live folder needs
  // its own name, since a second one would empty the first. The path is relative, so the working
  // directory must stay the same until the destructor runs.
  explicit ScratchFolder(const std::string& name)
      : relative_("LogData/test-" + name + "-" + std::to_string(getpid())) {
    std::filesystem::remove_all(relative_);
    std::filesystem::create_directories(relative_);
  }
  ~ScratchFolder() { std::filesystem::remove_all(relative_); }
  std::string Path(const std::string& file) const { return relative_ + "/" + file; }
  const std::string& Root() const { return relative_; }

 private:
  std::string relative_;
};

// Built from the bottom up: each Add call returns the index that the next level refers to, from
// view to accessor, primitive, mesh, node and scene. The buffers entry is written at output, when
// the final length of bin is known.
struct Document {
  nlohmann::json json = {{"asset", {{"version", "2.0"}}}};
  std::vector<uint8_t> bin;

  int AddView(const void* data, size_t size, size_t stride = 0) {
    while (bin.size() % 4) bin.push_back(0);
    // Taken before the bytes are appended, so the offset is where they will start. Padding comes
    // first and belongs to no view: with 6 bytes present, the new view starts at 8.
    nlohmann::json view = {{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", size}};
    // Zero means tightly packed, which glTF expresses by leaving the key out.
    if (stride) view["byteStride"] = stride;
    const auto* p = static_cast<const uint8_t*>(data);
    bin.insert(bin.end(), p, p + size);
    // Indexing a missing key creates a null, which push_back turns into an array, so the first
    // view needs no setup.
    json["bufferViews"].push_back(view);
    return static_cast<int>(json["bufferViews"].size() - 1);
  }

  // The count is in elements, not bytes. With byteOffset several accessors can share one
  // interleaved view, for example positions at 0 and normals at 12 with a stride of 24.
  int AddAccessor(int view, int componentType, size_t count, const char* type, size_t byteOffset = 0) {
    nlohmann::json accessor = {{"bufferView", view}, {"componentType", componentType}, {"count", count},
                               {"type", type}};
    if (byteOffset) accessor["byteOffset"] = byteOffset;
    json["accessors"].push_back(accessor);
    return static_cast<int>(json["accessors"].size() - 1);
  }

  // A view of the values plus an accessor of count = values / components.
  template <class T>
  int Add(const std::vector<T>& values, int componentType, const char* type, int components) {
    const int view = AddView(values.data(), values.size() * sizeof(T));
    // Nine floats of three components make a count of 3. The division drops a remainder, so pass
    // whole elements.
    return AddAccessor(view, componentType, values.size() / static_cast<size_t>(components), type);
  }
  int AddPositions(const std::vector<float>& xyz) { return Add(xyz, kFloat, "VEC3", 3); }
  int AddIndices(const std::vector<uint32_t>& indices) { return Add(indices, kUnsignedInt, "SCALAR", 1); }

  // A triangle primitive; material < 0 leaves it out.
  nlohmann::json Primitive(int positions, int indices, int material = -1) const {
    // No mode is written, and glTF then defaults to triangles.
    nlohmann::json p = {{"attributes", {{"POSITION", positions}}}, {"indices", indices}};
    // Zero is a valid material index, so a negative number has to mean none.
    if (material >= 0) p["material"] = material;
    return p;
  }
  int AddMesh(const std::vector<nlohmann::json>& primitives) {
    json["meshes"].push_back({{"primitives", primitives}});
    return static_cast<int>(json["meshes"].size() - 1);
  }
  int AddNode(nlohmann::json node) {
    json["nodes"].push_back(std::move(node));
    return static_cast<int>(json["nodes"].size() - 1);
  }
  // Replaces earlier scenes instead of adding to them, so the document has one.
  void SetScene(const std::vector<int>& nodes) { json["scenes"] = {{{"nodes", nodes}}}; }

  // The buffer inline as a data uri.
  std::string Text() const {
    // Works on a copy, so the document can still grow and be written again. A buffers entry set by
    // the test is kept, and an empty bin adds none.
    nlohmann::json doc = json;
    if (!bin.empty() && !doc.contains("buffers"))
      doc["buffers"] = {{{"byteLength", bin.size()},
                         {"uri", "data:application/octet-stream;base64," + Base64(bin)}}};
    return doc.dump();
  }
  void Write(const std::string& path) const { WriteText(path, Text()); }

  // The buffer as an external file beside the model.
  void WriteWithBin(const std::string& path, const std::string& binName) const {
    nlohmann::json doc = json;
    doc["buffers"] = {{{"byteLength", bin.size()}, {"uri", binName}}};
    WriteText(path, doc.dump());
    // The uri is relative to the model file, so the buffer must go into the same folder.
    WriteFile(std::filesystem::path(path).parent_path() / binName, bin.data(), bin.size());
  }

  // One binary glTF file: header, JSON chunk, BIN chunk.
  std::vector<uint8_t> Glb() const {
    nlohmann::json doc = json;
    // Without a uri, the first buffer of a .glb refers to the BIN chunk. Its length leaves out the
    // padding added below: 6 bytes stay 6 here, while the chunk holds 8.
    doc["buffers"] = {{{"byteLength", bin.size()}}};
    // Chunks must end on a 4-byte boundary; JSON is padded with spaces so that it still parses,
    // binary data with zeros.
    std::string text = doc.dump();
    while (text.size() % 4) text += ' ';
    std::vector<uint8_t> body = bin;
    while (body.size() % 4) body.push_back(0);
    std::vector<uint8_t> out;
    // Low byte first whatever the host's byte order, as the format demands: 12 becomes 0C 00 00
    // 00.
    auto u32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    u32(0x46546C67);  // "glTF"
    u32(2);
    // The whole file: a 12-byte header, then 8 bytes of length and type before each chunk. Text of
    // 100 and a body of 44 give 172.
    u32(static_cast<uint32_t>(12 + 8 + text.size() + 8 + body.size()));
    u32(static_cast<uint32_t>(text.size()));
    u32(0x4E4F534A);  // "JSON"
    out.insert(out.end(), text.begin(), text.end());
    u32(static_cast<uint32_t>(body.size()));
    u32(0x004E4942);  // "BIN"
    out.insert(out.end(), body.begin(), body.end());
    return out;
  }
};

// One node with one triangle (0,0,0), (1,0,0), (0,1,0), indices 0, 1, 2, in
// the one scene.
inline Document TriangleDocument() {
  Document doc;
  // Nine floats take 36 bytes, already a multiple of 4, so the indices follow at offset 36 and bin
  // ends at 48.
  const int positions = doc.AddPositions({0, 0, 0, 1, 0, 0, 0, 1, 0});
  const int indices = doc.AddIndices({0, 1, 2});
  const int mesh = doc.AddMesh({doc.Primitive(positions, indices)});
  doc.AddNode({{"name", "Triangle"}, {"mesh", mesh}});
  // The node just added is the first, so its index is 0.
  doc.SetScene({0});
  return doc;
}

}  // namespace gltftest
