#pragma once
// Image: pixels read back from a backend, 8-bit RGBA, rows from the top. Writing it to a file
// is the caller's.

#include <cstdint>
#include <vector>

namespace render {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

}  // namespace render
