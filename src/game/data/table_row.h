#pragma once
// TableRow: the part every balance-table row shares. A row lists its own columns once, in file
// order, in ReadColumns(); the text form (id in cell 1 after the unread cell and before the
// description) and the binary form (id first) are both read through that one list.

#include <type_traits>

#include "framework/binary_row_reader.h"
#include "framework/text_row_reader.h"

namespace game {

template <class Row>
struct TableRow {
  int Id = 0;

  bool ParseDataRow(framework::TextRowReader& cells) {
    return cells.ReadRowHeader(Id) && static_cast<Row*>(this)->ReadColumns(cells);
  }
  bool ParseDataRow(framework::BinaryRowReader& bytes) {
    return bytes.Read(Id) && static_cast<Row*>(this)->ReadColumns(bytes);
  }

 protected:
  template <class Reader, class... Fields>
  static bool ReadAll(Reader& reader, Fields&... fields) {
    return (ReadOne(reader, fields) && ...);
  }

 private:
  // A named code is stored as the table's int.
  template <class Reader, class Field>
  static bool ReadOne(Reader& reader, Field& field) {
    if constexpr (std::is_enum_v<Field>) {
      std::underlying_type_t<Field> value{};
      if (!reader.Read(value)) return false;
      field = static_cast<Field>(value);
      return true;
    } else {
      return reader.Read(field);
    }
  }
};

}  // namespace game
