#pragma once
// Button: a selectable that calls its click listeners when pressed and released over it while
// interactable. The id is the name forms and tutorials look the button up by.

#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Button : public Selectable, public PointerClickHandler {
 public:
  std::string id;
  UiEvent<> onClick;

  void OnPointerClick(PointerEventData& event) override;
  void Reflect(FieldVisitor& v) override;
};

}  // namespace engine::ui
