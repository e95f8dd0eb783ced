#pragma once
// GFEventArgs: an application event (a GFEventType, such as ResourceInitialized) with optional
// data. It says only that something happened to the application; gameplay events are
// PlayerEventArgs.

#include <any>

#include "game/data/event_types.h"
#include "game/data/events/game_event_args.h"

namespace game {

class GFEventArgs final : public framework::EventArgsOf<GFEventArgs, GameEventArgs> {
 public:
  int EventType = 0;
  std::any UserData;

  // A record from the reference pool, filled: events.Fire(this, GFEventArgs::Fill(kind)).
  static framework::Pooled<GFEventArgs> Fill(GFEventType eventType, std::any userData = {}) {
    auto e = Acquire();
    e->EventType = static_cast<int>(eventType);
    e->UserData = std::move(userData);
    return e;
  }

  bool Is(GFEventType eventType) const { return EventType == static_cast<int>(eventType); }

  void Clear() override {
    EventType = 0;
    UserData.reset();
  }
};

}  // namespace game
