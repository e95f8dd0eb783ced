#pragma once
// ProcedureManager: the procedure state machine. Procedures are added once, the machine is
// started with its entrance procedure, and from then on exactly one procedure is current.
// ChangeState<T>() leaves the current procedure and enters T at once, also from inside a
// procedure's hooks (a procedure should return right after asking for the change). Procedure
// data lives here, not in the procedures, so it survives every change.
//
// There is one procedure of each type; procedures are looked up by their exact type, while
// the current-procedure tests also accept a base class.

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/procedure.h"
#include "framework/procedure_data.h"
#include "framework/type_name.h"

namespace framework {

class ProcedureManager {
 public:
  ProcedureManager() = default;
  ~ProcedureManager();
  ProcedureManager(const ProcedureManager&) = delete;
  ProcedureManager& operator=(const ProcedureManager&) = delete;

  template <class T, class... Args>
  T& AddProcedure(Args&&... args) {
    auto procedure = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *procedure;
    Add(typeid(T), std::move(procedure));
    return added;
  }

  // Runs OnInit of every procedure (in the order added), then enters T. False (with an error)
  // when T was never added or the machine already runs.
  template <class T>
  bool StartProcedure() {
    return Start(typeid(T), ShortTypeName<T>());
  }
  // Leaves the current procedure and enters T; false (with an error) when T was never added or
  // the machine is not running.
  template <class T>
  bool ChangeState() {
    return Change(typeid(T), ShortTypeName<T>());
  }
  void Update(float elapseSeconds, float realElapseSeconds);
  // Leaves the current procedure (isShutdown = true), destroys all and clears procedure data.
  void Shutdown();

  bool isRunning() const { return running_; }
  Procedure* currentProcedure() const { return current_; }
  // The current procedure as T, or null when it is not a T.
  template <class T>
  T* GetCurrentProcedure() const {
    return dynamic_cast<T*>(current_);
  }
  template <class T>
  bool IsCurrentProcedure() const {
    return GetCurrentProcedure<T>() != nullptr;
  }
  template <class T>
  T* GetProcedure() const {
    return static_cast<T*>(Find(typeid(T)));
  }

  ProcedureData& data() { return data_; }
  const ProcedureData& data() const { return data_; }

 private:
  struct Entry {
    std::type_index type;
    std::unique_ptr<Procedure> procedure;
  };

  void Add(std::type_index type, std::unique_ptr<Procedure> procedure);
  bool Start(std::type_index type, const std::string& name);
  bool Change(std::type_index type, const std::string& name);
  Procedure* Find(std::type_index type) const;

  std::vector<Entry> procedures_;
  Procedure* current_ = nullptr;
  bool running_ = false;
  ProcedureData data_;
};

}  // namespace framework
