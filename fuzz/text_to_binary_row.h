#pragma once
// Reads one row of table text with a row type's own column list and writes the same values in
// the binary form, so the binary reader's seeds hold real rows of the shipped tables. A row
// type hands its columns to any reader with Read() for each field; this one reads the text cell
// and writes what it read.

#include <optional>
#include <string>
#include <string_view>

#include "framework/binary_row_writer.h"
#include "framework/text_row_reader.h"
#include "game/data/pet_table.h"

namespace arena_fuzz {

class TextToBinaryRow {
 public:
  explicit TextToBinaryRow(std::string_view line) : cells_(line) {}

  template <class T>
  bool Read(T& field) {
    if (!cells_.Read(field)) return false;
    out_.Write(field);
    return true;
  }
  bool Skip(std::size_t count = 1) { return cells_.Skip(count); }
  bool ReadRowHeader(int& id) { return Skip() && Read(id) && Skip(); }

  // The row in binary, or nothing when the text is not a row of this type.
  template <class Row>
  static std::optional<std::string> Convert(std::string_view line) {
    TextToBinaryRow row(line);
    Row fields;
    if (!row.ReadRow(fields)) return std::nullopt;
    return row.out_.bytes();
  }

 private:
  template <class Row>
  bool ReadRow(Row& fields) {
    return ReadRowHeader(fields.Id) && fields.ReadColumns(*this);
  }
  // The pet table keeps its columns to itself: its name sits in the description cell.
  bool ReadRow(game::PetTable& pet) {
    return Skip() && Read(pet.Id) && Read(pet.Name) && Skip() && Read(pet.ItemIcon) && Read(pet.ItemModel) &&
           Read(pet.BuyCondition) && Read(pet.BuyValue) && Read(pet.ShowCondition) && Read(pet.ShowValue) &&
           Read(pet.SpecialItem);
  }

  framework::TextRowReader cells_;
  framework::BinaryRowWriter out_;
};

}  // namespace arena_fuzz
