#include "engine/ui/ui_raycast.h"

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_kind.h"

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
    bool target = false;
    bool masks = false;
    for (auto& component : object.components()) {
      if (!component->enabled()) continue;
      switch (KindOf(*component)) {
        case UiKind::Canvas: {
          auto& nested = static_cast<ui::Canvas&>(*component);
          if (&nested != canvas_ && nested.overrideSorting) sortingOrder = nested.sortingOrder;
          break;
        }
        case UiKind::CanvasGroup: {
          auto& group = static_cast<CanvasGroup&>(*component);
          blocked = (group.ignoreParentGroups ? false : blocked) || !group.blocksRaycasts;
          break;
        }
        case UiKind::Graphic: target |= static_cast<Graphic&>(*component).raycastTarget; break;
        case UiKind::RectMask: masks = true; break;
        default: break;
      }
    }
    ++sequence_;
    if (!blocked && target && Contains(object)) {
      Candidate candidate{sortingOrder, sequence_, {&object, canvas_}};
      if (!found_ || candidate.sortingOrder > best_.sortingOrder ||
          (candidate.sortingOrder == best_.sortingOrder && candidate.sequence > best_.sequence)) {
        best_ = candidate;
        found_ = true;
      }
    }
    if (masks && !Contains(object)) return;  // nothing clipped away can be touched
    for (auto& child : object.children()) Visit(*child, sortingOrder, blocked);
  }

  bool Contains(GameObject& object) const {
    RectTransform* rt = object.rectTransform();
    if (!rt) return false;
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
