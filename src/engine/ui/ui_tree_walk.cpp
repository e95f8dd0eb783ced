/*
 * Visits the graphics under each running root canvas, parents before children. WalkUi fits a
 * canvas to the screen and hands it to a Walker, whose Visit updates the inherited state from the
 * object's components, reports its graphics, then recurses. The state is passed by value, so a
 * change reaches the subtree but not the siblings. One Walker serves all the canvases, so sequence
 * numbers keep rising from one to the next.
 */
#include "engine/ui/ui_tree_walk.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_kind.h"
#include "engine/world.h"

namespace engine::ui {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  Vector2 min = glm::max(a.min(), b.min());
  // Raising max to at least min gives disjoint rectangles a zero size instead of a negative one:
  // 0..10 and 20..30 yield 20..20.
  Vector2 max = glm::max(glm::min(a.max(), b.max()), min);
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

class Walker {
 public:
  Walker(const std::function<void(const UiVisit&, Graphic&)>& visit) : visit_(visit) {}

  void Canvas(ui::Canvas& canvas) {
    UiVisit state;
    state.canvas = &canvas;
    state.sortingOrder = canvas.sortingOrder;
    Visit(canvas.gameObject(), state);
  }

 private:
  void Visit(GameObject& object, UiVisit state) {
    if (!object.activeSelf() || object.pendingDestroy()) return;
    state.object = &object;
    bool masks = false;
    for (auto& component : object.components()) {
      if (!component->enabled()) continue;
      switch (KindOf(*component)) {
        case UiKind::Canvas: {
          auto& nested = static_cast<ui::Canvas&>(*component);
          if (&nested != state.canvas && nested.overrideSorting) state.sortingOrder = nested.sortingOrder;
          break;
        }
        case UiKind::CanvasGroup: {
          auto& group = static_cast<CanvasGroup&>(*component);
          // A group of 0.5 inside one of 0.5 yields 0.25; with ignoreParentGroups it yields 0.5.
          state.alpha = (group.ignoreParentGroups ? 1 : state.alpha) * group.alpha;
          state.blocksRaycasts = (group.ignoreParentGroups || state.blocksRaycasts) && group.blocksRaycasts;
          break;
        }
        case UiKind::RectMask:
          masks = true;
          break;
        default:
          break;
      }
    }
    // Graphics wait for a second pass so that a canvas group listed after them on the same object
    // still applies. The number is per object: several graphics on one object share it.
    state.sequence = ++sequence_;
    for (auto& component : object.components()) {
      if (component->enabled() && KindOf(*component) == UiKind::Graphic)
        visit_(state, static_cast<Graphic&>(*component));
    }
    // Applied after the object's own graphics were visited, so a mask clips its children but not
    // itself. Nested masks can only narrow the clip.
    if (masks && object.rectTransform()) {
      Rect own = RectInCanvas(*object.rectTransform(), *state.canvas);
      state.clipRect = state.clipped ? Intersect(state.clipRect, own) : own;
      state.clipped = true;
    }
    for (auto& child : object.children()) Visit(*child, state);
  }

  const std::function<void(const UiVisit&, Graphic&)>& visit_;
  long sequence_ = 0;
};

}  // namespace

Rect RectInCanvas(const RectTransform& element, const Canvas& canvas) {
  Rect r = element.rect();
  // Starts inverted so that the first corner replaces both bounds. All four corners are needed,
  // because under rotation any of them may be the extreme one.
  Vector2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
  const Transform& root = canvas.transform();
  for (Vector2 corner : {r.min(), r.max(), Vector2(r.x, r.y + r.height), Vector2(r.x + r.width, r.y)}) {
    Vector3 p = root.InverseTransformPoint(element.TransformPoint({corner.x, corner.y, 0}));
    min = glm::min(min, Vector2(p.x, p.y));
    max = glm::max(max, Vector2(p.x, p.y));
  }
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

void WalkUi(World& world, const std::function<void(const UiVisit&, Graphic&)>& visit) {
  Walker walker(visit);
  // A copy: a visit may switch UI on or off.
  std::vector<Canvas*> canvases = world.runningCanvases();
  for (Canvas* canvas : canvases) {
    // Checked at each canvas's turn, so one switched off by an earlier visit is skipped.
    if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    canvas->Fit(world.input().screenSize);
    walker.Canvas(*canvas);
  }
}

}  // namespace engine::ui
