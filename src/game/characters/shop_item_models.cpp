/*
 * Builds hats, outfits, boards and pets out of coloured primitives, from recipes written in code.
 * ItemModels holds the recipes in one table made on first use, with SuitParts and BoardParts
 * supplying parts that several recipes share. Build looks a recipe up by its exact name, creates a
 * root object under the given parent and adds one mesh child per part, grouped by joint where the
 * part names one. Exists answers from the same table, so a name it accepts is one Build can find.
 * Nothing here keeps track of what was built; removing the root is up to the caller.
 */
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

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha. For 0xE53935 the shifts give 229, 57
// and 53, so the colour is about 0.90, 0.22, 0.21. Bits above the low 24 are masked away.
constexpr engine::Color ModelHex(std::uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1};
}

// One primitive of a model. `joint` names the rig joint an outfit part is stitched to; parts of
// other models leave it empty.
struct ModelPart {
  std::string_view joint;
  PrimitiveType mesh;
  // Offset from the joint's group, or from the model's root when joint is empty, before the
  // recipe's scale is applied.
  Vector3 at;
  Vector3 scale;
  engine::Color color;
  Vector3 euler{0};
};

struct ItemModel {
  // A view, not a copy: it must point at text that lives as long as the table, as string literals
  // do.
  std::string_view name;
  std::vector<ModelPart> parts;
  // Pets are drawn small and scaled up together, so they read at phone size beside a person.
  float scale = 1;
};

// Build multiplies both offsets and sizes by this. The dog's head, sized 0.2 at height 0.24, comes
// out sized 0.34 at height 0.408.
constexpr float kPetSize = 1.7f;
constexpr float kPlatformSize = 1.3f;

// An outfit covers the rig's own clothes a shade larger, so it reads as worn over the body.
std::vector<ModelPart> SuitParts(engine::Color jacket, engine::Color trousers, std::vector<ModelPart> extras) {
  // Both arms, and both legs, use the same numbers because each is placed within its own joint;
  // left and right come from where the joints are, so no offset is mirrored here.
  std::vector<ModelPart> parts = {
      {"Body", PrimitiveType::Capsule, {0, 0.34f, 0}, {0.68f, 0.38f, 0.5f}, jacket},
      {"ArmL", PrimitiveType::Capsule, {0, -0.2f, 0}, {0.22f, 0.22f, 0.22f}, jacket},
      {"ArmR", PrimitiveType::Capsule, {0, -0.2f, 0}, {0.22f, 0.22f, 0.22f}, jacket},
      {"LegL", PrimitiveType::Capsule, {0, -0.32f, 0.02f}, {0.27f, 0.34f, 0.29f}, trousers},
      {"LegR", PrimitiveType::Capsule, {0, -0.32f, 0.02f}, {0.27f, 0.34f, 0.29f}, trousers},
  };
  // Extras go last, so Build has already made the joint groups they join.
  parts.insert(parts.end(), extras.begin(), extras.end());
  return parts;
}

// A board under the feet: the deck, four wheels across it.
std::vector<ModelPart> BoardParts(engine::Color deck, engine::Color wheels, std::vector<ModelPart> extras) {
  // The cylinder's axis is its y, so 0.05 is the thin side of the wheel and the two 0.16 values
  // are its round face.
  const Vector3 wheel{0.16f, 0.05f, 0.16f};
  // Turning by 90 about z lays that axis across the board, so the wheels face along z, the deck's
  // long side.
  const Vector3 roll{0, 0, 90};
  std::vector<ModelPart> parts = {
      {"", PrimitiveType::Box, {0, 0.17f, 0}, {0.62f, 0.07f, 1.5f}, deck},
      {"", PrimitiveType::Cylinder, {-0.22f, 0.08f, 0.5f}, wheel, wheels, roll},
      {"", PrimitiveType::Cylinder, {0.22f, 0.08f, 0.5f}, wheel, wheels, roll},
      {"", PrimitiveType::Cylinder, {-0.22f, 0.08f, -0.5f}, wheel, wheels, roll},
      {"", PrimitiveType::Cylinder, {0.22f, 0.08f, -0.5f}, wheel, wheels, roll},
  };
  // The scooter adds its post and handlebar this way; the plain skates pass an empty list and keep
  // just the five shared parts.
  parts.insert(parts.end(), extras.begin(), extras.end());
  return parts;
}

// A function-local static is built on the first call, and C++ makes that setup thread-safe. The
// vector is const afterwards, which keeps the pointers FindModel returns valid for later calls.
const std::vector<ItemModel>& ItemModels() {
  // The names are the keys that the shop rows' ItemModel has to spell, so renaming one here breaks
  // the items that refer to it. Entries without a trailing size are drawn at scale 1. Each part of
  // a new outfit needs a joint name, while hats, boards and pets leave it blank.
  static const std::vector<ItemModel> models = {
      // --- hats, in the hat slot on the crown of the head ---
      {"Hat_Cap",
       {{"", PrimitiveType::Sphere, {0, -0.06f, -0.02f}, {0.88f, 0.28f, 0.84f}, ModelHex(0xE53935)},
        {"", PrimitiveType::Box, {0, -0.14f, 0.44f}, {0.64f, 0.06f, 0.44f}, ModelHex(0xFFFFFF)},
        {"", PrimitiveType::Sphere, {0, 0.08f, -0.02f}, {0.12f, 0.08f, 0.12f}, ModelHex(0xFFFFFF)}}},
      {"Hat_Cowboy",
       {{"", PrimitiveType::Cylinder, {0, -0.1f, 0}, {1.36f, 0.03f, 1.36f}, ModelHex(0x8D5A2B)},
        {"", PrimitiveType::Cylinder, {0, 0.06f, 0}, {0.74f, 0.16f, 0.74f}, ModelHex(0x8D5A2B)},
        {"", PrimitiveType::Cylinder, {0, -0.04f, 0}, {0.76f, 0.05f, 0.76f}, ModelHex(0x3E2415)}}},
      {"Hat_Crown",
       {{"", PrimitiveType::Cylinder, {0, -0.02f, 0}, {0.72f, 0.1f, 0.72f}, ModelHex(0xFFC107)},
        {"", PrimitiveType::Cone, {0, 0.15f, 0.3f}, {0.16f, 0.24f, 0.16f}, ModelHex(0xFFC107)},
        {"", PrimitiveType::Cone, {0.28f, 0.15f, 0.1f}, {0.16f, 0.24f, 0.16f}, ModelHex(0xFFC107)},
        {"", PrimitiveType::Cone, {-0.28f, 0.15f, 0.1f}, {0.16f, 0.24f, 0.16f}, ModelHex(0xFFC107)},
        {"", PrimitiveType::Cone, {0.18f, 0.15f, -0.26f}, {0.16f, 0.24f, 0.16f}, ModelHex(0xFFC107)},
        {"", PrimitiveType::Cone, {-0.18f, 0.15f, -0.26f}, {0.16f, 0.24f, 0.16f}, ModelHex(0xFFC107)},
        {"", PrimitiveType::Sphere, {0, -0.02f, 0.36f}, {0.13f, 0.13f, 0.08f}, ModelHex(0xE53935)}}},
      // A guard's black mask over the whole head with the white circle on its face.
      {"Hat_Mask",
       {{"", PrimitiveType::Sphere, {0, -0.36f, 0.01f}, {0.86f, 0.82f, 0.82f}, ModelHex(0x1E1E24)},
        {"", PrimitiveType::Cylinder, {0, -0.34f, 0.41f}, {0.3f, 0.02f, 0.3f}, ModelHex(0xFFFFFF), {90, 0, 0}},
        {"", PrimitiveType::Cylinder, {0, -0.34f, 0.42f}, {0.2f, 0.02f, 0.2f}, ModelHex(0x1E1E24), {90, 0, 0}}}},
      // --- outfits, stitched onto the rig's joints ---
      {"Outfit_Tracksuit",
       SuitParts(ModelHex(0x1FA58F), ModelHex(0x17806F),
                 {{"ArmL", PrimitiveType::Box, {-0.1f, -0.2f, 0}, {0.04f, 0.4f, 0.05f}, ModelHex(0xFFFFFF)},
                  {"ArmR", PrimitiveType::Box, {0.1f, -0.2f, 0}, {0.04f, 0.4f, 0.05f}, ModelHex(0xFFFFFF)},
                  {"Body", PrimitiveType::Box, {0.14f, 0.44f, 0.24f}, {0.16f, 0.1f, 0.03f}, ModelHex(0xFFFFFF)}})},
      {"Outfit_Guard",
       SuitParts(ModelHex(0xE0457B), ModelHex(0xC2366A),
                 {{"Body", PrimitiveType::Cylinder, {0, 0.14f, 0}, {0.7f, 0.05f, 0.52f}, ModelHex(0x1E1E24)},
                  {"Body", PrimitiveType::Box, {0, 0.6f, 0.22f}, {0.18f, 0.1f, 0.04f}, ModelHex(0xFFFFFF)}})},
      {"Outfit_Suit",
       SuitParts(
           ModelHex(0xF2B705), ModelHex(0x24262B),
           {{"Body", PrimitiveType::Box, {0, 0.48f, 0.23f}, {0.18f, 0.3f, 0.04f}, ModelHex(0xFFFFFF)},
            {"Body", PrimitiveType::Cone, {-0.06f, 0.62f, 0.26f}, {0.1f, 0.1f, 0.06f}, ModelHex(0x111111), {0, 0, 90}},
            {"Body",
             PrimitiveType::Cone,
             {0.06f, 0.62f, 0.26f},
             {0.1f, 0.1f, 0.06f},
             ModelHex(0x111111),
             {0, 0, -90}}})},
      {"Outfit_Chef",
       SuitParts(ModelHex(0xF7F7F7), ModelHex(0x4A5563),
                 {{"Body", PrimitiveType::Sphere, {-0.08f, 0.46f, 0.24f}, {0.05f, 0.05f, 0.03f}, ModelHex(0x2B2B2B)},
                  {"Body", PrimitiveType::Sphere, {0.08f, 0.46f, 0.24f}, {0.05f, 0.05f, 0.03f}, ModelHex(0x2B2B2B)},
                  {"Body", PrimitiveType::Sphere, {-0.08f, 0.32f, 0.24f}, {0.05f, 0.05f, 0.03f}, ModelHex(0x2B2B2B)},
                  {"Body", PrimitiveType::Sphere, {0.08f, 0.32f, 0.24f}, {0.05f, 0.05f, 0.03f}, ModelHex(0x2B2B2B)},
                  {"Body", PrimitiveType::Cylinder, {0, 0.66f, 0.02f}, {0.4f, 0.05f, 0.34f}, ModelHex(0xE53935)}})},
      // --- boards, under the feet ---
      {"Skate_Blue", BoardParts(ModelHex(0x1E88E5), ModelHex(0xFFD54F), {})},
      {"Skate_Red", BoardParts(ModelHex(0xE53935), ModelHex(0xFFFFFF), {})},
      {"Scooter",
       BoardParts(
           ModelHex(0xB0BEC5), ModelHex(0x263238),
           {{"", PrimitiveType::Cylinder, {0, 0.75f, 0.68f}, {0.08f, 0.6f, 0.08f}, ModelHex(0x78909C)},
            {"", PrimitiveType::Cylinder, {0, 1.34f, 0.68f}, {0.06f, 0.36f, 0.06f}, ModelHex(0x263238), {0, 0, 90}}})},
      {"Hoverboard",
       {{"", PrimitiveType::Cylinder, {0, 0.2f, 0}, {1.1f, 0.06f, 1.5f}, ModelHex(0x7C4DFF)},
        {"", PrimitiveType::Cylinder, {0, 0.13f, 0}, {0.9f, 0.03f, 1.3f}, ModelHex(0x18FFFF)},
        {"", PrimitiveType::Box, {0, 0.24f, 0}, {0.12f, 0.02f, 1.0f}, ModelHex(0x18FFFF)}}},
      // --- the pets' platform and the pets on it ---
      {kPetPlatform,
       {{"", PrimitiveType::Cylinder, {0, 0.12f, 0}, {0.9f, 0.12f, 0.9f}, ModelHex(0xFFFFFF)},
        {"", PrimitiveType::Cylinder, {0, 0.1f, 0}, {0.98f, 0.08f, 0.98f}, ModelHex(0x4FC3F7)}},
       kPlatformSize},
      {"Pet/Dog",
       {{"", PrimitiveType::Capsule, {0, 0.12f, 0}, {0.18f, 0.2f, 0.18f}, ModelHex(0xC68642), {90, 0, 0}},
        {"", PrimitiveType::Sphere, {0, 0.24f, 0.18f}, {0.2f, 0.2f, 0.2f}, ModelHex(0xC68642)},
        {"", PrimitiveType::Sphere, {0, 0.21f, 0.28f}, {0.09f, 0.07f, 0.09f}, ModelHex(0xF1D3B3)},
        {"", PrimitiveType::Sphere, {0, 0.23f, 0.32f}, {0.04f, 0.04f, 0.04f}, ModelHex(0x1E1E24)},
        {"", PrimitiveType::Sphere, {-0.09f, 0.26f, 0.16f}, {0.06f, 0.13f, 0.04f}, ModelHex(0x6D4C41)},
        {"", PrimitiveType::Sphere, {0.09f, 0.26f, 0.16f}, {0.06f, 0.13f, 0.04f}, ModelHex(0x6D4C41)},
        {"", PrimitiveType::Capsule, {0, 0.2f, -0.2f}, {0.04f, 0.07f, 0.04f}, ModelHex(0xC68642), {-40, 0, 0}}},
       kPetSize},
      {"Pet/Cat",
       {{"", PrimitiveType::Capsule, {0, 0.12f, 0}, {0.16f, 0.18f, 0.16f}, ModelHex(0x9E9E9E), {90, 0, 0}},
        {"", PrimitiveType::Sphere, {0, 0.25f, 0.16f}, {0.19f, 0.18f, 0.18f}, ModelHex(0x9E9E9E)},
        {"", PrimitiveType::Cone, {-0.06f, 0.36f, 0.15f}, {0.06f, 0.08f, 0.05f}, ModelHex(0x757575)},
        {"", PrimitiveType::Cone, {0.06f, 0.36f, 0.15f}, {0.06f, 0.08f, 0.05f}, ModelHex(0x757575)},
        {"", PrimitiveType::Sphere, {-0.05f, 0.27f, 0.25f}, {0.035f, 0.04f, 0.02f}, ModelHex(0x8BC34A)},
        {"", PrimitiveType::Sphere, {0.05f, 0.27f, 0.25f}, {0.035f, 0.04f, 0.02f}, ModelHex(0x8BC34A)},
        {"", PrimitiveType::Capsule, {0, 0.26f, -0.2f}, {0.035f, 0.12f, 0.035f}, ModelHex(0x757575), {-20, 0, 0}}},
       kPetSize},
      {"Pet/Pig",
       {{"", PrimitiveType::Sphere, {0, 0.15f, 0}, {0.3f, 0.26f, 0.36f}, ModelHex(0xF8A5C2)},
        {"", PrimitiveType::Cylinder, {0, 0.17f, 0.19f}, {0.1f, 0.03f, 0.08f}, ModelHex(0xF06292), {90, 0, 0}},
        {"", PrimitiveType::Cone, {-0.08f, 0.29f, 0.1f}, {0.06f, 0.06f, 0.04f}, ModelHex(0xF06292)},
        {"", PrimitiveType::Cone, {0.08f, 0.29f, 0.1f}, {0.06f, 0.06f, 0.04f}, ModelHex(0xF06292)},
        {"", PrimitiveType::Sphere, {-0.06f, 0.22f, 0.17f}, {0.03f, 0.03f, 0.02f}, ModelHex(0x1E1E24)},
        {"", PrimitiveType::Sphere, {0.06f, 0.22f, 0.17f}, {0.03f, 0.03f, 0.02f}, ModelHex(0x1E1E24)}},
       kPetSize},
      {"Pet/Penguin",
       {{"", PrimitiveType::Capsule, {0, 0.2f, 0}, {0.22f, 0.2f, 0.2f}, ModelHex(0x263238)},
        {"", PrimitiveType::Sphere, {0, 0.18f, 0.06f}, {0.16f, 0.26f, 0.12f}, ModelHex(0xFFFFFF)},
        {"", PrimitiveType::Cone, {0, 0.3f, 0.12f}, {0.05f, 0.07f, 0.05f}, ModelHex(0xFF9800), {90, 0, 0}},
        {"", PrimitiveType::Sphere, {-0.05f, 0.34f, 0.09f}, {0.03f, 0.03f, 0.02f}, ModelHex(0xFFFFFF)},
        {"", PrimitiveType::Sphere, {0.05f, 0.34f, 0.09f}, {0.03f, 0.03f, 0.02f}, ModelHex(0xFFFFFF)},
        {"", PrimitiveType::Sphere, {0, 0.02f, 0.06f}, {0.16f, 0.03f, 0.1f}, ModelHex(0xFF9800)}},
       kPetSize},
      {"Pet/Dragon",
       {{"", PrimitiveType::Capsule, {0, 0.14f, 0}, {0.18f, 0.2f, 0.18f}, ModelHex(0x43A047), {90, 0, 0}},
        {"", PrimitiveType::Sphere, {0, 0.28f, 0.17f}, {0.2f, 0.18f, 0.22f}, ModelHex(0x43A047)},
        {"", PrimitiveType::Cone, {-0.06f, 0.4f, 0.13f}, {0.04f, 0.1f, 0.04f}, ModelHex(0xFFD54F)},
        {"", PrimitiveType::Cone, {0.06f, 0.4f, 0.13f}, {0.04f, 0.1f, 0.04f}, ModelHex(0xFFD54F)},
        {"", PrimitiveType::Box, {-0.16f, 0.26f, -0.02f}, {0.22f, 0.02f, 0.14f}, ModelHex(0xE53935), {0, 0, 25}},
        {"", PrimitiveType::Box, {0.16f, 0.26f, -0.02f}, {0.22f, 0.02f, 0.14f}, ModelHex(0xE53935), {0, 0, -25}},
        {"", PrimitiveType::Cone, {0, 0.27f, -0.08f}, {0.05f, 0.07f, 0.05f}, ModelHex(0xFFD54F)},
        {"", PrimitiveType::Sphere, {-0.05f, 0.31f, 0.27f}, {0.035f, 0.04f, 0.02f}, ModelHex(0xFFEB3B)},
        {"", PrimitiveType::Sphere, {0.05f, 0.31f, 0.27f}, {0.035f, 0.04f, 0.02f}, ModelHex(0xFFEB3B)}},
       kPetSize},
  };
  return models;
}

// Walks the table in order and takes the first exact match, so a second recipe with the same name
// would never be reached. The prefix is part of the name: "Pet/Dog" is found, "Dog" is not. The
// result points into the table and must not be deleted.
const ItemModel* FindModel(std::string_view name) {
  for (const ItemModel& model : ItemModels()) {
    if (model.name == name) return &model;
  }
  return nullptr;
}

// Gives the parts of one joint a shared parent. In Outfit_Tracksuit eight parts end up in five
// groups: Body, ArmL and ArmR with two each, LegL and LegR with one.
engine::GameObject& OutfitJointGroup(engine::GameObject& root, std::string_view joint) {
  if (joint.empty()) return root;
  for (const auto& child : root.children()) {
    if (child->name() == joint) return *child;
  }
  return *root.CreateChild(std::string(joint));
}

}  // namespace

bool Exists(std::string_view model) { return FindModel(model) != nullptr; }

// Adds a new model each time and leaves earlier ones under the parent alone, so a caller that
// swaps items destroys the old root first, as PlayerItemSwitcher does. Returns null for an unknown
// name.
engine::GameObject* Build(engine::GameObject& parent, std::string_view model) {
  const ItemModel* recipe = FindModel(model);
  // Nothing has been created yet, so a failed call leaves the parent as it was.
  if (!recipe) return nullptr;
  engine::GameObject* root = parent.CreateChild(std::string(model));
  for (const ModelPart& part : recipe->parts) {
    engine::GameObject* piece = OutfitJointGroup(*root, part.joint).CreateChild("Part");
    // The factor goes into offset and size alike: scaling the sizes alone would push a pet's parts
    // into each other, and scaling the offsets alone would pull them apart. The root and the joint
    // groups get no scale from the recipe.
    piece->transform().SetLocalPosition(part.at * recipe->scale);
    // The size set below runs along the part's own axes, before this turn. The dog's body is a
    // capsule stretched along y and then laid along z by its 90 about x.
    piece->transform().SetLocalRotation(engine::Euler(part.euler));
    piece->transform().SetLocalScale(part.scale * recipe->scale);
    // Each part gets a material of its own, so colouring one piece does not touch another.
    engine::Material material;
    material.color = part.color;
    piece->AddComponent<engine::MeshRenderer>(part.mesh, material)->SetCastShadow(true);
  }
  return root;
}

}  // namespace game::ShopItemModels
