/*
 * Converts the importer's records into drawable nodes, meshes and materials. Load empties the
 * model, imports the file and hands the result to Build, which makes the materials first, then one
 * node per source node, and finally copies the roots out of the finished node list. Both lists
 * keep the source order, so the material numbers in subsets and the node indices still match.
 */
#include "framework/model/FwModel.h"

#include "framework/graphics/FwDirect3D.h"
#include "framework/model/FwGLTFModel.h"

namespace {

// A new texture from the model's folder; null when it cannot be loaded.
std::shared_ptr<FwTexture> LoadTexture(const std::string& folder, const std::string& name) {
  auto texture = std::make_shared<FwTexture>();
  // An empty name has to stop here, or the folder itself would be passed to Load as a file.
  if (name.empty() || !texture->Load(folder + name, false, false, false)) return nullptr;
  return texture;
}

std::shared_ptr<FwTexture> TextureOrWhite(const std::string& folder, const std::string& name) {
  std::shared_ptr<FwTexture> texture = LoadTexture(folder, name);
  return texture ? texture : FwDirect3D::GetInstance().GetWhiteTexture();
}

FwMaterial MakeMaterial(const FwGLTFMaterial& source, const std::string& folder) {
  FwMaterial material;
  material.Name = source.Name;
  for (int c = 0; c < 4; ++c) material.BaseColor[c] = source.BaseColor[c];
  material.Metallic = source.Metallic;
  material.Roughness = source.Roughness;
  for (int c = 0; c < 3; ++c) material.Emissive[c] = source.Emissive[c];
  material.BaseColorTexture = TextureOrWhite(folder, source.BaseColorTexture);
  material.MetallicRoughnessTexture = TextureOrWhite(folder, source.MetallicRoughnessTexture);
  material.EmissiveTexture = TextureOrWhite(folder, source.EmissiveTexture);
  material.NormalTexture = LoadTexture(folder, source.NormalTexture);
  // Unlike the other three, a missing normal texture gets its own unloaded object, so the pointer
  // is not null after this.
  if (!material.NormalTexture) material.NormalTexture = std::make_shared<FwTexture>();
  return material;
}

}  // namespace

std::string GetDirectory(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool FwModel::Load(const std::string& path) {
  Nodes.clear();
  RootNodes.clear();
  Materials.clear();
  // Without a folder the textures sit beside the model in the working
  // directory, not at the file-system root.
  const std::string directory = GetDirectory(path);
  const std::string folder = directory.empty() ? std::string() : directory + "/";
  const std::shared_ptr<FwGLTFModel> source = FwLoadGLTFModel(path);
  if (!source) return false;
  Build(*source, folder);
  return true;
}

void FwModel::Build(const FwGLTFModel& source, const std::string& textureFolder) {
  Nodes.clear();
  RootNodes.clear();
  Materials.clear();
  for (const FwGLTFMaterial& material : source.Materials) Materials.push_back(MakeMaterial(material, textureFolder));
  for (const auto& node : source.Nodes) {
    // The reference is good for this pass only: the next emplace_back may move the nodes.
    FwModelNode& out = Nodes.emplace_back();
    out.Name = node->Name;
    out.Index = static_cast<int32_t>(Nodes.size() - 1);
    out.Transform = node->LocalTransform;
    if (node->IsMesh) {
      // A mesh node with no triangle primitives still gets a mesh, one without buffers or subsets.
      out.Mesh = std::make_shared<FwMesh>();
      out.Mesh->Create(node->Vertices, node->Faces, node->Subsets);
    }
  }
  // The copies come last because they take each Mesh pointer as it stands now. ReadNodes sets
  // Index to the node's position in the list, so it can be used directly here.
  for (const auto& root : source.RootNodes) RootNodes.push_back(Nodes[static_cast<size_t>(root->Index)]);
}
