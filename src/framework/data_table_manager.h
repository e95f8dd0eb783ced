#pragma once
// DataTableManager: holds the loaded data tables, one per row type and optional name, and loads
// them the framework's way: ReadData() asks for the table's asset, and a later Update() fills
// the table and fires DataTableLoadedEventArgs (or DataTableLoadFailedEventArgs, with a log line)
// carrying the caller's user data.
//
// Row types that tables name by text are registered by class name (RegisterRowType), which is
// how LoadDataTable("ShopItemTable") finds its row type. The manager knows no row type of the
// game; a table of an unregistered row type can still be created in code.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/log.h"
#include "framework/data_table.h"
#include "framework/text_read_queue.h"
#include "framework/type_name.h"
#include "framework/user_data.h"

namespace engine {
class AssetRegistry;
}

namespace framework {

class EventPool;

class DataTableManager {
 public:
  // Where LoadDataTable() finds a table's text, by the table's full name.
  static constexpr std::string_view kDataTableAddressPattern = "Assets/MainGame/DataTable/{0}.txt";

  DataTableManager(engine::AssetRegistry& assets, EventPool& events);
  ~DataTableManager();

  template <DataRowType Row>
  void RegisterRowType(std::string className) {
    RegisterRowType(typeid(Row), std::move(className), [](std::string rowTypeName, std::string name) {
      return std::make_unique<DataTable<Row>>(std::move(rowTypeName), std::move(name));
    });
  }
  bool HasRowType(std::string_view className) const { return rowTypes_.contains(className); }

  // A new empty table; null (warned) when the row type already has a table of that name.
  template <DataRowType Row>
  DataTable<Row>* CreateDataTable(std::string_view name = "") {
    auto table = std::make_unique<DataTable<Row>>(RowTypeName(typeid(Row)), std::string(name));
    return static_cast<DataTable<Row>*>(Insert(typeid(Row), std::move(table)));
  }
  // The same for a registered row type named by class name; null (warned) when unknown.
  DataTableBase* CreateDataTable(std::string_view className, std::string_view name);

  template <DataRowType Row>
  DataTable<Row>* GetDataTable(std::string_view name = "") const {
    return static_cast<DataTable<Row>*>(Find(typeid(Row), name));
  }
  template <DataRowType Row>
  bool HasDataTable(std::string_view name = "") const {
    return Find(typeid(Row), name) != nullptr;
  }
  template <DataRowType Row>
  bool DestroyDataTable(std::string_view name = "") {
    return tables_.erase(Key(typeid(Row), std::string(name))) > 0;
  }
  std::size_t Count() const { return tables_.size(); }

  // Fills `table` from the asset on a later Update(): the binary form when the address ends in
  // ".bytes", table text otherwise.
  void ReadData(DataTableBase& table, std::string assetAddress, UserData userData = {});

  // The game's table-loading rule. `tableName` is "RowType" or "RowType_name": it names the
  // registered row type and the table's optional name, and the table's file is
  // kDataTableAddressPattern formatted with the whole `tableName`. An empty name or one with
  // more than one "_" is rejected ("Data table name is invalid."), so is an unregistered row
  // type ("Can not get data row type with class name '{0}'."); false in those cases.
  bool LoadDataTable(std::string_view tableName, UserData userData = {});

  // Completes the reads requested before this call.
  void Update();

 private:
  using Key = std::pair<std::type_index, std::string>;
  using TableFactory = std::function<std::unique_ptr<DataTableBase>(std::string rowTypeName, std::string name)>;
  struct RowType {
    std::type_index type;
    TableFactory create;
  };

  void RegisterRowType(std::type_index type, std::string className, TableFactory create);
  std::string RowTypeName(std::type_index type) const;
  DataTableBase* Insert(std::type_index type, std::unique_ptr<DataTableBase> table);
  DataTableBase* Find(std::type_index type, std::string_view name) const;
  void CompleteRead(const Key& key, const std::string& address, const UserData& userData, const std::string* content);
  void Fail(const std::string& tableName, const std::string& address, const UserData& userData,
            const std::string& message);

  engine::AssetRegistry& assets_;
  EventPool& events_;
  std::map<std::string, RowType, std::less<>> rowTypes_;
  std::map<std::type_index, std::string> rowTypeNames_;
  std::map<Key, std::unique_ptr<DataTableBase>> tables_;
  TextReadQueue reads_;
};

}  // namespace framework
