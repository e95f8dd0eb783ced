#pragma once
// UIFormBase: the base of every form of the game. It keeps the parameters the form was opened
// with and whether the back key closes it; forms read their own keys from UIParms.

#include "framework/ui_form.h"
#include "framework/ui_form_logic.h"
#include "game/data/param_map.h"

namespace game {

class UIFormBase : public framework::UIFormLogic {
 public:
  void OnOpen(const framework::UserData& userData) override;

  int serialId() const { return uiForm() ? uiForm()->serialId() : -1; }
  const ParamMap& UIParms() const { return uiParms_; }
  bool isOnEscape() const { return isOnEscape_; }

 private:
  ParamMap uiParms_;
  bool isOnEscape_ = false;
};

}  // namespace game
