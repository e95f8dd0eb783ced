#pragma once
// TextSpriteAsset: a named set of the small icons rich text may inline with <sprite name=X>
// (the money and gem icons, the character icons). It is read from the built-in resources,
// "Resources/<name>.json" of the content: {"sprites": ["USD_1", "Gem", ...]}. It holds names
// only; the renderer draws the icons from its atlas.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetRegistry;
}

namespace game {

struct TextSpriteAsset {
  std::string name;
  std::vector<std::string> sprites;

  bool HasSprite(std::string_view sprite) const;
};

// Null (with a warning) when the file is missing or is not such a set.
std::shared_ptr<const TextSpriteAsset> LoadTextSpriteAsset(engine::AssetRegistry& assets, std::string_view name);

}  // namespace game
