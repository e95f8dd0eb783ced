/*
 * Decodes fields one after another from a byte view, moving position_ past what each read
 * consumes. ReadVarUInt and ReadBytes are the two places that touch the bytes and check the
 * bounds; the typed reads are built from them. A failed read may already have moved position_, so
 * the caller should give up on the row rather than try again.
 */
#include "framework/binary_row_reader.h"

#include <bit>
#include <cmath>

#include "framework/text_values.h"

namespace framework {

// The bytes AC 02 give 44 + (2 << 7) = 300; `out` is written only on success.
bool BinaryRowReader::ReadVarUInt(std::uint32_t& out) {
  std::uint32_t value = 0;
  for (int shift = 0; shift < 35; shift += 7) {
    if (position_ >= bytes_.size()) return false;
    auto byte = static_cast<std::uint8_t>(bytes_[position_++]);
    // The fifth byte holds only the top four bits of a 32-bit value.
    if (shift == 28 && byte > 0x0F) return false;
    value |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) {
      out = value;
      return true;
    }
  }
  return false;
}

bool BinaryRowReader::ReadBytes(std::size_t count, std::string_view& out) {
  // Compared by subtraction because position_ + count could wrap round for a huge count, while
  // position_ is never past the end.
  if (bytes_.size() - position_ < count) return false;
  out = bytes_.substr(position_, count);
  position_ += count;
  return true;
}

bool BinaryRowReader::Read(int& out) {
  std::uint32_t bits = 0;
  if (!ReadVarUInt(bits)) return false;
  // The bytes FF FF FF FF 0F come back as -1.
  out = static_cast<int>(bits);
  return true;
}

bool BinaryRowReader::Read(float& out) {
  std::string_view raw;
  if (!ReadBytes(4, raw)) return false;
  std::uint32_t bits = 0;
  // Built from the last byte down, so the result does not depend on the machine's byte order: 00
  // 00 80 3F becomes 0x3F800000, which is 1.0.
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<std::uint8_t>(raw[i]);
  // A balance number is a number: the text form refuses infinity and NaN, so does this.
  float value = std::bit_cast<float>(bits);
  if (!std::isfinite(value)) return false;
  out = value;
  return true;
}

bool BinaryRowReader::Read(bool& out) {
  std::string_view raw;
  if (!ReadBytes(1, raw)) return false;
  out = raw[0] != 0;
  return true;
}

bool BinaryRowReader::Read(std::string& out) {
  std::uint32_t length = 0;
  std::string_view raw;
  if (!ReadVarUInt(length) || !ReadBytes(length, raw)) return false;
  out.assign(raw);
  return true;
}

bool BinaryRowReader::Read(engine::Vector2& out) {
  std::string text;
  return Read(text) && TryParseVector2(text, out);
}

bool BinaryRowReader::Read(engine::Vector3& out) {
  std::string text;
  return Read(text) && TryParseVector3(text, out);
}

bool BinaryRowReader::Read(engine::Vector2Int& out) {
  std::string text;
  return Read(text) && TryParseVector2Int(text, out);
}

bool BinaryRowReader::ReadRecord(std::string_view& record) {
  std::uint32_t length = 0;
  return ReadVarUInt(length) && ReadBytes(length, record);
}

}  // namespace framework
