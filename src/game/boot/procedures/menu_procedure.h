#pragma once
// MenuProcedure: shows the current level behind the menu form and waits for the player's tap
// on the level (not on a button) once the level is ready and the privacy terms are accepted. A
// level change skips the wait. Every visit starts from a clean stage: forms closed, entities
// hidden, the level shown afresh from its saved state.

#include "engine/object.h"
#include "framework/event_pool.h"
#include "framework/procedure.h"

namespace game {

class LevelEntity;
class MenuUIForm;

class MenuProcedure : public framework::Procedure {
 public:
  void OnInit(framework::ProcedureManager& fsm) override;
  void OnEnter(framework::ProcedureManager& fsm) override;
  void OnUpdate(framework::ProcedureManager& fsm, float elapsed, float realElapsed) override;
  void OnLeave(framework::ProcedureManager& fsm, bool isShutdown) override;

  // Shows the level of the current level number again.
  void ShowLevel();

  LevelEntity* lvEntity() const { return lvEntity_.get(); }
  MenuUIForm* menuUIForm() const { return menuUIForm_.get(); }
  int levelEntityId() const { return levelEntityId_; }
  int menuViewId() const { return menuViewId_; }

 private:
  bool IsReadyForPlay() const;
  void EnterGame();

  framework::ProcedureManager* procedure_ = nullptr;
  engine::Ref<LevelEntity> lvEntity_;
  engine::Ref<MenuUIForm> menuUIForm_;
  int levelEntityId_ = 0;
  int menuViewId_ = -1;
  framework::EventSubscription entityShown_, formOpened_;
};

}  // namespace game
