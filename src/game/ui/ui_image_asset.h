#pragma once
// The image assets a form can load for its images: a texture (a PNG file, known by its
// size) or a sprite (a JSON file naming a rectangle of a texture and a pivot). The game never
// decodes pixels here; the renderer draws images by their names. ReadUIImageAsset tells what
// an asset's bytes are, and nothing more.

#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/math.h"
#include "engine/rect_transform.h"

namespace game {

struct UITexture {
  std::string name;
  int width = 0;
  int height = 0;
};

struct UISprite {
  std::string name;
  std::shared_ptr<const UITexture> texture;  // null when the sprite file names none
  engine::Rect rect;
  engine::Vector2 pivot{0.5f, 0.5f};
};

using UIImageAsset = std::variant<std::monostate, std::shared_ptr<const UITexture>, std::shared_ptr<const UISprite>>;

// A PNG gives a texture; a JSON object with a "rect" ([x, y, width, height], optional "pivot"
// [x, y] and "texture" name) gives a sprite; anything else gives nothing.
UIImageAsset ReadUIImageAsset(std::string_view name, std::string_view bytes);

// The whole texture as a sprite, pivot at its centre.
std::shared_ptr<const UISprite> SpriteOfTexture(const std::shared_ptr<const UITexture>& texture);

}  // namespace game
