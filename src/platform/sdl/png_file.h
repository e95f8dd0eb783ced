#pragma once
// WritePng: saves an image read back from a backend as a PNG file, for screenshots. It writes
// the rows as they are (top first) and does not scale or convert.

#include <string>

#include "render/image.h"

namespace platform {

// False, with an error line, when the image is empty or the file cannot be written.
bool WritePng(const render::Image& image, const std::string& path);

}  // namespace platform
