/*
 * Shows or hides a form through its object's active state, remembering the choice.
 */
#include "framework/ui_form_logic.h"

#include "engine/game_object.h"

namespace framework {

void UIFormLogic::SetVisible(bool visible) {
  visible_ = visible;
  gameObject().SetActive(visible);
}

}  // namespace framework
