#pragma once
// BillboardEntity: an entity that keeps facing the camera — freely, or turning about its own x
// or y axis ("Axis" show parameter, default free), like the flying cash of a payment. The
// turning itself is the engine's Billboard; this class only sets it up per show.

#include <string_view>

#include "engine/billboard.h"
#include "game/world/sample_entity.h"

namespace game {

class BillboardEntity : public SampleEntity {
 public:
  static constexpr std::string_view kTypeName = "BillboardEntity";
  struct Params {
    static constexpr ParamKey<engine::PivotAxis> Axis{"Axis"};
  };

  void OnShow(const framework::UserData& userData) override;
};

}  // namespace game
