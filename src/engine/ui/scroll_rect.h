#pragma once
// ScrollRect: drags its content (a child rectangle of the viewport) with the pointer along the
// allowed axes, keeps the content covering the viewport (content smaller than the viewport
// stays at its top-left), and after a release lets it glide on, slowing by decelerationRate
// per second of unscaled time. Elastic overscroll and scroll bars are deliberately absent.

#include "engine/component.h"
#include "engine/field_visitor.h"
#include "engine/rect_transform.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

class ScrollRect : public Component, public PointerDownHandler, public DragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // its own rectangle when not set
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // the fraction of the speed left after one second

  const Vector2& velocity() const { return velocity_; }
  // Stops any glide.
  void StopMovement() { velocity_ = {0, 0}; }

  void OnPointerDown(PointerEventData& event) override;
  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;
  void LateUpdate() override;
  void Reflect(FieldVisitor& v) override;

 private:
  RectTransform* View() const;
  bool PointerInView(const PointerEventData& event, Vector2& local) const;
  // Moves the content to `position` (anchored), limited to the axes and kept over the view;
  // returns the position it ended at.
  Vector2 MoveContent(Vector2 position);

  bool dragging_ = false;
  Vector2 pointerStart_{0, 0};
  Vector2 contentStart_{0, 0};
  Vector2 lastPosition_{0, 0};
  Vector2 velocity_{0, 0};
};

}  // namespace engine::ui
