#pragma once
// MiniGameEntry: the door from a level into a mini-game behind it (the runner behind the
// subway entrance) and back. It hands the switch to the MiniGameSwitcher, takes the player out
// of play while the mini-game runs and puts him back at the entrance's exit point when it ends.
// It does not open or close the entrance: the entrance decides when the door is open and what
// closing it means.

#include <string_view>

#include "engine/object.h"
#include "engine/scheduler.h"
#include "engine/transform.h"

namespace engine {
class World;
}

namespace game {

class MiniGameEntry {
 public:
  // The player stands at the exit point this long after going in, and takes input again this
  // long after coming back (real time: the level may be paused meanwhile).
  static constexpr float kPlaceAfterEnterSeconds = 1.5f;
  static constexpr float kReleaseAfterReturnSeconds = 0.2f;

  // Switches to the mini-game of that name; the HUD hears the player is back when it ends (or
  // fails to load). Without a switcher free to take it, the log says so and the player comes
  // back at once: the entrance closes again and its countdown starts over.
  static void SwitchToMiniGame(std::string_view name);
  // The player's pet stays behind, he stops taking input and is put at `exitPoint` once the
  // switch has happened; a return before then cancels the placing through the handle.
  static engine::DelayedCallHandle HoldPlayer(engine::World& world, const engine::Object& owner,
                                              engine::Ref<engine::Transform> exitPoint);
  // Back from the mini-game: the player is put at `exitPoint`, his pet shows again and he
  // takes input again.
  static void ReleasePlayer(engine::World& world, const engine::Object& owner,
                            engine::Ref<engine::Transform> exitPoint);
};

}  // namespace game
