/*
 * Starts resource initialisation and polls a flag set by its callback, so the change to preloading
 * is made from the update.
 */
#include "game/boot/procedures/check_resource_procedure.h"

#include "engine/log.h"
#include "framework/procedure_manager.h"
#include "framework/resource_manager.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/preload_procedure.h"

namespace game {

void CheckResourceProcedure::OnEnter(framework::ProcedureManager&) {
  // Cleared before the call, since a callback that ran at once would otherwise be undone.
  initComplete_ = false;
  GF::Resource->InitResources([this] { OnResourcesReady(); });
}

void CheckResourceProcedure::OnResourcesReady() {
  initComplete_ = true;
  engine::Log::Info("Initial Resource Completed!");
}

void CheckResourceProcedure::OnUpdate(framework::ProcedureManager& fsm, float, float) {
  if (initComplete_) fsm.ChangeState<PreloadProcedure>();
}

}  // namespace game
