#pragma once
// ScreenSizeFitter: fits the portrait design (7.5 x 13.34 units) to the real screen. A screen
// wider than the design keeps the design's height on screen and shows more at the sides; a
// narrower one keeps its width and shows more above and below. The UI camera's orthographic
// size follows, and the UI canvases match width or height the same way.

#include "engine/component.h"

namespace game {

enum class ScreenFitMode { Width = 0, Height = 1 };

class ScreenSizeFitter : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ScreenSizeFitter";

  float designWidth = 7.5f;
  float designHeight = 13.34f;

  float Ratio() const { return designWidth / designHeight; }
  // The mode for a screen of `width` x `height` pixels: Height when it is wider than the design.
  ScreenFitMode ModeFor(float width, float height) const;
  // The canvases' match factor for that mode: 1 matches height, 0 matches width.
  static float MatchFactor(ScreenFitMode mode) { return mode == ScreenFitMode::Height ? 1.0f : 0.0f; }
  // Half the visible height in design units, for the UI camera.
  float OrthographicSize(ScreenFitMode mode, float width, float height) const;

  void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace game
