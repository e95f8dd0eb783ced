#pragma once
// Image: a sprite (by atlas name) drawn over the element's rectangle: stretched, nine-sliced
// (borders keep their size; the atlas knows them) or filled, showing only a fraction of itself
// horizontally, vertically or as a sweep round the centre (a sliced sprite filled along an axis
// stays sliced, so a rounded bar keeps its ends). It keeps no pixels: the renderer looks the
// sprite up and builds the quads.

#include <string>

#include "engine/field_visitor.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::string sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Sliced borders are the sprite's border texels divided by this: 2 draws them half as wide.
  float pixelsPerUnitMultiplier = 1;

  // The fill amount as drawn: data outside 0..1 is clamped rather than overdrawn.
  float visibleFill() const;

  void Reflect(FieldVisitor& v) override;
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::Image::Type> {
  static constexpr EnumEntry entries[] = {{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}};
};
template <>
struct engine::EnumNames<engine::ui::Image::FillMethod> {
  static constexpr EnumEntry entries[] = {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}};
};
