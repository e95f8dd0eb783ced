/*
 * Checks that the bus stop's upgrade panel opens for a player who is already on the pad when play
 * starts. SetUp plays one whole session, leaves the player on the pad and quits; each test then
 * builds a second host on the same save folder. BusStop and PanelShows look up the global level
 * and HUD afresh on each call, so they serve whichever host is running.
 */
#include <gtest/gtest.h>

#include "app/game_host.h"
#include "engine/game_object.h"
#include "engine/physics_world.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/procedure_manager.h"
#include "framework/temp_folder.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/game_procedure.h"
#include "game/characters/player_entity.h"
#include "game/ui/game_ui_form.h"
#include "game/world/level_entity.h"
#include "game/world/trigger_helper.h"
#include "game/world/upgradable_unlockable.h"
#include "level_one_host.h"

namespace {

// The cast gives null for a missing item as well as for one of another type.
game::UpgradableUnlockable* BusStop() {
  auto* item = game_test::LevelItem("Blocks/Block_1/BusStop_1");
  return dynamic_cast<game::UpgradableUnlockable*>(item);
}

bool PanelShows() {
  // The HUD is open only in play.
  if (!game::GF::Fsm->IsCurrentProcedure<game::GameProcedure>()) return false;
  const game::GameUIForm* hud = game::GameUIForm::Instance;
  return hud && hud->upgradePanel->gameObject().activeSelf() && hud->curUpgradableItem.get() == BusStop();
}

// A player who quit standing on the bus stop's upgrade pad comes back to the level on it.
class UpgradePadStartScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::GameHost host(game_test::LevelOneOptions(save));
    ASSERT_TRUE(game_test::StartGame(host));
    ASSERT_TRUE(game_test::PlayThroughGuide(host));
    game::UpgradableUnlockable* stop = BusStop();
    ASSERT_NE(stop, nullptr);
    ASSERT_TRUE(stop->upgradeSelectionTrigger);
    game::PlayerEntity* player = game::LevelEntity::Instance->player();
    ASSERT_NE(player, nullptr);
    engine::Vector3 pad = stop->upgradeSelectionTrigger->transform().position();
    // Only x and z come from the pad; the player keeps his own height. The sync hands the moved
    // position to the physics before the frames run.
    player->transform().SetPosition({pad.x, player->transform().position().y, pad.z});
    host.world().physics().SyncTransforms();
    game_test::Frames(host, 60);
    ASSERT_TRUE(PanelShows()) << "stepping onto the pad offers its panel";
    host.Quit();
  }

  TempFolder save;
};

TEST_F(UpgradePadStartScenarioTest, ThePadOffersItsPanelWhenPlayStartsAndNotWhileTheMenuIsUp) {
  app::GameHost host(game_test::LevelOneOptions(save));
  ASSERT_TRUE(game_test::AnswerConsent(host));
  // Waits at most 600 frames for the level, without StartGame, which would start play and take the
  // menu away.
  for (int i = 0; i < 600 && !(game::LevelEntity::Instance && game::LevelEntity::Instance->IsAllReady); ++i) {
    game_test::Frames(host, 1);
  }
  ASSERT_NE(BusStop(), nullptr);
  game_test::Frames(host, 60);
  EXPECT_FALSE(game::LevelEntity::Instance->IsStart);
  EXPECT_FALSE(PanelShows()) << "the menu is up";

  ASSERT_TRUE(game_test::StartGame(host));
  game_test::Frames(host, 30);
  EXPECT_TRUE(PanelShows()) << "the player stands on the pad as play starts";
}

TEST_F(UpgradePadStartScenarioTest, APanelClosedOnThePadStaysClosedUntilThePlayerStepsOffAndOn) {
  app::GameHost host(game_test::LevelOneOptions(save));
  ASSERT_TRUE(game_test::StartGame(host));
  game_test::Frames(host, 30);
  ASSERT_TRUE(PanelShows());
  game::GameUIForm::Instance->HideUpgradePanel(false);
  game_test::Frames(host, 60);
  EXPECT_FALSE(PanelShows()) << "standing on does not offer it again";

  game::PlayerEntity* player = game::LevelEntity::Instance->player();
  // The saved game put him back on the pad, so his own position serves as the pad's.
  const engine::Vector3 pad = player->transform().position();
  player->transform().SetPosition(pad + engine::Vector3(6, 0, 0));
  host.world().physics().SyncTransforms();
  // These frames off the pad let the zone notice him leaving; put back at once, he would not count
  // as stepping on again.
  game_test::Frames(host, 30);
  player->transform().SetPosition(pad);
  host.world().physics().SyncTransforms();
  game_test::Frames(host, 30);
  EXPECT_TRUE(PanelShows()) << "stepping on again does";
}

}  // namespace
