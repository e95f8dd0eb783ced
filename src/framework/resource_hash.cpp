/*
 * Computes zlib's CRC-32 over input of any length and formats such a code as fixed-width text.
 */
#include "framework/resource_hash.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>

namespace framework::ResourceHash {

int HashCode(std::string_view bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
  std::size_t left = bytes.size();
  // crc32 takes a uInt length; feed larger inputs in slices.
  constexpr std::size_t kSlice = 1u << 30;
  // Each round continues from the crc so far, so slicing does not change the result; empty input
  // skips the loop and hashes to 0.
  while (left > 0) {
    uInt n = static_cast<uInt>(left < kSlice ? left : kSlice);
    crc = crc32(crc, data, n);
    data += n;
    left -= n;
  }
  return static_cast<int>(static_cast<std::uint32_t>(crc));
}

std::string HashName(int hashCode) {
  char text[9];
  // The unsigned casts keep the bit pattern, so -1 prints as ffffffff.
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(static_cast<std::uint32_t>(hashCode)));
  return text;
}

}  // namespace framework::ResourceHash
