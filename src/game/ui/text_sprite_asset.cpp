/*
 * Builds a set of sprite names from a JSON resource, giving null with a warning when the file or
 * its list is absent, and answers exact, case-sensitive lookups by linear search.
 */
#include "game/ui/text_sprite_asset.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/asset_registry.h"
#include "engine/format.h"
#include "engine/log.h"

namespace game {

bool TextSpriteAsset::HasSprite(std::string_view sprite) const {
  return std::find(sprites.begin(), sprites.end(), sprite) != sprites.end();
}

std::shared_ptr<const TextSpriteAsset> LoadTextSpriteAsset(engine::AssetRegistry& assets, std::string_view name) {
  std::string address = engine::Format("Assets/MainGame/Resources/{0}.json", name);
  if (!assets.Exists(address)) {
    engine::Log::Warning("The text sprite asset '{0}' does not exist.", name);
    return nullptr;
  }
  std::shared_ptr<const nlohmann::json> json = assets.LoadJson(address);
  // The contains test comes before the lookup because operator[] on a const json object requires
  // the key to exist.
  if (!json || !json->is_object() || !json->contains("sprites") || !(*json)["sprites"].is_array()) {
    engine::Log::Warning("The text sprite asset '{0}' has no list of sprites.", name);
    return nullptr;
  }
  auto asset = std::make_shared<TextSpriteAsset>();
  asset->name = std::string(name);
  for (const nlohmann::json& sprite : (*json)["sprites"]) {
    // Entries that are not strings are skipped: ["Gem", 7] yields one name, and an empty list
    // yields a valid asset without names.
    if (sprite.is_string()) asset->sprites.push_back(sprite.get<std::string>());
  }
  return asset;
}

}  // namespace game
