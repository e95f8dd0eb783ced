/*
 * Encodes fields by appending them to one byte string, with each Write() returning the writer so
 * that calls chain. Integers and text lengths share WriteVarUInt(), while vectors become
 * comma-separated text first. AppendRecord() then adds a finished row to a table.
 */
#include "framework/binary_row_writer.h"

#include <bit>
#include <cstdint>

#include "framework/text_values.h"

namespace framework {

// 300 is written as AC 02: the low seven bits with the high bit set, then the remaining 2.
void BinaryRowWriter::WriteVarUInt(std::string& out, unsigned value) {
  while (value >= 0x80) {
    out += static_cast<char>((value & 0x7F) | 0x80);
    value >>= 7;
  }
  out += static_cast<char>(value);
}

BinaryRowWriter& BinaryRowWriter::Write(int value) {
  // The unsigned cast makes the shifts bring in zeros, so the loop ends: -1 becomes FF FF FF FF
  // 0F.
  WriteVarUInt(bytes_, static_cast<std::uint32_t>(value));
  return *this;
}

BinaryRowWriter& BinaryRowWriter::Write(float value) {
  auto bits = std::bit_cast<std::uint32_t>(value);
  // Shifting gives the same byte order on any host.
  for (int i = 0; i < 4; ++i) bytes_ += static_cast<char>((bits >> (8 * i)) & 0xFF);
  return *this;
}

BinaryRowWriter& BinaryRowWriter::Write(bool value) {
  bytes_ += static_cast<char>(value ? 1 : 0);
  return *this;
}

BinaryRowWriter& BinaryRowWriter::Write(std::string_view text) {
  WriteVarUInt(bytes_, static_cast<unsigned>(text.size()));
  bytes_.append(text);
  return *this;
}

BinaryRowWriter& BinaryRowWriter::Write(const engine::Vector2& value) {
  return Write(FloatToText(value.x) + "," + FloatToText(value.y));
}

BinaryRowWriter& BinaryRowWriter::Write(const engine::Vector3& value) {
  return Write(FloatToText(value.x) + "," + FloatToText(value.y) + "," + FloatToText(value.z));
}

BinaryRowWriter& BinaryRowWriter::Write(const engine::Vector2Int& value) {
  return Write(std::to_string(value.x) + "," + std::to_string(value.y));
}

void BinaryRowWriter::AppendRecord(std::string& table, std::string_view row) {
  WriteVarUInt(table, static_cast<unsigned>(row.size()));
  table.append(row);
}

}  // namespace framework
