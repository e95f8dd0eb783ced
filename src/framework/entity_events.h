#pragma once
// The records the entity manager fires: a show that completed (the entity and its logic, how
// long the show took in real seconds, the caller's user data), a show that failed (what was
// asked for and why), and a hide that completed. Handles are weak: a record dispatched after
// its entity was destroyed holds empty handles, never dangling ones.

#include <string>

#include "engine/object.h"
#include "framework/entity.h"
#include "framework/entity_logic.h"
#include "framework/event_args.h"
#include "framework/user_data.h"

namespace framework {

class ShowEntitySuccessEventArgs : public EventArgsOf<ShowEntitySuccessEventArgs> {
 public:
  engine::Ref<Entity> entity;
  engine::Ref<EntityLogic> logic;
  float duration = 0;
  UserData userData;

  void Clear() override {
    entity.reset();
    logic.reset();
    duration = 0;
    userData.Reset();
  }
};

class ShowEntityFailureEventArgs : public EventArgsOf<ShowEntityFailureEventArgs> {
 public:
  int entityId = 0;
  std::string entityAssetName;
  std::string entityGroupName;
  std::string errorMessage;
  UserData userData;

  void Clear() override {
    entityId = 0;
    entityAssetName.clear();
    entityGroupName.clear();
    errorMessage.clear();
    userData.Reset();
  }
};

class HideEntityCompleteEventArgs : public EventArgsOf<HideEntityCompleteEventArgs> {
 public:
  int entityId = 0;
  std::string entityAssetName;
  std::string entityGroupName;
  UserData userData;

  void Clear() override {
    entityId = 0;
    entityAssetName.clear();
    entityGroupName.clear();
    userData.Reset();
  }
};

}  // namespace framework
