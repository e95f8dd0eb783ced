/*
 * Boots a whole GameHost for each test and steps it by hand through the switch between maps 1 and
 * 2. The fixture starts the game, finishes the guide and buys the level-change area, so the tests
 * begin on map 1 with the way to map 2 open. WalkInto moves the player onto a trigger and runs
 * frames until the expected level has started, then the tests read the outcome from the
 * LevelEntity, UserData, Setting and UI singletons. Those singletons follow the level being shown,
 * so areas and items are looked up by path again after a switch.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/game_host.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/settings_store.h"
#include "framework/temp_folder.h"
#include "framework/ui_manager.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/game_procedure.h"
#include "game/characters/player_entity.h"
#include "game/data/const.h"
#include "game/data/level_table.h"
#include "game/input/camera_follower.h"
#include "game/input/camera_switcher.h"
#include "game/progress/user_data_component.h"
#include "game/ui/game_ui_form.h"
#include "game/ui/level_up_dialog.h"
#include "game/ui/ui_extension.h"
#include "game/world/change_level_area.h"
#include "game/world/common_unlock_item.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"
#include "game/world/trigger_helper.h"
#include "level_one_host.h"

namespace map_change_scenario {

constexpr float kDt = 1.0f / 60;

// Level 1 after its guide with its third block and the level-change area in it bought.
class MapChangeScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = std::make_unique<app::GameHost>(game_test::LevelOneOptions(save));
    ASSERT_TRUE(game_test::StartGame(*host));
    ASSERT_TRUE(game_test::PlayThroughGuide(*host));
    game_test::DismissFollowers(*game::LevelEntity::Instance->player());
    // The lot lies in the third block, bought first as a player would.
    game::UnlockableItem* block = game_test::LevelItem("Blocks/Block_3");
    ASSERT_NE(block, nullptr);
    // A remaining count of zero is what makes an item bought; the return test checks the same call
    // through IsUnlocked().
    block->SetUnlockRemainCount(0, true, true, false);
    game::UnlockableItem* lot = game_test::LevelItem("Blocks/Block_3/LevelChangeArea");
    ASSERT_NE(lot, nullptr);
    lot->SetUnlockRemainCount(0, true, true, false);
    Run(1);
  }
  void Run(float seconds) {
    // Steps simulated time, not wall time: Run(0.2f) is about 12 frames, and zero seconds runs
    // none.
    for (float t = 0; t < seconds; t += kDt) host->Frame(kDt);
  }
  // Gives null both when the path is absent and when the object there has no ChangeLevelArea. It
  // reads Instance unchecked, so a level must be loaded.
  static game::ChangeLevelArea* Area(const char* path) {
    engine::GameObject* go = game::LevelEntity::Instance->gameObject().Find(path);
    return go ? go->GetComponent<game::ChangeLevelArea>() : nullptr;
  }
  static game::PlayerEntity* Player() {
    return game::LevelEntity::Instance ? game::LevelEntity::Instance->player() : nullptr;
  }
  // Returns 0 when no level or no level data is there, which never equals the ids 1 and 2 that the
  // tests wait for.
  static int ShownLevelId() {
    const game::LevelEntity* level = game::LevelEntity::Instance;
    return level && level->LvData ? level->LvData->Id : 0;
  }
  // Puts the player in `zone` and waits for the fade and the other map to be played.
  bool WalkInto(const game::TriggerHelper& zone, int expectedLevelId) {
    const engine::Vector3 at = zone.transform().position();
    game::PlayerEntity* player = Player();
    // Only x and z come from the zone; the player keeps his own height.
    player->transform().SetPosition({at.x, player->transform().position().y, at.z});
    Run(0.2f);
    // The transition is sampled here, about 12 frames after the move, because it would be over
    // once the other map is being played. The result stays in `switching` for the test to check,
    // and the next call overwrites it.
    switcher = game::CameraFollower::Instance->gameObject().GetComponent<game::CameraSwitcher>();
    switching = switcher && switcher->IsSwitchingLevel();
    // Waits at most 600 frames, ten simulated seconds. The id is compared first: a match with a
    // nonzero id means a level exists, so IsStart is not read through a null pointer.
    for (int i = 0; i < 10 * 60; ++i) {
      host->Frame(kDt);
      game::LevelEntity* level = game::LevelEntity::Instance;
      if (ShownLevelId() == expectedLevelId && level->IsStart && Player()) break;
    }
    Run(0.5f);
    // A timeout also ends up here, so the answer comes from the final state and not from how the
    // loop ended. The procedure check rejects a map that is merely shown behind the menu.
    return ShownLevelId() == expectedLevelId && game::GF::Fsm->IsCurrentProcedure<game::GameProcedure>();
  }
  static float DistanceTo(const engine::Transform* point) {
    // A missing point or player gives a huge distance, so a "closer than 0.5" check fails instead
    // of crashing.
    return point && Player() ? engine::Distance(Player()->transform().position(), point->position()) : 1e9f;
  }

  // Declared before the host so that it is destroyed after it: the folder outlives the game that
  // saves into it.
  TempFolder save;
  std::unique_ptr<app::GameHost> host;
  game::CameraSwitcher* switcher = nullptr;
  bool switching = false;
};

TEST_F(MapChangeScenarioTest, TheAreaFadesToTheNextMapWithThePlayerAtItsArrivalPoint) {
  game::ChangeLevelArea* area = Area("Blocks/Block_3/LevelChangeArea/Building/Travel");
  ASSERT_NE(area, nullptr);
  ASSERT_TRUE(WalkInto(*area->nextLevelTrigger, 2));
  EXPECT_TRUE(switching) << "the level-switch transition plays";
  EXPECT_EQ(game::GF::UserData->GAME_LEVEL(), 2);
  // The fallback of 7 differs from the expected 0, so a key that was never stored fails the check
  // too.
  EXPECT_EQ(game::GF::Setting->GetInt(game::Const::UserData::USER_SPAWN_POINT_TYPE, 7), 0) << "used up";
  game::ChangeLevelArea* back = Area("WayBack");
  ASSERT_NE(back, nullptr);
  EXPECT_LT(DistanceTo(back->firstSpawnPoint.get()), 0.5f);
  EXPECT_TRUE(Player()->Ctrlable()) << "played at once, no tap on the menu";
}

// Map 1 is left as it was: coming back shows the pooled level again with what was bought and
// the money it had, the player in front of the area he went through; map 2 keeps its own
// record.
TEST_F(MapChangeScenarioTest, TheBackAreaReturnsToMapOneAsItWasLeft) {
  // Kept only to compare addresses after the return; it is not dereferenced.
  game::LevelEntity* mapOne = game::LevelEntity::Instance;
  game::GF::UserData->SetMONEY(4321);
  game::UnlockableItem* bought = game_test::LevelItem("Blocks/Block_3/SubwayEntrance");
  ASSERT_NE(bought, nullptr);
  bought->SetUnlockRemainCount(0, true, true, false);
  Run(0.5f);
  game::ChangeLevelArea* area = Area("Blocks/Block_3/LevelChangeArea/Building/Travel");
  ASSERT_TRUE(WalkInto(*area->nextLevelTrigger, 2));
  const int mapTwoMoney = game::GF::UserData->MONEY();
  EXPECT_NE(mapTwoMoney, 4321) << "map 2 has its own money";
  // Moves map 2's money off its starting sum, so the search in its record below looks for a value
  // set during play: with 300 at arrival it looks for 305.
  game::GF::UserData->SetMONEY(mapTwoMoney + 5);

  Run(1);
  game::ChangeLevelArea* back = Area("WayBack");
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(WalkInto(*back->preLevelTrigger, 1));
  EXPECT_EQ(game::LevelEntity::Instance, mapOne) << "the pooled level shown again";
  EXPECT_EQ(game::GF::UserData->GAME_LEVEL(), 1);
  EXPECT_EQ(game::GF::UserData->MONEY(), 4321);
  bought = game_test::LevelItem("Blocks/Block_3/SubwayEntrance");
  ASSERT_NE(bought, nullptr);
  EXPECT_TRUE(bought->IsUnlocked());
  EXPECT_TRUE(game_test::LevelItem("Blocks/Block_3/LevelChangeArea")->IsUnlocked());
  area = Area("Blocks/Block_3/LevelChangeArea/Building/Travel");
  // Coming back from the next map uses returnSpawnPoint, while a first arrival is checked against
  // firstSpawnPoint.
  EXPECT_LT(DistanceTo(area->returnSpawnPoint.get()), 0.5f);
  EXPECT_NE(game::GF::Setting->GetString(game::LevelEntity::RecordKey(2)).find(std::to_string(mapTwoMoney + 5)),
            std::string::npos)
      << "map 2's record kept its money";

  // And on again: the zone the player left through listens once more.
  Run(1);
  EXPECT_TRUE(WalkInto(*area->nextLevelTrigger, 2));
}

// Walking back from the first map keeps the first map.
TEST_F(MapChangeScenarioTest, NoMapBeforeTheFirst) {
  // The arrival type is stored by hand because EnterNextLevel is called directly here, without
  // walking through an area. It is why the player is expected at the return point below, though
  // the map stays the same.
  game::GF::Setting->SetInt(game::Const::UserData::USER_SPAWN_POINT_TYPE, game::ChangeLevelArea::kArriveFromNext);
  auto* game = game::GF::Fsm->GetCurrentProcedure<game::GameProcedure>();
  ASSERT_NE(game, nullptr);
  game->EnterNextLevel(false);
  for (int i = 0; i < 5 * 60 && !(game::LevelEntity::Instance && game::LevelEntity::Instance->IsStart); ++i) {
    host->Frame(kDt);
  }
  Run(0.5f);
  EXPECT_EQ(game::GF::UserData->GAME_LEVEL(), 1);
  EXPECT_EQ(ShownLevelId(), 1);
  game::ChangeLevelArea* area = Area("Blocks/Block_3/LevelChangeArea/Building/Travel");
  EXPECT_LT(DistanceTo(area->returnSpawnPoint.get()), 0.5f);
}

// An item waiting for an experience level opens when the level-up that reaches it is taken.
TEST_F(MapChangeScenarioTest, AStarItemOpensAtItsExperienceLevel) {
  game::LevelEntity* level = game::LevelEntity::Instance;
  const int next = game::GF::UserData->Exp_CurLevel() + 1;
  // The item is built detached and its unlock fields are set before AddChild, so it joins the
  // level already configured. The move hands ownership to the level; `bridge` remains a plain
  // pointer into it.
  std::unique_ptr<engine::GameObject> root = host->world().CreateDetached("StarBridge");
  auto* bridge = root->AddComponent<game::CommonUnlockItem>();
  bridge->IsLevelStarUnlock = true;
  bridge->LevelStarNum = next;
  bridge->unlockNeedItemNum = 900;
  level->gameObject().AddChild(std::move(root));
  Run(0.2f);
  ASSERT_FALSE(bridge->IsUnlocked()) << "level " << next << " is not reached yet";

  game::GameUIForm* hud = game::GameUIForm::Instance;
  // Adds ten more than the current level's maximum, enough to pass it from any starting amount: a
  // maximum of 100 would give 110.
  hud->AddExp(hud->LevelMax(hud->curLevel) + 10);
  game::LevelUpDialog* dialog = nullptr;
  for (int i = 0; i < 10 * 60 && !dialog; ++i) {
    host->Frame(kDt);
    // Looks at the top form on each frame for up to ten seconds. Another form on top, or none,
    // leaves `dialog` null and the wait goes on.
    framework::UIForm* form = game::GF::UI->GetUIForm(game::UIExtension::GetTopUIFormId());
    dialog = form ? dynamic_cast<game::LevelUpDialog*>(form->logic()) : nullptr;
  }
  ASSERT_NE(dialog, nullptr) << "the level-up dialog came";
  EXPECT_FALSE(bridge->IsUnlocked()) << "not before the level-up is taken";
  // The back press is how this test takes the level-up; the experience level and the item are
  // checked only after it.
  host->inputDriver().PressBack();
  Run(1.5f);
  EXPECT_EQ(game::GF::UserData->Exp_CurLevel(), next);
  EXPECT_TRUE(bridge->IsUnlocked());
}

}  // namespace map_change_scenario
