#pragma once
// The walk over every active root canvas of a world in drawing order that the hit test and the
// draw list share, so what is drawn on top is what takes the pointer. Canvases come in scene
// order and each tree depth-first (a parent before its children, earlier siblings first);
// callers order by sortingOrder with a stable sort, or by the sequence number. Along the way it
// combines canvas groups (alpha, blocksRaycasts) and intersects RectMask rectangles into a
// clip rectangle in the root canvas's space. It skips inactive objects and decides nothing.

#include <functional>

#include "engine/math.h"
#include "engine/rect_transform.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;

struct UiVisit {
  GameObject* object = nullptr;
  Canvas* canvas = nullptr;  // the root canvas
  int sortingOrder = 0;
  long sequence = 0;  // drawing order within equal sorting orders
  float alpha = 1;    // the canvas groups' combined alpha
  bool blocksRaycasts = true;
  bool clipped = false;  // inside a RectMask: only clipRect shows
  Rect clipRect;         // in the root canvas's space
};

// Calls `visit` for every enabled graphic, in the walk's order.
void WalkUi(World& world, const std::function<void(const UiVisit&, Graphic&)>& visit);
// An element's rectangle in its root canvas's space (its bounding box, if rotated).
Rect RectInCanvas(const RectTransform& element, const Canvas& canvas);

}  // namespace engine::ui
