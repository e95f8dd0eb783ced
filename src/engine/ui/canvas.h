#pragma once
// Canvas: the root of a UI tree. A root canvas is sized to the screen through its
// CanvasScaler (or one canvas unit per pixel without one) and runs the layout pass over its
// tree late in the frame. The sorting order decides which canvas is drawn, and hit, on top; a
// nested canvas shares its parent's order unless it overrides the sorting. It maps screen
// pixels (top-left origin, y down) into canvas units (y up). It draws nothing.

#include "engine/component.h"
#include "engine/field_visitor.h"
#include "engine/math.h"
#include "engine/rect_transform.h"

namespace engine::ui {

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  bool overrideSorting = false;

  bool isRootCanvas() const;
  Canvas& rootCanvas();
  // The order the canvas draws at: its own when it is a root or overrides, else its parent's.
  int effectiveSortingOrder() const;
  float scaleFactor() const { return scaleFactor_; }

  // Sizes a root canvas to the screen; nested canvases follow their parents.
  void Fit(const Vector2& screenSize);
  // A screen position in the root canvas's own space (origin at its pivot).
  Vector2 ScreenToCanvas(const Vector2& screenPosition) const;
  // A screen position in the rectangle space of `target`, an element of this canvas's tree.
  Vector2 ScreenToLocal(const Vector2& screenPosition, const RectTransform& target) const;

  void LateUpdate() override;
  void Reflect(FieldVisitor& v) override;

 private:
  float scaleFactor_ = 1;
  Vector2 screenSize_{0, 0};
};

}  // namespace engine::ui
