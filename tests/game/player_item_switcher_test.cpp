// What the character wears, on a small rig of named joints: one model per slot, the same item
// asked for twice loads once, a missing model leaves the slot empty and can be set again, a
// board lifts the rig and its removal lowers it, and an outfit's parts land on the joints of
// their names — a part for a joint the avatar lacks stays on the outfit's root.

#include "game/characters/player_item_switcher.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/mesh_renderer.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/log_capture.h"
#include "framework/settings_store.h"
#include "game/boot/gf.h"
#include "game/characters/character_rig.h"
#include "game/characters/cloth_changer.h"
#include "game_services.h"

namespace {

using game::PlayerItemSwitcher;

// Builds a character whose Rig holds a Body with Torso, Head, both arms and a left leg, and a
// HatSlot under the Head. The joints are all in place before CharacterRig and the switcher are
// added, so either can look them up by name. The log capture is declared before the world and so
// outlives it.
class PlayerItemSwitcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    character = world.CreateGameObject("Player");
    engine::GameObject* rig = character->CreateChild("Rig");
    engine::GameObject* body = rig->CreateChild("Body");
    torso = body->CreateChild("Torso");
    // The torso's own renderer stands for the plain clothes that an outfit has to cover.
    torso->AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Capsule, engine::Material{});
    body->CreateChild("Head")->CreateChild("HatSlot");
    for (const char* joint : {"ArmL", "ArmR", "LegL"}) body->CreateChild(joint);  // no right leg
    character->AddComponent<game::CharacterRig>();
    switcher = character->AddComponent<PlayerItemSwitcher>();
  }
  engine::GameObject* HatSlot() const { return character->FindInChildren("HatSlot"); }
  // Counts every child of the slot, so a replaced model that was left behind would show up as a
  // second one.
  int HatModels() const { return HatSlot()->childCount(); }

  LogCapture log;
  engine::World world;
  game_test::GameServices services{world};
  engine::GameObject* character = nullptr;
  engine::GameObject* torso = nullptr;
  PlayerItemSwitcher* switcher = nullptr;
};

TEST_F(PlayerItemSwitcherTest, AHatIsLoadedOnceAndReplacedOrTakenOff) {
  switcher->ChangeHat(10, "Hat_Cowboy");
  ASSERT_NE(switcher->hatObj(), nullptr);
  EXPECT_EQ(switcher->hatObj()->parent(), HatSlot());
  // Wearing the same hat again must add no log line; the count is noted after the first load, so
  // that load's own lines do not matter.
  const int lines = static_cast<int>(log.lines.size());
  switcher->ChangeHat(10, "Hat_Cowboy");
  EXPECT_EQ(static_cast<int>(log.lines.size()), lines) << "no reload, no log";
  switcher->ChangeHat(11, "Hat_Crown");
  // The frame is ended before counting, so that the removal of the old hat has been carried out.
  world.EndFrame();
  EXPECT_EQ(HatModels(), 1);
  EXPECT_EQ(switcher->hatObj()->name(), "Hat_Crown");
  switcher->ChangeHat(PlayerItemSwitcher::kNone, "");
  world.EndFrame();
  EXPECT_EQ(HatModels(), 0);
  EXPECT_EQ(switcher->lastHatId(), PlayerItemSwitcher::kNone);
}

TEST_F(PlayerItemSwitcherTest, AMissingModelSaysSoAndLeavesTheSlotFreeForTheNextTry) {
  // A failed load must leave the last id at kNone. If it kept 10, the next request for id 10 would
  // look like the hat already worn and would be skipped.
  switcher->ChangeHat(10, "Hat_Nothing");
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, {"Prefab Lost: Hat_Nothing"}));
  EXPECT_EQ(switcher->lastHatId(), PlayerItemSwitcher::kNone);
  switcher->ChangeHat(10, "Hat_Cap");
  EXPECT_EQ(switcher->lastHatId(), 10);

  // The same holds for a board: with no model the character is not riding, and the slot object
  // stays inactive.
  switcher->ChangeSkate(1, "Skate_Nothing");
  EXPECT_FALSE(switcher->IsRiding()) << "no board, no riding";
  EXPECT_FALSE(character->FindInChildren("SkateSlot")->activeSelf());
}

TEST_F(PlayerItemSwitcherTest, ABoardLiftsTheRigOntoItsDeckUntilItIsTakenOff) {
  engine::Transform& rig = character->FindInChildren("Rig")->transform();
  switcher->ChangeSkate(1, "Skate_Blue");
  EXPECT_TRUE(switcher->IsRiding());
  EXPECT_TRUE(character->FindInChildren("SkateSlot")->activeSelf());
  EXPECT_FLOAT_EQ(rig.localPosition().y, PlayerItemSwitcher::kDeckHeight);
  // Changing boards goes from one to the other without a removal between them. Adding the height
  // again would put the rig at twice kDeckHeight.
  switcher->ChangeSkate(2, "Skate_Red");
  EXPECT_FLOAT_EQ(rig.localPosition().y, PlayerItemSwitcher::kDeckHeight) << "lifted once, not twice";
  // The rig began at height 0, so taking the board off must bring it back exactly there.
  switcher->RemoveSkate();
  EXPECT_FALSE(switcher->IsRiding());
  EXPECT_FLOAT_EQ(rig.localPosition().y, 0);
}

TEST_F(PlayerItemSwitcherTest, AnOutfitRidesOnTheJointsOfItsPartsAndCoversThePlainClothes) {
  switcher->ChangeOutfit(5, "Outfit_Tracksuit");
  for (const char* joint : {"Body", "ArmL", "ArmR", "LegL"}) {
    engine::GameObject* at = character->FindInChildren("Rig")->FindInChildren(joint);
    ASSERT_NE(at, nullptr);
    bool stitched = false;
    // An outfit part bears the name of the joint it belongs to, so a stitched part shows as a
    // child with its parent's own name, such as an ArmL under ArmL.
    for (const auto& child : at->children()) stitched = stitched || child->name() == joint;
    EXPECT_TRUE(stitched) << joint;
  }
  ASSERT_NE(switcher->changedOutfit(), nullptr);
  EXPECT_NE(switcher->changedOutfit()->FindInChildren("LegR"), nullptr) << "the avatar has no LegR: kept on the root";
  // Only the renderer is switched off; the Torso object itself stays in the rig.
  EXPECT_FALSE(torso->GetComponent<engine::MeshRenderer>()->enabled());
  // The worn outfit's path is also written to the settings, and taking the outfit off below sets
  // it back to an empty string.
  EXPECT_EQ(game::GF::Setting->GetString(PlayerItemSwitcher::kOutfitPathKey), "Outfit_Tracksuit");

  // Taking the outfit off must also switch the torso's renderer on again, or the character would
  // be left without a visible torso.
  switcher->ChangeOutfit(PlayerItemSwitcher::kNone, "");
  world.EndFrame();
  EXPECT_TRUE(torso->GetComponent<engine::MeshRenderer>()->enabled());
  EXPECT_EQ(character->FindInChildren("Rig")->FindInChildren("Body")->FindInChildren("Part"), nullptr);
  EXPECT_EQ(game::GF::Setting->GetString(PlayerItemSwitcher::kOutfitPathKey), "");
}

}  // namespace
