#pragma once
// Graphic: what every drawn UI element shares: a colour, whether it catches pointer rays, and
// the run-time tint a selectable lays over it while pressed or disabled. It is the unit the
// event system hit-tests; it draws nothing itself (the renderer reads it).

#include "engine/component.h"
#include "engine/math.h"
#include "engine/rect_transform.h"

namespace engine::ui {

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Set by a Button or other selectable, never by data; the renderer multiplies it in.
  Color tint = Color::White();

  RectTransform* rectTransform() const;
  // What a layout group gives this element when it controls its size, per axis (0 x, 1 y).
  virtual float PreferredSize(int axis) const;

  void Reflect(FieldVisitor& v) override;
};

}  // namespace engine::ui
