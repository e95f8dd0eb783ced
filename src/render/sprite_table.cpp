/*
 * Holds the recipes handed in until the first Sprites() call paints them. Both functions take the
 * table's lock, so a table arriving during painting waits and is then refused.
 */
#include "render/sprite_table.h"

#include <mutex>
#include <utility>

#include "engine/log.h"

namespace render {

namespace {

struct Table {
  std::mutex lock;
  std::vector<SpriteRecipe> recipes;
  bool painted = false;
};

Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

void UseSpriteTable(std::vector<SpriteRecipe> recipes) {
  Table& table = TheTable();
  std::lock_guard guard(table.lock);
  if (table.painted) {
    engine::Log::Warning("The sprite atlas is painted already; a later sprite table is not used.");
    return;
  }
  table.recipes = std::move(recipes);
}

const SpriteAtlas& Sprites() {
  struct Painted {
    SpriteAtlas atlas;
    Painted() {
      Table& table = TheTable();
      std::lock_guard guard(table.lock);
      PaintSprites(table.recipes, atlas);
      table.recipes.clear();
      table.painted = true;
    }
  };
  // A local static is constructed once even if several threads arrive together; the others wait
  // until it is painted.
  static const Painted painted;
  return painted.atlas;
}

}  // namespace render
