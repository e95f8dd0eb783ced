#pragma once
// Entity: the component the entity manager puts on the root of every instance it shows. It
// tells which entity the instance currently is (id, asset, group) and which logic drives it.
// It holds no state of the show itself and does nothing on its own; the id changes when a
// pooled instance is shown again under another id.

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "framework/entity_logic.h"

namespace framework {

class EntityGroup;

class Entity final : public engine::Component {
 public:
  int id() const { return id_; }
  const std::string& entityAssetName() const { return assetName_; }
  EntityGroup* entityGroup() const { return group_; }
  EntityLogic* logic() const { return logic_.get(); }

 private:
  friend class EntityManager;
  int id_ = 0;
  std::string assetName_;
  EntityGroup* group_ = nullptr;
  engine::Ref<EntityLogic> logic_;
};

}  // namespace framework
