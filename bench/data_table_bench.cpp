// Loading the game's twelve balance tables: a few hundred rows each, with the column types of
// the real tables. Measures parsing the text form, the binary form, and the whole load through
// the data-table manager (asset read, parse, loaded event).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/asset_registry.h"
#include "engine/log.h"
#include "engine/math.h"
#include "framework/binary_row_writer.h"
#include "framework/data_table_manager.h"
#include "framework/event_pool.h"
#include "framework/load_events.h"

namespace {

using engine::Vector3;
using Text = std::string;

// A row whose own columns are the given types, in order.
template <int Tag, class... Columns>
struct Row {
  int Id = 0;
  std::tuple<Columns...> columns;

  // Reads the columns in declaration order; the && fold stops at the first cell that fails, so the
  // columns after it keep their defaults.
  template <class Reader>
  bool Fields(Reader& r) {
    return std::apply([&](auto&... c) { return (r.Read(c) && ...); }, columns);
  }
  // The text form carries leading cells before the columns, which ReadRowHeader consumes; the
  // binary form below has just the id there. Both must match what MakeText and MakeBinary write.
  bool ParseDataRow(framework::TextRowReader& r) { return r.ReadRowHeader(Id) && Fields(r); }
  bool ParseDataRow(framework::BinaryRowReader& r) { return r.Read(Id) && Fields(r); }
};

using LevelTable = Row<0, Text, int, int>;
using CharacterTable = Row<1, Text, Text, Text, int, int, float, float>;
using CarTable = Row<2, Text, int, int, float, int, float>;
using ColorTable = Row<3, Text>;
using CameraViewTable = Row<4, Vector3, Vector3>;
using UITable = Row<5, int, Text, bool, Text, int, int, bool>;
using ShopCategoryTable = Row<6, Text, Text, int, int, Text, Text>;
using ShopItemTable = Row<7, int, Text, Text, int, int, int, int, int, int, int>;
using UpgradeShopTable = Row<8, int, Text, int, Text, Text>;
using PetTable = Row<9, Text, Text, Text, int, int, int, int, int>;
using EmployeesShopTable = Row<10, int, int, int, Text>;
using BuffTable = Row<11, Text, Text, float, float, Text, Text, int, int, Text, Text>;

constexpr int kRowsPerTable = 300;

// Makes one value per column. The pointer arguments are never dereferenced: their type alone picks
// the overload. The fixed seed gives each table the same contents on every run with the same
// standard library.
struct CellMaker {
  std::mt19937 random{7};
  int row = 0;

  std::string Cell(int*) { return std::to_string(std::uniform_int_distribution<int>(0, 250000)(random)); }
  std::string Cell(float*) { return std::to_string(std::uniform_int_distribution<int>(0, 4000)(random)) + ".25"; }
  // Mixed capitals, so both spellings go through the parser.
  std::string Cell(bool*) { return random() % 2 ? "True" : "false"; }
  // Quoted text that differs by row: row 12 with a remainder of 5 gives "Assets_Item_12_5", quotes
  // included.
  std::string Cell(Text*) {
    return "\"Assets_Item_" + std::to_string(row) + "_" + std::to_string(random() % 97) + "\"";
  }
  std::string Cell(Vector3*) { return "1.5,-2.25," + std::to_string(random() % 40); }

  // Despite the name, each overload returns its column's own type, which decides what the binary
  // writer is handed. The values are not those of the text form: text here has no random suffix,
  // for one.
  int IntValue(int*) { return std::uniform_int_distribution<int>(0, 250000)(random); }
  float IntValue(float*) { return static_cast<float>(random() % 4000) + 0.25f; }
  bool IntValue(bool*) { return random() % 2; }
  std::string IntValue(Text*) { return "Assets_Item_" + std::to_string(row); }
  Vector3 IntValue(Vector3*) { return {1.5f, -2.25f, static_cast<float>(random() % 40)}; }
};

template <class Table>
std::string MakeText() {
  CellMaker maker;
  std::string text = "#\tTable\n#\tId\t\tColumns\n#\tint\t\ttypes\n";
  for (int i = 1; i <= kRowsPerTable; ++i) {
    maker.row = i;
    // Only lends its column types to the overload choice; its values are never read.
    Table row;
    text += "\t" + std::to_string(i) + "\tdescription of row " + std::to_string(i);
    // The comma fold runs left to right, so the cells land in the order Fields reads them back.
    std::apply([&](auto&... c) { ((text += "\t" + maker.Cell(&c)), ...); }, row.columns);
    text += "\r\n";
  }
  return text;
}

template <class Table>
std::string MakeBinary() {
  CellMaker maker;
  std::string bytes;
  for (int i = 1; i <= kRowsPerTable; ++i) {
    maker.row = i;
    Table row;
    framework::BinaryRowWriter writer;
    // The id goes first because ParseDataRow reads it before the columns.
    writer.Write(i);
    std::apply([&](auto&... c) { (writer.Write(maker.IntValue(&c)), ...); }, row.columns);
    framework::BinaryRowWriter::AppendRecord(bytes, writer.bytes());
  }
  return bytes;
}

// Expands every list in the same type order, so index i means the same table in Texts, Binaries,
// ParseAll and the names RegisterAll gives.
template <class... Tables>
struct TableSet {
  static std::vector<std::string> Texts() { return {MakeText<Tables>()...}; }
  static std::vector<std::string> Binaries() { return {MakeBinary<Tables>()...}; }
  // Parses the i-th form into a fresh table of the i-th row type; false when any fails.
  static bool ParseAll(const std::vector<std::string>& forms, bool binary) {
    std::size_t i = 0;
    bool ok = true;
    // The null pointer passed in only carries the row type; it is never dereferenced.
    auto parse = [&](auto* rowType) {
      using Table = std::remove_pointer_t<decltype(rowType)>;
      framework::DataTable<Table> table("Bench", "");
      // The parse stands left of the &&, so a table that failed earlier does not keep the later
      // ones from being parsed and timed.
      ok = (binary ? table.ParseBinary(forms[i]) : table.ParseText(forms[i])) && ok;
      // Ids run from 1 to 300, so the row looked up is 150, in the middle of the table.
      benchmark::DoNotOptimize(table.GetDataRow(kRowsPerTable / 2));
      ++i;
    };
    (parse(static_cast<Tables*>(nullptr)), ...);
    return ok;
  }
  static void RegisterAll(framework::DataTableManager& manager) {
    // Numbers the types from 0, giving Table0 to Table11; the disk benchmark names its files and
    // its load requests the same way.
    int i = 0;
    (manager.RegisterRowType<Tables>("Table" + std::to_string(i++)), ...);
  }
};

using GameTables =
    TableSet<LevelTable, CharacterTable, CarTable, ColorTable, CameraViewTable, UITable, ShopCategoryTable,
             ShopItemTable, UpgradeShopTable, PetTable, EmployeesShopTable, BuffTable>;

void BM_ParseTwelveTextTables(benchmark::State& state) {
  // Built before the loop, so generating the text is not timed.
  const auto texts = GameTables::Texts();
  std::size_t bytes = 0;
  for (const auto& t : texts) bytes += t.size();
  for (auto _ : state) {
    if (!GameTables::ParseAll(texts, false)) state.SkipWithError("a table did not parse");
  }
  // The total over all iterations, from which the library derives bytes per second.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["rows"] = 12 * kRowsPerTable;
}
BENCHMARK(BM_ParseTwelveTextTables)->Unit(benchmark::kMillisecond);

void BM_ParseTwelveBinaryTables(benchmark::State& state) {
  const auto binaries = GameTables::Binaries();
  for (auto _ : state) {
    if (!GameTables::ParseAll(binaries, true)) state.SkipWithError("a table did not parse");
  }
  state.counters["rows"] = 12 * kRowsPerTable;
}
BENCHMARK(BM_ParseTwelveBinaryTables)->Unit(benchmark::kMillisecond);

// The preload's way: twelve LoadDataTable requests, one update that reads the files from disk
// and fills the tables, one event dispatch.
void BM_LoadTwelveTablesFromDisk(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  const auto root = std::filesystem::temp_directory_path() / "arena-data-table-bench";
  std::filesystem::create_directories(root / "DataTable");
  const auto texts = GameTables::Texts();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Binary mode keeps the line ends exactly as MakeText wrote them.
    std::FILE* f = std::fopen((root / "DataTable" / ("Table" + std::to_string(i) + ".txt")).c_str(), "wb");
    std::fwrite(texts[i].data(), 1, texts[i].size(), f);
    std::fclose(f);
  }
  for (auto _ : state) {
    // A new registry, event pool and manager each time, so no table is already loaded; creating
    // and destroying them is part of the measured time. The manager is declared last and so is
    // destroyed before the two objects it was given.
    engine::AssetRegistry assets;
    assets.SetRoot(root);
    framework::EventPool events;
    framework::DataTableManager manager(assets, events);
    GameTables::RegisterAll(manager);
    int loaded = 0;
    events.Subscribe<framework::DataTableLoadedEventArgs>(
        [&](const void*, const framework::DataTableLoadedEventArgs&) { ++loaded; });
    for (std::size_t i = 0; i < texts.size(); ++i) manager.LoadDataTable("Table" + std::to_string(i), {});
    manager.Update();
    events.Update();
    // Checked only after the event dispatch, since the count rises in the subscribed handler.
    if (loaded != 12) state.SkipWithError("not every table loaded");
  }
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadTwelveTablesFromDisk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
