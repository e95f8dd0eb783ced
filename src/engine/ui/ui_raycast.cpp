#include "engine/ui/ui_raycast.h"

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

namespace {

struct Candidate {
  int sortingOrder = 0;
  long sequence = 0;
  UiHit hit;
};

class Caster {
 public:
  explicit Caster(const Vector2& screen) : screen_(screen) {}

  void Canvas(ui::Canvas& canvas) {
    canvas_ = &canvas;
    canvasPoint_ = canvas.ScreenToCanvas(screen_);
    Visit(canvas.gameObject(), canvas.sortingOrder, false);
  }

  UiHit best() const { return found_ ? best_.hit : UiHit{}; }

 private:
  void Visit(GameObject& object, int sortingOrder, bool blocked) {
    if (!object.activeInHierarchy() || object.pendingDestroy()) return;
    if (auto* nested = object.GetComponent<ui::Canvas>(); nested && nested != canvas_ && nested->enabled() &&
                                                          nested->overrideSorting) {
      sortingOrder = nested->sortingOrder;
    }
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      blocked = (group->ignoreParentGroups ? false : blocked) || !group->blocksRaycasts;
    }
    ++sequence_;
    if (!blocked && Hits(object)) {
      Candidate candidate{sortingOrder, sequence_, {&object, canvas_}};
      if (!found_ || candidate.sortingOrder > best_.sortingOrder ||
          (candidate.sortingOrder == best_.sortingOrder && candidate.sequence > best_.sequence)) {
        best_ = candidate;
        found_ = true;
      }
    }
    for (auto& child : object.children()) Visit(*child, sortingOrder, blocked);
  }

  bool Hits(GameObject& object) const {
    RectTransform* rt = object.rectTransform();
    if (!rt) return false;
    bool target = false;
    for (Graphic* graphic : object.GetComponents<Graphic>()) target |= graphic->enabled() && graphic->raycastTarget;
    if (!target) return false;
    Vector3 world = canvas_->transform().TransformPoint({canvasPoint_.x, canvasPoint_.y, 0});
    Vector3 local = rt->InverseTransformPoint(world);
    return rt->rect().Contains({local.x, local.y});
  }

  Vector2 screen_;
  ui::Canvas* canvas_ = nullptr;
  Vector2 canvasPoint_{0, 0};
  long sequence_ = 0;
  Candidate best_;
  bool found_ = false;
};

}  // namespace

UiHit RaycastUI(World& world, const Vector2& screenPosition) {
  Caster caster(screenPosition);
  for (Scene* scene : world.scenes()) {
    for (GameObject* root : scene->GetRootGameObjects()) {
      for (Canvas* canvas : root->GetComponentsInChildren<Canvas>()) {
        if (!canvas->enabled() || !canvas->isRootCanvas()) continue;
        canvas->Fit(world.input().screenSize);
        caster.Canvas(*canvas);
      }
    }
  }
  return caster.best();
}

bool IsPointerOverUI(World& world, const Vector2& screenPosition) {
  return static_cast<bool>(RaycastUI(world, screenPosition));
}

}  // namespace engine::ui
