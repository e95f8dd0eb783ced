#pragma once
// MenuUIForm: the form over the level before play. The menu procedure waits for a tap on the
// level while this form is on top; the form's own buttons (level switch, settings, offline
// bonus, privacy) arrive with its layout.

#include <string_view>

#include "game/ui/ui_form_base.h"

namespace game {

class MenuUIForm : public UIFormBase {
 public:
  static constexpr std::string_view kTypeName = "MenuUIForm";
};

}  // namespace game
