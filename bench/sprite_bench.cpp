// Costs of the sprite atlas and of drawing from it: painting every game sprite (once per
// process, at start), building the UI list of a shop screen of sliced buttons with icons and
// shines, and building the world quads of a level's zones (sliced, with repeating dashes).

#include <benchmark/benchmark.h>

#include <deque>
#include <string>

#include "app/game_sprite_recipes.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_shiny.h"
#include "engine/world.h"
#include "render/draw_list.h"
#include "render/sprite_atlas.h"
#include "render/sprite_table.h"
#include "render/ui_draw_list_builder.h"
#include "render/world_sprite_mesh.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The benches draw the game's own sprites, as the program does.
[[maybe_unused]] const bool kGameSprites = (render::UseSpriteTable(app::GameSpriteRecipes()), true);

void BM_PaintGameSprites(benchmark::State& state) {
  const std::vector<render::SpriteRecipe> recipes = app::GameSpriteRecipes();
  for (auto _ : state) {
    render::SpriteAtlas atlas;
    render::PaintSprites(recipes, atlas);
    benchmark::DoNotOptimize(atlas.pixels().data());
  }
  state.counters["sprites"] = static_cast<double>(recipes.size());
}
BENCHMARK(BM_PaintGameSprites)->Unit(benchmark::kMillisecond);

// `rows` rows of three shop cards: a sliced panel, a sliced shining button, a coin and a
// filled progress bar each.
void BM_ShopScreenUiList(benchmark::State& state) {
  World world;
  world.input().screenSize = {540, 960};
  GameObject* root = world.CreateGameObject("Canvas", nullptr, true);
  root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
  auto add = [&](GameObject* parent, Vector2 at, Vector2 size, const char* sprite, Image::Type type) {
    GameObject* go = world.CreateGameObject("Element", parent, true);
    go->rectTransform()->SetSizeDelta(size);
    go->rectTransform()->SetAnchoredPosition(at);
    auto* image = go->AddComponent<Image>();
    image->sprite = sprite;
    image->type = type;
    return go;
  };
  for (int r = 0; r < state.range(0); ++r) {
    for (int c = 0; c < 3; ++c) {
      GameObject* card = add(root, {-330.0f + 330 * c, 800.0f - 260 * r}, {300, 240}, "Panel", Image::Type::Sliced);
      add(card, {0, 70}, {80, 80}, "USD_1", Image::Type::Simple);
      add(card, {0, -20}, {240, 30}, "ProgressBarFill", Image::Type::Filled)->GetComponent<Image>()->fillAmount = 0.6f;
      add(card, {0, -80}, {240, 70}, "RoundButton", Image::Type::Sliced)->AddComponent<UIShiny>();
    }
  }
  world.Step(0.3f);
  render::UiDrawListBuilder builder;
  render::UiDrawList list;
  for (auto _ : state) builder.Build(world, list);
  state.counters["quads"] = static_cast<double>(list.quadCount());
}
BENCHMARK(BM_ShopScreenUiList)->Arg(2)->Arg(6);

void BM_ZoneQuads(benchmark::State& state) {
  static const std::string zone = "Zone";
  render::DrawList list;
  for (int i = 0; i < state.range(0); ++i) {
    render::TransparentItem item;
    item.kind = render::TransparentItem::Kind::Sprite;
    item.sprite = &zone;
    item.size = {4, 4 + (i % 3)};
    item.world = glm::translate(Matrix4x4(1), Vector3(i % 20, 0, i / 20));
    list.transparent.push_back(item);
  }
  const render::SpriteAtlas& atlas = render::Sprites();
  render::WorldSpriteMesh mesh;
  for (auto _ : state) mesh.Build(list, atlas);
  state.counters["quads"] = static_cast<double>(mesh.quadCount());
}
BENCHMARK(BM_ZoneQuads)->Arg(50)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
