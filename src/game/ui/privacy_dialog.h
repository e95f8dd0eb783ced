#pragma once
// PrivacyDialog: the privacy notice inside the game, opened from the menu while the player has
// not accepted the terms. Continuing accepts them ("PrivacyAccept") and closes it; the link
// opens the configured privacy policy. The first launch's consent screen stores the same key.

#include <string_view>

#include "game/ui/ui_form_base.h"

namespace game {

class PrivacyDialog : public UIFormBase {
 public:
  static constexpr std::string_view kTypeName = "PrivacyDialog";
  static constexpr std::string_view kAcceptKey = "PrivacyAccept";

  void OnButtonClick(engine::Object* sender, const std::string& btId) override;
};

}  // namespace game
