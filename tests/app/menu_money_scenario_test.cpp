/*
 * Checks that money is neither spent nor collected while a restored level is shown behind the
 * menu, and that the settings value and the level's JSON record agree about it. Each test plays
 * once, sets money and, where it matters, the player's position, quits, and launches again on the
 * same save folder. The relaunch waits for the level without calling StartGame, which leaves the
 * menu up while frames run. The first hosts live in inner scopes, because the folder is read back,
 * and the next host is built, after the previous one has been destroyed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/transform.h"
#include "framework/settings_store.h"
#include "game/characters/player_entity.h"
#include "game/data/const.h"
#include "game/progress/user_data_component.h"
#include "game/world/game_room_base.h"
#include "game/world/level_entity.h"
#include "game/world/trigger_helper.h"
#include "game/world/unlockable_item.h"
#include "level_one_host.h"

namespace {

using game::GF;

constexpr int kLevelOneId = 1;
// An unchanged amount proves something only after the level has had many frames in which it could
// react to where the player stands.
constexpr int kMenuFrames = 240;

// The money the level's record holds, or -1 when it holds none.
int RecordMoney(const framework::SettingsStore& settings) {
  // With exceptions turned off, text that cannot be parsed gives a discarded value; that is not an
  // object, so the next check turns it into -1.
  nlohmann::json record =
      nlohmann::json::parse(settings.GetString(game::LevelEntity::RecordKey(kLevelOneId)), nullptr, false);
  // The order counts: the key is looked up after the value is known to be an object, and its type
  // is tested before get. A fractional number counts as no money.
  if (!record.is_object() || !record.contains("Money") || !record["Money"].is_number_integer()) return -1;
  return record["Money"].get<int>();
}

// What the save folder holds once the game is gone: the stored money and the record's money.
std::pair<int, int> SavedMoney(const TempFolder& save) {
  // A new store reads what reached the folder instead of a running game's memory, so call this
  // after the host is gone. An absent value shows as -1 and cannot match the amounts the tests
  // expect.
  framework::SettingsStore settings(save.path());
  return {settings.GetInt(game::Const::UserData::MONEY, -1), RecordMoney(settings)};
}

// A locked facility of the level that takes money and shows its zone.
game::UnlockableItem* PayableItem() {
  for (game::UnlockableItem* item :
       game::LevelEntity::Instance->gameObject().GetComponentsInChildren<game::UnlockableItem>(false)) {
    if (item->IsUnlocked() || !item->UnlockUIVisible() || item->unlockItemType != game::ActType::None) continue;
    // An item with nothing left to pay would make the later "remain is unchanged" check
    // meaningless. The null test on the first trigger also protects the dereference on the next
    // line.
    if (item->UnlockRemainNum() <= 0 || item->unlockZoneTriggers.empty() || !item->unlockZoneTriggers[0]) continue;
    if (item->unlockZoneTriggers[0]->gameObject().activeInHierarchy()) return item;
  }
  return nullptr;
}

// A launch that is not the first: the consent is answered already; waits for the level the menu
// shows.
class MenuMoneyScenarioTest : public ::testing::Test {
 protected:
  // The hosts are locals of the test bodies, so they are destroyed before this folder is.
  TempFolder save;
};

TEST_F(MenuMoneyScenarioTest, APlayerSavedInAnUnlockZonePaysNothingWhileTheMenuShows) {
  constexpr int kMoney = 8570;
  // Item pointers die with the first host, so its id, remaining price and zone position are copied
  // out here for the second launch.
  int itemId = 0;
  int remain = 0;
  engine::Vector3 zone{0};
  {
    app::GameHost host(game_test::LevelOneOptions(save));
    ASSERT_TRUE(game_test::StartGame(host));
    ASSERT_TRUE(game_test::PlayThroughGuide(host));
    game::UnlockableItem* item = PayableItem();
    ASSERT_NE(item, nullptr) << "the level has a facility to buy after the guide";
    itemId = item->Id();
    remain = item->UnlockRemainNum();
    ASSERT_GT(remain, 0);
    GF::UserData->SetMONEY(kMoney);
    zone = item->unlockZoneTriggers[0]->transform().position();
    // No frame runs between this move and Quit, so the zone has no chance to take money in play;
    // the save holds a player in the zone with the full 8570.
    game::LevelEntity::Instance->player()->transform().SetPosition(zone);
    host.Quit();
  }
  EXPECT_EQ(SavedMoney(save), std::make_pair(kMoney, kMoney));

  {
    app::GameHost host(game_test::LevelOneOptions(save));
    ASSERT_TRUE(game_test::WaitForLevel(host));
    game_test::Frames(host, kMenuFrames);
    game::PlayerEntity* player = game::LevelEntity::Instance->player();
    ASSERT_NE(player, nullptr);
    // Guards the test itself: if the player were restored elsewhere, untouched money would say
    // nothing about the zone. Height is left out of the comparison.
    EXPECT_NEAR(player->transform().position().x, zone.x, 0.05f) << "shown standing in the zone";
    EXPECT_NEAR(player->transform().position().z, zone.z, 0.05f);
    EXPECT_EQ(GF::UserData->MONEY(), kMoney) << "the menu took no money";
    game::UnlockableItem* item = nullptr;
    for (game::UnlockableItem* candidate :
         game::LevelEntity::Instance->gameObject().GetComponentsInChildren<game::UnlockableItem>(false)) {
      if (candidate->Id() == itemId) item = candidate;
    }
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->UnlockRemainNum(), remain);
    // Here the record is read through the running game's own store, so both amounts must agree
    // before the quit as well as after it.
    EXPECT_EQ(RecordMoney(*GF::Setting), GF::UserData->MONEY());
    host.Quit();
  }
  EXPECT_EQ(SavedMoney(save), std::make_pair(kMoney, kMoney)) << "a quit from the menu keeps both alike";
}

TEST_F(MenuMoneyScenarioTest, APlayerSavedOnAMoneyTableCollectsNothingWhileTheMenuShows) {
  constexpr std::string_view kRoom = "Blocks/Block_1/GameRoom_A";
  constexpr int kBundles = 4;
  constexpr int kMoney = 300;
  {
    app::GameHost host(game_test::LevelOneOptions(save));
    ASSERT_TRUE(game_test::StartGame(host));
    auto* room = dynamic_cast<game::GameRoomBase*>(game_test::LevelItem(kRoom));
    ASSERT_NE(room, nullptr);
    // A remaining count of 0 makes the room bought without spending money; the frames after it let
    // the room settle before its table trigger is required.
    room->SetUnlockRemainCount(0, true, false, false);
    game_test::Frames(host, 5);
    ASSERT_TRUE(room->moneyTableTrigger);
    for (int i = 0; i < kBundles; ++i)
      room->AppendMoneyStack(room->transform().position(), room->transform().rotation());
    game_test::Frames(host, 60);
    GF::UserData->SetMONEY(kMoney);
    // As in the zone test, the quit follows the move without a frame, so all four bundles are
    // still on the table when the game is saved.
    game::LevelEntity::Instance->player()->transform().SetPosition(room->moneyTableTrigger->transform().position());
    host.Quit();
  }
  app::GameHost host(game_test::LevelOneOptions(save));
  ASSERT_TRUE(game_test::WaitForLevel(host));
  game_test::Frames(host, kMenuFrames);
  auto* room = dynamic_cast<game::GameRoomBase*>(game_test::LevelItem(kRoom));
  ASSERT_NE(room, nullptr);
  // A bundle may leave the table before its money arrives, so the count and the money are both
  // checked.
  EXPECT_EQ(room->moneyStack.size(), static_cast<std::size_t>(kBundles)) << "the bundles stay on the table";
  EXPECT_EQ(GF::UserData->MONEY(), kMoney);
  EXPECT_EQ(RecordMoney(*GF::Setting), GF::UserData->MONEY());
}

// Money that comes in while the menu shows (the offline bonus is claimed there) belongs to the
// level as much as money earned in play: a quit from the menu must not leave it behind.
TEST_F(MenuMoneyScenarioTest, MoneyClaimedInTheMenuSurvivesAQuitFromTheMenu) {
  {
    app::GameHost host(game_test::LevelOneOptions(save));
    ASSERT_TRUE(game_test::StartGame(host));
    GF::UserData->SetMONEY(1000);
    host.Quit();
  }
  EXPECT_EQ(SavedMoney(save), std::make_pair(1000, 1000));
  {
    app::GameHost host(game_test::LevelOneOptions(save));
    ASSERT_TRUE(game_test::WaitForLevel(host));
    // Claimed without StartGame, on top of the stored 1000, so both saved amounts must become 1500
    // after the quit.
    GF::UserData->ClaimMoney(500, false, {0, 0, 0});
    game_test::Frames(host, 5);
    host.Quit();
  }
  EXPECT_EQ(SavedMoney(save), std::make_pair(1500, 1500));
  app::GameHost host(game_test::LevelOneOptions(save));
  ASSERT_TRUE(game_test::WaitForLevel(host));
  EXPECT_EQ(GF::UserData->MONEY(), 1500);
}

}  // namespace
