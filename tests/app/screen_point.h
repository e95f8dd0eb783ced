#pragma once
// Where a player's finger lands to press an interface element: the centre of its rectangle on
// the screen (pixels from the top left), in whichever root canvas draws it.

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tree_walk.h"

namespace game_test {

inline engine::Vector2 ScreenPoint(const engine::GameObject& element, const engine::Vector2& screen) {
  engine::ui::Canvas& root = element.GetComponentInParent<engine::ui::Canvas>()->rootCanvas();
  engine::Rect inCanvas = engine::ui::RectInCanvas(*element.rectTransform(), root);
  engine::Rect own = root.gameObject().rectTransform()->rect();
  engine::Vector2 fromBottomLeft = (inCanvas.center() - own.min()) * root.scaleFactor();
  return {fromBottomLeft.x, screen.y - fromBottomLeft.y};
}

}  // namespace game_test
