#pragma once
// ManagerBase: a level manager, driven by the level once the game has started: OnStartGame once,
// then Updater every frame in the level's manager order. It keeps no state of its own.

#include "game/minigames/game_logic_base.h"

namespace game {

class ManagerBase : public GameLogicBase {
 public:
  int TriggerInstanceId() const override { return 0; }
  virtual void OnStartGame() {}
  virtual void Updater() {}
};

}  // namespace game
