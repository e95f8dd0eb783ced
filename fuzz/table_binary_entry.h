#pragma once
// One input to the binary table reader: read as every balance table the game loads. Lengths,
// numbers and texts inside come straight from the bytes, so this is where a reader that trusts
// a length would read past its input.

#include <string_view>

#include "framework/data_table.h"
#include "fuzz/game_row_types.h"
#include "fuzz/quiet_log.h"

namespace arena_fuzz {

inline void ReadTableBinary(std::string_view bytes) {
  QuietLog();
  GameRowTypes::ForEach([bytes]<class Row>() {
    framework::DataTable<Row> table("Fuzz", "");
    table.ParseBinary(bytes);
  });
}

}  // namespace arena_fuzz
