/*
 * Moves the named groups of an outfit onto the avatar's objects of the same name and switches the
 * avatar's own clothes off meanwhile. Dress finds or adds the changer, builds the model and passes
 * it to ChangeCloth, which runs RemoveCloth first, so one changer keeps one outfit at a time. The
 * references ChangeCloth stores are what RemoveCloth later destroys and restores from.
 */
#include "game/characters/cloth_changer.h"

#include <map>

#include "engine/field_visitor.h"
#include "engine/game_object.h"
#include "engine/mesh_renderer.h"
#include "engine/world.h"
#include "game/characters/shop_item_models.h"

namespace game {

namespace {

using AvatarJoints = std::map<std::string, engine::GameObject*, std::less<>>;

// Every object of the avatar by name, depth first, leaving out the clothing itself (it may be
// built on the avatar already); on a duplicate name the later one wins.
void CatalogueJoints(engine::GameObject& object, const engine::GameObject& clothing, AvatarJoints& byName) {
  if (&object == &clothing) return;
  byName[object.name()] = &object;
  for (const auto& child : object.children()) CatalogueJoints(*child, clothing, byName);
}

}  // namespace

void ClothChanger::Reflect(engine::FieldVisitor& v) { v.Field("coveredParts", coveredParts); }

engine::GameObject* ClothChanger::ChangeCloth(engine::GameObject& sourceClothing, engine::GameObject& targetAvatar) {
  RemoveCloth();
  AvatarJoints joints;
  CatalogueJoints(targetAvatar, sourceClothing, joints);
  sourceClothing.SetParent(&targetAvatar, false);
  std::vector<engine::GameObject*> groups;
  // Reparenting a group takes it out of children(), so the loop that moves groups walks a copy of
  // the list.
  for (const auto& child : sourceClothing.children()) groups.push_back(child.get());
  for (engine::GameObject* group : groups) {
    auto joint = joints.find(group->name());
    if (joint == joints.end()) continue;
    group->SetParent(joint->second, false);
    // A stitched group no longer hangs under the root, so RemoveCloth needs its own reference to
    // find it.
    stitched_.emplace_back(group);
  }
  clothRoot_ = &sourceClothing;
  avatar_ = &targetAvatar;
  ShowOwnClothes(targetAvatar, false);
  return &sourceClothing;
}

void ClothChanger::RemoveCloth() {
  for (const engine::Ref<engine::GameObject>& group : stitched_) {
    if (group) world().Destroy(group.get());
  }
  stitched_.clear();
  if (clothRoot_) world().Destroy(clothRoot_.get());
  clothRoot_ = nullptr;
  // avatar_ stays set, so calling this again merely shows the same parts once more.
  if (avatar_) ShowOwnClothes(*avatar_, true);
}

void ClothChanger::ShowOwnClothes(engine::GameObject& avatar, bool show) const {
  for (const std::string& name : coveredParts) {
    engine::GameObject* part = avatar.FindInChildren(name);
    auto* renderer = part ? part->GetComponent<engine::MeshRenderer>() : nullptr;
    if (renderer) renderer->SetEnabled(show);
  }
}

engine::GameObject* ClothChanger::Dress(engine::GameObject& avatar, std::string_view model) {
  ClothChanger* changer = avatar.GetComponent<ClothChanger>();
  if (!changer) changer = avatar.AddComponent<ClothChanger>();
  engine::GameObject* outfit = ShopItemModels::Build(avatar, model);
  // A null build never reaches ChangeCloth, so an outfit already worn stays on.
  return outfit ? changer->ChangeCloth(*outfit, avatar) : nullptr;
}

}  // namespace game
