// Every sprite the game asks for by name is painted: a name the table lacks draws a plain box
// and warns in the log, which a player sees as a missing picture.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/game_sprite_recipes.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/ads/ad_overlay_layout.h"
#include "game/boot/builtin_view_layout.h"
#include "render/sprite_atlas.h"

namespace {

const render::SpriteAtlas& GameSprites() {
  struct Painted {
    render::SpriteAtlas atlas;
    Painted() { render::PaintSprites(app::GameSpriteRecipes(), atlas); }
  };
  static const Painted painted;
  return painted.atlas;
}

// The names a rich text inlines with <sprite name=X>; a name left open to a number filled in
// at run time ("CashStack_") is completed with the first money style.
void AddInlineSprites(const std::string& text, std::set<std::string>& names) {
  static constexpr std::string_view kTag = "<sprite name=";
  for (std::size_t at = text.find(kTag); at != std::string::npos; at = text.find(kTag, at + 1)) {
    const std::size_t from = at + kTag.size();
    const std::size_t to = text.find('>', from);
    if (to == std::string::npos) return;
    std::string name = text.substr(from, to - from);
    if (!name.empty() && name.back() == '_') name += "1";
    names.insert(name);
  }
}

void AddNamesOf(engine::GameObject& root, std::set<std::string>& names) {
  for (engine::ui::Image* image : root.GetComponentsInChildren<engine::ui::Image>(true)) {
    if (!image->sprite.empty()) names.insert(image->sprite);
  }
  for (engine::ui::Text* text : root.GetComponentsInChildren<engine::ui::Text>(true))
    AddInlineSprites(text->text, names);
}

void AddNamesOf(const nlohmann::json& node, std::set<std::string>& names) {
  if (node.is_object()) {
    if (auto sprite = node.find("sprite"); sprite != node.end() && sprite->is_string() && !sprite->empty()) {
      names.insert(sprite->get<std::string>());
    }
    if (auto text = node.find("text"); text != node.end() && text->is_string()) AddInlineSprites(*text, names);
  }
  if (node.is_structured()) {
    for (const nlohmann::json& child : node) AddNamesOf(child, names);
  }
}

void ExpectAllPainted(const std::set<std::string>& names) {
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) EXPECT_TRUE(GameSprites().Contains(name)) << name;
}

// The loading view and the ad overlay exist before any layout loads, so their pictures are
// named in code.
TEST(SpriteNamesTest, TheViewsBuiltInCodeAskOnlyForPaintedSprites) {
  engine::World world;
  engine::GameObject* root = world.CreateGameObject("Views", nullptr, true);
  game::BuiltinViewLayout::Build(*root);
  game::AdOverlayLayout::Build(*root);
  std::set<std::string> names;
  AddNamesOf(*root, names);
  for (const char* expected : {"SplashSky", "LoadingTrack", "LoadingBar", "AdBreakCard", "RoundedCard"}) {
    EXPECT_TRUE(names.contains(expected)) << expected << " is no longer asked for; drop it from this list";
  }
  ExpectAllPainted(names);
}

TEST(SpriteNamesTest, TheShippedFormsAndScenesAskOnlyForPaintedSprites) {
  const char* source = std::getenv("ARENA_SOURCE_DIR");
  const std::filesystem::path root = source ? std::filesystem::path(source)
                                            : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
  std::set<std::string> names;
  for (const char* folder : {"assets/MainGame/UI/UIForms", "assets/MainGame/Scene"}) {
    for (const auto& file : std::filesystem::directory_iterator(root / folder)) {
      if (file.path().extension() != ".json") continue;
      SCOPED_TRACE(file.path().filename().string());
      AddNamesOf(nlohmann::json::parse(std::ifstream(file.path())), names);
    }
  }
  ExpectAllPainted(names);
}

}  // namespace
