#pragma once
// The first launch's consent screen answered the way a player answers it: a tap on the
// agreement, then a tap on play, both through the host's input driver (pointer presses on the
// buttons where they are drawn), never by writing the preference.

#include "app/game_host.h"
#include "app/input_driver.h"
#include "framework/settings_store.h"
#include "game/boot/gf.h"
#include "game/boot/privacy_and_gdpr_dialog.h"

namespace game_test {

// Runs frames until the consent screen has come and been answered; at once when this save has
// accepted already. False when no screen came within `maxFrames`.
inline bool AnswerConsent(app::GameHost& host, int maxFrames = 600) {
  auto accepted = [] {
    return game::GF::Setting && game::GF::Setting->HasSetting(game::PrivacyAndGDPRDialog::SettingTag);
  };
  for (int i = 0; i < maxFrames; ++i) {
    if (accepted() && !game::PrivacyAndGDPRDialog::Instance) return true;
    if (game::PrivacyAndGDPRDialog* consent = game::PrivacyAndGDPRDialog::Instance) {
      const char* answer = consent->agreed() ? "PLAY" : "AGREE";
      app::InputDriver& driver = host.inputDriver();
      if (!driver.busy() && driver.CanClick(answer)) driver.Click(answer);
    }
    host.Frame(1.0f / 60);
  }
  return false;
}

}  // namespace game_test
