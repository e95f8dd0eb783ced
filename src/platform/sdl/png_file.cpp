/*
 * Checks that an image holds exactly four bytes a pixel, then has stb_image_write encode it,
 * logging either failure.
 */
#include "platform/sdl/png_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/log.h"

namespace platform {

bool WritePng(const render::Image& image, const std::string& path) {
  // Widened before multiplying so that a large frame does not overflow int; 2 by 3 pixels need 24
  // bytes.
  const std::size_t expected = static_cast<std::size_t>(image.width) * image.height * 4;
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
    engine::Log::Error("No screenshot to write to '{0}': the frame has no pixels.", path);
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    engine::Log::Error("Could not write the screenshot '{0}'.", path);
    return false;
  }
  return true;
}

}  // namespace platform
