#pragma once
// LeaveGamePrompt: what the back key does where no form of its own answers it, on the menu and
// in play: it asks in the common dialog whether to leave, and leaving sends the game away as the
// phone's home key would (the ad component's MoveTaskToBack, which saves first). It does not
// decide when the back key reaches it; the menu and the HUD do.

namespace game::LeaveGamePrompt {

inline constexpr const char* kTitleKey = "Leave the game?";
inline constexpr const char* kContentKey = "Your progress is saved. Come back soon!";

// Opens the question; "OK" leaves, "No", the close button and the back key stay.
void Ask();

}  // namespace game::LeaveGamePrompt
