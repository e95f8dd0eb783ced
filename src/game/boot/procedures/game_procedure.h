#pragma once
// GameProcedure: the running level. It opens the HUD, starts the level once the HUD is open,
// pauses game time while any other form is on top, records the level when left, and offers
// the level changes that the level-change areas, the settings and the debug dialog call.

#include "engine/object.h"
#include "framework/event_pool.h"
#include "framework/procedure.h"

namespace game {

class GameUIForm;
class LevelEntity;

class GameProcedure : public framework::Procedure {
 public:
  void OnInit(framework::ProcedureManager& fsm) override;
  void OnEnter(framework::ProcedureManager& fsm) override;
  void OnLeave(framework::ProcedureManager& fsm, bool isShutdown) override;

  void Restart();
  void BackHome();
  // Walks on to the next level, or back to the previous one (never below level 1).
  void EnterNextLevel(bool isNext);
  void ChangeLevel(int level);
  void OnGameOver(bool isWin);

  LevelEntity* Level() const { return level_.get(); }
  GameUIForm* GameUI() const { return gameUI_.get(); }

 private:
  void CheckPause();

  framework::ProcedureManager* procedure_ = nullptr;
  engine::Ref<LevelEntity> level_;
  engine::Ref<GameUIForm> gameUI_;
  framework::EventSubscription entityShown_, formOpened_, formClosed_;
};

}  // namespace game
