#pragma once
// CheckResourceProcedure: makes sure the resource packages are ready before anything loads. In
// the packaged mode the game ships with, the resource manager only initialises what is inside
// the application; the hot-update check of the updatable modes is a separate step of its own.

#include "framework/procedure.h"

namespace game {

class CheckResourceProcedure : public framework::Procedure {
 public:
  void OnEnter(framework::ProcedureManager& fsm) override;
  void OnUpdate(framework::ProcedureManager& fsm, float elapsed, float realElapsed) override;

  bool initComplete() const { return initComplete_; }

 private:
  void OnResourcesReady();

  bool initComplete_ = false;
};

}  // namespace game
