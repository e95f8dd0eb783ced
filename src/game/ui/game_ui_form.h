#pragma once
// GameUIForm: the heads-up display of the running level. The game procedure starts the level
// when it opens and pauses the game while another form covers it; its bars and panels arrive
// with its layout.

#include <string_view>

#include "game/ui/ui_form_base.h"

namespace game {

class GameUIForm : public UIFormBase {
 public:
  static constexpr std::string_view kTypeName = "GameUIForm";
};

}  // namespace game
