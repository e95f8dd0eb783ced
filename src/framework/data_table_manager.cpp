/*
 * Creates typed data tables, fills them from assets and reports how each read ended through the
 * event pool. LoadDataTable splits a table name, creates the table from its registered row type
 * and queues a read through ReadData. Update later runs the queue, where CompleteRead parses the
 * content and fires the loaded event, or goes through Fail to log and fire the failure event.
 * Between request and completion only the key of row type and name links a read to its table.
 */
#include "framework/data_table_manager.h"

#include "engine/asset_registry.h"
#include "engine/format.h"
#include "framework/event_pool.h"
#include "framework/load_events.h"

namespace framework {

DataTableManager::DataTableManager(engine::AssetRegistry& assets, EventPool& events)
    : assets_(assets), events_(events) {}

DataTableManager::~DataTableManager() = default;

void DataTableManager::RegisterRowType(std::type_index type, std::string className, TableFactory create) {
  // The name is copied into this map before the next line moves it into the other one, so the two
  // inserts can not be swapped. Registering a type or a name again replaces its earlier entry.
  rowTypeNames_.insert_or_assign(type, className);
  rowTypes_.insert_or_assign(std::move(className), RowType{type, std::move(create)});
}

std::string DataTableManager::RowTypeName(std::type_index type) const {
  auto it = rowTypeNames_.find(type);
  // An unregistered type still gets a name from its C++ type, so tables created in code can be
  // logged and reported too.
  return it != rowTypeNames_.end() ? it->second : ShortTypeName(type.name());
}

DataTableBase* DataTableManager::Insert(std::type_index type, std::unique_ptr<DataTableBase> table) {
  // The key takes its own copy of the name because the table itself is moved below. On a duplicate
  // key the new table is dropped and the existing one is left untouched.
  Key key(type, table->name());
  if (tables_.contains(key)) {
    engine::Log::Warning("Data table '{0}' already exists.", table->fullName());
    return nullptr;
  }
  return tables_.emplace(std::move(key), std::move(table)).first->second.get();
}

DataTableBase* DataTableManager::CreateDataTable(std::string_view className, std::string_view name) {
  auto it = rowTypes_.find(className);
  if (it == rowTypes_.end()) {
    engine::Log::Warning("Can not get data row type with class name '{0}'.", className);
    return nullptr;
  }
  return Insert(it->second.type, it->second.create(it->first, std::string(name)));
}

DataTableBase* DataTableManager::Find(std::type_index type, std::string_view name) const {
  auto it = tables_.find(Key(type, std::string(name)));
  return it == tables_.end() ? nullptr : it->second.get();
}

void DataTableManager::ReadData(DataTableBase& table, std::string assetAddress, UserData userData) {
  // The table is found again by key when the read completes, in case it was destroyed meanwhile.
  Key key(table.rowType(), table.name());
  reads_.Add(assetAddress,
             [this, key, assetAddress, userData = std::move(userData)](std::shared_ptr<const std::string> content) {
               CompleteRead(key, assetAddress, userData, content.get());
             });
}

// Parsing adds to the rows the table already holds: reading a file with id 5 into a table that has
// an id 5 stops at that row and fails. Rows parsed before a failure stay in the table.
void DataTableManager::CompleteRead(const Key& key, const std::string& address, const UserData& userData,
                                    const std::string* content) {
  auto it = tables_.find(key);
  if (it == tables_.end()) {
    std::string name = key.second.empty() ? RowTypeName(key.first) : RowTypeName(key.first) + "_" + key.second;
    Fail(name, address, userData, engine::Format("Data table '{0}' was destroyed before it was read.", name));
    return;
  }
  DataTableBase& table = *it->second;
  if (!content) {
    Fail(table.fullName(), address, userData,
         engine::Format("Can not load data table '{0}' from asset '{1}'.", table.fullName(), address));
    return;
  }
  bool binary = address.ends_with(".bytes");
  if (!(binary ? table.ParseBinary(*content) : table.ParseText(*content))) {
    Fail(table.fullName(), address, userData,
         engine::Format("Can not parse data table '{0}' from asset '{1}'.", table.fullName(), address));
    return;
  }
  events_.Fire(this, DataTableLoadedEventArgs::Create(table.fullName(), address, "", userData));
}

void DataTableManager::Fail(const std::string& tableName, const std::string& address, const UserData& userData,
                            const std::string& message) {
  engine::Log::Error(message);
  events_.Fire(this, DataTableLoadFailedEventArgs::Create(tableName, address, message, userData));
}

bool DataTableManager::LoadDataTable(std::string_view tableName, UserData userData) {
  // "ShopItemTable_vip" splits at index 13 into class "ShopItemTable" and name "vip"; "A_B_C" has
  // a second "_" and is rejected. Without a "_" the whole text is the class name.
  std::size_t split = tableName.find('_');
  if (tableName.empty() ||
      (split != std::string_view::npos && tableName.find('_', split + 1) != std::string_view::npos)) {
    engine::Log::Warning("Data table name is invalid.");
    return false;
  }
  std::string_view className = tableName.substr(0, split);
  std::string_view name = split == std::string_view::npos ? std::string_view() : tableName.substr(split + 1);
  DataTableBase* table = CreateDataTable(className, name);
  if (!table) return false;
  // True means only that the read was queued. If it fails later, the table stays registered, so a
  // second LoadDataTable of the same name is refused until the table is destroyed.
  ReadData(*table, engine::Format(kDataTableAddressPattern, tableName), std::move(userData));
  return true;
}

void DataTableManager::Update() { reads_.Update(assets_); }

}  // namespace framework
