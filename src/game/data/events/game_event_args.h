#pragma once
// GameEventArgs: the base of the game's own event records. It adds nothing to the framework's
// record base; it exists so that the game's records share one root the framework does not own.
// Records are taken from the reference pool, filled with their Fill and fired through the event
// pool, which routes them by their type's id.

#include "framework/event_args.h"

namespace game {

class GameEventArgs : public framework::EventArgs {};

}  // namespace game
