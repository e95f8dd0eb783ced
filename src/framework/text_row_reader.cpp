/*
 * Splits a row into cells up front and hands them out through one moving index, which a successful
 * Skip() or any Read() that finds a cell advances. The cells are views into the caller's line, so
 * that text must outlive the reader. A cell that fails to parse is still used up.
 */
#include "framework/text_row_reader.h"

#include "framework/text_values.h"

namespace framework {

namespace {

std::string_view TrimQuotes(std::string_view cell) {
  while (!cell.empty() && cell.front() == '"') cell.remove_prefix(1);
  while (!cell.empty() && cell.back() == '"') cell.remove_suffix(1);
  return cell;
}

}  // namespace

TextRowReader::TextRowReader(std::string_view line) {
  while (true) {
    // Two tabs in a row give an empty cell, and a line without tabs, even an empty one, gives one
    // cell.
    std::size_t tab = line.find('\t');
    cells_.push_back(TrimQuotes(line.substr(0, tab)));
    if (tab == std::string_view::npos) break;
    line.remove_prefix(tab + 1);
  }
}

bool TextRowReader::Next(std::string_view& cell) {
  if (next_ >= cells_.size()) return false;
  cell = cells_[next_++];
  return true;
}

bool TextRowReader::Read(int& out) {
  std::string_view cell;
  return Next(cell) && TryParseInt(cell, out);
}

bool TextRowReader::Read(float& out) {
  std::string_view cell;
  return Next(cell) && TryParseFiniteFloat(cell, out);
}

bool TextRowReader::Read(bool& out) {
  std::string_view cell;
  return Next(cell) && TryParseBool(cell, out);
}

bool TextRowReader::Read(std::string& out) {
  std::string_view cell;
  if (!Next(cell)) return false;
  out.assign(cell);
  return true;
}

bool TextRowReader::Read(engine::Vector2& out) {
  std::string_view cell;
  return Next(cell) && TryParseVector2(cell, out);
}

bool TextRowReader::Read(engine::Vector3& out) {
  std::string_view cell;
  return Next(cell) && TryParseVector3(cell, out);
}

bool TextRowReader::Read(engine::Vector2Int& out) {
  std::string_view cell;
  return Next(cell) && TryParseVector2Int(cell, out);
}

bool TextRowReader::Skip(std::size_t count) {
  // next_ never passes the cell count, so the subtraction can not wrap; a failed skip moves
  // nothing.
  if (cells_.size() - next_ < count) return false;
  next_ += count;
  return true;
}

bool TextRowReader::ReadRowHeader(int& id) { return Skip() && Read(id) && Skip(); }

}  // namespace framework
