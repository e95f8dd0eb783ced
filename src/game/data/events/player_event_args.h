#pragma once
// PlayerEventArgs: a gameplay event (a PlayerEventType) between HUD, facilities, characters and
// level, with the data its kind carries (event_types.h). Listeners test the kind and ignore the
// rest; the record does not check that the data fits the kind.

#include <any>

#include "game/data/event_types.h"
#include "game/data/events/game_event_args.h"

namespace game {

class PlayerEventArgs final : public framework::EventArgsOf<PlayerEventArgs, GameEventArgs> {
 public:
  int EventType = 0;
  std::any EventData;

  // A record from the reference pool, filled: events.Fire(this, PlayerEventArgs::Fill(kind, data)).
  static framework::Pooled<PlayerEventArgs> Fill(PlayerEventType eventType, std::any eventData = {}) {
    auto e = Acquire();
    e->EventType = static_cast<int>(eventType);
    e->EventData = std::move(eventData);
    return e;
  }

  bool Is(PlayerEventType eventType) const { return EventType == static_cast<int>(eventType); }
  // The data as T, or null when it holds something else (or nothing).
  template <class T>
  const T* Data() const {
    return std::any_cast<T>(&EventData);
  }

  void Clear() override {
    EventType = 0;
    EventData.reset();
  }
};

}  // namespace game
