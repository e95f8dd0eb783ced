#pragma once
// VirtualJoystick: the on-screen stick. Its own rectangle is the touch area: a press inside it
// that lands on no other UI element moves the ring under the finger, and the knob then follows
// the finger, held inside the ring. It reports the knob's offset as two axes (-1..1, y up)
// and a distance from the centre (0..1), all 0 inside the dead zone, while released, and while
// hidden. Showing and hiding go through the canvas group on its object, so a hidden stick keeps
// its place in the tree. It reads the primary pointer only; it does not draw (its ring and knob
// are plain images).

#include "engine/component.h"
#include "engine/field_visitor.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/rect_transform.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;

class VirtualJoystick : public Component {
 public:
  Ref<RectTransform> ring;
  Ref<RectTransform> knob;  // a child of the ring
  float radius = 90;        // canvas units the knob may travel from the ring's centre
  float deadZone = 0.1f;    // a distance below this reads as no input
  // Where the ring rests while no finger holds it, as a fraction of the touch area.
  Vector2 restPoint{0.5f, 0.3f};

  float Horizontal() const { return Reporting() ? axes_.x : 0.0f; }
  float Vertical() const { return Reporting() ? axes_.y : 0.0f; }
  Vector2 Direction() const { return {Horizontal(), Vertical()}; }
  float distance() const { return Reporting() ? distance_ : 0.0f; }
  bool isHeld() const { return held_; }

  // Shown means fully opaque; hidden means transparent and deaf to the finger.
  void Show(bool show);
  bool isShown() const;
  // Puts the ring back at its rest point of the touch area, e.g. after the screen changed.
  void Relayout();

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void Reflect(FieldVisitor& v) override;

 private:
  bool Reporting() const { return held_ && isShown() && isActiveAndEnabled(); }
  bool TryPress(const Vector2& screenPosition);
  void Follow(const Vector2& screenPosition);
  void Release();
  Canvas* RootCanvas() const;
  CanvasGroup* Group() const;
  // A point of the touch area (relative to its pivot) as the ring's anchored position.
  void PlaceRing(const Vector2& areaPoint);

  bool held_ = false;
  Rect placedFor_;        // the area's rectangle the rest point was last placed in
  Vector2 centre_{0, 0};  // where the finger went down, in the touch area's space
  Vector2 axes_{0, 0};
  float distance_ = 0;
};

}  // namespace engine::ui
