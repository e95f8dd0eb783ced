/*
 * Paints each recipe on its own temporary SpritePainter and copies the result into the region the
 * atlas reserved for it, one after another.
 */
#include "render/sprite_recipe.h"

namespace render {

void PaintSprites(const std::vector<SpriteRecipe>& recipes, SpriteAtlas& atlas) {
  for (const SpriteRecipe& recipe : recipes) {
    const SpriteRegion& region = atlas.Add(recipe.name, recipe.width, recipe.height, recipe.border, recipe.tiledEdges);
    SpritePainter painter(recipe.width, recipe.height, recipe.unit);
    recipe.paint(painter);
    painter.CopyTo(atlas, region);
  }
}

}  // namespace render
