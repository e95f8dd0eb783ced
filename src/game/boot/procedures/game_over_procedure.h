#pragma once
// GameOverProcedure: reports the finished level, moves a won game on to the next level number
// and shows the game-over form after a short pause.

#include "engine/scheduler.h"
#include "framework/procedure.h"

namespace game {

class GameOverProcedure : public framework::Procedure {
 public:
  void OnEnter(framework::ProcedureManager& fsm) override;
  void OnLeave(framework::ProcedureManager& fsm, bool isShutdown) override;

  void NextLevel();
  bool isWin() const { return isWin_; }

 private:
  framework::ProcedureManager* procedure_ = nullptr;
  bool isWin_ = false;
  engine::DelayedCallHandle showForm_;
};

}  // namespace game
