#pragma once
// SampleEntity: an entity that tells its creator when it is shown ("OnShow", a callback taking
// the entity) and can ride on another entity ("AttachTo", the entity id to attach to). Most
// effects and pickups are these; what they do once shown is their creator's business.

#include <string_view>

#include "game/world/entity_base.h"

namespace game {

class SampleEntity : public EntityBase {
 public:
  static constexpr std::string_view kTypeName = "SampleEntity";
  void OnShow(const framework::UserData& userData) override;
};

}  // namespace game
