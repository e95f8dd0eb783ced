/*
 * Keeps two separate flags in the settings, one for the dialog having opened and one for the rate
 * button having been pressed.
 */
#include "game/ui/ratings_dialog.h"

#include "framework/settings_store.h"
#include "game/ads/ad_component.h"
#include "game/boot/gf.h"
#include "game/ui/dialog_button_ids.h"
#include "game/ui/ui_extension.h"

namespace game {

namespace {

using DialogButtonIds::kClose;
using DialogButtonIds::kRate;

}  // namespace

void RatingsDialog::OnOpen(const framework::UserData& userData) {
  UIFormBase::OnOpen(userData);
  // Stored on opening, so a player who closes without rating still counts as having seen it.
  GF::Setting->SetBool(kShownKey, true);
}

void RatingsDialog::OnButtonClick(engine::Object* sender, const std::string& btId) {
  UIFormBase::OnButtonClick(sender, btId);
  if (btId == kRate) {
    GF::AD->OpenAppstore();
    GF::Setting->SetBool(kClickedKey, true);
  } else if (btId == kClose) {
    UIExtension::HideUIForm(serialId());
  }
}

}  // namespace game
