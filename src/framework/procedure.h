#pragma once
// Procedure: one state of the procedure state machine, the game's flow from launch to the
// running level. Every hook receives the manager that runs it, through which the procedure
// reads and writes procedure data and changes to another procedure. A procedure holds no
// reference to other procedures and is never copied.
//
// Hook order: OnInit once for every procedure when the machine starts; then OnEnter, OnUpdate
// each frame and OnLeave for each visit; OnLeave(isShutdown = true) for the current one and
// OnDestroy for all when the machine shuts down.

namespace framework {

class ProcedureManager;

class Procedure {
 public:
  Procedure() = default;
  virtual ~Procedure() = default;
  Procedure(const Procedure&) = delete;
  Procedure& operator=(const Procedure&) = delete;

  virtual void OnInit(ProcedureManager&) {}
  virtual void OnEnter(ProcedureManager&) {}
  // `elapseSeconds` is the frame's game time (zero while paused), `realElapseSeconds` real time.
  virtual void OnUpdate(ProcedureManager&, float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
  virtual void OnLeave(ProcedureManager&, bool /*isShutdown*/) {}
  virtual void OnDestroy(ProcedureManager&) {}
};

}  // namespace framework
