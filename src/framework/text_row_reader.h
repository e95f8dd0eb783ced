#pragma once
// TextRowReader: reads one row line of table text cell by cell. The line is split at every tab;
// each cell loses the double quotes at both of its ends. Cells are read in order with Read();
// reading past the last cell or a cell that does not parse as the field's type fails, which
// fails the row. Cells left after the last read are ignored.
//
// Row layout of the data tables: cell 0 is not read, cell 1 is the id, cell 2 a description;
// the row's own columns start at cell 3. ReadRowHeader() reads that prefix for the common case.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace framework {

class TextRowReader {
 public:
  explicit TextRowReader(std::string_view line);

  bool Read(int& out);
  bool Read(float& out);
  bool Read(bool& out);
  bool Read(std::string& out);
  bool Read(engine::Vector2& out);
  bool Read(engine::Vector3& out);
  bool Read(engine::Vector2Int& out);
  // Passes over cells that carry nothing for the row.
  bool Skip(std::size_t count = 1);
  // Skips cell 0, reads the id from cell 1 and skips the description in cell 2.
  bool ReadRowHeader(int& id);

 private:
  bool Next(std::string_view& cell);

  std::vector<std::string_view> cells_;
  std::size_t next_ = 0;
};

}  // namespace framework
