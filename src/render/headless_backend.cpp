/*
 * Draw calls add up from BeginFrame until EndFrame, which publishes the total for drawCalls.
 */
#include "render/headless_backend.h"

namespace render {

void HeadlessBackend::BeginFrame(int, int) { frameDrawCalls_ = 0; }

void HeadlessBackend::EndFrame() {
  lastDrawCalls_ = frameDrawCalls_;
  ++framesDrawn_;
}

bool HeadlessBackend::ReadPixels(Image& out) {
  out = {};
  return false;
}

}  // namespace render
