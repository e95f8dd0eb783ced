#pragma once
// EntityBase: the base of the game's short-lived and moving entities (cars, followers, money
// bundles, effects). It keeps the parameter map the entity was shown with and places the entity
// from it: "position", "rotation" (Euler degrees), "localScale" and "layer" (a layer number,
// applied to the whole tree). A key the map lacks leaves that property as it was. It runs no
// logic of its own per frame.

#include "framework/entity_logic.h"
#include "game/data/show_params.h"

namespace game {

class EntityBase : public framework::EntityLogic {
 public:
  // The entity's id, kept from the last show.
  int EntityId() const { return id_; }
  const ParamMap& EntityParms() const { return entityParms_; }

  void OnInit(const framework::UserData& userData) override;
  void OnShow(const framework::UserData& userData) override;
  void OnHide(bool isShutdown, const framework::UserData& userData) override;

 private:
  void ApplyParams();

  int id_ = 0;
  ParamMap entityParms_;
};

}  // namespace game
