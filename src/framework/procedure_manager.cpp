/*
 * Runs a state machine over procedures found by exact type. Start initialises them and enters the
 * first, Change swaps the current one, Update forwards the frame to it, and Shutdown ends the run.
 * Hooks are called synchronously and may call back into the manager, so the order in which
 * running_ and current_ are set matters.
 */
#include "framework/procedure_manager.h"

#include "engine/log.h"

namespace framework {

ProcedureManager::~ProcedureManager() { Shutdown(); }

void ProcedureManager::Add(std::type_index type, std::unique_ptr<Procedure> procedure) {
  if (Find(type)) {
    engine::Log::Warning("Procedure '{0}' is already added.", ShortTypeName(type.name()));
    return;
  }
  Procedure& added = *procedure;
  procedures_.push_back(Entry{type, std::move(procedure)});
  // A procedure added to a running machine still gets its OnInit before it can be entered.
  if (running_) added.OnInit(*this);
}

Procedure* ProcedureManager::Find(std::type_index type) const {
  for (const Entry& entry : procedures_) {
    if (entry.type == type) return entry.procedure.get();
  }
  return nullptr;
}

bool ProcedureManager::Start(std::type_index type, const std::string& name) {
  if (running_) {
    engine::Log::Error("Procedure manager is already running; can not start with '{0}'.", name);
    return false;
  }
  Procedure* entrance = Find(type);
  if (!entrance) {
    engine::Log::Error("Can not start procedure '{0}', which was never added.", name);
    return false;
  }
  // Set before the OnInit calls so that a procedure added by one of them gets its own OnInit from
  // Add. With two procedures and a third added meanwhile, Add initialises the third and the loop
  // still ends after index 1.
  running_ = true;
  // OnInit may add procedures; index rather than iterate so they are not visited twice.
  for (std::size_t i = 0, count = procedures_.size(); i < count; ++i) procedures_[i].procedure->OnInit(*this);
  current_ = entrance;
  current_->OnEnter(*this);
  return true;
}

bool ProcedureManager::Change(std::type_index type, const std::string& name) {
  if (!running_) {
    engine::Log::Error("Can not change to procedure '{0}': the procedure manager is not running.", name);
    return false;
  }
  Procedure* next = Find(type);
  if (!next) {
    engine::Log::Error("Can not change to procedure '{0}', which was never added.", name);
    return false;
  }
  // The old procedure is still current during its OnLeave. Changing to the type already current is
  // no special case: it is left and entered again.
  if (current_) current_->OnLeave(*this, false);
  current_ = next;
  current_->OnEnter(*this);
  return true;
}

void ProcedureManager::Update(float elapseSeconds, float realElapseSeconds) {
  if (running_ && current_) current_->OnUpdate(*this, elapseSeconds, realElapseSeconds);
}

void ProcedureManager::Shutdown() {
  if (!running_) return;
  // Cleared before the last OnLeave, so currentProcedure() is null inside that hook.
  if (Procedure* leaving = std::exchange(current_, nullptr)) leaving->OnLeave(*this, true);
  // From here a ChangeState made in OnDestroy is refused, while procedure data stays readable
  // until the last OnDestroy has returned.
  running_ = false;
  for (Entry& entry : procedures_) entry.procedure->OnDestroy(*this);
  data_.Clear();
}

}  // namespace framework
