#pragma once
// CanvasScaler: how big one canvas unit is in screen pixels. With a constant pixel size it is a
// fixed factor; scaling with the screen size compares the screen with the reference resolution
// and blends the width and height ratios in log space by matchWidthOrHeight (0 follows the
// width, 1 the height), so a portrait layout keeps its proportions on any phone. It only
// computes the factor; the Canvas applies it.

#include "engine/component.h"
#include "engine/field_visitor.h"
#include "engine/math.h"

namespace engine::ui {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1;
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;

  float ScaleFor(const Vector2& screenSize) const;

  void Reflect(FieldVisitor& v) override;
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::CanvasScaler::ScaleMode> {
  static constexpr EnumEntry entries[] = {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}};
};
