#pragma once
// UserDataChangedEventArgs: a progress value (a UserDataType) changed, with its old and new
// value as the kind gives them (ints for money, gems and the level number). The record does not
// check the values against the kind.

#include <any>

#include "game/data/event_types.h"
#include "game/data/events/game_event_args.h"

namespace game {

class UserDataChangedEventArgs final : public framework::EventArgsOf<UserDataChangedEventArgs, GameEventArgs> {
 public:
  int Type = 0;
  std::any OldValue;
  std::any Value;

  // A record from the reference pool, filled.
  static framework::Pooled<UserDataChangedEventArgs> Fill(UserDataType type, std::any oldValue, std::any value) {
    auto e = Acquire();
    e->Type = static_cast<int>(type);
    e->OldValue = std::move(oldValue);
    e->Value = std::move(value);
    return e;
  }

  bool Is(UserDataType type) const { return Type == static_cast<int>(type); }
  template <class T>
  const T* Old() const {
    return std::any_cast<T>(&OldValue);
  }
  template <class T>
  const T* New() const {
    return std::any_cast<T>(&Value);
  }

  void Clear() override {
    Type = 0;
    OldValue.reset();
    Value.reset();
  }
};

}  // namespace game
