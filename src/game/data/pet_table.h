#pragma once
// One pet of the pet shop. Unlike the other tables the pet's name is the description cell, and
// the cell after it is not read; the binary form is id, name, icon, model, then the five ints.

#include <string>

#include "game/data/table_row.h"

namespace game {

struct PetTable {
  int Id = 0;
  std::string Name;
  std::string ItemIcon;
  std::string ItemModel;
  int BuyCondition = 0;
  int BuyValue = 0;
  int ShowCondition = 0;
  int ShowValue = 0;
  int SpecialItem = 0;

  bool ParseDataRow(framework::TextRowReader& cells) {
    return cells.Skip() && cells.Read(Id) && cells.Read(Name) && cells.Skip() && ReadColumns(cells);
  }
  bool ParseDataRow(framework::BinaryRowReader& bytes) {
    return bytes.Read(Id) && bytes.Read(Name) && ReadColumns(bytes);
  }

 private:
  template <class Reader>
  bool ReadColumns(Reader& r) {
    return r.Read(ItemIcon) && r.Read(ItemModel) && r.Read(BuyCondition) && r.Read(BuyValue) && r.Read(ShowCondition) &&
           r.Read(ShowValue) && r.Read(SpecialItem);
  }
};

}  // namespace game
