/*
 * Checks how image bytes are told apart, then runs the helpers for images, icon sets, sounds,
 * vibration, texts and group depth inside a fully booted game. Loads answer through callbacks, so
 * a test starts its requests, runs some frames and then reads what the callbacks left in its local
 * variables; the frames must run while those locals are still alive. Files are written into the
 * fixture's private copy of the content. The sound list is emptied once the menu is reached, so
 * counts start from zero in each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/ui/canvas.h"
#include "framework/data_table_manager.h"
#include "framework/sound_group.h"
#include "game/data/upgrade_shop_table.h"
#include "game/ui/custom_ui_group_helper.h"
#include "game/ui/localization_extension.h"
#include "game/ui/text_sprite_asset.h"
#include "game/ui/ui_extension.h"
#include "game/ui/ui_image_asset.h"
#include "game/util/asset_path.h"
#include "game/world/sound_extension.h"
#include "ui_game.h"

namespace {

using game::GF;
namespace UIExtension = game::UIExtension;
namespace SoundExtension = game::SoundExtension;

// The first bytes of a PNG: its signature, then the IHDR chunk that holds the size.
std::string PngHeader(int width, int height) {
  // The explicit length of 16 keeps the zero bytes: without it the string would end at the first
  // zero, right after the 8 signature bytes.
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (int value : {width, height}) {
    // Highest byte first, as PNG stores numbers: 64 becomes 00 00 00 40.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
  }
  // The chunk announces 13 bytes (0x0d): 4 for the width, 4 for the height and these 5. No
  // checksum or pixel data follows, so the size has to be readable from the header alone.
  return bytes + std::string(5, '\0');
}

// The kind is decided by the bytes, not the name: the sprite here is called just "s" and is still
// recognised.
TEST(UIImageAssetTest, TellsTexturesSpritesAndOtherBytesApart) {
  game::UIImageAsset png = game::ReadUIImageAsset("a.png", PngHeader(64, 32));
  auto* texture = std::get_if<std::shared_ptr<const game::UITexture>>(&png);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ((*texture)->width, 64);
  EXPECT_EQ((*texture)->height, 32);

  game::UIImageAsset sprite = game::ReadUIImageAsset("s", R"({"rect": [4, 8, 16, 16], "pivot": [0, 1]})");
  auto* s = std::get_if<std::shared_ptr<const game::UISprite>>(&sprite);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ((*s)->rect, (engine::Rect{4, 8, 16, 16}));
  EXPECT_EQ((*s)->pivot, engine::Vector2(0, 1));

  // A rect beyond a float or an int's reach is no sprite either.
  for (const char* other :
       {"plain text", "{\"rect\": [1, 2]}", "[1, 2, 3, 4]", "\x89PNG", "{\"rect\": [0, 0, 1e39, 1]}",
        "{\"rect\": [0, 0, 3e9, 1], \"texture\": \"t\"}", "{\"rect\": [0, 0, 1e400, 1]}"}) {
    // Each input fails for its own reason: a bare signature has no size, 1e39 is too large for a
    // float, 3e9 for a 32-bit int, and 1e400 even for a double.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(game::ReadUIImageAsset("x", other))) << other;
  }
}

class UIHelpersTest : public ui_test::UiGame {
 protected:
  // The path is relative to the content root, so "Sprites/coin.png" here is what the game loads as
  // "Assets/MainGame/Sprites/coin.png".
  void WriteContent(const std::string& relative, const std::string& bytes) {
    folder.Write(std::filesystem::path("content") / relative, bytes);
  }
  static constexpr const char* kWarning = "UIExtension.SetSprite()失败, 资源不存在:Assets/MainGame/Sprites/none.png";
};

// One counter serves both loads, so zero proves that neither called back, not even with null.
TEST_F(UIHelpersTest, AMissingImageWarnsAndNeverCallsBack) {
  int calls = 0;
  UIExtension::LoadSprite("Assets/MainGame/Sprites/none.png", [&](auto) { ++calls; });
  UIExtension::LoadTexture("Assets/MainGame/Sprites/none.png", [&](auto) { ++calls; });
  Run(0.2f);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, kWarning));
}

TEST_F(UIHelpersTest, ATextureLoadsAsAWholeSpriteAndASpriteIsNoTexture) {
  WriteContent("Sprites/coin.png", PngHeader(64, 32));
  WriteContent("Sprites/gem.json", R"({"rect": [0, 0, 8, 8], "pivot": [0.25, 0.75]})");
  std::shared_ptr<const game::UISprite> fromTexture, sprite;
  // Starts non-null, so the null expected at the end can only have come from the callback: unlike
  // a missing file, an image of the wrong kind is answered, with null.
  std::shared_ptr<const game::UITexture> texture, spriteAsTexture = std::make_shared<game::UITexture>();
  UIExtension::LoadSprite("Assets/MainGame/Sprites/coin.png", [&](auto s) { fromTexture = s; });
  UIExtension::LoadSprite("Assets/MainGame/Sprites/gem.json", [&](auto s) { sprite = s; });
  UIExtension::LoadTexture("Assets/MainGame/Sprites/coin.png", [&](auto t) { texture = t; });
  UIExtension::LoadTexture("Assets/MainGame/Sprites/gem.json", [&](auto t) { spriteAsTexture = t; });
  Run(0.2f);
  ASSERT_NE(fromTexture, nullptr);
  // A plain texture becomes a sprite covering its full 64 by 32 pixels, with the pivot in the
  // middle.
  EXPECT_EQ(fromTexture->rect, (engine::Rect{0, 0, 64, 32}));
  EXPECT_EQ(fromTexture->pivot, engine::Vector2(0.5f, 0.5f));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->pivot, engine::Vector2(0.25f, 0.75f));
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width, 64);
  EXPECT_EQ(spriteAsTexture, nullptr);
}

// The upgrade rows name their icons by the atlas's names; the sprite files under Sprites/ say so.
TEST_F(UIHelpersTest, EveryUpgradeLinesIconLoadsAsTheAtlasIconOfItsName) {
  const auto* table = GF::DataTable->GetDataTable<game::UpgradeShopTable>();
  ASSERT_NE(table, nullptr);
  // With an empty table the loops below would pass without checking a single icon.
  ASSERT_FALSE(table->GetAllDataRows().empty());
  std::map<std::string, std::string> drawn;
  for (const game::UpgradeShopTable& row : table->GetAllDataRows()) {
    // The icon name is copied into the callback, which may run after this loop has moved on. A
    // sprite without a texture is recorded under a marker text, so a failure tells that case from
    // a wrong name.
    UIExtension::LoadSprite(game::AssetPath::GetSpritesPath(row.ItemIcon), [&drawn, icon = row.ItemIcon](auto sprite) {
      drawn[icon] = sprite && sprite->texture ? sprite->texture->name : "<no texture>";
    });
  }
  Run(0.2f);
  for (const game::UpgradeShopTable& row : table->GetAllDataRows()) EXPECT_EQ(drawn[row.ItemIcon], row.ItemIcon);
  EXPECT_FALSE(log.HasContaining(engine::LogLevel::Warning, {"SetSprite"}));
}

// A failed lookup is not remembered, so the file written afterwards is found. A successful one is:
// the last lookup must return the very same object.
TEST_F(UIHelpersTest, AnIconSetIsReadOnceAndAMissingOneAgainLater) {
  EXPECT_EQ(GF::Instance->GetTextSpriteAsset("Sprite Assets/Icons"), nullptr);
  WriteContent("Resources/Sprite Assets/Icons.json", R"({"sprites": ["USD_1", "Gem"]})");
  auto first = GF::Instance->GetTextSpriteAsset("Sprite Assets/Icons");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->HasSprite("USD_1"));
  EXPECT_FALSE(first->HasSprite("USD_9"));
  EXPECT_EQ(GF::Instance->GetTextSpriteAsset("Sprite Assets/Icons"), first);
}

TEST_F(UIHelpersTest, ARepeatedEffectWaitsForItsInterval) {
  EXPECT_GT(SoundExtension::PlayEffect("coin.wav", 0.5f), 0);
  Run(0.2f);
  EXPECT_EQ(SoundExtension::PlayEffect("coin.wav", 0.5f), 0);
  EXPECT_GT(SoundExtension::PlayEffect("other.wav", 0.5f), 0) << "each name has its own clock";
  Run(0.4f);
  // This is 0.6 s after the first play but only 0.4 s after the refused one, so it also shows that
  // a refused call does not restart the interval.
  EXPECT_GT(SoundExtension::PlayEffect("coin.wav", 0.5f), 0);
  EXPECT_EQ(Played("coin.wav"), 2u);
}

TEST_F(UIHelpersTest, EffectsPlayInTheSoundGroupUnlessThatGroupIsMissing) {
  EXPECT_GT(SoundExtension::PlayEffect("click.wav"), 0);
  // A result of 0 means that nothing was played, and the count below confirms that the output
  // never received it.
  EXPECT_EQ(SoundExtension::PlaySound("click.wav", "NoGroup", {0, 0, 0}, false), 0);
  EXPECT_EQ(Played("click.wav"), 1u);
}

TEST_F(UIHelpersTest, VibrationFollowsTheVibrateGroupsMute) {
  SoundExtension::PlayVibrate(50);
  GF::Sound->GetSoundGroup("Vibrate")->SetMute(true);
  SoundExtension::PlayVibrate(80);
  EXPECT_EQ(vibrations, std::vector<int>{50});
}

TEST_F(UIHelpersTest, ALookupOfAMissingKeyGivesTheKey) {
  // Text and key are equal here, so this line alone cannot tell a found entry from a missing one;
  // the replacement text below can.
  EXPECT_EQ(game::LocalizationExtension::GetLocalString("Shop"), "Shop");
  GF::Localization->RemoveRawString("Shop");
  GF::Localization->AddRawString("Shop", "Boutique");
  EXPECT_EQ(game::LocalizationExtension::GetLocalString("Shop"), "Boutique");
  EXPECT_EQ(game::LocalizationExtension::GetLocalString("Nope"), "Nope");
}

TEST_F(UIHelpersTest, AGroupsNewDepthMovesItsCanvas) {
  auto* helper = GF::UI->GetUIGroup("Dialog")->root()->GetComponent<game::CustomUIGroupHelper>();
  ASSERT_NE(helper, nullptr);
  helper->SetDepth(3);
  // Each step of depth is worth 100 in sorting order, so depth 3 gives 300.
  EXPECT_EQ(helper->canvas()->sortingOrder, 300);
  EXPECT_TRUE(helper->canvas()->overrideSorting);
}

}  // namespace
