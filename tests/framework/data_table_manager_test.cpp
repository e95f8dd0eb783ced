/*
 * Follows data tables from the request to the event that ends it. LoadDataTable() takes the part
 * of the name before the underscore as the row class and the rest as the table's own name, makes
 * an empty table at once and queues the read. manager.Update() then fills the table and raises a
 * loaded or failed event, which events.Update() hands to the fixture's handlers. Row classes are
 * found by string among the registered ones, so the fixture registers them before a test asks for
 * a load.
 */
#include "framework/data_table_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/asset_registry.h"
#include "framework/binary_row_writer.h"
#include "framework/event_pool.h"
#include "framework/load_events.h"
#include "log_capture.h"
#include "temp_folder.h"
#include "test_rows.h"

using namespace framework;
using engine::LogLevel;

namespace {

constexpr const char* kItems = "#\tId\t\tName\tPrice\tSpeed\tEnabled\tOffset\n\t1\t\tHat\t10\t1\ttrue\t0,0,0\n";

class DataTableManagerTest : public ::testing::Test {
 protected:
  DataTableManagerTest() {
    assets.SetRoot(content.path());
    manager.RegisterRowType<ItemRow>("ItemRow");
    manager.RegisterRowType<NamedRow>("NamedRow");
    events.Subscribe<DataTableLoadedEventArgs>([this](const void*, const DataTableLoadedEventArgs& e) {
      loaded.push_back(e.name);
      if (e.userData.Is(this)) ++loadedForMe;
    });
    events.Subscribe<DataTableLoadFailedEventArgs>(
        [this](const void*, const DataTableLoadFailedEventArgs& e) { failed.push_back(e.name); });
  }

  // One frame of the framework: loads complete, then their events are dispatched.
  void Frame() {
    manager.Update();
    events.Update();
  }

  TempFolder content;
  engine::AssetRegistry assets;
  EventPool events;
  DataTableManager manager{assets, events};
  std::vector<std::string> loaded;
  std::vector<std::string> failed;
  int loadedForMe = 0;
};

TEST_F(DataTableManagerTest, LoadsByClassNameOnALaterUpdateAndCarriesTheUserData) {
  content.Write("DataTable/ItemRow.txt", kItems);
  ASSERT_TRUE(manager.LoadDataTable("ItemRow", this));
  DataTable<ItemRow>* table = manager.GetDataTable<ItemRow>();
  ASSERT_NE(table, nullptr) << "the table exists from the request on";
  EXPECT_EQ(table->Count(), 0u) << "and is filled only by a later update";
  // Dispatching events alone does not move the read on; that takes manager.Update(), which Frame()
  // calls first.
  events.Update();
  EXPECT_TRUE(loaded.empty());
  Frame();
  EXPECT_EQ(table->Count(), 1u);
  EXPECT_EQ(table->GetDataRow(1)->Name, "Hat");
  EXPECT_EQ(loaded, std::vector<std::string>{"ItemRow"});
  EXPECT_EQ(loadedForMe, 1);
}

TEST_F(DataTableManagerTest, TheSecondPartOfTheNameNamesTheTable) {
  // The file is looked up by the full name, while the table is found under NamedRow and Spare,
  // leaving the unnamed NamedRow table absent.
  content.Write("DataTable/NamedRow_Spare.txt", "\t1\tFido\t1,2\n");
  ASSERT_TRUE(manager.LoadDataTable("NamedRow_Spare", {}));
  Frame();
  EXPECT_EQ(manager.GetDataTable<NamedRow>(), nullptr);
  ASSERT_NE(manager.GetDataTable<NamedRow>("Spare"), nullptr);
  EXPECT_EQ(manager.GetDataTable<NamedRow>("Spare")->GetDataRow(1)->Name, "Fido");
  EXPECT_EQ(loaded, std::vector<std::string>{"NamedRow_Spare"});
}

struct BadName {
  const char* name;
  const char* warning;
  friend void PrintTo(const BadName& b, std::ostream* os) { *os << '"' << b.name << '"'; }
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class DataTableNameRuleTest : public DataTableManagerTest, public ::testing::WithParamInterface<BadName> {};

TEST_P(DataTableNameRuleTest, RejectsTheName) {
  LogCapture log;
  EXPECT_FALSE(manager.LoadDataTable(GetParam().name, this));
  EXPECT_TRUE(log.Has(LogLevel::Warning, GetParam().warning)) << GetParam().name;
  EXPECT_EQ(manager.Count(), 0u);
  Frame();
  EXPECT_TRUE(loaded.empty());
}

// One or two parts are allowed, so three or four are refused before a class is looked up. In
// iOS_ItemRow the first part is taken as the class, and itemrow fails because case counts.
INSTANTIATE_TEST_SUITE_P(
    Names, DataTableNameRuleTest,
    ::testing::Values(BadName{"", "Data table name is invalid."}, BadName{"ItemRow_a_b", "Data table name is invalid."},
                      BadName{"A_B_C_D", "Data table name is invalid."},
                      BadName{"ShopItemTable", "Can not get data row type with class name 'ShopItemTable'."},
                      BadName{"iOS_ItemRow", "Can not get data row type with class name 'iOS'."},
                      BadName{"itemrow", "Can not get data row type with class name 'itemrow'."}));

TEST_F(DataTableManagerTest, MissingAssetFailsWithAnErrorAndNoLoadedEvent) {
  LogCapture log;
  // The request succeeds because the file is not looked for until the update; its absence shows
  // only as a failed event.
  ASSERT_TRUE(manager.LoadDataTable("ItemRow", this));
  Frame();
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(failed, std::vector<std::string>{"ItemRow"});
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, {"Can not load data table 'ItemRow'", "DataTable/ItemRow.txt"}));
}

TEST_F(DataTableManagerTest, BadRowFailsTheLoad) {
  LogCapture log;
  content.Write("DataTable/ItemRow.txt", std::string(kItems) + "\tbad\t\tHat\t10\t1\ttrue\t0,0,0\n");
  ASSERT_TRUE(manager.LoadDataTable("ItemRow", this));
  Frame();
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(failed, std::vector<std::string>{"ItemRow"});
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Can not parse data row string '\tbad\t\tHat\t10\t1\ttrue\t0,0,0'."));
}

TEST_F(DataTableManagerTest, ASecondTableOfTheSameNameIsRefused) {
  LogCapture log;
  content.Write("DataTable/ItemRow.txt", kItems);
  ASSERT_TRUE(manager.LoadDataTable("ItemRow", {}));
  // Refused although the first read is still pending, since the table has existed since the first
  // request.
  EXPECT_FALSE(manager.LoadDataTable("ItemRow", {}));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Data table 'ItemRow' already exists."));
  EXPECT_EQ(manager.CreateDataTable<ItemRow>(), nullptr);
}

TEST_F(DataTableManagerTest, ReadsTheBinaryFormByExtension) {
  BinaryRowWriter row;
  // The fields carry no names, so they go in the order the row reads them, with no description:
  // id, name, price, speed, enabled, offset.
  row.Write(3).Write("Sock").Write(5).Write(0.5f).Write(false).Write(engine::Vector3(1, 2, 3));
  std::string bytes;
  BinaryRowWriter::AppendRecord(bytes, row.bytes());
  content.Write("Tables/Items.bytes", bytes);
  DataTable<ItemRow>* table = manager.CreateDataTable<ItemRow>("Binary");
  ASSERT_NE(table, nullptr);
  manager.ReadData(*table, "Assets/MainGame/Tables/Items.bytes", this);
  Frame();
  ASSERT_NE(table->GetDataRow(3), nullptr);
  EXPECT_EQ(table->GetDataRow(3)->Offset, engine::Vector3(1, 2, 3));
  // The event's name is made from the row class and the table's name, not from Items.bytes.
  EXPECT_EQ(loaded, std::vector<std::string>{"ItemRow_Binary"});
}

TEST_F(DataTableManagerTest, TableDestroyedBeforeItsReadCompletesFailsCleanly) {
  LogCapture log;
  content.Write("DataTable/ItemRow.txt", kItems);
  ASSERT_TRUE(manager.LoadDataTable("ItemRow", {}));
  // The read is still queued here, and must end in a failed event instead of writing to the table
  // that is gone.
  EXPECT_TRUE(manager.DestroyDataTable<ItemRow>());
  Frame();
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(failed, std::vector<std::string>{"ItemRow"});
}

TEST_F(DataTableManagerTest, UnregisteredRowTypesStillMakeTablesInCode) {
  struct LocalRow : ItemRow {};
  // The class comes as a template argument, so no lookup by string is needed.
  DataTable<LocalRow>* table = manager.CreateDataTable<LocalRow>();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowTypeName(), "LocalRow");
  EXPECT_TRUE(manager.HasDataTable<LocalRow>());
  EXPECT_FALSE(manager.HasRowType("LocalRow"));
}

}  // namespace
