#include "game/ui/ui_form_base.h"

#include "game/data/const.h"

namespace game {

void UIFormBase::OnOpen(const framework::UserData& userData) {
  const ParamMap* parms = userData.As<ParamMap>();
  uiParms_ = parms ? *parms : ParamMap();
  isOnEscape_ = GetParam<bool>(uiParms_, Const::UIParmKey::EscapeClose);
}

}  // namespace game
