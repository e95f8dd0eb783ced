/*
 * Looks up a label's text, asking HasRawString first so that GetString runs only for keys the
 * dictionary holds.
 */
#include "game/ui/localization_extension.h"

#include "framework/localization_manager.h"
#include "game/boot/gf.h"

namespace game::LocalizationExtension {

std::string GetLocalString(std::string_view key) {
  if (GF::Localization->HasRawString(key)) return GF::Localization->GetString(key);
  return std::string(key);
}

}  // namespace game::LocalizationExtension
