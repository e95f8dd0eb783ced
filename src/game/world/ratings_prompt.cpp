/*
 * Opens the ratings dialog after a delay and keeps the time of the last showing in memory, the
 * count per level in the settings. Offer does not touch the count; that changes only through
 * CountShow.
 */
#include "game/world/ratings_prompt.h"

#include "engine/format.h"
#include "engine/scheduler.h"
#include "engine/world.h"
#include "framework/settings_store.h"
#include "game/boot/gf.h"
#include "game/data/const.h"
#include "game/progress/user_data_component.h"
#include "game/world/level_hud.h"

namespace game {

// The fraction is cut off: 59.9 seconds give 59.
int RatingsPrompt::Now(const engine::World& world) { return static_cast<int>(world.time().unscaledTime); }

int RatingsPrompt::ShowTimes() {
  return GF::Setting->GetInt(engine::Format(kShowTimesKey, GF::UserData->GAME_LEVEL()), 0);
}

void RatingsPrompt::CountShow() {
  GF::Setting->SetInt(engine::Format(kShowTimesKey, GF::UserData->GAME_LEVEL()), ShowTimes() + 1);
}

void RatingsPrompt::Offer(engine::World& world, float delay, UIAction onHide) {
  world.scheduler().DelayedCall(
      delay,
      [&world, onHide = std::move(onHide)] {
        // Looked up when the delay ends, since the HUD may have changed since the call.
        LevelHud* hud = LevelHud::Open();
        if (!hud) return;
        // What waits for the dialog's close must not wait for ever on a dialog that cannot open.
        if (!hud->HasDialog(UIViews::RatingsDialog) ||
            hud->ShowDialog(UIViews::RatingsDialog, ParamMap{Const::UIParmKey::OnHide(onHide)}) < 0) {
          if (onHide) onHide();
          return;
        }
        // Reached only when the dialog opened, so a failed offer does not restart the cool-down.
        lastShowTime = Now(world);
      },
      nullptr, true);
}

}  // namespace game
