#pragma once
// ChangeSceneProcedure: clears the stage (sounds, entities, scenes, game speed) and loads the
// scene named by the "NextScene" procedure data. A scene that fails to load restarts the
// framework.

#include <string>

#include "framework/event_pool.h"
#include "framework/procedure.h"

namespace game {

class ChangeSceneProcedure : public framework::Procedure {
 public:
  void OnEnter(framework::ProcedureManager& fsm) override;
  void OnUpdate(framework::ProcedureManager& fsm, float elapsed, float realElapsed) override;
  void OnLeave(framework::ProcedureManager& fsm, bool isShutdown) override;

  bool loadSceneOver() const { return loadSceneOver_; }
  const std::string& nextScene() const { return nextScene_; }

 private:
  bool loadSceneOver_ = false;
  std::string nextScene_;
  framework::EventSubscription loaded_, failed_, progress_;
};

}  // namespace game
