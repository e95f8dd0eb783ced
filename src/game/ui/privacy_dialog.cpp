/*
 * Handles the notice's two buttons: continuing stores the acceptance and then hides this form by
 * its serial id, while the policy link stores nothing and leaves the form open.
 */
#include "game/ui/privacy_dialog.h"

#include "framework/settings_store.h"
#include "game/ads/ad_component.h"
#include "game/boot/gf.h"
#include "game/ui/ui_extension.h"

namespace game {

namespace {

constexpr std::string_view kContinue = "CONTINUE";
constexpr std::string_view kPolicyLink = "URL_PRIVACY";

}  // namespace

void PrivacyDialog::OnButtonClick(engine::Object* sender, const std::string& btId) {
  UIFormBase::OnButtonClick(sender, btId);
  if (btId == kContinue) {
    GF::Setting->SetBool(kAcceptKey, true);
    UIExtension::HideUIForm(serialId());
  } else if (btId == kPolicyLink) {
    GF::AD->OpenPolicy();
  }
}

}  // namespace game
