/*
 * Clearing keeps the vectors' capacity and puts the light back to defaults.
 */
#include "render/draw_list.h"

namespace render {

void DrawList::Clear() {
  opaque.clear();
  instances.clear();
  transparent.clear();
  shadows.clear();
  quadVertices.clear();
  drawCalls = 0;
  light = {};
}

}  // namespace render
