#pragma once
// RatingsDialog: "Rate us" with five stars, offered at the end of a level's guide and by the
// items (RatingsPrompt, which also keeps when it was last offered). Opening it marks it seen
// ("SHOWN_RATE_US"); rating opens the game's store page, marks the click ("CLICKED_RATE_US")
// and leaves the dialog open, so the player closes it on coming back. Whoever offered it goes
// on in its "OnHide", which the base runs once when it closes.

#include <string_view>

#include "game/ui/ui_form_base.h"

namespace game {

class RatingsDialog : public UIFormBase {
 public:
  static constexpr std::string_view kTypeName = "RatingsDialog";
  static constexpr std::string_view kShownKey = "SHOWN_RATE_US";
  static constexpr std::string_view kClickedKey = "CLICKED_RATE_US";

  void OnOpen(const framework::UserData& userData) override;
  void OnButtonClick(engine::Object* sender, const std::string& btId) override;
};

}  // namespace game
