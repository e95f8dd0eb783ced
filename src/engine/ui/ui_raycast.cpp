/*
 * Finds the topmost graphic under a point by walking the UI once and keeping the best hit so far,
 * with cheap rejections ahead of the geometry.
 */
#include "engine/ui/ui_raycast.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tree_walk.h"

namespace engine::ui {

UiHit RaycastUI(World& world, const Vector2& screenPosition) {
  UiVisit best;
  bool found = false;
  const Canvas* pointCanvas = nullptr;
  Vector2 point{0, 0};
  WalkUi(world, [&](const UiVisit& at, Graphic& graphic) {
    if (!graphic.raycastTarget || !at.blocksRaycasts) return;
    // Order 1 with sequence 3 beats order 0 with sequence 9. Graphics on one object share a
    // sequence, so the first to be hit stays.
    if (found && (at.sortingOrder < best.sortingOrder ||
                  (at.sortingOrder == best.sortingOrder && at.sequence <= best.sequence))) {
      return;
    }
    // Graphics of one canvas arrive together, so the point is converted once per canvas.
    if (at.canvas != pointCanvas) {
      pointCanvas = at.canvas;
      point = at.canvas->ScreenToCanvas(screenPosition);
    }
    RectTransform* rt = graphic.rectTransform();
    if (!rt || (at.clipped && !at.clipRect.Contains(point))) return;
    Vector3 world3 = at.canvas->transform().TransformPoint({point.x, point.y, 0});
    Vector3 local = rt->InverseTransformPoint(world3);
    if (!rt->rect().Contains({local.x, local.y})) return;
    best = at;
    found = true;
  });
  return found ? UiHit{best.object, best.canvas} : UiHit{};
}

bool IsPointerOverUI(World& world, const Vector2& screenPosition) {
  return static_cast<bool>(RaycastUI(world, screenPosition));
}

}  // namespace engine::ui
