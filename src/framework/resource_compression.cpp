/*
 * Wraps zlib's one-shot calls: Deflate makes a zlib stream, and Inflate reverses it for a caller
 * who already knows the inflated length.
 */
#include "framework/resource_compression.h"

#include <zlib.h>

namespace framework::ResourceCompression {

std::string Deflate(std::string_view bytes) {
  // compressBound is the worst case, so the buffer starts out large and is cut to the size
  // compress2 writes back.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
            static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
  out.resize(size);
  return out;
}

std::optional<std::string> Inflate(std::string_view compressed, std::size_t expectedLength) {
  // One byte of room beyond the expected length tells a longer stream from an exact one.
  std::string out(expectedLength + 1, '\0');
  uLongf size = static_cast<uLongf>(out.size());
  uLong sourceLength = static_cast<uLong>(compressed.size());
  int result = uncompress2(reinterpret_cast<Bytef*>(out.data()), &size,
                           reinterpret_cast<const Bytef*>(compressed.data()), &sourceLength);
  // uncompress2 sets sourceLength to the bytes it consumed, so data trailing the stream is refused
  // too.
  if (result != Z_OK || size != expectedLength || sourceLength != compressed.size()) return std::nullopt;
  out.resize(size);
  return out;
}

}  // namespace framework::ResourceCompression
