#pragma once
// The layout pass: what size an element asks for along an axis (from its layout group, its
// text, and its LayoutElement on top), and the top-down pass that resizes content-fitted
// elements and lets every layout group place its children. Widths are settled for the whole
// tree before heights are asked for, because a wrapped label's height depends on its width.
// Within one axis each element's parts and sizes are looked up once. Rectangles are written
// only when their values change, so a settled layout costs a walk and no relayout.

#include <unordered_map>
#include <vector>

#include "engine/math.h"

namespace engine {
class GameObject;
class RectTransform;
}

namespace engine::ui {

class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;

struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
};

class LayoutPass {
 public:
  // Axis 0 is x, 1 is y.
  LayoutSizes Sizes(const GameObject& object, int axis);
  void Run(GameObject& root);

 private:
  struct Parts {
    LayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* element = nullptr;
    std::vector<Graphic*> graphics;
    bool known[2] = {false, false};
    LayoutSizes sizes[2];
  };
  Parts& PartsOf(const GameObject& object);
  LayoutSizes Measure(const Parts& parts, int axis);
  void Apply(GameObject& object, int axis);

  std::unordered_map<const GameObject*, Parts> parts_;
};

// One element's sizes outside a pass.
LayoutSizes ElementSizes(const GameObject& object, int axis);
// Sets one axis of an element's rectangle, measured from the parent's left edge (x) or top edge
// (y), anchoring it to the parent's top-left corner; untouched when already there.
void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
// Sets one axis of the element's own size, keeping its anchors.
void SetSizeAlongAxis(RectTransform& element, int axis, float size);
void RebuildLayout(GameObject& root);

}  // namespace engine::ui
