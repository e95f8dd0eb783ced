#pragma once
// A named colour; loaded with the other tables, read by nothing yet.

#include <string>

#include "engine/math.h"
#include "game/data/table_row.h"

namespace game {

struct ColorTable : TableRow<ColorTable> {
  std::string ColorHex;  // "#RRGGBB"

  template <class Reader>
  bool ReadColumns(Reader& r) {
    return ReadAll(r, ColorHex);
  }
};

}  // namespace game
