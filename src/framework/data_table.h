#pragma once
// DataTable<Row>: one loaded table of typed rows, looked up by the row's integer id. Rows keep
// the order of the file and their addresses for the life of the table. A table is filled from
// table text or from the binary form; filling stops at the first row that cannot be parsed
// (warned as "Can not parse data row string '{0}'."), keeping the rows before it, and reports
// the failure. A second row with an id already in the table counts as a row that cannot be
// parsed. The table does no loading of its own: DataTableManager reads the asset.
//
// A row type is a default-constructible class with a public `int Id` and two parsers,
//   bool ParseDataRow(TextRowReader& cells);    // usually cells.ReadRowHeader(Id) && ...
//   bool ParseDataRow(BinaryRowReader& bytes);  // usually bytes.Read(Id) && ...

#include <concepts>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/log.h"
#include "framework/binary_row_reader.h"
#include "framework/table_text.h"
#include "framework/text_row_reader.h"

namespace framework {

template <class Row>
concept DataRowType = std::default_initializable<Row> &&
    requires(Row row, TextRowReader& text, BinaryRowReader& binary) {
  { row.Id } -> std::convertible_to<int>;
  { row.ParseDataRow(text) } -> std::same_as<bool>;
  { row.ParseDataRow(binary) } -> std::same_as<bool>;
};

// What the manager needs of a table without knowing its row type.
class DataTableBase {
 public:
  DataTableBase(std::type_index rowType, std::string rowTypeName, std::string name)
      : rowType_(rowType), rowTypeName_(std::move(rowTypeName)), name_(std::move(name)) {}
  virtual ~DataTableBase() = default;
  DataTableBase(const DataTableBase&) = delete;
  DataTableBase& operator=(const DataTableBase&) = delete;

  std::type_index rowType() const { return rowType_; }
  const std::string& rowTypeName() const { return rowTypeName_; }
  // The optional name that tells apart tables of one row type ("" for the main one).
  const std::string& name() const { return name_; }
  // "RowType" or "RowType_name", the name the table's file is called by.
  std::string fullName() const { return name_.empty() ? rowTypeName_ : rowTypeName_ + "_" + name_; }

  virtual std::size_t Count() const = 0;
  virtual bool ParseText(std::string_view text) = 0;
  virtual bool ParseBinary(std::string_view bytes) = 0;
  virtual void RemoveAllDataRows() = 0;

 private:
  std::type_index rowType_;
  std::string rowTypeName_;
  std::string name_;
};

template <DataRowType Row>
class DataTable final : public DataTableBase {
 public:
  DataTable(std::string rowTypeName, std::string name)
      : DataTableBase(typeid(Row), std::move(rowTypeName), std::move(name)) {}

  // The row with this id, or null when the table has none.
  const Row* GetDataRow(int id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : it->second;
  }
  bool HasDataRow(int id) const { return index_.contains(id); }
  // Every row, in file order.
  const std::deque<Row>& GetAllDataRows() const { return rows_; }
  const Row* GetMinIdDataRow() const { return minRow_; }
  const Row* GetMaxIdDataRow() const { return maxRow_; }
  std::size_t Count() const override { return rows_.size(); }

  bool ParseText(std::string_view text) override {
    return ForEachRowLine(text, [this](std::string_view line) {
      Row row;
      TextRowReader cells(line);
      if (row.ParseDataRow(cells) && Add(std::move(row))) return true;
      engine::Log::Warning("Can not parse data row string '{0}'.", line);
      return false;
    });
  }

  bool ParseBinary(std::string_view bytes) override {
    BinaryRowReader records(bytes);
    while (!records.AtEnd()) {
      std::size_t offset = records.position();
      std::string_view record;
      Row row;
      bool parsed = records.ReadRecord(record);
      if (parsed) {
        BinaryRowReader fields(record);
        parsed = row.ParseDataRow(fields) && Add(std::move(row));
      }
      if (!parsed) {
        engine::Log::Warning("Can not parse data row bytes at offset {0} of table '{1}'.", offset, fullName());
        return false;
      }
    }
    return true;
  }

  void RemoveAllDataRows() override {
    index_.clear();
    rows_.clear();
    minRow_ = maxRow_ = nullptr;
  }

 private:
  bool Add(Row&& row) {
    if (index_.contains(row.Id)) return false;
    const Row& kept = rows_.emplace_back(std::move(row));
    index_.emplace(kept.Id, &kept);
    if (!minRow_ || kept.Id < minRow_->Id) minRow_ = &kept;
    if (!maxRow_ || kept.Id > maxRow_->Id) maxRow_ = &kept;
    return true;
  }

  std::deque<Row> rows_;
  std::unordered_map<int, const Row*> index_;
  const Row* minRow_ = nullptr;
  const Row* maxRow_ = nullptr;
};

}  // namespace framework
