/*
 * Boots level 1 headless on a temporary save folder and checks buying, followers, object numbering
 * and the camera from the player's side. A test builds a GameHost, gets past the consent screen,
 * sets up a situation by moving the player or by calling a facility directly, steps frames and
 * then reads the result. The running game is reached through shared statics such as
 * LevelEntity::Instance and GF, so a test that launches twice ends its first host before building
 * the second. Followers and payments take game time, which is why assertions come after a number
 * of frames at 60 a second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/game_host.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/data_table_manager.h"
#include "framework/entity_manager.h"
#include "framework/framework.h"
#include "framework/settings_store.h"
#include "framework/temp_folder.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/game_procedure.h"
#include "game/characters/follower_entity.h"
#include "game/characters/player_entity.h"
#include "game/data/character_table.h"
#include "game/input/camera_follower.h"
#include "game/input/camera_switcher.h"
#include "game/progress/user_data_component.h"
#include "game/world/bus_stop.h"
#include "game/world/employees_shop.h"
#include "game/world/entity_extension.h"
#include "game/world/game_block.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/guide_manager.h"
#include "game/world/level_entity.h"
#include "game/world/top_guard_platform.h"
#include "game/world/trigger_helper.h"
#include "game/world/unlockable_item.h"
#include "game/world/upgradable_unlockable.h"
#include "level_one_host.h"

namespace {

// Level 1 as a player meets it: booted headless, started with a tap, bought into.
class LevelOneScenarioTest : public ::testing::Test {
 protected:
  app::CommandLine Options() const { return game_test::LevelOneOptions(save); }
  static void Frames(app::GameHost& host, int n) { game_test::Frames(host, n); }
  // ASSERT_TRUE returns from the function it stands in, so a failed start ends this helper and not
  // the test that called it.
  static void StartGame(app::GameHost& host) { ASSERT_TRUE(game_test::StartGame(host)); }
  static game::UnlockableItem* Item(std::string_view path) { return game_test::LevelItem(path); }
  // A bus stop, the first by default, with no car coming to it, so only the test puts people in
  // its cells.
  static game::BusStop* UnservedStop(std::string_view path = "Blocks/Block_1/BusStop_1") {
    // The cast gives null both for a path that is not found and for an object of another kind, so
    // callers assert the result before using it.
    auto* stop = dynamic_cast<game::BusStop*>(Item(path));
    if (stop) stop->Manager = nullptr;
    return stop;
  }

  // The folder belongs to the fixture and outlives the hosts made inside a test, which lets two
  // launches in one test share the same save.
  TempFolder save;
};

// Follows one purchase through to the next launch: the starting 40 goes to 0, the bus stop opens,
// the dorm shows its price, and a second host on the same folder must find this again.
TEST_F(LevelOneScenarioTest, TheFirstUnlockIsBoughtWithTheStartingMoneyAndSaved) {
  // Kept outside the block so that the id from the first launch can be compared with the one from
  // the second.
  int stopId = 0;
  {
    // The block ends this host before the second one opens the same folder and takes over the
    // shared statics.
    app::GameHost host(Options());
    StartGame(host);
    ASSERT_NE(game::LevelEntity::Instance, nullptr);
    game::UnlockableItem* stop = Item("Blocks/Block_1/BusStop_1");
    game::UnlockableItem* dorm = Item("Blocks/Block_1/Dorm_1");
    ASSERT_NE(stop, nullptr);
    ASSERT_NE(dorm, nullptr);
    stopId = stop->Id();
    EXPECT_TRUE(stop->UnlockUIVisible());
    EXPECT_FALSE(dorm->UnlockUIVisible()) << "the dorm waits for the bus stop";
    EXPECT_EQ(game::GF::UserData->MONEY(), 40);

    game::PlayerEntity* player = game::LevelEntity::Instance->player();
    ASSERT_NE(player, nullptr) << "the level shows the player at its Master marker";
    // Puts the player straight onto the pay zone instead of walking there; 240 frames are four
    // game seconds for the payments to run.
    player->transform().SetPosition(stop->UnlockZone()->position());
    Frames(host, 240);

    EXPECT_TRUE(stop->IsUnlocked());
    EXPECT_EQ(game::GF::UserData->MONEY(), 0);
    EXPECT_TRUE(stop->gameObject().Find("Building")->activeSelf());
    EXPECT_FALSE(stop->gameObject().Find("Lot")->activeSelf());
    EXPECT_TRUE(dorm->UnlockUIVisible()) << "the next facility shows its price";
    auto* upgradable = dynamic_cast<game::UpgradableUnlockable*>(stop);
    ASSERT_NE(upgradable, nullptr);
    EXPECT_EQ(upgradable->Capacity(), 4);
    EXPECT_EQ(host.Report().errors, std::vector<std::string>{}) << "payments, effects and the save ran cleanly";
    EXPECT_EQ(host.Report().analytics_events["Unlock"], 1) << "one unlock event, with the last payment";

    // The record is read before Quit, so it shows what the unlock itself saved. With exceptions
    // turned off, damaged text parses to a discarded value and fails the is_object check instead
    // of throwing.
    nlohmann::json saved = nlohmann::json::parse(host.framework().settings().GetString("LV_1"), nullptr, false);
    ASSERT_TRUE(saved.is_object()) << "an unlock saves the level";
    EXPECT_LE(saved[std::to_string(stopId)]["UnlockRemainNum"].get<int>(), 0);
    EXPECT_EQ(saved["Money"], 0);
    ASSERT_TRUE(saved["Player"].is_object());
    // The position is JSON text stored inside the JSON record, so it has to be parsed a second
    // time.
    nlohmann::json place = nlohmann::json::parse(saved["Player"]["position"].get<std::string>());
    EXPECT_NEAR(place["z"].get<float>(), stop->UnlockZone()->position().z, 0.5f);
    host.Quit();
  }
  // The second launch does not call AnswerConsent, because consent was given on this folder in the
  // first one.
  app::GameHost host(Options());
  Frames(host, 30);
  game::UnlockableItem* stop = Item("Blocks/Block_1/BusStop_1");
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(stop->Id(), stopId) << "ids are the same from one launch to the next";
  EXPECT_TRUE(stop->IsUnlocked());
  EXPECT_TRUE(Item("Blocks/Block_1/Dorm_1")->UnlockUIVisible());
  EXPECT_EQ(game::GF::UserData->MONEY(), 0);
  ASSERT_NE(game::LevelEntity::Instance->player(), nullptr);
  EXPECT_NEAR(game::LevelEntity::Instance->player()->transform().position().z, stop->UnlockZone()->position().z, 0.5f)
      << "the player stands where it was saved";
}

// Drives the room through unlocked, locked and unlocked again, to show that its guard follows the
// lock state and that repeating the cycle does not leave a second guard behind.
TEST_F(LevelOneScenarioTest, AnUnlockedRoomPlacesItsGuardOnceAndLockingTakesItAway) {
  app::GameHost host(Options());
  ASSERT_TRUE(game_test::AnswerConsent(host));
  Frames(host, 30);
  game::UnlockableItem* room = Item("Blocks/Block_1/GameRoom_A");
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(room->childEntities.empty());
  // A remaining price of 0 unlocks the room without any payment; the 100 set further down locks it
  // again.
  room->SetUnlockRemainCount(0, true, false, false);
  Frames(host, 5);
  ASSERT_EQ(room->childEntities.size(), 1u);
  // The id is copied because locking empties childEntities, and it is still needed afterwards to
  // ask the entity manager whether the guard is gone.
  int guard = room->childEntities[0];
  EXPECT_TRUE(game::GF::Entity->HasEntity(guard));

  room->SetUnlockRemainCount(100, true, false, false);
  Frames(host, 5);
  EXPECT_TRUE(room->childEntities.empty());
  EXPECT_FALSE(game::GF::Entity->HasEntity(guard));
  room->SetUnlockRemainCount(0, true, false, false);
  Frames(host, 5);
  EXPECT_EQ(room->childEntities.size(), 1u) << "spawned again, once";
}

// Pays for a facility with people instead of money: of three homeless followers two are taken, one
// at a time, and one remains.
TEST_F(LevelOneScenarioTest, APlayerLeadingHomelessPeoplePaysAFollowerItemOneByOne) {
  app::GameHost host(Options());
  StartGame(host);
  ASSERT_TRUE(game_test::PlayThroughGuide(host));
  game::PlayerEntity* player = game::LevelEntity::Instance->player();
  ASSERT_NE(player, nullptr);
  // Followers left over from the guide would upset the exact counts below, so the queue is emptied
  // first.
  game_test::DismissFollowers(*player);
  const game::CharacterTable* homeless = game::GF::DataTable->GetDataTable<game::CharacterTable>()->GetDataRow(2);
  for (int i = 0; i < 3; ++i) {
    // ShowEntity hands back an id, and the entity itself is reached through WhenShown; the frames
    // after the loop give the three time to appear and join the queue.
    int id = game::EntityExtension::ShowEntity(
        homeless->SkinPfb, homeless->EntityLogic, game::Const::EntityGroup::Player,
        {game::ShowParams::Position(engine::Vector3(2.0f + i, 0, 3)), game::ShowParams::ActData(homeless)});
    // The player pointer is captured by value, so the callback does not depend on a local of this
    // loop. The cast to a reference throws if the entity shown is not a follower.
    game::EntityExtension::WhenShown(id, [player](framework::EntityLogic& logic) {
      player->AppendExistFollower(dynamic_cast<game::FollowerEntity&>(logic));
    });
  }
  Frames(host, 10);
  ASSERT_EQ(player->GetFollowerCount(game::ActType::HomelessCharacter), 3);

  // The facility on sale once the guide is done asks for two homeless people instead of money;
  // no car serves it here, so nobody waits at it once it is bought.
  game::UnlockableItem* stop = UnservedStop("Blocks/Block_2/BusStop_2");
  ASSERT_NE(stop, nullptr);
  ASSERT_FALSE(stop->IsUnlocked());
  // The payment kind is changed before the price is set to 2, so that the 2 counts people from the
  // moment the zone shows it.
  stop->unlockItemType = game::ActType::HomelessCharacter;
  stop->SetUnlockRemainCount(2, true, false, false);
  Frames(host, 90);
  ASSERT_TRUE(stop->UnlockUIVisible());
  player->transform().SetPosition(stop->UnlockZone()->position());
  // Three frames are too short for a first payment, so the count is still 3; the 180 frames after
  // that, three game seconds, leave room for both.
  Frames(host, 3);
  EXPECT_EQ(player->GetFollowerCount(game::ActType::HomelessCharacter), 3) << "the first one goes an interval later";
  Frames(host, 180);
  EXPECT_TRUE(stop->IsUnlocked());
  EXPECT_LE(stop->UnlockRemainNum(), 0);
  EXPECT_EQ(player->GetFollowerCount(game::ActType::HomelessCharacter), 1) << "two walked in, one stays";
  EXPECT_EQ(player->followerList().size(), 1u);
}

// Checks that a cell counts as taken as soon as a follower sets out for it, that a follower
// settles it on arrival if the cell is still its own, and that PopFollower passes over cells whose
// follower is still walking.
TEST_F(LevelOneScenarioTest, FollowersWalkIntoCellsAndLeaveFromTheLastSettledOne) {
  app::GameHost host(Options());
  ASSERT_TRUE(game_test::AnswerConsent(host));
  Frames(host, 30);
  game::BusStop* stop = UnservedStop();
  ASSERT_NE(stop, nullptr);
  // The player starts in the stop's zone, where it would collect whoever settles there.
  game::LevelEntity::Instance->player()->transform().SetPosition({10, 0, 10});
  stop->SetUnlockRemainCount(0, true, false, false);
  const game::CharacterTable* homeless = game::GF::DataTable->GetDataTable<game::CharacterTable>()->GetDataRow(2);
  std::vector<game::FollowerEntity*> shown;
  for (int i = 0; i < 2; ++i) {
    int id = game::EntityExtension::ShowEntity(
        homeless->SkinPfb, homeless->EntityLogic, game::Const::EntityGroup::Item,
        {game::ShowParams::Position(engine::Vector3(3, 0, 4)), game::ShowParams::ActData(homeless)});
    // The callback writes to the vector by reference, so the vector has to stay alive until the
    // followers have appeared.
    game::EntityExtension::WhenShown(
        id, [&shown](framework::EntityLogic& logic) { shown.push_back(&dynamic_cast<game::FollowerEntity&>(logic)); });
  }
  Frames(host, 5);
  ASSERT_EQ(shown.size(), 2u);
  int arrivals[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    // The cell is taken by this call and not on arrival, so FreeCell gives cell 0 in the first
    // pass and cell 1 in the second.
    stop->AppendFollower(stop->followerCells.FreeCell(), stop->followerCells, *shown[i], engine::Vector3(0, 0, -1), {},
                         [&arrivals, i] { ++arrivals[i]; });
  }
  EXPECT_EQ(stop->FollowerCount(), 2);
  // Starts at a number that is no cell index, so the 1 expected at the end must have been written
  // by PopFollower.
  int cell = -2;
  EXPECT_EQ(stop->PopFollower(cell, stop->followerCells), nullptr) << "both are still walking in";
  // The first one's cell is emptied on its way and handed to a newcomer still walking in.
  stop->followerCells[0].Reset();
  // Entity id 999 stands for the newcomer. The first follower keeps walking towards cell 0 but
  // finds another id there, so its arrival callback must not run.
  stop->followerCells.Occupy(0, 999, 2, 0);
  Frames(host, 120);
  EXPECT_EQ(arrivals[0], 0) << "a follower whose cell was handed on does not settle it";
  EXPECT_TRUE(stop->followerCells[0].Moving);
  EXPECT_EQ(stop->followerCells[0].EntityId, 999);
  EXPECT_EQ(arrivals[1], 1);
  EXPECT_FALSE(stop->followerCells[1].Moving);
  EXPECT_NEAR(glm::distance(shown[1]->transform().position(), stop->followerCells[1].CellPosition), 0.0f, 0.05f);
  // Cell 0 is still marked as moving, so the last settled follower is the one in cell 1. Cell 0
  // goes on counting as occupied, which leaves a FollowerCount of 1.
  EXPECT_EQ(stop->PopFollower(cell, stop->followerCells), shown[1]);
  EXPECT_EQ(cell, 1);
  EXPECT_EQ(stop->FollowerCount(), 1);
}

// Feeds CreateFollower one good text and two bad ones: "2_1" is act id 2 with color 1, "99_0" is
// well formed but has no table row, and "2_x" has no number for its color. The bad ones leave
// their cells empty and log an error.
TEST_F(LevelOneScenarioTest, AFollowerWrittenAsActIdColorIdStandsInItsCellAtOnce) {
  app::CommandLine options = Options();
  // Ids 3 and 4 are Block_1 and its bus stop, so the stop starts out unlocked. The saved position
  // moves the player away from its usual start in the stop's zone.
  options.settings.push_back({"LV_1", std::string(R"({"3": {"UnlockRemainNum": 0}, "4": {"UnlockRemainNum": 0},)"
                                                  R"("Player": {"position": "{\"x\": -20, \"y\": 0, \"z\": 10}"}})")});
  app::GameHost host(options);
  ASSERT_TRUE(game_test::AnswerConsent(host));
  Frames(host, 30);
  auto* stop = dynamic_cast<game::UpgradableUnlockable*>(Item("Blocks/Block_1/BusStop_1"));
  ASSERT_NE(stop, nullptr);
  ASSERT_TRUE(stop->IsUnlocked());
  const engine::Vector3 forward = stop->selectionZoneTrigger->transform().up();
  stop->CreateFollower(0, stop->followerCells, "2_1", forward);
  stop->CreateFollower(1, stop->followerCells, "99_0", forward);
  stop->CreateFollower(2, stop->followerCells, "2_x", forward);
  // Read before another frame runs: the cell has its entity id at once, while the entity itself is
  // looked for five frames later.
  EXPECT_GT(stop->followerCells[0].EntityId, 0);
  EXPECT_EQ(stop->followerCells[0].ColorId, 1);
  EXPECT_FALSE(stop->followerCells[0].Moving) << "it stands there, not on its way";
  Frames(host, 5);
  EXPECT_TRUE(game::GF::Entity->HasEntity(stop->followerCells[0].EntityId));
  EXPECT_EQ(stop->followerCells[1].EntityId, 0) << "a kind the character table lacks is skipped";
  EXPECT_EQ(stop->followerCells[2].EntityId, 0) << "so is text that names no follower";
  const std::vector<std::string>& errors = host.Report().errors;
  EXPECT_NE(std::find(errors.begin(), errors.end(), "CharacterTable, Has not Id:99"), errors.end());
  EXPECT_NE(std::find(errors.begin(), errors.end(), "A follower written as '2_x' is not actId_colorId"), errors.end());
}

TEST_F(LevelOneScenarioTest, EveryLevelObjectHasItsOwnIdInTreeOrder) {
  app::GameHost host(Options());
  ASSERT_TRUE(game_test::AnswerConsent(host));
  Frames(host, 30);
  ASSERT_NE(game::LevelEntity::Instance, nullptr);
  std::vector<game::GameLogicBase*> objects =
      game::LevelEntity::Instance->gameObject().GetComponentsInChildren<game::GameLogicBase>(true);
  ASSERT_EQ(objects.size(), 23u) << "the two managers, three blocks, their 14 facilities, the guide, the top guard "
                                    "platform, and the guard post with its kiosk";
  // Ids start at 1, so the object at index 19 has id 20. Saved records are keyed by these ids, and
  // the checks below pin the later additions to the end, where they leave older ids unchanged.
  for (std::size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(objects[i]->Id(), static_cast<int>(i) + 1);
  EXPECT_NE(dynamic_cast<game::GuideManager*>(objects[19]), nullptr) << "the guide came after every older object";
  EXPECT_NE(dynamic_cast<game::TopGuardPlatform*>(objects[20]), nullptr) << "the platform came after the guide";
  EXPECT_NE(dynamic_cast<game::EmployeesShop*>(objects.back()), nullptr) << "the guard post's kiosk came last";
  EXPECT_EQ(game::LevelEntity::Instance->BlocksManager()->gameBlocks.size(), 4u);
}

}  // namespace

namespace {

// A facility whose zone appears mid-game can ask the camera to show it; one that does not ask
// leaves the camera on the player.
TEST_F(LevelOneScenarioTest, ANewlyShownZoneThatAsksForItDrawsTheCamera) {
  app::GameHost host(Options());
  StartGame(host);
  game::UnlockableItem* stop = Item("Blocks/Block_1/BusStop_1");
  game::UnlockableItem* dorm = Item("Blocks/Block_1/Dorm_1");
  ASSERT_NE(stop, nullptr);
  ASSERT_NE(dorm, nullptr);
  ASSERT_NE(game::CameraFollower::Instance, nullptr);
  auto* switcher = game::CameraFollower::Instance->gameObject().GetComponent<game::CameraSwitcher>();
  ASSERT_NE(switcher, nullptr);
  // Set before the bus stop is bought, because that purchase is what makes the dorm's zone appear.
  dorm->focusWhenUIUnlock = true;
  game::PlayerEntity* player = game::LevelEntity::Instance->player();
  ASSERT_NE(player, nullptr);
  player->transform().SetPosition(stop->UnlockZone()->position());
  bool focused = false;
  // The focus is temporary, so it is looked for after each frame for up to four game seconds; a
  // single check at the end could come after the camera has already gone back.
  for (int i = 0; i < 240 && !focused; ++i) {
    host.Frame(1.0f / 60);
    focused = switcher->IsFocusing();
  }
  EXPECT_TRUE(stop->IsUnlocked());
  EXPECT_TRUE(focused) << "the dorm's zone appeared and the camera went to look at it";
  Frames(host, 400);
  EXPECT_FALSE(switcher->IsFocusing()) << "the camera comes back to the player";
}

}  // namespace
