/*
 * Compares the screen's aspect with the design's and derives the camera size from it.
 */
#include "game/boot/screen_size_fitter.h"

#include "engine/field_visitor.h"

namespace game {

ScreenFitMode ScreenSizeFitter::ModeFor(float width, float height) const {
  return width / height > Ratio() ? ScreenFitMode::Height : ScreenFitMode::Width;
}

float ScreenSizeFitter::OrthographicSize(ScreenFitMode mode, float width, float height) const {
  if (mode == ScreenFitMode::Height) return designHeight * 0.5f;
  // Half of width divided by aspect: 1080 x 2400 gives 7.5 / 0.9 = 8.33, against 6.67 for the
  // design.
  return designWidth / (2.0f * width / height);
}

void ScreenSizeFitter::Reflect(engine::FieldVisitor& v) {
  v.Field("designWidth", designWidth);
  v.Field("designHeight", designHeight);
}

}  // namespace game
