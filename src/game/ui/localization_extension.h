#pragma once
// LocalizationExtension: the one lookup every label of the game goes through. A key the
// dictionary lacks shows as itself, so a missing text is visible rather than blank. It loads
// no dictionary; the preload does.

#include <string>
#include <string_view>

namespace game::LocalizationExtension {

std::string GetLocalString(std::string_view key);

}  // namespace game::LocalizationExtension
