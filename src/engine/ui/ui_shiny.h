#pragma once
// UIShiny: sweeps a soft streak of light across its object's image every few seconds, the
// glint that draws the eye to a button worth pressing. A sweep lasts `duration`, then the
// button rests for `interval`; the streak is `width` of the image wide (a fraction) and shows
// at `brightness` (0..1). It runs on unscaled time, so it keeps glinting on a paused screen.
// It only keeps time: the renderer draws the streak, clipped to the image's rectangle.

#include "engine/component.h"
#include "engine/field_visitor.h"

namespace engine::ui {

class UIShiny : public Component {
 public:
  float duration = 1;
  float interval = 3;
  float width = 0.25f;
  float brightness = 0.6f;

  // Whether a sweep is under way, and how far: 0 as the streak enters on the left, 1 as it
  // leaves on the right.
  bool sweeping() const;
  float location() const;

  void OnEnable() override { elapsed_ = 0; }
  void Update() override;
  void Reflect(FieldVisitor& v) override;

 private:
  float elapsed_ = 0;  // into the current sweep-and-rest cycle
};

}  // namespace engine::ui
