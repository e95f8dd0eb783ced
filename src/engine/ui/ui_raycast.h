#pragma once
// UI hit testing: which UI element is on top under a screen position, over every active root
// canvas of the world. Drawing order decides: the higher sorting order first, then tree order
// (a later sibling is drawn over an earlier one, a child over its parent). Only enabled
// graphics that are raycast targets count, and a canvas group with blocksRaycasts off makes
// its whole subtree transparent to the pointer; a RectMask hides its children outside its
// rectangle. Rotated elements are tested by their own rectangle.

#include "engine/math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace engine::ui {

class Canvas;

struct UiHit {
  GameObject* object = nullptr;  // the graphic's object
  Canvas* canvas = nullptr;      // its root canvas
  explicit operator bool() const { return object != nullptr; }
};

// Screen positions are pixels from the top-left of a screen of world.input().screenSize.
UiHit RaycastUI(World& world, const Vector2& screenPosition);
bool IsPointerOverUI(World& world, const Vector2& screenPosition);

}  // namespace engine::ui
