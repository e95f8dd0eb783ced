#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "framework/user_data.h"
#include "game/data/const.h"
#include "game/data/employees_shop_table.h"
#include "game/data/param_map.h"
#include "game/world/game_block.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/unlockable_item.h"
#include "level_world_fixture.h"

using game::GameBlock;
using game::GameBlocksManager;
using game::LevelEntity;
using game::UnlockableItem;
using nlohmann::json;

namespace level_world_test {
namespace {

// A small level: the manager on the level's own object, an open block with two items and a
// locked block with one.
struct SmallLevel {
  // These point into the object tree, which the scene owns once Build has added it, so they dangle
  // after the level is destroyed.
  LevelEntity* level = nullptr;
  GameBlocksManager* manager = nullptr;
  GameBlock* block1 = nullptr;
  GameBlock* block2 = nullptr;
  UnlockableItem* stop = nullptr;
  UnlockableItem* dorm = nullptr;
  UnlockableItem* room = nullptr;
};

class LevelRecordTest : public LevelWorldTest {
 protected:
  LevelRecordTest() { tables.GetDataTable<game::LevelTable>()->ParseText("\t2\tHarbour\tLevel/Level_2\t600\t2\n"); }

  // Built, woken, numbered and shown for level-table row `rowId`, as the entity manager would.
  SmallLevel Build(int rowId) {
    SmallLevel s;
    std::unique_ptr<engine::GameObject> root = world.CreateDetached("Level");
    s.level = root->AddComponent<LevelEntity>();
    s.manager = root->AddComponent<GameBlocksManager>();
    s.manager->shopItems = {{3, {500, 1000, 2000}}, {4, {50}}};
    auto item = [](engine::GameObject& parent, const char* name, int price) {
      UnlockableItem* i = parent.CreateChild(name)->AddComponent<UnlockableItem>();
      i->unlockItemType = game::ActType::None;
      i->unlockNeedItemNum = price;
      return i;
    };
    s.block1 = root->CreateChild("Block_1")->AddComponent<GameBlock>();
    s.block1->unlockNeedItemNum = 0;
    s.stop = item(s.block1->gameObject(), "BusStop", 40);
    s.dorm = item(s.block1->gameObject(), "Dorm", 64);
    s.block2 = root->CreateChild("Block_2")->AddComponent<GameBlock>();
    s.block2->unlockNeedItemNum = 160;
    s.room = item(s.block2->gameObject(), "Room", 420);
    engine::GameObject* shown = world.activeScene().AddRoot(std::move(root));
    s.level->OnInit({});
    Show(*s.level, rowId);
    world.Step(0.02f);
    (void)shown;
    return s;
  }
  void Show(LevelEntity& level, int rowId) {
    game::ParamMap params{LevelEntity::Params::LevelData(tables.GetDataTable<game::LevelTable>()->GetDataRow(rowId))};
    level.OnShow(framework::UserData(params));
  }
  std::string ErrorLines() const {
    std::string text;
    for (const auto& [level, line] : log.lines) {
      if (level == engine::LogLevel::Error) text += line + "\n";
    }
    return text;
  }
  nlohmann::json Saved(int rowId) const {
    return nlohmann::json::parse(settings.GetString("LV_" + std::to_string(rowId)), nullptr, false);
  }
};

// The numbers double as the keys of the saved record: BusStop is 3 here and its entry below is
// saved["3"]. Adding an object early in the tree would shift the later ones.
TEST_F(LevelRecordTest, LevelObjectsAreNumberedDepthFirstFromTheLevelsOwnObject) {
  SmallLevel s = Build(1);
  EXPECT_EQ(s.manager->Id(), 1);
  EXPECT_EQ(s.block1->Id(), 2);
  EXPECT_EQ(s.stop->Id(), 3);
  EXPECT_EQ(s.dorm->Id(), 4);
  EXPECT_EQ(s.block2->Id(), 5);
  EXPECT_EQ(s.room->Id(), 6);
  EXPECT_EQ(s.stop->ParentBlock(), s.block1);
  EXPECT_EQ(s.room->ParentBlock(), s.block2);
}

TEST_F(LevelRecordTest, TheRecordKeepsWhatWasPaidAndBoughtAndALaterShowRestoresIt) {
  {
    SmallLevel s = Build(1);
    EXPECT_EQ(userData.MONEY(), 40) << "a fresh level starts with its row's money";
    // BusStop costs 40, so 30 remaining stands for 10 already paid.
    s.stop->SetUnlockRemainCount(30, true, false, false);
    s.manager->BuyShopItem(3);
    // Set after the purchase and just before recording, so the saved amount is exactly 77 and
    // cannot be mistaken for the row's 40.
    userData.SetMONEY(77);
    s.level->RecordLevelData();
    // The first level has to be gone before the second Build, so what comes back can only have
    // come through the settings.
    world.Destroy(&s.level->gameObject());
    world.Step(0.02f);
  }
  nlohmann::json saved = Saved(1);
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["2"], (nlohmann::json{{"UnlockRemainNum", 0}}));
  EXPECT_EQ(saved["3"], (nlohmann::json{{"UnlockRemainNum", 30}}));
  EXPECT_FALSE(saved.contains("4")) << "an item nobody paid into keeps nothing";
  EXPECT_FALSE(saved.contains("5")) << "a locked block untouched keeps nothing, nor its children";
  // The manager's own entry maps shop item ids to purchase counts, and an item nobody bought is
  // still listed with 0.
  EXPECT_EQ(saved["1"], (nlohmann::json{{"3", 1}, {"4", 0}}));
  EXPECT_EQ(saved["Money"], 77);

  SmallLevel again = Build(1);
  EXPECT_EQ(again.stop->UnlockRemainNum(), 30);
  EXPECT_FALSE(again.stop->IsUnlocked());
  // With no entry in the record, the item falls back to its full price.
  EXPECT_EQ(again.dorm->UnlockRemainNum(), 64);
  EXPECT_EQ(again.manager->curBuyItemCountDic["3"], 1);
  // One purchase is on record, so the next price is the second in {500, 1000, 2000}.
  EXPECT_EQ(again.manager->GetItemPrice(3), 1000);
  EXPECT_EQ(userData.MONEY(), 77);
}

TEST_F(LevelRecordTest, AShopPriceListRepeatsItsLastPriceAndTheCountStopsAtItsLength) {
  SmallLevel s = Build(1);
  // The fourth purchase runs past the three prices: the count stays at 3 and the price stays at
  // the last one, 2000.
  for (int i = 0; i < 4; ++i) s.manager->BuyShopItem(3);
  EXPECT_EQ(s.manager->curBuyItemCountDic["3"], 3);
  EXPECT_EQ(s.manager->GetItemPrice(3), 2000);
  EXPECT_EQ(s.manager->GetShopItemAmount(3), 0);
  EXPECT_EQ(s.manager->BuyShopItem(99), 0) << "an offer the level does not sell";
}

TEST_F(LevelRecordTest, ThePlayerNeedsWhatOpenZonesOfOpenBlocksAndOfLockedBlocksThemselvesStillAsk) {
  SmallLevel s = Build(1);
  tables.CreateDataTable<game::EmployeesShopTable>()->ParseText("\t4\tHomeless\t2\t1\t50\tHomeless\n");
  s.block2->unlockItemType = game::ActType::None;
  s.dorm->unlockItemType = game::ActType::HomelessCharacter;
  s.dorm->SetUnlockRemainCount(6, true, false, false);
  s.room->unlockItemType = game::ActType::HomelessCharacter;
  s.room->SetUnlockRemainCount(9, true, false, false);
  EXPECT_EQ(s.manager->GetPlayerNeedItemCount(game::ActType::HomelessCharacter), 6)
      << "the room's block is locked, so its price does not count";
  EXPECT_EQ(s.manager->GetShopItemAmount(4), 6);
  EXPECT_EQ(s.manager->GetPlayerNeedItemCount(game::ActType::Participant), 0);

  // The locked block's own zone shows: what it asks is needed.
  ASSERT_TRUE(s.block2->UnlockUIVisible());
  s.block2->unlockItemType = game::ActType::SquidGuard;
  s.block2->SetUnlockRemainCount(2, true, false, false);
  EXPECT_EQ(s.manager->GetPlayerNeedItemCount(game::ActType::SquidGuard), 2);
  EXPECT_EQ(s.manager->GetPlayerNeedItemCount(game::ActType::HomelessCharacter), 6);
}

// A new player's progress is kept from the start: a game killed before the first guide's end
// must not lose what was bought during it.
TEST_F(LevelRecordTest, TheRecordIsWrittenBeforeTheFirstTutorialIsFinished) {
  SmallLevel s = Build(1);
  s.stop->SetUnlockRemainCount(0, true, false, false);
  s.level->RecordLevelData();
  ASSERT_TRUE(settings.HasSetting("LV_1"));
  EXPECT_NE(settings.GetString("LV_1").find(R"("UnlockRemainNum":0)"), std::string::npos);
}

TEST_F(LevelRecordTest, APooledLevelShownForAnotherRowNeverSeesThePreviousRowsState) {
  settings.SetString("LV_1", R"({"3": {"UnlockRemainNum": 5}, "Money": 900})");
  SmallLevel s = Build(1);
  EXPECT_EQ(userData.MONEY(), 900);
  ASSERT_NE(s.level->GetItemJsonData(3), nullptr);
  // Hiding and showing the same LevelEntity again is what a pool does. If row 1's record survived,
  // object 3 would start row 2 with 5 left to pay.
  s.level->OnHide(false, {});
  Show(*s.level, 2);
  EXPECT_EQ(s.level->GetItemJsonData(3), nullptr);
  EXPECT_EQ(userData.MONEY(), 600) << "row 2's starting money";
}

TEST_F(LevelRecordTest, ADamagedRecordIsSetAsideAndTheLevelStartsAfresh) {
  // The text breaks off inside a key. It is kept whole under the ".damaged" name and the original
  // key is removed, so the next load does not meet it again.
  settings.SetString("LV_1", "{\"3\": {\"UnlockRemain");
  SmallLevel s = Build(1);
  EXPECT_EQ(settings.GetString("LV_1.damaged"), "{\"3\": {\"UnlockRemain");
  EXPECT_FALSE(settings.HasSetting("LV_1"));
  EXPECT_EQ(s.stop->UnlockRemainNum(), 40);
  EXPECT_EQ(userData.MONEY(), 40);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, {"LV_1", "not valid JSON"}));
}

TEST_F(LevelRecordTest, ThePlayersPlaceIsSavedAndPutBack) {
  {
    SmallLevel s = Build(1);
    StandIn* player = Player({3, 0, 7});
    s.level->SetPlayer(&player->transform());
    s.level->RecordLevelData();
    world.Destroy(&s.level->gameObject());
    // The player goes too, so the second one starts at the origin and SetPlayer alone can account
    // for its move to (3, 0, 7).
    world.Destroy(&player->gameObject());
    world.Step(0.02f);
  }
  SmallLevel s = Build(1);
  StandIn* player = Player({0, 0, 0});
  s.level->SetPlayer(&player->transform());
  EXPECT_NEAR(glm::distance(player->transform().position(), engine::Vector3(3, 0, 7)), 0.0f, 1e-4f);
}

// A record the game wrote, before one part of it is damaged: the open block bought, the stop
// part paid, one worker hired, the player at (3, 0, 7), 77 money.
const json kSavedRecord = json::parse(R"({
  "2": {"UnlockRemainNum": 0},
  "3": {"UnlockRemainNum": 30},
  "1": {"3": 1, "4": 0},
  "Player": {"position": "{\"x\":3.0,\"y\":0.0,\"z\":7.0}", "rotation": "{\"x\":0.0,\"y\":90.0,\"z\":0.0}"},
  "Money": 77,
  "SkinColors": "{}"
})");

// What a damaged part may hold: a NaN is written by the JSON library as null.
const std::vector<json> kBadNumbers = {
    nullptr, "lots", 3.5, true, json::array({1}), json::object({{"n", 1}}), 1e12, -1e12, -2147483649.0,
};
const std::vector<json> kBadCounts = {nullptr, "lots", 3.5, true, json::array({1}), -7, 1e12};
const std::vector<json> kBadEntries = {"lots", 5, true, json::array({1})};
const std::vector<json> kBadPlaces = {
    nullptr,
    5,
    "lots",
    R"({"x":null,"y":0,"z":7})",
    R"({"x":1e30,"y":0,"z":7})",
    R"({"x":"a","y":0,"z":7})",
    "[1,2]",
    json::object({{"x", 3}, {"y", 0}, {"z", 7}}),
};
const std::vector<json> kBadColors = {nullptr, 5, "lots", "[1]", R"({"7":"red"})", R"({"x":1})", R"({"7":1e12})"};

struct DamagedPart {
  std::string pointer;       // where in the record the damage lies
  std::vector<json> values;  // what it may hold
  std::string entry;         // the entry the error line names
};

const std::vector<DamagedPart> kDamagedParts = {
    {"/3/UnlockRemainNum", kBadNumbers, "3"},
    {"/3", kBadEntries, "3"},
    {"/1/3", kBadCounts, "1"},
    {"/1", kBadEntries, "1"},
    {"/Money", kBadNumbers, "Money"},
    {"/Player/position", kBadPlaces, "Player"},
    {"/Player", kBadEntries, "Player"},
    {"/SkinColors", kBadColors, "SkinColors"},
};

class DamagedRecordPartTest : public LevelRecordTest {
 protected:
  DamagedRecordPartTest() { userData.SetDIAMOND(12); }
};

// Every part of the record holding what the game never writes: the level starts, one clear
// line names the record and the entry, the record as read is kept aside, the damaged part's
// object starts from its default and everything else comes back; gems are kept.
TEST_F(DamagedRecordPartTest, APartThatCannotBeReadCostsOnlyThatPart) {
  for (const DamagedPart& part : kDamagedParts) {
    for (const json& value : part.values) {
      SCOPED_TRACE(part.pointer + " = " + value.dump());
      json record = kSavedRecord;
      record[json::json_pointer(part.pointer)] = value;
      const std::string text = record.dump();
      settings.SetString("LV_1", text);
      settings.RemoveSetting("LV_1.damaged");
      log.lines.clear();

      SmallLevel s = Build(1);
      StandIn* player = Player({1, 0, 1});
      s.level->SetPlayer(&player->transform());

      EXPECT_TRUE(log.HasContaining(engine::LogLevel::Error, {"LV_1", "'" + part.entry + "'", "LV_1.damaged"}));
      EXPECT_EQ(settings.GetString("LV_1.damaged"), text);
      const bool stopDamaged = part.pointer.starts_with("/3");
      const bool countsDamaged = part.pointer.starts_with("/1");
      const bool placeDamaged = part.pointer.starts_with("/Player");
      EXPECT_EQ(s.stop->UnlockRemainNum(), stopDamaged ? 40 : 30);
      EXPECT_TRUE(s.block1->IsUnlocked());
      const int hires = countsDamaged ? (value == 1e12 ? 3 : 0) : 1;
      EXPECT_EQ(s.manager->curBuyItemCountDic["3"], hires) << "a count beyond the price list stops at its end";
      EXPECT_EQ(userData.MONEY(), part.pointer == "/Money" ? 40 : 77) << "the row's start money stands for it";
      EXPECT_EQ(userData.DIAMOND(), 12);
      const engine::Vector3 place = player->transform().position();
      EXPECT_NEAR(glm::distance(place, placeDamaged ? engine::Vector3(1, 0, 1) : engine::Vector3(3, 0, 7)), 0, 1e-4f);

      world.Destroy(&s.level->gameObject());
      world.Destroy(&player->gameObject());
      world.Step(0.02f);
      game::LevelEntity::Instance = nullptr;
    }
  }
}

TEST_F(LevelRecordTest, ARecordReadInFullKeepsNothingAsideAndSaysNothingIsWrong) {
  settings.SetString("LV_1", kSavedRecord.dump());
  SmallLevel s = Build(1);
  StandIn* player = Player({1, 0, 1});
  s.level->SetPlayer(&player->transform());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << ErrorLines();
  EXPECT_FALSE(settings.HasSetting("LV_1.damaged"));
  EXPECT_EQ(s.stop->UnlockRemainNum(), 30);
}

TEST_F(LevelRecordTest, ANumberBeyondWhatJsonCanHoldMakesTheRecordUnparsableAndTheLevelStarts) {
  settings.SetString("LV_1", R"({"3": {"UnlockRemainNum": 1e400}, "Money": 90})");
  SmallLevel s = Build(1);
  EXPECT_TRUE(settings.HasSetting("LV_1.damaged"));
  EXPECT_EQ(s.stop->UnlockRemainNum(), 40);
}

// The JSON library writes a NaN as null, which no reader takes back: a place that is not
// finite is left out of the record, and the next start puts the player on its marker.
TEST_F(LevelRecordTest, APlaceThatIsNotFiniteIsNeverWritten) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (const engine::Vector3& bad : {engine::Vector3(nan, 0, 0), engine::Vector3(0, inf, 0)}) {
    settings.RemoveSetting("LV_1");
    SmallLevel s = Build(1);
    StandIn* player = Player({0, 0, 0});
    s.level->SetPlayer(&player->transform());
    player->transform().SetPosition(bad);
    s.level->RecordLevelData();
    json saved = Saved(1);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["Player"].dump().find("null"), std::string::npos) << saved.dump();
    world.Destroy(&s.level->gameObject());
    world.Destroy(&player->gameObject());
    world.Step(0.02f);

    log.lines.clear();
    SmallLevel again = Build(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "the record the game wrote reads back: " << ErrorLines();
    world.Destroy(&again.level->gameObject());
    world.Step(0.02f);
    game::LevelEntity::Instance = nullptr;
  }
}

// The saved money is what the level starts with; what is not a whole amount is logged with
// its text, the record kept aside, and the level starts with its row's money (40); whole amounts
// take the setter's clamps.
TEST_F(LevelRecordTest, TheSavedMoneyIsReadAsAWholeAmount) {
  const struct {
    const char* money;
    int expected;
    bool warned;
  } cases[] = {
      {"123", 123, false},       {"-5", 0, false},       {"5000000000", INT_MAX, false},
      {"-5000000000", 0, false}, {"\"lots\"", 40, true}, {"12.5", 40, true},
      {"null", 40, true},        {"[1]", 40, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.money);
    log.lines.clear();
    settings.SetString("LV_1", std::string("{\"Money\": ") + c.money + "}");
    SmallLevel s = Build(1);
    EXPECT_EQ(userData.MONEY(), c.expected);
    EXPECT_EQ(log.HasContaining(engine::LogLevel::Error, {"LV_1", c.money, "LV_1.damaged"}), c.warned);
    s.level->OnHide(false, {});
    world.Destroy(&s.level->gameObject());
    world.Step(0.02f);
  }
}

// The menu shows a level without playing it; money that comes in meanwhile (the offline bonus)
// goes into its record when the menu shows another level or the game quits from the menu.
TEST_F(LevelRecordTest, ALevelLeftUnplayedKeepsTheMoneyInItsRecord) {
  {
    SmallLevel s = Build(1);
    s.stop->SetUnlockRemainCount(30, true, false, false);
    s.level->RecordLevelData();
    userData.ClaimMoney(500, false, {0, 0, 0});
    s.level->OnHide(false, {});
  }
  nlohmann::json saved = Saved(1);
  EXPECT_EQ(saved["Money"], 540);
  EXPECT_EQ(saved["3"], (nlohmann::json{{"UnlockRemainNum", 30}})) << "the rest of the record stays";

  SmallLevel other = Build(2);
  EXPECT_EQ(userData.MONEY(), 600);
  other.level->OnHide(false, {});
  EXPECT_FALSE(settings.HasSetting("LV_2")) << "a level with its start money and no record writes none";

  Build(2);
  userData.AddMONEY(25);
  events.FireNow(this, game::PlayerEventArgs::Fill(game::PlayerEventType::ExitGame));
  EXPECT_EQ(Saved(2), (nlohmann::json{{"Money", 625}}));
  EXPECT_EQ(settings.GetInt(game::Const::UserData::MONEY), 625);
}

}  // namespace
}  // namespace level_world_test
