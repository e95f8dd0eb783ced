#pragma once
// ShopItemModels: the models of what the shops sell, built from primitives by the model name the
// shop tables give (ItemModel): hats that sit in the rig's hat slot, outfits, boards the
// character rides and pets, plus the pets' platform ("ShopItems/Pets/Pet"). A model is a fresh
// object tree under the parent; an outfit's parts are grouped under children named after the
// rig joints they belong on ("Body", "ArmL", "LegR" ...), which ClothChanger stitches onto a
// character.
//
// It only builds looks: nothing here moves, animates or is saved.

#include <string_view>

namespace engine {
class GameObject;
}

namespace game::ShopItemModels {

inline constexpr std::string_view kPetPlatform = "ShopItems/Pets/Pet";

// The model's root, the last child of `parent`; null when no model has that name.
engine::GameObject* Build(engine::GameObject& parent, std::string_view model);
bool Exists(std::string_view model);

}  // namespace game::ShopItemModels
