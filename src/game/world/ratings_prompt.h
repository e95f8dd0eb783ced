#pragma once
// RatingsPrompt: offers the ratings dialog from the level: at the end of a level's guide and,
// with a cool-down, when an item's zone hides. It keeps when the dialog was last offered (whole
// seconds of real time since the start, which the cool-down compares with) and counts the
// offers of each level in its setting.
//
// It does not decide whether an offer is due: the guide and the items do. The dialog itself
// marks that it was seen.

#include <string>

#include "game/data/ui_actions.h"

namespace engine {
class World;
}

namespace game {

class RatingsPrompt {
 public:
  // The count of offers made on level {0}.
  static constexpr const char* kShowTimesKey = "LV_{0}_RATE_SHOW_TIMES";

  // When the dialog was last offered, in whole seconds since the start.
  static inline int lastShowTime = 0;

  // Whole seconds of real time since the start.
  static int Now(const engine::World& world);
  // Offers of the current game level so far.
  static int ShowTimes();
  static void CountShow();
  // After `delay` real seconds opens the ratings dialog through the open HUD, `onHide` running
  // when it closes (at once when the dialog cannot open), and records the time of showing;
  // nothing opens without a HUD then.
  static void Offer(engine::World& world, float delay, UIAction onHide);
};

}  // namespace game
