#pragma once
// TopBar: what the HUD's and the menu's top bars share: the settings and add-money buttons, the
// number of the level after the shown one, and the cash icon of the player's money style. It
// keeps no state and owns no labels: each form shows these in its own layout.

#include <string>

namespace game::TopBar {

// Opens the dialog of a shared bar button; false for every other button id.
bool OnButtonClick(const std::string& btId);
// One more than `level`, held at the level table's last level unless levels repeat.
int NextLevel(int level);
// "<sprite name=CashStack_{0}>" with the player's money style.
std::string CashIcon();

}  // namespace game::TopBar
