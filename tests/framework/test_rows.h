#pragma once
// Small row types for the data-table tests, shaped like the game's rows.

#include <string>

#include "engine/math.h"
#include "framework/binary_row_reader.h"
#include "framework/text_row_reader.h"

struct ItemRow {
  int Id = 0;
  std::string Name;
  int Price = 0;
  float Speed = 0;
  bool Enabled = false;
  engine::Vector3 Offset{0, 0, 0};

  template <class Reader>
  bool Fields(Reader& r) {
    return r.Read(Name) && r.Read(Price) && r.Read(Speed) && r.Read(Enabled) && r.Read(Offset);
  }
  bool ParseDataRow(framework::TextRowReader& r) { return r.ReadRowHeader(Id) && Fields(r); }
  bool ParseDataRow(framework::BinaryRowReader& r) { return r.Read(Id) && Fields(r); }
};

// Reads its name from the description cell, as some tables do.
struct NamedRow {
  int Id = 0;
  std::string Name;
  engine::Vector2Int Size{0, 0};

  bool ParseDataRow(framework::TextRowReader& r) { return r.Skip() && r.Read(Id) && r.Read(Name) && r.Read(Size); }
  bool ParseDataRow(framework::BinaryRowReader& r) { return r.Read(Id) && r.Read(Name) && r.Read(Size); }
};
