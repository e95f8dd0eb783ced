#pragma once
// LunchProcedure: the entrance of the game's flow. It applies the player's stored sound
// settings and the language, arms the offline-bonus offer for this launch, and moves on to the
// resource check.

#include "framework/procedure.h"

namespace game {

class LunchProcedure : public framework::Procedure {
 public:
  void OnEnter(framework::ProcedureManager& fsm) override;
};

}  // namespace game
