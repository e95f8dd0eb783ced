// What the player buys in the shops is on his character and stays on it: bought through the
// shops' counter in a running level 1, saved when the game quits, and put on again at the next
// launch — looked for on the rig itself: the hat in the head's hat slot, the outfit's parts on
// the rig's joints with the plain clothes no longer drawn, the pet on its platform beside him.

#include <gtest/gtest.h>

#include "app/game_host.h"
#include "engine/game_object.h"
#include "engine/mesh_renderer.h"
#include "engine/transform.h"
#include "framework/temp_folder.h"
#include "game/boot/gf.h"
#include "game/characters/character_rig.h"
#include "game/characters/pet_item_manager.h"
#include "game/characters/player_entity.h"
#include "game/progress/user_data_component.h"
#include "game/shops/shop_counter.h"
#include "game/world/level_entity.h"
#include "level_one_host.h"

namespace {

using game::GF;
using game::ShopCounter;
using game::ShopKind;
using game::ShopShelf;

constexpr int kTracksuit = 5;   // outfits, 500 money
constexpr int kCowboyHat = 10;  // hats, 800 money
constexpr int kPuppy = 1;       // pets, 600 money

bool WaitForDressedLevel(app::GameHost& host) {
  if (!game_test::AnswerConsent(host)) return false;
  for (int i = 0; i < 600 && !(game::LevelEntity::Instance && game::LevelEntity::Instance->IsAllReady); ++i) {
    game_test::Frames(host, 1);
  }
  game_test::Frames(host, 5);
  return game::LevelEntity::Instance && game::LevelEntity::Instance->IsAllReady;
}

bool DrawnPart(engine::GameObject& character, std::string_view part) {
  engine::GameObject* found = character.FindInChildren(part);
  auto* renderer = found ? found->GetComponent<engine::MeshRenderer>() : nullptr;
  return renderer && renderer->enabled();
}

// The rig's parts as the shops left them: what sits on the joints and what is drawn.
void ExpectDressed(game::PlayerEntity& player) {
  engine::GameObject& character = player.gameObject();
  const game::CharacterRig* rig = character.GetComponent<game::CharacterRig>();
  ASSERT_NE(rig, nullptr);
  ASSERT_NE(rig->hatSlot(), nullptr);
  EXPECT_NE(rig->hatSlot()->gameObject().FindInChildren("Hat_Cowboy"), nullptr) << "the hat is on the head";
  for (std::string_view joint : {"Body", "ArmL", "ArmR", "LegL", "LegR"}) {
    engine::GameObject* rigJoint = character.FindInChildren("Rig")->FindInChildren(joint);
    ASSERT_NE(rigJoint, nullptr) << joint;
    int stitched = 0;
    for (const auto& child : rigJoint->children()) stitched += child->name() == joint ? 1 : 0;
    EXPECT_EQ(stitched, 1) << "one outfit part rides on " << joint;
  }
  for (std::string_view plain : {"Torso", "SleeveL", "SleeveR", "ThighL", "ThighR"}) {
    EXPECT_FALSE(DrawnPart(character, plain)) << plain << " is under the outfit";
  }
  EXPECT_TRUE(DrawnPart(character, "Skull"));
  ASSERT_NE(player.petManager(), nullptr);
  EXPECT_EQ(player.petManager()->lastPetId(), kPuppy);
  engine::Transform* platform = player.petManager()->GetPetTransform();
  ASSERT_NE(platform, nullptr);
  EXPECT_TRUE(platform->gameObject().activeInHierarchy());
  EXPECT_NE(platform->gameObject().FindInChildren("Pet/Dog"), nullptr);
  EXPECT_LT(engine::Distance(platform->position(), player.transform().position()), 4) << "the pet keeps close";
}

TEST(WornItemsScenarioTest, ABoughtOutfitHatAndPetShowOnTheCharacterAndComeBackAfterARestart) {
  TempFolder save;
  {
    app::GameHost host(game_test::LevelOneOptions(save));
    ASSERT_TRUE(game_test::StartGame(host));
    GF::UserData->SetMONEY(1900);
    ShopCounter outfits(ShopKind::Items, ShopShelf::ItemCategory(2));
    ShopCounter hats(ShopKind::Items, ShopShelf::ItemCategory(3));
    ShopCounter pets(ShopKind::Pets, ShopShelf::Pets());
    EXPECT_EQ(outfits.Tap(kTracksuit), ShopCounter::TapResult::Bought);
    EXPECT_EQ(hats.Tap(kCowboyHat), ShopCounter::TapResult::Bought);
    EXPECT_EQ(pets.Tap(kPuppy), ShopCounter::TapResult::Bought);
    EXPECT_EQ(GF::UserData->MONEY(), 0);
    game_test::Frames(host, 30);
    game::PlayerEntity* player = game::LevelEntity::Instance->player();
    ASSERT_NE(player, nullptr);
    ExpectDressed(*player);
    host.Quit();
  }

  app::GameHost host(game_test::LevelOneOptions(save));
  ASSERT_TRUE(WaitForDressedLevel(host));
  game::PlayerEntity* player = game::LevelEntity::Instance->player();
  ASSERT_NE(player, nullptr);
  SCOPED_TRACE("on the menu after a restart");
  ExpectDressed(*player);
  EXPECT_EQ(ShopShelf::ItemCategory(2).Bought(), std::vector<int>{kTracksuit});
}

}  // namespace
