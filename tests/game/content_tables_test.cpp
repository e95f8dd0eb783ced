/*
 * Loads the real tables, config and dictionary from the source tree and checks the rows that game
 * code refers to by fixed ids. Loading has two halves: a load call starts the work, and the
 * manager's Update followed by the event pool's Update finishes it and delivers the loaded events.
 * A test that counts events therefore subscribes before it loads. The row checks guard against
 * edits to the content that would leave an id without its row or with the wrong kind.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/asset_registry.h"
#include "framework/config_manager.h"
#include "framework/data_table_manager.h"
#include "framework/event_pool.h"
#include "framework/load_events.h"
#include "framework/localization_manager.h"
#include "game/data/character_table.h"
#include "game/data/const.h"
#include "game/data/data_table_extension.h"
#include "game/data/employees_shop_table.h"
#include "game/data/enums.h"
#include "game/data/level_table.h"
#include "game/data/pet_table.h"
#include "game/data/ui_table.h"
#include "game/data/upgrade_shop_table.h"

namespace {

// Loads the shipped content the way the preload does and checks what the game relies on.
class ContentTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The content is found through this environment variable. Without it the fatal check ends the
    // set-up, and the test body does not run.
    const char* source = std::getenv("ARENA_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    assets.SetRoot(std::string(source) + "/assets/MainGame");
    // Row types have to be registered before the first load, since LoadDataTable is given only a
    // table's name.
    game::DataTableExtension::RegisterRowTypes(tables);
  }

  // A failed assertion in here leaves only this function and the calling test carries on, which is
  // why a test may still check a table for null.
  void LoadAll() {
    for (const char* name :
         {"UITable", "LevelTable", "ColorTable", "CameraViewTable", "CarTable", "CharacterTable", "EmployeesShopTable",
          "UpgradeShopTable", "BuffTable", "ShopCategoryTable", "ShopItemTable", "PetTable"}) {
      ASSERT_TRUE(game::DataTableExtension::LoadDataTable(tables, name, {})) << name;
    }
    // The tables are updated before the events, so that loaded events raised by the first call are
    // delivered by the second in the same pass.
    tables.Update();
    events.Update();
  }

  engine::AssetRegistry assets;
  framework::EventPool events;
  // Declared last because it is constructed from the two members above.
  framework::DataTableManager tables{assets, events};
};

TEST_F(ContentTablesTest, EveryTableLoadsCompletely) {
  int loaded = 0;
  events.Subscribe<framework::DataTableLoadedEventArgs>(
      [&](const void*, const framework::DataTableLoadedEventArgs&) { ++loaded; });
  LoadAll();
  // One event for each of the twelve names in LoadAll; a new table there needs this number raised
  // too.
  EXPECT_EQ(loaded, 12);
  EXPECT_GE(tables.GetDataTable<game::LevelTable>()->Count(), 3u);
}

TEST_F(ContentTablesTest, EveryFormHasARowInItsGroup) {
  LoadAll();
  auto* ui = tables.GetDataTable<game::UITable>();
  ASSERT_NE(ui, nullptr);
  // The ids have gaps: 9, 12, 21 and 22 are not asked for, so a row with one of those ids is not
  // checked here.
  for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 23, 24}) {
    const game::UITable* row = ui->GetDataRow(id);
    ASSERT_NE(row, nullptr) << "form " << id;
    EXPECT_TRUE(row->UIGroup == "UIForm" || row->UIGroup == "Dialog" || row->UIGroup == "Tips") << id;
  }
  EXPECT_EQ(ui->GetDataRow(static_cast<int>(game::UIViews::GameUIForm))->UIGroup, "UIForm");
  EXPECT_EQ(ui->GetDataRow(static_cast<int>(game::UIViews::ToastTips))->UIGroup, "Tips");
  EXPECT_EQ(ui->GetDataRow(static_cast<int>(game::UIViews::LevelUpDialog))->UIGroup, "Dialog");
}

TEST_F(ContentTablesTest, CharactersCoverEveryKindAndShopOffersAreInPlace) {
  LoadAll();
  auto* characters = tables.GetDataTable<game::CharacterTable>();
  // The character rows are keyed by the kind's number, so every number from 1 to 9 needs a row.
  for (int act = 1; act <= 9; ++act) EXPECT_TRUE(characters->HasDataRow(act)) << act;
  auto* shop = tables.GetDataTable<game::EmployeesShopTable>();
  EXPECT_EQ(shop->GetDataRow(2)->ActType, static_cast<int>(game::ActType::SquidGuard));
  EXPECT_EQ(shop->GetDataRow(3)->ActType, static_cast<int>(game::ActType::Recruiter));
  EXPECT_EQ(tables.GetDataTable<game::PetTable>()->GetDataRow(1)->Name, "Puppy");
}

// The upgrade lines' kinds arrive as the named codes the facilities and the upgrade view test.
TEST_F(ContentTablesTest, UpgradeLinesCarryTheirFacilityAndOperationKinds) {
  LoadAll();
  auto* lines = tables.GetDataTable<game::UpgradeShopTable>();
  struct Line {
    int id;
    game::UpgradeShopType shop;
    game::UpgradeOpType op;
  };
  // The facility alone does not identify a line: 1 and 2 both belong to the Dorm and differ only
  // in the operation. SecondValue in turn appears under three facilities, so both fields are
  // compared.
  for (Line l : {Line{1, game::UpgradeShopType::Dorm, game::UpgradeOpType::Capacity},
                 Line{2, game::UpgradeShopType::Dorm, game::UpgradeOpType::SecondValue},
                 Line{5, game::UpgradeShopType::GameRoom, game::UpgradeOpType::SecondValue},
                 Line{7, game::UpgradeShopType::MoneyStatue, game::UpgradeOpType::StatueTableSize},
                 Line{9, game::UpgradeShopType::BusStop, game::UpgradeOpType::SecondValue},
                 Line{10, game::UpgradeShopType::SleepZone, game::UpgradeOpType::Capacity}}) {
    const game::UpgradeShopTable* row = lines->GetDataRow(l.id);
    ASSERT_NE(row, nullptr) << l.id;
    EXPECT_EQ(row->ShopType, l.shop) << l.id;
    EXPECT_EQ(row->ItemOPType, l.op) << l.id;
  }
}

TEST_F(ContentTablesTest, ConfigAndDictionaryParse) {
  // These two managers live only in this test but share the fixture's event pool, so a single
  // events.Update() delivers both loaded events.
  framework::ConfigManager config(assets, events);
  framework::LocalizationManager dictionary(assets, events);
  int loaded = 0;
  events.Subscribe<framework::ConfigLoadedEventArgs>([&](const void*, const auto&) { ++loaded; });
  events.Subscribe<framework::DictionaryLoadedEventArgs>([&](const void*, const auto&) { ++loaded; });
  config.ReadData("Assets/MainGame/Config/GameConfig.txt");
  dictionary.ReadDictionary("Assets/MainGame/Language/English.json");
  config.Update();
  dictionary.Update();
  events.Update();
  EXPECT_EQ(loaded, 2);
  EXPECT_TRUE(config.HasConfig("ExpLevels"));
  EXPECT_EQ(config.GetVector2("RowColSpace"), engine::Vector2(1.2f, 1.2f));
  // The dictionary is keyed by the displayed text itself, so the key must match to the last
  // character, the tilde included.
  EXPECT_TRUE(dictionary.HasRawString("Sponsor on the road~"));
}

}  // namespace
