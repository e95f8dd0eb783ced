#include "game/characters/shop_item_models.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "engine/transform.h"

namespace game::ShopItemModels {

namespace {

using engine::PrimitiveType;
using engine::Vector3;

constexpr engine::Color Hex(std::uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1};
}

// One primitive of a model. `joint` names the rig joint an outfit part is stitched to; parts of
// other models leave it empty.
struct Part {
  std::string_view joint;
  PrimitiveType mesh;
  Vector3 at;
  Vector3 scale;
  engine::Color color;
  Vector3 euler{0};
};

struct Model {
  std::string_view name;
  std::vector<Part> parts;
  // Pets are drawn small and scaled up together, so they read at phone size beside a person.
  float scale = 1;
};

constexpr float kPetSize = 1.7f;
constexpr float kPlatformSize = 1.3f;

// An outfit covers the rig's own clothes a shade larger, so it reads as worn over the body.
std::vector<Part> Suit(engine::Color jacket, engine::Color trousers, std::vector<Part> extras) {
  std::vector<Part> parts = {
      {"Body", PrimitiveType::Capsule, {0, 0.34f, 0}, {0.68f, 0.38f, 0.5f}, jacket},
      {"ArmL", PrimitiveType::Capsule, {0, -0.2f, 0}, {0.22f, 0.22f, 0.22f}, jacket},
      {"ArmR", PrimitiveType::Capsule, {0, -0.2f, 0}, {0.22f, 0.22f, 0.22f}, jacket},
      {"LegL", PrimitiveType::Capsule, {0, -0.32f, 0.02f}, {0.27f, 0.34f, 0.29f}, trousers},
      {"LegR", PrimitiveType::Capsule, {0, -0.32f, 0.02f}, {0.27f, 0.34f, 0.29f}, trousers},
  };
  parts.insert(parts.end(), extras.begin(), extras.end());
  return parts;
}

// A board under the feet: the deck, four wheels across it.
std::vector<Part> Board(engine::Color deck, engine::Color wheels, std::vector<Part> extras) {
  const Vector3 wheel{0.16f, 0.05f, 0.16f};
  const Vector3 roll{0, 0, 90};
  std::vector<Part> parts = {
      {"", PrimitiveType::Box, {0, 0.17f, 0}, {0.62f, 0.07f, 1.5f}, deck},
      {"", PrimitiveType::Cylinder, {-0.22f, 0.08f, 0.5f}, wheel, wheels, roll},
      {"", PrimitiveType::Cylinder, {0.22f, 0.08f, 0.5f}, wheel, wheels, roll},
      {"", PrimitiveType::Cylinder, {-0.22f, 0.08f, -0.5f}, wheel, wheels, roll},
      {"", PrimitiveType::Cylinder, {0.22f, 0.08f, -0.5f}, wheel, wheels, roll},
  };
  parts.insert(parts.end(), extras.begin(), extras.end());
  return parts;
}

const std::vector<Model>& Models() {
  static const std::vector<Model> models = {
      // --- hats, in the hat slot on the crown of the head ---
      {"Hat_Cap",
       {{"", PrimitiveType::Sphere, {0, -0.06f, -0.02f}, {0.88f, 0.28f, 0.84f}, Hex(0xE53935)},
        {"", PrimitiveType::Box, {0, -0.14f, 0.44f}, {0.64f, 0.06f, 0.44f}, Hex(0xFFFFFF)},
        {"", PrimitiveType::Sphere, {0, 0.08f, -0.02f}, {0.12f, 0.08f, 0.12f}, Hex(0xFFFFFF)}}},
      {"Hat_Cowboy",
       {{"", PrimitiveType::Cylinder, {0, -0.1f, 0}, {1.36f, 0.03f, 1.36f}, Hex(0x8D5A2B)},
        {"", PrimitiveType::Cylinder, {0, 0.06f, 0}, {0.74f, 0.16f, 0.74f}, Hex(0x8D5A2B)},
        {"", PrimitiveType::Cylinder, {0, -0.04f, 0}, {0.76f, 0.05f, 0.76f}, Hex(0x3E2415)}}},
      {"Hat_Crown",
       {{"", PrimitiveType::Cylinder, {0, -0.02f, 0}, {0.72f, 0.1f, 0.72f}, Hex(0xFFC107)},
        {"", PrimitiveType::Cone, {0, 0.15f, 0.3f}, {0.16f, 0.24f, 0.16f}, Hex(0xFFC107)},
        {"", PrimitiveType::Cone, {0.28f, 0.15f, 0.1f}, {0.16f, 0.24f, 0.16f}, Hex(0xFFC107)},
        {"", PrimitiveType::Cone, {-0.28f, 0.15f, 0.1f}, {0.16f, 0.24f, 0.16f}, Hex(0xFFC107)},
        {"", PrimitiveType::Cone, {0.18f, 0.15f, -0.26f}, {0.16f, 0.24f, 0.16f}, Hex(0xFFC107)},
        {"", PrimitiveType::Cone, {-0.18f, 0.15f, -0.26f}, {0.16f, 0.24f, 0.16f}, Hex(0xFFC107)},
        {"", PrimitiveType::Sphere, {0, -0.02f, 0.36f}, {0.13f, 0.13f, 0.08f}, Hex(0xE53935)}}},
      // A guard's black mask over the whole head with the white circle on its face.
      {"Hat_Mask",
       {{"", PrimitiveType::Sphere, {0, -0.36f, 0.01f}, {0.86f, 0.82f, 0.82f}, Hex(0x1E1E24)},
        {"", PrimitiveType::Cylinder, {0, -0.34f, 0.41f}, {0.3f, 0.02f, 0.3f}, Hex(0xFFFFFF), {90, 0, 0}},
        {"", PrimitiveType::Cylinder, {0, -0.34f, 0.42f}, {0.2f, 0.02f, 0.2f}, Hex(0x1E1E24), {90, 0, 0}}}},
      // --- outfits, stitched onto the rig's joints ---
      {"Outfit_Tracksuit",
       Suit(Hex(0x1FA58F), Hex(0x17806F),
            {{"ArmL", PrimitiveType::Box, {-0.1f, -0.2f, 0}, {0.04f, 0.4f, 0.05f}, Hex(0xFFFFFF)},
             {"ArmR", PrimitiveType::Box, {0.1f, -0.2f, 0}, {0.04f, 0.4f, 0.05f}, Hex(0xFFFFFF)},
             {"Body", PrimitiveType::Box, {0.14f, 0.44f, 0.24f}, {0.16f, 0.1f, 0.03f}, Hex(0xFFFFFF)}})},
      {"Outfit_Guard", Suit(Hex(0xE0457B), Hex(0xC2366A),
                            {{"Body", PrimitiveType::Cylinder, {0, 0.14f, 0}, {0.7f, 0.05f, 0.52f}, Hex(0x1E1E24)},
                             {"Body", PrimitiveType::Box, {0, 0.6f, 0.22f}, {0.18f, 0.1f, 0.04f}, Hex(0xFFFFFF)}})},
      {"Outfit_Suit",
       Suit(Hex(0xF2B705), Hex(0x24262B),
            {{"Body", PrimitiveType::Box, {0, 0.48f, 0.23f}, {0.18f, 0.3f, 0.04f}, Hex(0xFFFFFF)},
             {"Body", PrimitiveType::Cone, {-0.06f, 0.62f, 0.26f}, {0.1f, 0.1f, 0.06f}, Hex(0x111111), {0, 0, 90}},
             {"Body", PrimitiveType::Cone, {0.06f, 0.62f, 0.26f}, {0.1f, 0.1f, 0.06f}, Hex(0x111111), {0, 0, -90}}})},
      {"Outfit_Chef",
       Suit(Hex(0xF7F7F7), Hex(0x4A5563),
            {{"Body", PrimitiveType::Sphere, {-0.08f, 0.46f, 0.24f}, {0.05f, 0.05f, 0.03f}, Hex(0x2B2B2B)},
             {"Body", PrimitiveType::Sphere, {0.08f, 0.46f, 0.24f}, {0.05f, 0.05f, 0.03f}, Hex(0x2B2B2B)},
             {"Body", PrimitiveType::Sphere, {-0.08f, 0.32f, 0.24f}, {0.05f, 0.05f, 0.03f}, Hex(0x2B2B2B)},
             {"Body", PrimitiveType::Sphere, {0.08f, 0.32f, 0.24f}, {0.05f, 0.05f, 0.03f}, Hex(0x2B2B2B)},
             {"Body", PrimitiveType::Cylinder, {0, 0.66f, 0.02f}, {0.4f, 0.05f, 0.34f}, Hex(0xE53935)}})},
      // --- boards, under the feet ---
      {"Skate_Blue", Board(Hex(0x1E88E5), Hex(0xFFD54F), {})},
      {"Skate_Red", Board(Hex(0xE53935), Hex(0xFFFFFF), {})},
      {"Scooter",
       Board(Hex(0xB0BEC5), Hex(0x263238),
             {{"", PrimitiveType::Cylinder, {0, 0.75f, 0.68f}, {0.08f, 0.6f, 0.08f}, Hex(0x78909C)},
              {"", PrimitiveType::Cylinder, {0, 1.34f, 0.68f}, {0.06f, 0.36f, 0.06f}, Hex(0x263238), {0, 0, 90}}})},
      {"Hoverboard",
       {{"", PrimitiveType::Cylinder, {0, 0.2f, 0}, {1.1f, 0.06f, 1.5f}, Hex(0x7C4DFF)},
        {"", PrimitiveType::Cylinder, {0, 0.13f, 0}, {0.9f, 0.03f, 1.3f}, Hex(0x18FFFF)},
        {"", PrimitiveType::Box, {0, 0.24f, 0}, {0.12f, 0.02f, 1.0f}, Hex(0x18FFFF)}}},
      // --- the pets' platform and the pets on it ---
      {kPetPlatform,
       {{"", PrimitiveType::Cylinder, {0, 0.12f, 0}, {0.9f, 0.12f, 0.9f}, Hex(0xFFFFFF)},
        {"", PrimitiveType::Cylinder, {0, 0.1f, 0}, {0.98f, 0.08f, 0.98f}, Hex(0x4FC3F7)}},
       kPlatformSize},
      {"Pet/Dog",
       {{"", PrimitiveType::Capsule, {0, 0.12f, 0}, {0.18f, 0.2f, 0.18f}, Hex(0xC68642), {90, 0, 0}},
        {"", PrimitiveType::Sphere, {0, 0.24f, 0.18f}, {0.2f, 0.2f, 0.2f}, Hex(0xC68642)},
        {"", PrimitiveType::Sphere, {0, 0.21f, 0.28f}, {0.09f, 0.07f, 0.09f}, Hex(0xF1D3B3)},
        {"", PrimitiveType::Sphere, {0, 0.23f, 0.32f}, {0.04f, 0.04f, 0.04f}, Hex(0x1E1E24)},
        {"", PrimitiveType::Sphere, {-0.09f, 0.26f, 0.16f}, {0.06f, 0.13f, 0.04f}, Hex(0x6D4C41)},
        {"", PrimitiveType::Sphere, {0.09f, 0.26f, 0.16f}, {0.06f, 0.13f, 0.04f}, Hex(0x6D4C41)},
        {"", PrimitiveType::Capsule, {0, 0.2f, -0.2f}, {0.04f, 0.07f, 0.04f}, Hex(0xC68642), {-40, 0, 0}}},
       kPetSize},
      {"Pet/Cat",
       {{"", PrimitiveType::Capsule, {0, 0.12f, 0}, {0.16f, 0.18f, 0.16f}, Hex(0x9E9E9E), {90, 0, 0}},
        {"", PrimitiveType::Sphere, {0, 0.25f, 0.16f}, {0.19f, 0.18f, 0.18f}, Hex(0x9E9E9E)},
        {"", PrimitiveType::Cone, {-0.06f, 0.36f, 0.15f}, {0.06f, 0.08f, 0.05f}, Hex(0x757575)},
        {"", PrimitiveType::Cone, {0.06f, 0.36f, 0.15f}, {0.06f, 0.08f, 0.05f}, Hex(0x757575)},
        {"", PrimitiveType::Sphere, {-0.05f, 0.27f, 0.25f}, {0.035f, 0.04f, 0.02f}, Hex(0x8BC34A)},
        {"", PrimitiveType::Sphere, {0.05f, 0.27f, 0.25f}, {0.035f, 0.04f, 0.02f}, Hex(0x8BC34A)},
        {"", PrimitiveType::Capsule, {0, 0.26f, -0.2f}, {0.035f, 0.12f, 0.035f}, Hex(0x757575), {-20, 0, 0}}},
       kPetSize},
      {"Pet/Pig",
       {{"", PrimitiveType::Sphere, {0, 0.15f, 0}, {0.3f, 0.26f, 0.36f}, Hex(0xF8A5C2)},
        {"", PrimitiveType::Cylinder, {0, 0.17f, 0.19f}, {0.1f, 0.03f, 0.08f}, Hex(0xF06292), {90, 0, 0}},
        {"", PrimitiveType::Cone, {-0.08f, 0.29f, 0.1f}, {0.06f, 0.06f, 0.04f}, Hex(0xF06292)},
        {"", PrimitiveType::Cone, {0.08f, 0.29f, 0.1f}, {0.06f, 0.06f, 0.04f}, Hex(0xF06292)},
        {"", PrimitiveType::Sphere, {-0.06f, 0.22f, 0.17f}, {0.03f, 0.03f, 0.02f}, Hex(0x1E1E24)},
        {"", PrimitiveType::Sphere, {0.06f, 0.22f, 0.17f}, {0.03f, 0.03f, 0.02f}, Hex(0x1E1E24)}},
       kPetSize},
      {"Pet/Penguin",
       {{"", PrimitiveType::Capsule, {0, 0.2f, 0}, {0.22f, 0.2f, 0.2f}, Hex(0x263238)},
        {"", PrimitiveType::Sphere, {0, 0.18f, 0.06f}, {0.16f, 0.26f, 0.12f}, Hex(0xFFFFFF)},
        {"", PrimitiveType::Cone, {0, 0.3f, 0.12f}, {0.05f, 0.07f, 0.05f}, Hex(0xFF9800), {90, 0, 0}},
        {"", PrimitiveType::Sphere, {-0.05f, 0.34f, 0.09f}, {0.03f, 0.03f, 0.02f}, Hex(0xFFFFFF)},
        {"", PrimitiveType::Sphere, {0.05f, 0.34f, 0.09f}, {0.03f, 0.03f, 0.02f}, Hex(0xFFFFFF)},
        {"", PrimitiveType::Sphere, {0, 0.02f, 0.06f}, {0.16f, 0.03f, 0.1f}, Hex(0xFF9800)}},
       kPetSize},
      {"Pet/Dragon",
       {{"", PrimitiveType::Capsule, {0, 0.14f, 0}, {0.18f, 0.2f, 0.18f}, Hex(0x43A047), {90, 0, 0}},
        {"", PrimitiveType::Sphere, {0, 0.28f, 0.17f}, {0.2f, 0.18f, 0.22f}, Hex(0x43A047)},
        {"", PrimitiveType::Cone, {-0.06f, 0.4f, 0.13f}, {0.04f, 0.1f, 0.04f}, Hex(0xFFD54F)},
        {"", PrimitiveType::Cone, {0.06f, 0.4f, 0.13f}, {0.04f, 0.1f, 0.04f}, Hex(0xFFD54F)},
        {"", PrimitiveType::Box, {-0.16f, 0.26f, -0.02f}, {0.22f, 0.02f, 0.14f}, Hex(0xE53935), {0, 0, 25}},
        {"", PrimitiveType::Box, {0.16f, 0.26f, -0.02f}, {0.22f, 0.02f, 0.14f}, Hex(0xE53935), {0, 0, -25}},
        {"", PrimitiveType::Cone, {0, 0.27f, -0.08f}, {0.05f, 0.07f, 0.05f}, Hex(0xFFD54F)},
        {"", PrimitiveType::Sphere, {-0.05f, 0.31f, 0.27f}, {0.035f, 0.04f, 0.02f}, Hex(0xFFEB3B)},
        {"", PrimitiveType::Sphere, {0.05f, 0.31f, 0.27f}, {0.035f, 0.04f, 0.02f}, Hex(0xFFEB3B)}},
       kPetSize},
  };
  return models;
}

const Model* Find(std::string_view name) {
  for (const Model& model : Models()) {
    if (model.name == name) return &model;
  }
  return nullptr;
}

engine::GameObject& JointGroup(engine::GameObject& root, std::string_view joint) {
  if (joint.empty()) return root;
  for (const auto& child : root.children()) {
    if (child->name() == joint) return *child;
  }
  return *root.CreateChild(std::string(joint));
}

}  // namespace

bool Exists(std::string_view model) { return Find(model) != nullptr; }

engine::GameObject* Build(engine::GameObject& parent, std::string_view model) {
  const Model* recipe = Find(model);
  if (!recipe) return nullptr;
  engine::GameObject* root = parent.CreateChild(std::string(model));
  for (const Part& part : recipe->parts) {
    engine::GameObject* piece = JointGroup(*root, part.joint).CreateChild("Part");
    piece->transform().SetLocalPosition(part.at * recipe->scale);
    piece->transform().SetLocalRotation(engine::Euler(part.euler));
    piece->transform().SetLocalScale(part.scale * recipe->scale);
    engine::Material material;
    material.color = part.color;
    piece->AddComponent<engine::MeshRenderer>(part.mesh, material)->SetCastShadow(true);
  }
  return root;
}

}  // namespace game::ShopItemModels
