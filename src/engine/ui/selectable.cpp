/*
 * Keeps the pressed flag from pointer events and turns it, together with interactability, into the
 * tint of a graphic; each state change ends in RefreshTint.
 */
#include "engine/ui/selectable.h"

#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine::ui {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::RefreshTint() {
  Graphic* graphic = targetGraphic ? targetGraphic.get() : gameObject().GetComponent<Graphic>();
  if (!graphic) return;
  // Disabled wins over pressed, so a control switched off while held shows it.
  graphic->tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Selectable::OnPointerDown(PointerEventData&) {
  // A press that begins while not interactable does not count, even if the control is enabled
  // before release.
  pressed_ = IsInteractable();
  RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  RefreshTint();
}

void Selectable::OnDisable() {
  pressed_ = false;
  RefreshTint();
}

void Selectable::Reflect(FieldVisitor& v) {
  v.Field("interactable", interactable);
  v.Field("normalColor", normalColor);
  v.Field("pressedColor", pressedColor);
  v.Field("disabledColor", disabledColor);
  v.Field("targetGraphic", targetGraphic);
}

}  // namespace engine::ui
