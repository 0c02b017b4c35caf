// The hero's models: a stylised rock guitarist in five parts (body, two arms,
// two legs), the electric guitar and the pick.
//
// The parts have no parent in the game; each is placed by its own pose, so
// each part is modelled where it sits in the standing character (about 8.4
// tall, feet at y = 0, facing +z, +x to its right) and then shifted by the
// pivot the game adds back: the arms by (0, −6.3, 0), the legs by (0, −3.5,
// 0). An all-zero pose is therefore the standing rest pose. The joints are
// those of the animation rig (anim/PlayerRig.h).
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "DataTree.h"
#include "model/GltfWriter.h"
#include "model/Mesh.h"
#include "anim/PlayerRig.h"
#include "framework/resource/DataLayout.h"
#include "platform/math/MathTypes.h"

namespace player {
namespace {

struct Colour {
  const char* name;
  float r, g, b;
  float metallic = 0.0f;
  float roughness = 0.8f;
};

// clang-format off
const Colour kJacket   {"Jacket",   0.72f, 0.08f, 0.10f, 0.0f, 0.55f};  // red leather
const Colour kTrim     {"Trim",     0.07f, 0.07f, 0.08f, 0.0f, 0.5f};
const Colour kShirt    {"Shirt",    0.92f, 0.92f, 0.86f};
const Colour kTrousers {"Trousers", 0.12f, 0.17f, 0.38f};               // denim
const Colour kBuckle   {"Buckle",   0.85f, 0.78f, 0.45f, 0.8f, 0.3f};
const Colour kSkin     {"Skin",     0.93f, 0.71f, 0.56f, 0.0f, 0.7f};
const Colour kHair     {"Hair",     0.98f, 0.84f, 0.12f, 0.0f, 0.6f};   // bleached mohawk
const Colour kShades   {"Shades",   0.04f, 0.04f, 0.07f, 0.5f, 0.2f};
const Colour kBoots    {"Boots",    0.16f, 0.10f, 0.07f, 0.0f, 0.6f};
const Colour kSole     {"Sole",     0.05f, 0.05f, 0.05f};
const Colour kGuitar   {"GuitarBody", 0.08f, 0.35f, 0.95f, 0.3f, 0.35f};  // electric blue
const Colour kNeck     {"Neck",     0.30f, 0.17f, 0.08f, 0.0f, 0.6f};
const Colour kGuard    {"Pickguard", 0.95f, 0.95f, 0.95f, 0.0f, 0.4f};
const Colour kChrome   {"Chrome",   0.80f, 0.80f, 0.82f, 1.0f, 0.25f};
const Colour kPick     {"Pick",     0.98f, 0.55f, 0.05f, 0.0f, 0.4f};   // orange
// clang-format on

// The meshes of one model, gathered by colour.
class Part {
 public:
  void Box(const Colour& colour, model::Vec3 centre, model::Vec3 size, float rollDegrees = 0.0f) {
    model::Mesh box = model::MakeBox(size.x, size.y, size.z);
    box.Transform(model::Affine::RotationZ(rollDegrees * kPi / 180.0f) *
                  model::Affine::Translation(centre.x, centre.y, centre.z));
    Add(colour, box);
  }
  void Add(const Colour& colour, const model::Mesh& mesh) {
    auto [it, added] = meshes_.try_emplace(colour.name, std::pair{colour, model::Mesh{}});
    it->second.second.Append(mesh);
    if (added) order_.push_back(colour.name);
  }
  // Moves everything so that the game's pivot brings it back into place.
  void ShiftBy(model::Vec3 offset) {
    for (auto& entry : meshes_) entry.second.second.Transform(model::Affine::Translation(offset.x, offset.y, offset.z));
  }
  bool Write(DataTree& tree, const std::string& name, const std::string& path) const {
    model::GltfModel gltf;
    model::GltfNode node;
    node.name = name;
    for (const std::string& colourName : order_) {
      const auto& [colour, mesh] = meshes_.at(colourName);
      model::GltfMaterial material;
      material.name = colour.name;
      material.baseColor[0] = colour.r;
      material.baseColor[1] = colour.g;
      material.baseColor[2] = colour.b;
      material.metallic = colour.metallic;
      material.roughness = colour.roughness;
      node.primitives.push_back({mesh, gltf.AddMaterial(material)});
    }
    gltf.AddNode(std::move(node));
    return gltf.Write(tree, path);
  }

 private:
  std::map<std::string, std::pair<Colour, model::Mesh>> meshes_;
  std::vector<std::string> order_;
};

Part Body() {
  Part p;
  p.Box(kTrousers, {0, 3.65f, 0}, {1.9f, 0.9f, 1.2f});
  p.Box(kTrim, {0, 4.12f, 0}, {2.0f, 0.24f, 1.3f});        // belt
  p.Box(kBuckle, {0, 4.12f, 0.66f}, {0.42f, 0.22f, 0.06f});
  p.Box(kJacket, {0, 5.35f, -0.1f}, {2.2f, 2.3f, 1.7f});   // back surface at z = -0.95
  p.Box(kShirt, {0, 5.3f, 0.76f}, {0.7f, 2.0f, 0.04f});    // shirt in the open jacket
  p.Box(kTrim, {0.16f, 5.35f, 0.8f}, {0.2f, 2.9f, 0.04f}, 40.0f);  // guitar strap
  p.Box(kTrim, {0, 6.55f, -0.1f}, {1.4f, 0.25f, 1.4f});    // collar
  p.Box(kSkin, {0, 6.8f, 0}, {0.5f, 0.4f, 0.5f});          // neck
  p.Box(kSkin, {0, 7.4f, 0.05f}, {1.0f, 1.0f, 1.0f});      // head
  p.Box(kSkin, {0, 7.3f, 0.6f}, {0.18f, 0.25f, 0.12f});    // nose
  p.Box(kShades, {0, 7.55f, 0.57f}, {0.95f, 0.22f, 0.06f});
  p.Box(kHair, {0, 7.95f, -0.05f}, {1.06f, 0.14f, 1.06f});
  p.Box(kHair, {0, 7.45f, -0.5f}, {1.04f, 0.85f, 0.12f});  // back of the head
  p.Box(kHair, {0, 8.2f, 0.35f}, {0.26f, 0.45f, 0.32f});   // mohawk
  p.Box(kHair, {0, 8.3f, 0.0f}, {0.26f, 0.62f, 0.32f});
  p.Box(kHair, {0, 8.22f, -0.35f}, {0.26f, 0.48f, 0.32f});
  return p;
}

// side: +1 for the right arm, -1 for the left. The left hand reaches a
// little lower and further forward, where it holds the guitar's grip.
Part Arm(float side) {
  const float x = std::fabs(static_cast<float>(anim::kRightShoulder.x)) * side;
  const bool left = side < 0;
  const model::Vec3 hand{static_cast<float>(left ? anim::kGuitarHand.x : anim::kPickHand.x),
                         static_cast<float>(left ? anim::kGuitarHand.y : anim::kPickHand.y),
                         static_cast<float>(left ? anim::kGuitarHand.z : anim::kPickHand.z)};
  Part p;
  p.Box(kJacket, {x, 6.25f, -0.05f}, {0.66f, 0.6f, 0.72f});  // shoulder
  const float cuffY = hand.y + 6.3f + 0.42f;
  const float sleeveTop = 6.1f;
  p.Box(kJacket, {x, (sleeveTop + cuffY) / 2, hand.z * 0.4f}, {0.52f, sleeveTop - cuffY, 0.56f});
  p.Box(kTrim, {(x + hand.x) / 2, cuffY, hand.z * 0.7f}, {0.56f, 0.18f, 0.6f});
  p.Box(kSkin, {hand.x, hand.y + 6.3f + 0.06f, hand.z}, {0.42f, 0.56f, 0.46f});
  p.ShiftBy({0, -6.3f, 0});
  return p;
}

Part Leg(float side) {
  const float x = static_cast<float>(anim::kRightHip.x) * side;
  Part p;
  p.Box(kTrousers, {x, 2.05f, 0}, {0.82f, 3.0f, 0.86f});
  p.Box(kBoots, {x, 0.32f, 0.12f}, {0.86f, 0.6f, 1.16f});
  p.Box(kSole, {x, 0.03f, 0.14f}, {0.9f, 0.06f, 1.2f});
  p.ShiftBy({0, -3.5f, 0});
  return p;
}

// An angular rock guitar: the grip at the origin, the neck along +z, the
// strings facing -x, its width along y.
Part Guitar() {
  Part p;
  p.Box(kTrim, {0, 0.05f, -0.65f}, {0.12f, 0.5f, 0.7f});  // headstock
  p.Box(kNeck, {0, 0, 1.25f}, {0.16f, 0.3f, 3.1f});
  p.Box(kGuitar, {0, 0, 3.9f}, {0.34f, 1.6f, 2.2f});
  p.Box(kGuitar, {0, 0.55f, 2.95f}, {0.34f, 0.5f, 0.9f}, 0.0f);  // upper horn
  p.Box(kGuitar, {0, -0.35f, 4.75f}, {0.34f, 2.2f, 0.7f});      // lower bout
  p.Box(kGuard, {-0.18f, -0.25f, 4.0f}, {0.02f, 1.0f, 1.5f});
  p.Box(kTrim, {-0.19f, 0, 3.55f}, {0.03f, 0.46f, 0.2f});       // pickups
  p.Box(kTrim, {-0.19f, 0, 4.25f}, {0.03f, 0.46f, 0.2f});
  p.Box(kChrome, {-0.1f, 0, 2.3f}, {0.02f, 0.16f, 4.6f});       // strings
  p.Box(kChrome, {-0.2f, 0, 4.85f}, {0.03f, 0.3f, 0.14f});      // bridge
  return p;
}

// A pick that shows past the fingers: a thin triangle below the hand point.
Part Pick() {
  model::Mesh pick = model::MakeCylinder(0.32f, 0.06f, 3);
  pick.Transform(model::Affine::RotationX(kPi / 2) * model::Affine::Translation(0, -0.3f, 0.15f));
  Part p;
  p.Add(kPick, pick);
  return p;
}

bool WritePlayerModels(DataTree& tree) {
  using namespace data_layout;
  const std::tuple<const char*, const char*, Part> parts[] = {
      {"playerBody", kPlayerBodyModel.c_str(), Body()},
      {"playerArmRight", kPlayerArmRightModel.c_str(), Arm(1.0f)},
      {"playerArmLeft", kPlayerArmLeftModel.c_str(), Arm(-1.0f)},
      {"playerRightLeg", kPlayerRightLegModel.c_str(), Leg(1.0f)},
      {"playerLeftLeg", kPlayerLeftLegModel.c_str(), Leg(-1.0f)},
  };
  for (const auto& [name, path, part] : parts) {
    if (!part.Write(tree, name, path)) return false;
  }
  return Guitar().Write(tree, "guitar", kGuitarModel) && Pick().Write(tree, "pick", kPickModel);
}

}  // namespace
}  // namespace player

TOLVAREN_DATA_WRITER("player models", player::WritePlayerModels);
