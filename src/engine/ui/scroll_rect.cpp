/*
 * Dragging and gliding both move the content through MoveContent, which holds it within its
 * limits. The pointer handlers record where a drag began and shift the content from there.
 * LateUpdate measures the speed while the drag lasts and, once it ends, uses that speed to carry
 * the content on until it slows down or meets an end.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"

namespace engine::ui {

namespace {

// Speeds below this (canvas units per second) end a glide.
constexpr float kRestingSpeed = 1;

}  // namespace

RectTransform* ScrollRect::View() const { return viewport ? viewport.get() : gameObject().rectTransform(); }

// True means the position could be converted to the view's space, not that it lies inside the
// view.
bool ScrollRect::PointerInView(const PointerEventData& event, Vector2& local) const {
  RectTransform* view = View();
  if (!view || !event.canvas) return false;
  local = event.canvas->ScreenToLocal(event.position, *view);
  return true;
}

void ScrollRect::OnPointerDown(PointerEventData&) { StopMovement(); }

void ScrollRect::OnBeginDrag(PointerEventData& event) {
  // If the drag cannot start, dragging_ stays false and the OnDrag calls that follow are ignored.
  if (!content || !PointerInView(event, pointerStart_)) return;
  dragging_ = true;
  contentStart_ = lastPosition_ = content->anchoredPosition();
  velocity_ = {0, 0};
}

void ScrollRect::OnDrag(PointerEventData& event) {
  Vector2 local;
  if (!dragging_ || !content || !PointerInView(event, local)) return;
  // Measured from the start of the drag, not from the last event, so content held at an end moves
  // back only once the pointer has undone its overshoot.
  MoveContent(contentStart_ + (local - pointerStart_));
}

// velocity_ is left as last measured, and that is what starts the glide.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

Vector2 ScrollRect::MoveContent(Vector2 position) {
  RectTransform* view = View();
  Vector2 current = content->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  // Written before the limits are checked, because rectInParent has to reflect the new position.
  content->SetAnchoredPosition(position);
  // Keep the content over the view, in the view's space (the content is its child).
  Rect viewRect = view->rect();
  Rect c = content->rectInParent();
  Vector2 shift{0, 0};
  // Both axes are corrected, even one that is locked against dragging.
  for (int axis = 0; axis < 2; ++axis) {
    float viewMin = viewRect.min()[axis], viewMax = viewRect.max()[axis];
    float min = c.min()[axis], max = c.max()[axis];
    if (max - min <= viewMax - viewMin) {
      shift[axis] = axis == 0 ? viewMin - min : viewMax - max;  // short content rests at the top-left
    } else if (min > viewMin) {
      // With a view from 0 to 100, content from 20 to 320 moves by -20; content from -250 to 50
      // takes the other branch and moves by 50.
      shift[axis] = viewMin - min;
    } else if (max < viewMax) {
      shift[axis] = viewMax - max;
    }
  }
  if (shift != Vector2(0, 0)) content->SetAnchoredPosition(content->anchoredPosition() + shift);
  return content->anchoredPosition();
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  float dt = world().time().unscaledDeltaTime;
  // Also keeps the division below from a zero time step.
  if (dt <= 0) return;
  Vector2 position = content->anchoredPosition();
  if (dragging_) {
    // Uses the position actually reached, so holding the pointer still before release leaves no
    // glide.
    velocity_ = (position - lastPosition_) / dt;
  } else if (inertia && velocity_ != Vector2(0, 0)) {
    // The power makes the slowdown independent of frame rate: at 0.135, half a second leaves about
    // 0.37 of the speed.
    velocity_ *= std::pow(decelerationRate, dt);
    Vector2 wanted = position + velocity_ * dt;
    Vector2 reached = MoveContent(wanted);
    for (int axis = 0; axis < 2; ++axis) {
      if (std::abs(reached[axis] - wanted[axis]) > 1e-3f) velocity_[axis] = 0;  // ran into an end
    }
    if (std::hypot(velocity_.x, velocity_.y) < kRestingSpeed) velocity_ = {0, 0};
  } else {
    velocity_ = {0, 0};
  }
  // Read after any move, so the next frame's speed covers only new movement.
  lastPosition_ = content->anchoredPosition();
}

void ScrollRect::Reflect(FieldVisitor& v) {
  v.Field("content", content);
  v.Field("viewport", viewport);
  v.Field("horizontal", horizontal);
  v.Field("vertical", vertical);
  v.Field("inertia", inertia);
  v.Field("decelerationRate", decelerationRate);
}

}  // namespace engine::ui
