#pragma once
// The layout pass: what size an element asks for along an axis (from its layout group, its
// text, and its LayoutElement on top), and the top-down pass that resizes content-fitted
// elements and lets every layout group place its children. Widths are settled for the whole
// tree before heights are asked for, because a wrapped label's height depends on its width.
// Within one axis each element's parts and sizes are looked up once. Rectangles are written
// only when their values change, so a settled layout costs a walk and no relayout; the pass
// keeps its lookup table between runs, so that walk allocates nothing either.

#include <cstddef>
#include <deque>
#include <vector>

#include "engine/math.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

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
  // A slot of the lookup table; only slots stamped with the current stamp are in use.
  struct Slot {
    const GameObject* object = nullptr;
    unsigned stamp = 0;
    std::size_t parts = 0;  // index into parts_
  };

  Parts& PartsOf(const GameObject& object);
  Slot& SlotOf(const GameObject& object);
  void Grow();
  void Forget();
  LayoutSizes Measure(const Parts& parts, int axis);
  void Apply(GameObject& object, int axis);

  std::vector<Slot> slots_;  // open addressing, a power of two long, at most half full
  unsigned stamp_ = 1;
  std::size_t used_ = 0;
  // Looked-up parts, reused run after run; a deque, so references stay valid as it grows.
  std::deque<Parts> parts_;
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
