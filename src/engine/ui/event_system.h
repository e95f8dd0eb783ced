#pragma once
// EventSystem: turns the frame's pointer input into UI events. A press goes to the element on
// top under the pointer (see RaycastUI): pointer-down and pointer-up reach the first object
// upwards from it with such a handler, a click fires when the pointer is released over the
// same click handler it was pressed on, and moving further than dragThreshold pixels with a
// drag handler under the press starts a drag, which ends the chance of a click. One pointer
// only; keyboard navigation is deliberately absent.

#include "engine/component.h"
#include "engine/field_visitor.h"
#include "engine/input.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

class EventSystem : public Component {
 public:
  float dragThreshold = 10;

  void Update() override;
  // One frame of pointer input; Update feeds it the world's input.
  void Process(const Input& input);
  bool IsPointerOverUI(const Vector2& screenPosition);

  void Reflect(FieldVisitor& v) override;

 private:
  void Press(const Vector2& position);
  void Move(const Vector2& position);
  void Release(const Vector2& position);
  void Reset();

  PointerEventData event_;
  Ref<GameObject> press_;  // the pointer-down (or else click) handler's object
  Ref<GameObject> down_;
  Ref<GameObject> click_;
  Ref<GameObject> drag_;
  Vector2 lastPosition_{0, 0};
};

}  // namespace engine::ui
