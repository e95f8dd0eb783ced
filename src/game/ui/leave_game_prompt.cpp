/*
 * Asks whether to leave through the common dialog, with localized title and content. The positive
 * action looks up GF::AD only when it runs, and the negative one is empty because staying needs no
 * work.
 */
#include "game/ui/leave_game_prompt.h"

#include "game/ads/ad_component.h"
#include "game/boot/gf.h"
#include "game/data/enums.h"
#include "game/ui/common_dialog.h"
#include "game/ui/localization_extension.h"
#include "game/ui/ui_extension.h"

namespace game::LeaveGamePrompt {

void Ask() {
  UIExtension::ShowDialog(UIViews::CommonDialog,
                          ParamMap{CommonDialog::Params::Title(LocalizationExtension::GetLocalString(kTitleKey)),
                                   CommonDialog::Params::Content(LocalizationExtension::GetLocalString(kContentKey)),
                                   CommonDialog::Params::PositiveAction([] { GF::AD->MoveTaskToBack(); }),
                                   CommonDialog::Params::NegativeAction([] {})});
}

}  // namespace game::LeaveGamePrompt
