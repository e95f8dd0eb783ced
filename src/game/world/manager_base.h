#pragma once
// ManagerBase: a level manager, driven by the level once the game has started: OnStartGame once,
// then Updater every frame in the level's manager order. It keeps no state of its own.
// A manager that answers for level objects outside the blocks hands their records over too.

#include "game/world/game_logic_base.h"

namespace game {

class ManagerBase : public GameLogicBase {
 public:
  int TriggerInstanceId() const override { return 0; }
  virtual void OnStartGame() {}
  virtual void Updater() {}
  // The records of the objects the manager answers for, each under its id; none here.
  virtual nlohmann::json GetChildrenItemsJsonData() const { return nlohmann::json::object(); }
};

}  // namespace game
