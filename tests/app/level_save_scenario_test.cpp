/*
 * Checks that the record saved under "LV_1" brings level 1 back as it was left, and that a
 * missing, damaged or oversized record falls back to defaults or limits without stopping the game.
 * A test either plays and launches again on the same folder, changes level within one run, or
 * writes the JSON itself before the host starts. A hand-written record must be saved and its store
 * closed before the GameHost is built, since the host loads from that folder. Results are read
 * once the level reports ready, as restored state is not there earlier. Records are keyed by
 * object number, and the last test pins those numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/transform.h"
#include "framework/framework.h"
#include "framework/log_capture.h"
#include "framework/settings_store.h"
#include "game/characters/player_entity.h"
#include "game/data/level_table.h"
#include "game/progress/user_data_component.h"
#include "game/world/bus_stop.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/game_logic_base.h"
#include "game/world/game_room_base.h"
#include "game/world/guide_manager.h"
#include "game/world/upgradable_unlockable.h"
#include "level_one_host.h"

namespace {

using game::ActType;
using game::GF;

constexpr std::string_view kStop = "Blocks/Block_1/BusStop_1";
constexpr std::string_view kRoom = "Blocks/Block_1/GameRoom_A";

// Looks the object up afresh on each call and gives null if there is no level or no such facility.
// Tests call it again after a relaunch or a level change instead of keeping an old pointer.
game::UpgradableUnlockable* Stop() { return dynamic_cast<game::UpgradableUnlockable*>(game_test::LevelItem(kStop)); }
game::GameRoomBase* Room() { return dynamic_cast<game::GameRoomBase*>(game_test::LevelItem(kRoom)); }

// Returns the key of the first upgrade line, or 0 when the facility has none, which is why tests
// check for 0 before using it.
int FirstUpgradeLine(const game::UpgradableUnlockable& facility) {
  return facility.curUpgradeLevels.empty() ? 0 : facility.curUpgradeLevels.begin()->first;
}

// Lists the kinds in queue order from the slot data, not from the followers on screen, so restored
// places can be checked before their characters have appeared.
std::vector<ActType> SlotKinds(const game::PlayerEntity& player) {
  std::vector<ActType> kinds;
  for (const auto& slot : player.followerCacheDataList()) kinds.push_back(slot.actType);
  return kinds;
}

// Answers a first launch's consent screen, then waits until the level shown by the menu has
// everything it waits for.
// The level ready behind the menu, and five frames more for what it starts on its first frames.
bool WaitForSettledLevel(app::GameHost& host) {
  if (!game_test::WaitForLevel(host)) return false;
  game_test::Frames(host, 5);
  return game::LevelEntity::Instance && game::LevelEntity::Instance->IsAllReady;
}

class LevelSaveScenarioTest : public ::testing::Test {
 protected:
  TempFolder save;
};

// Leaves a mark in each kind of saved state (unlock, upgrade level, shop purchase, money stack,
// followers, money and position), quits, and reads them back in a second launch.
TEST_F(LevelSaveScenarioTest, ASecondLaunchFindsTheBoughtLevelThePlayerAndItsHiresAsTheyWereLeft) {
  // These two carry values from the first launch to the second, after the first host and its
  // objects are gone.
  int upgradeLine = 0;
  engine::Vector3 place{0};
  {
    app::GameHost host(game_test::LevelOneOptions(save));
    ASSERT_TRUE(game_test::StartGame(host));
    game::UpgradableUnlockable* stop = Stop();
    ASSERT_NE(stop, nullptr);
    // No car serves the stop here, so the queue holds only the hires below.
    if (auto* busStop = dynamic_cast<game::BusStop*>(stop)) busStop->Manager = nullptr;
    ASSERT_TRUE(host.inputDriver().WalkTo("BusStop_1"));
    // Allows up to 900 frames, 15 game seconds, for the walk and the payment, and stops as soon as
    // the stop is unlocked.
    for (int i = 0; i < 900 && !stop->IsUnlocked(); ++i) game_test::Frames(host, 1);
    ASSERT_TRUE(stop->IsUnlocked()) << "walked in and paid the starting money";
    EXPECT_EQ(GF::UserData->MONEY(), 0);
    // Lets go of the stick so that the player no longer walks while the rest is set up.
    host.inputDriver().HoldStick({0, 0});

    upgradeLine = FirstUpgradeLine(*stop);
    ASSERT_NE(upgradeLine, 0) << "the bus stop has upgrade lines";
    stop->SetLevel(upgradeLine, 2);
    game::GameBlocksManager* blocks = game::LevelEntity::Instance->BlocksManager();
    blocks->BuyShopItem(3);
    game::GameRoomBase* room = Room();
    ASSERT_NE(room, nullptr);
    room->SetUnlockRemainCount(0, true, false, false);
    game_test::Frames(host, 5);
    for (int i = 0; i < 4; ++i) room->AppendMoneyStack(room->transform().position(), room->transform().rotation());

    game::PlayerEntity* player = game::LevelEntity::Instance->player();
    ASSERT_NE(player, nullptr);
    engine::Vector3 at = player->transform().position();
    // The participant is added between two guards on purpose: dropping it on load leaves a gap,
    // and the second guard has to move up from third place to second.
    player->BuyFollowerFreeByAds(2, at + engine::Vector3(2, 0, 0), {0, 0, 0});
    player->CreateFollowerFromMiniGame(at + engine::Vector3(-2, 0, 0), {0, 0, 0}, "Participant");
    player->BuyFollowerFreeByAds(2, at + engine::Vector3(0, 0, -2), {0, 0, 0});
    game_test::Frames(host, 90);
    ASSERT_EQ(player->followerList().size(), 3u);
    // Set after the purchases, so 77 is the amount to be restored whatever was paid or earned
    // before.
    GF::UserData->SetMONEY(77);
    game_test::Frames(host, 2);
    // Read last before quitting, so that it matches the position the next launch should restore.
    place = player->transform().position();
    host.Quit();
  }

  app::GameHost host(game_test::LevelOneOptions(save));
  ASSERT_TRUE(WaitForSettledLevel(host));
  game::UpgradableUnlockable* stop = Stop();
  ASSERT_NE(stop, nullptr);
  EXPECT_TRUE(stop->IsUnlocked());
  EXPECT_EQ(stop->GetItemUpgradeLevel(upgradeLine), 2);
  EXPECT_TRUE(game_test::LevelItem("Blocks/Block_1/Dorm_1")->UnlockUIVisible());
  EXPECT_FALSE(game_test::LevelItem("Blocks/Block_1/Dorm_1")->IsUnlocked());
  // Purchases are counted under the item number as text, so the item bought as 3 is found under
  // "3".
  EXPECT_EQ(game::LevelEntity::Instance->BlocksManager()->curBuyItemCountDic["3"], 1);
  game::GameRoomBase* room = Room();
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(room->IsUnlocked());
  EXPECT_EQ(room->moneyStack.size(), 4u) << "the room's bundles are put back on its table";
  EXPECT_EQ(GF::UserData->MONEY(), 77);

  game::PlayerEntity* player = game::LevelEntity::Instance->player();
  ASSERT_NE(player, nullptr);
  EXPECT_NEAR(player->transform().position().x, place.x, 0.05f);
  EXPECT_NEAR(player->transform().position().z, place.z, 0.05f);
  EXPECT_EQ(SlotKinds(*player), (std::vector<ActType>{ActType::SquidGuard, ActType::SquidGuard}))
      << "hired guards come back in the first places; the participant does not";
  game_test::Frames(host, 30);
  EXPECT_EQ(player->followerList().size(), 2u);
  // Integer division: money that does not fill a whole bundle adds nothing to the stack.
  EXPECT_EQ(player->moneyStackQueue.size(), 77u / static_cast<unsigned>(player->moneyStackRatio))
      << "the stack is rebuilt from the restored money";
}

// The level object is reused when level 1 is shown again. With its record removed, the unlocks,
// upgrades, bundles, followers and money of the earlier showing must be reset and not carried
// over.
TEST_F(LevelSaveScenarioTest, ALevelShownAgainWithoutARecordStartsFromItsDefaults) {
  app::GameHost host(game_test::LevelOneOptions(save));
  ASSERT_TRUE(game_test::StartGame(host));
  game::UpgradableUnlockable* stop = Stop();
  ASSERT_NE(stop, nullptr);
  // Taken before the unlock below, as it is the default price the stop must return to at the end.
  const int fullPrice = stop->UnlockRemainNum();
  stop->SetUnlockRemainCount(0, true, false, false);
  game_test::Frames(host, 5);
  ASSERT_TRUE(stop->IsUnlocked());
  int upgradeLine = FirstUpgradeLine(*stop);
  ASSERT_NE(upgradeLine, 0);
  stop->SetLevel(upgradeLine, 3);
  game::GameRoomBase* room = Room();
  ASSERT_NE(room, nullptr);
  room->SetUnlockRemainCount(0, true, false, false);
  game_test::Frames(host, 5);
  for (int i = 0; i < 3; ++i) room->AppendMoneyStack(room->transform().position(), room->transform().rotation());
  game::PlayerEntity* player = game::LevelEntity::Instance->player();
  ASSERT_NE(player, nullptr);
  player->BuyFollowerFreeByAds(2, player->transform().position() + engine::Vector3(2, 0, 0), {0, 0, 0});
  player->transform().SetPosition(player->transform().position() + engine::Vector3(5, 0, 5));
  // 555 differs from the 600 that level 2 starts with and from the 40 of level 1, so money carried
  // over by mistake would show.
  GF::UserData->SetMONEY(555);
  game_test::Frames(host, 30);

  auto* procedure = dynamic_cast<game::GameProcedure*>(GF::Fsm->currentProcedure());
  ASSERT_NE(procedure, nullptr);
  procedure->ChangeLevel(2);
  // Lets the change begin first; otherwise the wait below could take the old level, still ready,
  // for the new one.
  game_test::Frames(host, 2);
  ASSERT_TRUE(WaitForSettledLevel(host));
  ASSERT_NE(game::LevelEntity::Instance->LvData, nullptr);
  ASSERT_EQ(game::LevelEntity::Instance->LvData->Id, 2);
  EXPECT_EQ(GF::UserData->MONEY(), 600) << "another row starts with its own money";
  ASSERT_TRUE(host.framework().settings().HasSetting("LV_1")) << "leaving level 1 saved it";

  // The row's document is gone, as for a row never played: the pooled level must not keep
  // anything from its last showing.
  host.framework().settings().RemoveSetting("LV_1");
  // The current procedure is asked for again instead of reusing the pointer from before the level
  // change.
  procedure = dynamic_cast<game::GameProcedure*>(GF::Fsm->currentProcedure());
  ASSERT_NE(procedure, nullptr) << "level 2 is being played";
  procedure->ChangeLevel(1);
  game_test::Frames(host, 2);
  ASSERT_TRUE(WaitForSettledLevel(host));
  ASSERT_NE(game::LevelEntity::Instance->LvData, nullptr);
  ASSERT_EQ(game::LevelEntity::Instance->LvData->Id, 1);
  // Looked up again because the level has been shown anew since the last lookup.
  stop = Stop();
  ASSERT_NE(stop, nullptr);
  EXPECT_FALSE(stop->IsUnlocked());
  EXPECT_EQ(stop->UnlockRemainNum(), fullPrice);
  EXPECT_EQ(stop->GetItemUpgradeLevel(upgradeLine), 0);
  EXPECT_FALSE(game_test::LevelItem("Blocks/Block_1/Dorm_1")->UnlockUIVisible());
  room = Room();
  ASSERT_NE(room, nullptr);
  EXPECT_FALSE(room->IsUnlocked());
  EXPECT_TRUE(room->moneyStack.empty()) << "the last showing's bundles are gone";
  EXPECT_EQ(GF::UserData->MONEY(), 40);
  player = game::LevelEntity::Instance->player();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->followerCacheDataList().empty());
  EXPECT_EQ(player->moneyStackQueue.size(), 40u / static_cast<unsigned>(player->moneyStackRatio));
}

// A count in a record costs no more than what its object can hold: a table keeps a full pile
// and counts the rest past it, as a table that filled in play does; the excess is told.
TEST_F(LevelSaveScenarioTest, ARoomRecordOfABillionBundlesShowsAFullPileAndCountsWhatMoneyCanHold) {
  {
    framework::SettingsStore store(save.path());
    // Id 6 is GameRoom_A and id 3 the block it stands in; both are unlocked so that the room can
    // show its money.
    store.SetString("LV_1", R"({"3": {"UnlockRemainNum": 0}, "6": {"UnlockRemainNum": 0, "MoneyStack": 1000000000}})");
    store.Save();
  }
  // Created before the host so that messages logged while the record loads are captured too.
  LogCapture log;
  app::GameHost host(game_test::LevelOneOptions(save));
  ASSERT_TRUE(WaitForSettledLevel(host));
  game::GameRoomBase* room = Room();
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(room->IsUnlocked());
  // With a limit of 0, the comparison below would pass on an empty table and prove nothing.
  ASSERT_GT(room->maxStackCount, 0);
  EXPECT_EQ(room->moneyStack.size(), static_cast<std::size_t>(room->maxStackCount)) << "only the pile is made";
  EXPECT_EQ(room->BundleCount(), room->MaxBundleCount());
  // Shows that the count was cut down as well as the visible pile: a billion was asked for and the
  // room keeps its own smaller maximum.
  EXPECT_LT(room->MaxBundleCount(), 1000000000);
  EXPECT_EQ(room->MoneyStackValue(), room->MaxBundleCount() * room->BundleValue());
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, {"LV_1", "'6'", "MoneyStack", "1000000000"}));
}

// Level 1's records of each kind, one part at a time holding what the game never writes: the
// game starts, one line names the entry, that part's object starts from its default and the
// rest of the level comes back, money included.
TEST_F(LevelSaveScenarioTest, EveryKindOfRecordWithADamagedPartStartsTheGameAndKeepsTheRest) {
  // The upgrade line and the guide's id are read from a live level, so the records below fit the
  // current data. The probe has its own folder and ends before the cases start.
  int line = 0;
  int guideId = 0;
  {
    TempFolder probe;
    app::GameHost host(game_test::LevelOneOptions(probe));
    ASSERT_TRUE(WaitForSettledLevel(host));
    line = FirstUpgradeLine(*Stop());
    ASSERT_NE(game::LevelEntity::Instance->Guide(), nullptr);
    guideId = game::LevelEntity::Instance->Guide()->Id();
  }
  // These are JSON pointers into the record: "/4" is BusStop_1's entry, and the levels path leads
  // to its upgrade levels.
  const std::string stop = "/4";
  const std::string levels = "/4/CurUpgradeLevels";
  const std::string guide = "/" + std::to_string(guideId);
  const nlohmann::json guard = {{"actType", static_cast<int>(ActType::SquidGuard)}, {"followIdx", -1}};
  // The undamaged record. Followers is an array written out as text inside the document, so a
  // damaged follower list is given as a different string.
  nlohmann::json base = {
      {"3", {{"UnlockRemainNum", 0}}},
      {"4", {{"UnlockRemainNum", 0}, {"CurUpgradeLevels", {{std::to_string(line), 2}}}}},
      {"6", {{"UnlockRemainNum", 0}, {"MoneyStack", 4}}},
      {std::to_string(guideId), {{"CurStepIdx", 2}}},
      {"Player", {{"Followers", nlohmann::json::array({guard}).dump()}}},
      {"Money", 77},
  };
  struct Case {
    // The pointer says where the value is put, and entry is the record key that the error line
    // must name.
    std::string pointer;
    nlohmann::json value;
    std::string entry;
  };
  // The values cover null, a wrong type, a fraction, a negative number and, with 1e12, a number
  // too large for a 32-bit int. One case replaces the guide's whole entry, and "{}" is valid JSON
  // but not a list.
  const std::vector<Case> cases = {
      {levels, nullptr, "4"},
      {levels, "lots", "4"},
      {levels, nlohmann::json::array({2}), "4"},
      {levels + "/" + std::to_string(line), nullptr, "4"},
      {levels + "/" + std::to_string(line), "x", "4"},
      {levels + "/" + std::to_string(line), 2.5, "4"},
      {levels + "/" + std::to_string(line), -3, "4"},
      {"/6/MoneyStack", nullptr, "6"},
      {"/6/MoneyStack", "lots", "6"},
      {"/6/MoneyStack", 2.5, "6"},
      {"/6/MoneyStack", -3, "6"},
      {guide + "/CurStepIdx", nullptr, std::to_string(guideId)},
      {guide + "/CurStepIdx", "x", std::to_string(guideId)},
      {guide + "/CurStepIdx", -3, std::to_string(guideId)},
      {guide + "/CurStepIdx", 1e12, std::to_string(guideId)},
      {guide, "lots", std::to_string(guideId)},
      {"/Player/Followers", 5, "Player"},
      {"/Player/Followers", "lots", "Player"},
      {"/Player/Followers", "{}", "Player"},
      {"/Player/Followers", R"([{"actType": "SquidGuard"}])", "Player"},
      {"/Player/Followers", R"([{"actType": 5, "position": null}])", "Player"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer + " = " + c.value.dump());
    // A new folder per case keeps one case's record from reaching the next.
    TempFolder folder;
    nlohmann::json record = base;
    // The pointer overwrites that one value in a copy, so base stays whole for the next case.
    record[nlohmann::json::json_pointer(c.pointer)] = c.value;
    {
      framework::SettingsStore store(folder.path());
      store.SetString("LV_1", record.dump());
      store.Save();
    }
    LogCapture log;
    app::GameHost host(game_test::LevelOneOptions(folder));
    ASSERT_TRUE(WaitForSettledLevel(host));
    EXPECT_EQ(GF::UserData->MONEY(), 77);
    EXPECT_TRUE(Stop()->IsUnlocked());
    // A damaged upgrade entry costs the stop its level, 0 instead of 2, but not its unlock, which
    // was checked just above.
    EXPECT_EQ(Stop()->GetItemUpgradeLevel(line), c.pointer.starts_with(levels) ? 0 : 2);
    EXPECT_EQ(Room()->BundleCount(), c.pointer.starts_with("/6") ? 0 : 4);
    // A follower list that can not be read gives no follower. In the last case the list is
    // readable and just the position is null, so the follower stays; "null" in the dumped value
    // picks out that case.
    const bool followerKept = c.pointer != "/Player/Followers" || c.value.dump().find("null") != std::string::npos;
    EXPECT_EQ(game::LevelEntity::Instance->player()->FollowerCount(), followerKept ? 1 : 0);
    // The guide reads its step when play starts.
    ASSERT_TRUE(game_test::StartGame(host));
    // The quotes around the entry matter: '4' does not match inside '14'. The same line must also
    // name LV_1.damaged.
    EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, {"LV_1", "'" + c.entry + "'", "LV_1.damaged"}));
    game::GuideManager* steps = game::LevelEntity::Instance->Guide();
    if (c.pointer.starts_with(guide)) {
      EXPECT_LT(steps->CurStepIdx(), 2) << "started over; the first step may be done at once by what is bought";
    } else {
      EXPECT_EQ(steps->CurStepIdx(), 2);
    }
  }
}

// The queue takes back no more followers of a kind than it holds.
TEST_F(LevelSaveScenarioTest, SavedFollowersBeyondTheQueuesCapacityAreNotShown) {
  nlohmann::json guards = nlohmann::json::array();
  // Writes 30 guards more than the default capacity. Their followIdx runs one behind their place:
  // -1 for the first, 0 for the second and so on.
  for (int i = 0; i < game::PlayerEntity::kDefaultFollowerCapacity + 30; ++i) {
    guards.push_back({{"actType", static_cast<int>(ActType::SquidGuard)}, {"followIdx", i - 1}});
  }
  {
    framework::SettingsStore store(save.path());
    // The guard array is turned into text first, because the Followers field holds a string and
    // not an array.
    store.SetString("LV_1", nlohmann::json{{"Player", {{"Followers", guards.dump()}}}}.dump());
    store.Save();
  }
  LogCapture log;
  app::GameHost host(game_test::LevelOneOptions(save));
  ASSERT_TRUE(WaitForSettledLevel(host));
  game::PlayerEntity* player = game::LevelEntity::Instance->player();
  ASSERT_NE(player, nullptr);
  // The excess is dropped and the queue filled to its limit; a list that is too long does not cost
  // the player the followers that fit.
  EXPECT_EQ(player->FollowerCount(), player->followerCapacity);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, {"exceed the queue"}));
}

// The level's objects are numbered in tree order and the numbers key the saved record: an object
// inserted or moved in the level's data hands players' saved state to the wrong objects. New
// objects go after the last one, so this list only ever grows at its end.
TEST(LevelObjectNumberingTest, LevelOnesObjectsKeepTheirRecordNumbers) {
  const std::vector<std::string> expected = {
      "1 (level)",
      "2 City/Roads/RoadPath",
      "3 Blocks/Block_1",
      "4 Blocks/Block_1/BusStop_1",
      "5 Blocks/Block_1/Dorm_1",
      "6 Blocks/Block_1/GameRoom_A",
      "7 Blocks/Block_2",
      "8 Blocks/Block_2/BusStop_2",
      "9 Blocks/Block_2/GameRoom_B",
      "10 Blocks/Block_2/MoneyStatue",
      "11 Blocks/Block_2/EmployeeKiosk",
      "12 Blocks/Block_2/Dorm_2",
      "13 Blocks/Block_3",
      "14 Blocks/Block_3/GameRoom_D",
      "15 Blocks/Block_3/SleepZone",
      "16 Blocks/Block_3/ItemShop",
      "17 Blocks/Block_3/PetShop",
      "18 Blocks/Block_3/SubwayEntrance",
      "19 Blocks/Block_3/LevelChangeArea",
      "20 Guide",
      "21 TopGuardPlatform",
  };
  TempFolder save;
  app::CommandLine options;
  options.headless = true;
  options.saveDir = save.path().string();
  options.logLevel = engine::LogLevel::Warning;
  app::GameHost host(options);
  ASSERT_TRUE(WaitForSettledLevel(host));
  engine::GameObject& level = game::LevelEntity::Instance->gameObject();
  std::vector<std::string> numbered;
  for (game::GameLogicBase* logic : level.GetComponentsInChildren<game::GameLogicBase>(true)) {
    std::string path = logic->gameObject().name();
    // Builds the path from the object upwards, putting parent names in front until the level is
    // reached: BusStop_1, then Block_1/BusStop_1, then Blocks/Block_1/BusStop_1.
    for (engine::Transform* t = logic->transform().parent(); t && &t->gameObject() != &level; t = t->parent()) {
      path = t->gameObject().name() + "/" + path;
    }
    // For the level's own object the walk starts above the level and never meets it, so whatever
    // it collected is replaced by a fixed name.
    if (&logic->gameObject() == &level) path = "(level)";
    numbered.push_back(std::to_string(logic->Id()) + " " + path);
  }
  // Checked before the resize, which would otherwise fill a list that is too short with empty
  // strings and hide the cause of the failure.
  ASSERT_GE(numbered.size(), expected.size()) << "a level object was removed: hide it instead";
  // Objects added after the listed ones are cut off here, so a new object at the end does not fail
  // the test, while one inserted or moved earlier shifts the numbers and does.
  numbered.resize(expected.size());
  EXPECT_EQ(numbered, expected);
}

}  // namespace
