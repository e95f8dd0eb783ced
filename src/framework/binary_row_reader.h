#pragma once
// BinaryRowReader: reads the binary form of table rows, the same fields in the same order as
// the text form but without the unread and description cells (id first):
//   int     7-bit encoded: low seven bits first, the high bit set while more bytes follow
//           (at most five bytes; a negative int takes all five, as its 32-bit pattern)
//   float   4 bytes, little-endian IEEE 754; infinity and NaN fail, as in the text form
//   bool    1 byte, non-zero is true
//   text    7-bit encoded byte length, then that many UTF-8 bytes
//   vector  its text form ("x,y,z") as text
// A binary table is a run of records, each a 7-bit encoded byte length and one row's bytes.
// Running out of bytes or a vector text that does not parse fails the read; the reader never
// reads outside its bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math.h"

namespace framework {

class BinaryRowReader {
 public:
  explicit BinaryRowReader(std::string_view bytes) : bytes_(bytes) {}

  bool Read(int& out);
  bool Read(float& out);
  bool Read(bool& out);
  bool Read(std::string& out);
  bool Read(engine::Vector2& out);
  bool Read(engine::Vector3& out);
  bool Read(engine::Vector2Int& out);
  // The next record of a binary table: its bytes, to be read by a reader of their own.
  bool ReadRecord(std::string_view& record);

  bool AtEnd() const { return position_ == bytes_.size(); }
  std::size_t position() const { return position_; }

 private:
  bool ReadVarUInt(std::uint32_t& out);
  bool ReadBytes(std::size_t count, std::string_view& out);

  std::string_view bytes_;
  std::size_t position_ = 0;
};

}  // namespace framework
