/*
 * Fits a root canvas to the screen and maps screen pixels into its units. LateUpdate fits first
 * and rebuilds the layout second, so the layout sees the new size. The conversions read the scale
 * and screen size stored by Fit, which returns early on a nested canvas.
 */
#include "engine/ui/canvas.h"

#include "engine/game_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/world.h"

namespace engine::ui {

namespace {

// The search starts at the parent object, so the canvas itself is not a candidate.
Canvas* ParentCanvas(const Canvas& canvas) {
  GameObject* parent = canvas.gameObject().parent();
  return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}

}  // namespace

bool Canvas::isRootCanvas() const { return ParentCanvas(*this) == nullptr; }

Canvas& Canvas::rootCanvas() {
  Canvas* canvas = this;
  while (Canvas* parent = ParentCanvas(*canvas)) canvas = parent;
  return *canvas;
}

int Canvas::effectiveSortingOrder() const {
  if (overrideSorting) return sortingOrder;
  Canvas* parent = ParentCanvas(*this);
  // A nested canvas of order 5 without override, under a root of order 2, yields 2.
  return parent ? parent->effectiveSortingOrder() : sortingOrder;
}

void Canvas::Fit(const Vector2& screenSize) {
  if (!isRootCanvas()) return;
  CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
  float scale = scaler && scaler->enabled() ? scaler->ScaleFor(screenSize) : 1.0f;
  RectTransform* rt = gameObject().rectTransform();
  // An unchanged scale and screen size skip the resize on later frames.
  if (scale == scaleFactor_ && screenSize == screenSize_) return;
  scaleFactor_ = scale;
  screenSize_ = screenSize;
  if (rt) rt->SetRootSize(screenSize / scale);
}

Vector2 Canvas::ScreenToCanvas(const Vector2& screenPosition) const {
  const RectTransform* rt = gameObject().rectTransform();
  Rect own = rt ? rt->rect() : Rect{};
  // Flips y. On a 1080x1920 screen at scale 2, the top-left pixel (0, 0) becomes (0, 960), and
  // with a centred pivot min() of (-270, -480) moves it to (-270, 480).
  Vector2 fromBottomLeft(screenPosition.x / scaleFactor_, (screenSize_.y - screenPosition.y) / scaleFactor_);
  return fromBottomLeft + own.min();
}

Vector2 Canvas::ScreenToLocal(const Vector2& screenPosition, const RectTransform& target) const {
  Vector2 p = ScreenToCanvas(screenPosition);
  Vector3 world = transform().TransformPoint({p.x, p.y, 0});
  Vector3 local = target.InverseTransformPoint(world);
  return {local.x, local.y};
}

void Canvas::LateUpdate() {
  if (!isRootCanvas()) return;
  Fit(world().input().screenSize);
  RebuildLayout(gameObject());
}

void Canvas::Reflect(FieldVisitor& v) {
  v.Field("sortingOrder", sortingOrder);
  v.Field("overrideSorting", overrideSorting);
}

}  // namespace engine::ui
