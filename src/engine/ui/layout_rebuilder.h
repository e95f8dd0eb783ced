#pragma once
// The layout pass: what size an element asks for along an axis (from its layout group, its
// text, and its LayoutElement on top), and the top-down pass that resizes content-fitted
// elements and lets every layout group place its children. Rectangles are only written when
// their values change, so a settled layout costs a walk and no relayout of the tree.

#include "engine/math.h"

namespace engine {
class GameObject;
class RectTransform;
}

namespace engine::ui {

struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
};

// Axis 0 is x, 1 is y.
LayoutSizes ElementSizes(const GameObject& object, int axis);
// Sets one axis of an element's rectangle, measured from the parent's left edge (x) or top edge
// (y), anchoring it to the parent's top-left corner; untouched when already there.
void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
// Sets one axis of the element's own size, keeping its anchors.
void SetSizeAlongAxis(RectTransform& element, int axis, float size);
void RebuildLayout(GameObject& root);

}  // namespace engine::ui
