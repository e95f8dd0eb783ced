#include "app/game_sprite_recipes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/field_visitor.h"
#include "engine/log.h"
#include "framework/log_capture.h"
#include "game/util/enum_names.h"
#include "render/sprite_atlas.h"

namespace {

using render::SpriteAtlas;
using render::SpriteRegion;

// The game's table painted into an atlas of the test's own, once for the whole suite.
const SpriteAtlas& GameSprites() {
  struct Painted {
    SpriteAtlas atlas;
    Painted() { render::PaintSprites(app::GameSpriteRecipes(), atlas); }
  };
  static const Painted painted;
  return painted.atlas;
}

// Every name the game's data and code may ask for.
std::vector<std::string> ListedNames() {
  std::vector<std::string> names = {
      "Gem", "Star", "Lock", "Arrow", "Hand", "AD", "JoystickRing", "JoystickKnob", "RoundButton", "Panel", "Circle",
      "Ring", "ProgressBarBack", "ProgressBarFill", "Zone", "Shine",
      // The runner's sign shapes (with the circle above) and the sign's equals.
      "Triangle", "Rectangle", "Equal",
      // One person per act type, named as the members are.
      "Ads", "None", "Master", "HomelessCharacter", "Participant", "Recruiter", "SquidGuard", "TopGuard", "Vip",
      "UpgradeGuard", "HomelessBeggar",
      // The upgrade rows' icons, as the upgrade table names them.
      "Icon_Bed", "Icon_Car", "Icon_Queue", "Icon_Speed", "Icon_Capacity", "Icon_Vip", "Icon_Money",
      // The buffs' icons, as the buff table names them.
      "Buff_Piggy", "Buff_Revenue", "Buff_Car",
      // The loading view and the ad overlay.
      "LoadingTrack", "LoadingBar", "LoadingGlow", "AdBreakCard", "RoundedCard", "SplashSky", "SkyFade",
      // The shops' item pictures, as the shop tables name them.
      "Skate_Blue", "Skate_Red", "Scooter", "Hoverboard", "Outfit_Tracksuit", "Outfit_Guard", "Outfit_Suit",
      "Outfit_Chef", "Hat_Cap", "Hat_Cowboy", "Hat_Crown", "Hat_Mask", "Pet_Dog", "Pet_Cat", "Pet_Pig", "Pet_Penguin",
      "Pet_Dragon"};
  for (int n = 1; n <= 4; ++n) {
    names.push_back("USD_" + std::to_string(n));
    names.push_back("CashStack_" + std::to_string(n));
  }
  return names;
}

// The texel at a fraction of the region, as straight (not premultiplied) colour 0..1.
engine::Vector4 Straight(const SpriteAtlas& atlas, const SpriteRegion& r, float fx, float fy) {
  const std::uint8_t* t =
      atlas.Texel(r.x + static_cast<int>(fx * (r.width - 1)), r.y + static_cast<int>(fy * (r.height - 1)));
  const float a = t[3] / 255.0f;
  if (a == 0) return engine::Vector4(0);
  return {t[0] / 255.0f / a, t[1] / 255.0f / a, t[2] / 255.0f / a, a};
}

TEST(GameSpriteRecipesTest, EveryListedSpriteHasARectangleInsideTheAtlasWithPaintInIt) {
  const SpriteAtlas& atlas = GameSprites();
  for (const std::string& name : ListedNames()) {
    SCOPED_TRACE(name);
    const SpriteRegion* r = atlas.Find(name);
    ASSERT_NE(r, nullptr);
    EXPECT_GT(r->width, 8);
    EXPECT_GT(r->height, 8);
    EXPECT_GE(r->x, 0);
    EXPECT_GE(r->y, 0);
    EXPECT_LE(r->x + r->width, atlas.width());
    EXPECT_LE(r->y + r->height, atlas.height());
    int painted = 0;
    for (int y = 0; y < r->height; ++y) {
      for (int x = 0; x < r->width; ++x) painted += atlas.Texel(r->x + x, r->y + y)[3] > 0 ? 1 : 0;
    }
    // Even the thin streak of the shine covers a tenth of its rectangle.
    EXPECT_GT(painted, r->width * r->height / 10);
  }
}

TEST(GameSpriteRecipesTest, SpritesKeepTheirGutterApartAndTexelsArePremultiplied) {
  const SpriteAtlas& atlas = GameSprites();
  const auto& regions = atlas.regions();
  for (std::size_t i = 0; i < regions.size(); ++i) {
    for (std::size_t j = i + 1; j < regions.size(); ++j) {
      const SpriteRegion &a = regions[i], &b = regions[j];
      const int g = SpriteAtlas::kGutter;
      const bool apart = a.x + a.width + g <= b.x || b.x + b.width + g <= a.x || a.y + a.height + g <= b.y ||
                         b.y + b.height + g <= a.y;
      EXPECT_TRUE(apart) << a.name << " and " << b.name;
    }
  }
  const std::vector<std::uint8_t>& pixels = atlas.pixels();
  std::size_t brighterThanAlpha = 0;
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    for (int c = 0; c < 3; ++c) brighterThanAlpha += pixels[i + c] > pixels[i + 3] ? 1 : 0;
  }
  EXPECT_EQ(brighterThanAlpha, 0u);
}

TEST(GameSpriteRecipesTest, SlicedShapesLeaveAMiddleToStretchAndIconsAreNotSliced) {
  const SpriteAtlas& atlas = GameSprites();
  for (const char* name :
       {"RoundButton", "Panel", "Zone", "ProgressBarBack", "ProgressBarFill", "LoadingGlow", "RoundedCard"}) {
    const SpriteRegion& r = *atlas.Find(name);
    ASSERT_TRUE(r.sliced()) << name;
    EXPECT_LT(r.border.x + r.border.z, r.width) << name;
    EXPECT_LT(r.border.y + r.border.w, r.height) << name;
  }
  EXPECT_TRUE(atlas.Find("Zone")->tiledEdges);
  for (const char* name : {"USD_1", "Gem", "Circle", "Shine"}) EXPECT_FALSE(atlas.Find(name)->sliced()) << name;
}

TEST(GameSpriteRecipesTest, CoinsShowTheirStyleColourAndRoundIconsHaveClearCorners) {
  struct Case {
    const char* name;
    int strongest;  // 0 red, 1 green, 2 blue: the channel that leads on the coin's face
  };
  const Case cases[] = {{"USD_1", 0}, {"USD_2", 1}, {"USD_3", 2}, {"USD_4", 2}};
  const SpriteAtlas& atlas = GameSprites();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SpriteRegion& r = *atlas.Find(c.name);
    // Beside the mark, on the face.
    const engine::Vector4 face = Straight(atlas, r, 0.3f, 0.5f);
    EXPECT_GT(face.a, 0.99f);
    for (int channel = 0; channel < 3; ++channel) {
      if (channel != c.strongest) {
        EXPECT_GT(face[c.strongest], face[channel]) << channel;
      }
    }
    for (auto [fx, fy] : {std::pair{0.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}}) {
      EXPECT_EQ(Straight(atlas, r, fx, fy).a, 0);
    }
  }
  // Gold, not orange or yellow-green: red over green over blue, well apart.
  const engine::Vector4 gold = Straight(atlas, *atlas.Find("USD_1"), 0.3f, 0.5f);
  EXPECT_GT(gold.r, 0.9f);
  EXPECT_GT(gold.g, 0.6f);
  EXPECT_LT(gold.b, 0.45f);
  // Purple: red and blue both over green.
  const engine::Vector4 purple = Straight(atlas, *atlas.Find("USD_4"), 0.3f, 0.5f);
  EXPECT_GT(purple.r, purple.g);
}

// The skies are stretched over the whole screen: a step between rows shows as a band.
TEST(GameSpriteRecipesTest, TheSkiesFadeFromTopToBottomWithoutSteps) {
  const SpriteAtlas& atlas = GameSprites();
  constexpr int kLargestStep = 4;
  for (const char* name : {"SplashSky", "SkyFade"}) {
    SCOPED_TRACE(name);
    const SpriteRegion& sky = *atlas.Find(name);
    for (int y = 1; y < sky.height; ++y) {
      for (int x : {0, sky.width / 2, sky.width - 1}) {
        const std::uint8_t* above = atlas.Texel(sky.x + x, sky.y + y - 1);
        const std::uint8_t* below = atlas.Texel(sky.x + x, sky.y + y);
        EXPECT_EQ(below[3], 255) << "row " << y;
        for (int c = 0; c < 3; ++c) EXPECT_LE(std::abs(below[c] - above[c]), kLargestStep) << "row " << y;
      }
    }
  }
  // The splash: evening blue above a warm horizon. The consent screen's: darker at the top.
  const SpriteRegion& splash = *atlas.Find("SplashSky");
  const engine::Vector4 top = Straight(atlas, splash, 0.5f, 0), horizon = Straight(atlas, splash, 0.5f, 1);
  EXPECT_GT(top.b, top.r);
  EXPECT_GT(horizon.r, horizon.b);
  const SpriteRegion& fade = *atlas.Find("SkyFade");
  EXPECT_LT(Straight(atlas, fade, 0.5f, 0).r, Straight(atlas, fade, 0.5f, 1).r - 0.3f);
}

TEST(GameSpriteRecipesTest, EveryActTypeHasAPersonIconUnderItsName) {
  const SpriteAtlas& atlas = GameSprites();
  for (const engine::EnumEntry& entry : engine::EnumNames<game::ActType>::entries) {
    EXPECT_TRUE(atlas.Contains(entry.name)) << entry.name;
  }
}

// Every name of the game's table finds its shape, and names sharing a shape share its look.
TEST(GameSpriteRecipesTest, EveryGameSpriteFindsItsShapeAndSharedShapesPaintAlike) {
  LogCapture log;
  const std::vector<render::SpriteRecipe> recipes = app::GameSpriteRecipes();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(recipes.size(), ListedNames().size());
  const SpriteAtlas& atlas = GameSprites();
  for (auto [a, b] : {std::pair{"Vip", "Icon_Vip"}, {"CashStack_1", "Icon_Money"}}) {
    SCOPED_TRACE(b);
    const SpriteRegion &ra = *atlas.Find(a), &rb = *atlas.Find(b);
    ASSERT_EQ(ra.width, rb.width);
    ASSERT_EQ(ra.height, rb.height);
    int differing = 0;
    for (int y = 0; y < ra.height; ++y) {
      for (int x = 0; x < ra.width; ++x) {
        differing += std::equal(atlas.Texel(ra.x + x, ra.y + y), atlas.Texel(ra.x + x, ra.y + y) + 4,
                                atlas.Texel(rb.x + x, rb.y + y))
                         ? 0
                         : 1;
      }
    }
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
