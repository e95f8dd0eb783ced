#pragma once
// BinaryRowWriter: writes rows in the binary form BinaryRowReader reads (see there), for tools
// that turn text tables into binary ones. Vectors are written as the shortest text that reads
// back as the same values.

#include <string>
#include <string_view>

#include "engine/math.h"

namespace framework {

class BinaryRowWriter {
 public:
  BinaryRowWriter& Write(int value);
  BinaryRowWriter& Write(float value);
  BinaryRowWriter& Write(bool value);
  BinaryRowWriter& Write(std::string_view text);
  BinaryRowWriter& Write(const char* text) { return Write(std::string_view(text)); }
  BinaryRowWriter& Write(const engine::Vector2& value);
  BinaryRowWriter& Write(const engine::Vector3& value);
  BinaryRowWriter& Write(const engine::Vector2Int& value);

  const std::string& bytes() const { return bytes_; }

  // Appends one row as a record of a binary table.
  static void AppendRecord(std::string& table, std::string_view row);

 private:
  static void WriteVarUInt(std::string& out, unsigned value);

  std::string bytes_;
};

}  // namespace framework
